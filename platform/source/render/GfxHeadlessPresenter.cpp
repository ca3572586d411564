#include "GfxHeadlessPresenter.h"
#include "GfxPngWriter.h"

namespace plat {

bool GfxHeadlessPresenter::Show(const GfxFrame& frame)
{
    std::lock_guard lock(mLock);
    mWidth = frame.width;
    mHeight = frame.height;
    mPixels.resize(size_t(mWidth) * mHeight);
    for (uint32_t y = 0; y < mHeight; ++y)
        for (uint32_t x = 0; x < mWidth; ++x)
            mPixels[size_t(y) * mWidth + x] = frame.pixels[size_t(y) * frame.pitch + x] | 0xFF000000u;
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
    return mPixels;
}

uint32_t GfxHeadlessPresenter::Pixel(uint32_t x, uint32_t y) const
{
    std::lock_guard lock(mLock);
    if (x >= mWidth || y >= mHeight)
        return 0;
    return mPixels[size_t(y) * mWidth + x];
}

bool GfxHeadlessPresenter::SavePng(const std::string& path) const
{
    std::lock_guard lock(mLock);
    if (mPixels.empty())
        return false;
    return GfxPngWriter::Write(path, mPixels.data(), mWidth, mHeight);
}

} // namespace plat
