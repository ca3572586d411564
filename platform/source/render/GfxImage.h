#pragma once
#include "GfxBlendCache.h"
#include "GfxTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

// Drawing still to be done into or from an image (the device's recorded
// draws). Any access to the image from outside the device waits for it.
class GfxPendingWork
{
public:
    virtual void FinishPending() = 0;

protected:
    ~GfxPendingWork() = default;
};

// Pixels of one surface: a texture level, the back buffer or the depth
// buffer. Colour formats keep their own bytes (what Lock gives) and a 32-bit
// A8R8G8B8 copy for sampling when the bytes are in another form.
class GfxImage
{
public:
    GfxImage() = default;
    GfxImage(const GfxImage&) = delete;
    GfxImage& operator=(const GfxImage&) = delete;
    ~GfxImage() { Settle(); }

    // padRows: rows of a drawing target whose pitch would be (near) a
    // multiple of 4 KB are padded: each row drawn right after the row above
    // would otherwise wait on that row's stores (4 KB aliasing).
    bool Allocate(uint32_t format, uint32_t width, uint32_t height, bool padRows = false);

    uint32_t Width() const { return mWidth; }
    uint32_t Height() const { return mHeight; }
    uint32_t Format() const { return mFormat; }
    uint32_t Pitch() const { return mPitch; }
    uint8_t* Bytes()
    {
        Settle();
        ForgetColour();
        return reinterpret_cast<uint8_t*>(mStorage.data());
    }
    const uint8_t* Bytes() const
    {
        Settle();
        return reinterpret_cast<const uint8_t*>(mStorage.data());
    }
    size_t ByteSize() const { return size_t(mPitch) * mRows; }

    // True for the 32-bit formats the rasteriser draws into.
    bool IsRenderable() const;
    bool IsDepth() const { return mIsDepth; }
    uint32_t* Pixels()
    {
        Settle();
        ForgetColour();
        return mStorage.data();
    }
    float* Depth()
    {
        Settle();
        mDepthHeld.store(false, std::memory_order_relaxed);
        return mDepth.data();
    }
    uint8_t* Stencil()
    {
        Settle();
        mStencilHeld.store(false, std::memory_order_relaxed);
        return mStencil.data();
    }

    // A8R8G8B8 pixels, rows of Width(); refreshed when the bytes changed
    // (safe to call from several threads at once).
    const uint32_t* Argb()
    {
        Settle();
        return DrawArgb();
    }
    void MarkChanged();

    // Locks the bytes (or the rectangle of them) for the caller.
    GfxResult Lock(uint32_t usage, uint32_t pool, GfxLockedRect* locked, const GfxRect* rect);

    bool locked = false;

    // For the device only: the same storage without waiting for its own
    // recorded draws, and the mark naming who still draws into or from it.
    uint32_t* DrawPixels() { return mStorage.data(); }
    float* DrawDepth() { return mDepth.data(); }
    uint8_t* DrawStencil() { return mStencil.data(); }
    // Whether the whole depth (stencil) plane holds this one value, as a
    // clear of all of it leaves it (a clear to it again changes nothing).
    // The device tells what its clears and draws will leave; any access
    // from outside forgets it.
    bool HoldsDepth(float z) const;
    bool HoldsStencil(uint8_t value) const;
    void HoldDepth(float z);
    void HoldStencil(uint8_t value);
    void ForgetDepth() { mDepthHeld.store(false, std::memory_order_relaxed); }
    // The same for the colour of every pixel of a drawing target.
    bool HoldsColour(uint32_t value) const
    {
        return mColourHeld.load(std::memory_order_relaxed) && mHeldColour == value;
    }
    void HoldColour(uint32_t value)
    {
        mHeldColour = value;
        mColourHeld.store(true, std::memory_order_relaxed);
    }
    void ForgetColour()
    {
        mColourHeld.store(false, std::memory_order_relaxed);
        mBlendCache.Forget(); // (called before any write)
    }
    // Its texels made ready for normal blending, by modulator.
    GfxBlendCache& BlendCache() { return mBlendCache; }
    // The held colour (when HoldsColour) as a value to restore later.
    bool HeldColour(uint32_t& value) const
    {
        value = mHeldColour;
        return mColourHeld.load(std::memory_order_relaxed);
    }
    // The pixels' storage itself, traded with a presenter's (see GfxPresenter::EndLoan).
    std::vector<uint32_t>& DrawStorage() { return mStorage; }
    void ForgetStencil() { mStencilHeld.store(false, std::memory_order_relaxed); }
    const uint32_t* DrawArgb();
    void SetPending(GfxPendingWork* work) { mPending.store(work, std::memory_order_release); }
    GfxPendingWork* Pending() const { return mPending.load(std::memory_order_acquire); }

private:
    void Settle() const
    {
        if (GfxPendingWork* work = mPending.load(std::memory_order_acquire))
            work->FinishPending();
    }

    std::atomic<GfxPendingWork*> mPending{nullptr};
    uint32_t mWidth = 0, mHeight = 0, mFormat = 0, mPitch = 0, mRows = 0;
    bool mIsDepth = false;
    std::atomic<bool> mShadowDirty{true};
    std::vector<uint32_t> mStorage; // 4-byte aligned bytes of the format
    std::mutex mShadowLock; // one refresh at a time
    std::vector<uint32_t> mShadow;
    std::vector<float> mDepth;
    std::vector<uint8_t> mStencil;
    std::atomic<bool> mDepthHeld{false}, mStencilHeld{false}, mColourHeld{false};
    uint32_t mHeldColour = 0;
    uint32_t mHeldDepth = 0; // the float's bits
    uint8_t mHeldStencil = 0;
    GfxBlendCache mBlendCache;
};

} // namespace plat
