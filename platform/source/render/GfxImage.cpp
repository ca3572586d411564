/*
 * Sets up an image's storage for its format and keeps the caches beside the bytes: the held-value
 * marks for depth, stencil and colour, and the A8R8G8B8 shadow used for sampling. Allocate sizes
 * the planes, and Lock hands out a pointer into the bytes. MarkChanged marks the shadow stale, so
 * DrawArgb decodes it again on the next use.
 */
#include "GfxImage.h"
#include "GfxPixelFormat.h"
#include "GfxTypes.h"

#include <cstring>

namespace plat {

bool GfxImage::Allocate(uint32_t format, uint32_t width, uint32_t height, bool padRows)
{
    mWidth = width;
    mHeight = height;
    mFormat = format;
    // Depth formats keep a float depth plane and a byte stencil plane instead of format bytes,
    // both filled to the cleared state (1.0 and 0) and marked as held.
    mIsDepth = format == GFXFMT_D16 || format == GFXFMT_D24S8 || format == GFXFMT_D24X8 || format == GFXFMT_D32;
    if (mIsDepth) {
        mPitch = width * 4;
        mRows = height;
        mDepth.assign(size_t(width) * height, 1.0f);
        mStencil.assign(size_t(width) * height, 0);
        HoldDepth(1.0f);
        HoldStencil(0);
        return true;
    }
    if (!GfxPixelFormat::IsTextureFormat(format))
        return false;
    mPitch = GfxPixelFormat::Pitch(format, width);
    // Width 1024 of A8R8G8B8 gives pitch 4096, remainder 0, so each row becomes 4352 bytes; a
    // pitch of 6000 (remainder 1904) is left alone.
    if (padRows && mPitch >= 4096 && (mPitch % 4096 < 256 || mPitch % 4096 > 3840))
        mPitch += 256;
    mRows = GfxPixelFormat::Rows(format, height);
    ForgetColour();
    std::lock_guard lock(mShadowLock);
    // Rounded up to whole 32-bit words because storage is a uint32_t vector: 10 bytes take 3
    // words.
    mStorage.assign((size_t(mPitch) * mRows + 3) / 4, 0);
    mShadowDirty = true;
    return true;
}

bool GfxImage::IsRenderable() const
{
    return mFormat == GFXFMT_A8R8G8B8 || mFormat == GFXFMT_X8R8G8B8;
}

GfxResult GfxImage::Lock(uint32_t usage, uint32_t pool, GfxLockedRect* out, const GfxRect* rect)
{
    if (!out || locked)
        return GFXERR_INVALIDCALL;
    // Video-memory resources are lockable only when made dynamic.
    if (pool == GFXPOOL_DEFAULT && !(usage & GFXUSAGE_DYNAMIC))
        return GFXERR_INVALIDCALL;
    // Bytes() waits for pending draws and forgets the held colour, since the caller may write
    // through the lock.
    uint8_t* bits = Bytes();
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(Width()) ||
            rect->bottom > int32_t(Height()) || rect->left >= rect->right || rect->top >= rect->bottom)
            return GFXERR_INVALIDCALL;
        if (GfxPixelFormat::IsCompressed(Format())) {
            // Compressed formats are addressed in 4x4 blocks, so the corner must sit on a block
            // boundary. Left 8, top 4 on DXT5 offsets one block row of Pitch() plus 2 blocks of 16
            // bytes.
            if ((rect->left | rect->top) & 3)
                return GFXERR_INVALIDCALL;
            bits += size_t(rect->top / 4) * Pitch() + size_t(rect->left / 4) * (Format() == GFXFMT_DXT1 ? 8 : 16);
        } else {
            bits += size_t(rect->top) * Pitch() + size_t(rect->left) * (GfxPixelFormat::BitsPerPixel(Format()) / 8);
        }
    }
    // A second Lock fails until locked is cleared again.
    locked = true;
    out->pitch = int32_t(Pitch());
    out->bits = bits;
    return GFX_OK;
}

namespace {

// Depth values are compared by bit pattern, so 0.0 and -0.0 count as different.
uint32_t Bits(float f)
{
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

bool GfxImage::HoldsDepth(float z) const
{
    return mDepthHeld.load(std::memory_order_relaxed) && mHeldDepth == Bits(z);
}

bool GfxImage::HoldsStencil(uint8_t value) const
{
    return mStencilHeld.load(std::memory_order_relaxed) && mHeldStencil == value;
}

void GfxImage::HoldDepth(float z)
{
    mHeldDepth = Bits(z);
    mDepthHeld.store(true, std::memory_order_relaxed);
}

void GfxImage::HoldStencil(uint8_t value)
{
    mHeldStencil = value;
    mStencilHeld.store(true, std::memory_order_relaxed);
}

void GfxImage::MarkChanged()
{
    // The release pairs with the acquire in DrawArgb's exchange, so the thread that decodes again
    // sees the new bytes.
    mShadowDirty.store(true, std::memory_order_release);
    mBlendCache.Forget();
}

const uint32_t* GfxImage::DrawArgb()
{
    // A8R8G8B8 with unpadded rows is already the sampling layout, so the bytes are returned with
    // no shadow.
    if (mFormat == GFXFMT_A8R8G8B8 && mPitch == mWidth * 4)
        return mStorage.data();
    // Two threads may sample one texture (a loader's and the device's):
    // one decodes, the other waits for the finished copy.
    std::lock_guard lock(mShadowLock);
    // Only the thread that finds the flag set decodes. Others, queued on the lock, find it clear
    // and take the finished shadow.
    if (mShadowDirty.exchange(false, std::memory_order_acq_rel)) {
        mShadow.resize(size_t(mWidth) * mHeight);
        GfxPixelFormat::DecodeToArgb(mFormat, reinterpret_cast<const uint8_t*>(mStorage.data()), mPitch, mWidth, mHeight, mShadow.data());
    }
    return mShadow.data();
}

} // namespace plat
