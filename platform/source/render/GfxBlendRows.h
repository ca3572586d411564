#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace plat {

// A texture's texels made ready for normal alpha blending with one
// modulator: each texel's own share of the result (its modulated colour,
// and alpha, times its modulated alpha) and that alpha in every byte. A
// texel blended 1:1 is then its share plus the target's, a third of the
// multiplies, with the bytes of blending it as it is.
//
// A row is made on its second use, so a texture drawn once with a
// modulator (a fade's changes every frame) costs a byte a row. Any thread
// may ask: one makes a row, the others meanwhile blend as before. Only
// sprite-sized textures are made ready (a full-screen layer would take
// megabytes a tint), and made rows of every texture together stay within
// kBudget.
class GfxBlendRows
{
public:
    GfxBlendRows(uint32_t modulator, uint32_t width, uint32_t height);
    ~GfxBlendRows();
    GfxBlendRows(const GfxBlendRows&) = delete;
    GfxBlendRows& operator=(const GfxBlendRows&) = delete;

    uint32_t Modulator() const { return mModulator; }
    uint32_t Width() const { return mWidth; }
    uint32_t Height() const { return mHeight; }
    bool AnyMade() const { return mAllocated.load(std::memory_order_acquire); }

    // Row v of `texels` (rows of Width()): its shares and alphas, or false
    // while it is not made.
    bool Row(const uint32_t* texels, uint32_t v, const uint32_t*& own, const uint32_t*& alpha);

    static constexpr size_t kMostTexels = 256 * 256;
    static constexpr size_t kBudget = size_t(8) << 20;
    // Bytes taken by made rows now, every texture's.
    static size_t BytesInUse();

private:
    enum : uint8_t { kUnused, kUsedOnce, kMaking, kMade };
    bool Allocate();

    const uint32_t mModulator, mWidth, mHeight;
    std::unique_ptr<std::atomic<uint8_t>[]> mState; // a row's
    std::mutex mLock; // allocating
    std::atomic<bool> mAllocated{false};
    bool mRefused = false;
    std::unique_ptr<uint32_t[]> mOwn, mAlpha;
};

} // namespace plat
