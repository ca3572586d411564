#include "GfxHeadlessPresenter.h"
#include "GfxPngWriter.h"

#include <cstring>

namespace plat {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

} // namespace

bool GfxHeadlessPresenter::Show(const GfxFrame& frame)
{
    std::lock_guard lock(mLock);
    mWidth = frame.width;
    mHeight = frame.height;
    mPixels.resize(size_t(mWidth) * mHeight);
    // Kept as the rows come (a copy each); the alpha is made opaque where
    // the frame is read.
    if (frame.pitch == mWidth) {
        std::memcpy(mPixels.data(), frame.pixels, mPixels.size() * 4);
    } else {
        for (uint32_t y = 0; y < mHeight; ++y)
            std::memcpy(&mPixels[size_t(y) * mWidth], frame.pixels + size_t(y) * frame.pitch, size_t(mWidth) * 4);
    }
    ++mFrames;
    return true;
}

bool GfxHeadlessPresenter::GetClientSize(uint32_t& width, uint32_t& height) const
{
    width = mClientWidth;
    height = mClientHeight;
    return true;
}

uint64_t GfxHeadlessPresenter::FrameCount() const
{
    std::lock_guard lock(mLock);
    return mFrames;
}

uint32_t GfxHeadlessPresenter::Width() const
{
    std::lock_guard lock(mLock);
    return mWidth;
}

uint32_t GfxHeadlessPresenter::Height() const
{
    std::lock_guard lock(mLock);
    return mHeight;
}

std::vector<uint32_t> GfxHeadlessPresenter::LastFrame() const
{
    std::lock_guard lock(mLock);
    std::vector<uint32_t> pixels(mPixels);
    for (uint32_t& p : pixels)
        p |= kOpaque;
    return pixels;
}

uint32_t GfxHeadlessPresenter::Pixel(uint32_t x, uint32_t y) const
{
    std::lock_guard lock(mLock);
    if (x >= mWidth || y >= mHeight)
        return 0;
    return mPixels[size_t(y) * mWidth + x] | kOpaque;
}

bool GfxHeadlessPresenter::SavePng(const std::string& path) const
{
    std::lock_guard lock(mLock);
    if (mPixels.empty())
        return false;
    std::vector<uint32_t> pixels(mPixels);
    for (uint32_t& p : pixels)
        p |= kOpaque;
    return GfxPngWriter::Write(path, pixels.data(), mWidth, mHeight);
}

} // namespace plat
