/*
 * Holds the last frame a device presented: Show copies it in, while Lend borrows the caller's
 * pixels in place until EndLoan settles them into owned storage. Every reader takes the lock,
 * reads whichever of the lent pointer or mPixels is current using mPitch as row stride, and forces
 * alpha opaque on the way out. Show and a copying EndLoan leave rows packed at mWidth. Lend and a
 * handed-over EndLoan keep the frame's own pitch.
 */
#include "GfxHeadlessPresenter.h"
#include "GfxPngWriter.h"

#include <cstring>

namespace plat {

namespace {

// ORed into every pixel read out, so frames whose top byte is undefined read as alpha 255.
constexpr uint32_t kOpaque = 0xFF000000u;

} // namespace

bool GfxHeadlessPresenter::Show(const GfxFrame& frame)
{
    std::lock_guard lock(mLock);
    // A fresh copy ends any loan, so readers stop using the borrowed pointer and mPixels no longer
    // counts as handed-over storage.
    mLent = nullptr;
    mHandedOver = false;
    mWidth = frame.width;
    mHeight = frame.height;
    mPitch = mWidth;
    mPixels.resize(size_t(mWidth) * mHeight);
    // Kept as the rows come (a copy each); the alpha is made opaque where
    // the frame is read.
    if (frame.pitch == mWidth) {
        // Rows are contiguous on both sides, so one copy suffices. Otherwise rows are copied one
        // by one, skipping source padding: width 100 at pitch 128 copies 100 of every 128 pixels.
        std::memcpy(mPixels.data(), frame.pixels, mPixels.size() * 4);
    } else {
        for (uint32_t y = 0; y < mHeight; ++y)
            std::memcpy(&mPixels[size_t(y) * mWidth], frame.pixels + size_t(y) * frame.pitch, size_t(mWidth) * 4);
    }
    ++mFrames;
    return true;
}

bool GfxHeadlessPresenter::Lend(const GfxFrame& frame)
{
    std::lock_guard lock(mLock);
    mWidth = frame.width;
    mHeight = frame.height;
    mPitch = frame.pitch;
    // Only the pointer is kept, so the caller's pixels must stay valid until EndLoan, since every
    // reader reads them in place.
    mLent = frame.pixels;
    ++mFrames;
    return true;
}

bool GfxHeadlessPresenter::EndLoan(std::vector<uint32_t>* storage)
{
    std::lock_guard lock(mLock);
    if (!mLent)
        return false;
    // True only when storage is given and the previous loan also ended by handing storage over, so
    // the vector the caller gets back is that earlier storage, untouched since. After Show or a
    // copying end it is the presenter's own copy instead.
    const bool handedOver = mHandedOver;
    mHandedOver = storage != nullptr;
    if (storage) {
        mPixels.swap(*storage); // the lent pixels themselves, rows of mPitch
    } else {
        // Without storage the lent rows are copied out, packed to mWidth, so the caller may reuse
        // its buffer at once.
        std::vector<uint32_t> copy(size_t(mWidth) * mHeight);
        for (uint32_t y = 0; y < mHeight; ++y)
            std::memcpy(&copy[size_t(y) * mWidth], mLent + size_t(y) * mPitch, size_t(mWidth) * 4);
        mPixels.swap(copy);
        mPitch = mWidth;
    }
    mLent = nullptr;
    return storage && handedOver;
}

std::vector<uint32_t> GfxHeadlessPresenter::Opaque() const
{
    // Callers hold mLock; a loan still running is read in place.
    const uint32_t* rows = mLent ? mLent : mPixels.data();
    std::vector<uint32_t> pixels(size_t(mWidth) * mHeight);
    for (uint32_t y = 0; y < mHeight; ++y) {
        const uint32_t* row = rows + size_t(y) * mPitch;
        uint32_t* out = &pixels[size_t(y) * mWidth];
        for (uint32_t x = 0; x < mWidth; ++x)
            out[x] = row[x] | kOpaque;
    }
    return pixels;
}

bool GfxHeadlessPresenter::GetClientSize(uint32_t& width, uint32_t& height) const
{
    // The size given at construction, not that of the last frame.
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
    return Opaque();
}

uint32_t GfxHeadlessPresenter::Pixel(uint32_t x, uint32_t y) const
{
    std::lock_guard lock(mLock);
    // Out of range, including before any frame when both sizes are 0, reads as 0 rather than an
    // opaque pixel.
    if (x >= mWidth || y >= mHeight)
        return 0;
    return (mLent ? mLent : mPixels.data())[size_t(y) * mPitch + x] | kOpaque;
}

bool GfxHeadlessPresenter::SavePng(const std::string& path) const
{
    std::lock_guard lock(mLock);
    if (mWidth == 0 || mHeight == 0)
        return false;
    std::vector<uint32_t> pixels = Opaque();
    return GfxPngWriter::Write(path, pixels.data(), mWidth, mHeight);
}

} // namespace plat
