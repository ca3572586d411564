#pragma once
#include "GfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Pixels of one surface: a texture level, the back buffer or the depth
// buffer. Colour formats keep their own bytes (what Lock gives) and a 32-bit
// A8R8G8B8 copy for sampling when the bytes are in another form.
class GfxImage
{
public:
    bool Allocate(uint32_t format, uint32_t width, uint32_t height);

    uint32_t Width() const { return mWidth; }
    uint32_t Height() const { return mHeight; }
    uint32_t Format() const { return mFormat; }
    uint32_t Pitch() const { return mPitch; }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(mStorage.data()); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(mStorage.data()); }
    size_t ByteSize() const { return size_t(mPitch) * mRows; }

    // True for the 32-bit formats the rasteriser draws into.
    bool IsRenderable() const;
    bool IsDepth() const { return mIsDepth; }
    uint32_t* Pixels() { return mStorage.data(); }
    float* Depth() { return mDepth.data(); }
    uint8_t* Stencil() { return mStencil.data(); }

    // A8R8G8B8 pixels, rows of Width(); refreshed when the bytes changed.
    const uint32_t* Argb();
    void MarkChanged() { mShadowDirty = true; }

    // Locks the bytes (or the rectangle of them) for the caller.
    GfxResult Lock(uint32_t usage, uint32_t pool, GfxLockedRect* locked, const GfxRect* rect);

    bool locked = false;

private:
    uint32_t mWidth = 0, mHeight = 0, mFormat = 0, mPitch = 0, mRows = 0;
    bool mIsDepth = false;
    bool mShadowDirty = true;
    std::vector<uint32_t> mStorage; // 4-byte aligned bytes of the format
    std::vector<uint32_t> mShadow;
    std::vector<float> mDepth;
    std::vector<uint8_t> mStencil;
};

} // namespace plat
