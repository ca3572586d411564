/*
 * Builds a texture's premultiplied shares for one modulator, one row at a time and only when a row
 * is asked for. Each row's progress is an atomic state byte. The two arrays are allocated once,
 * under mLock, against a byte budget that every instance shares through Used(). On its first call
 * for a row, Row marks it used once. On the second, it lets one caller make the row while the
 * others get false and blend the plain texels.
 */
#include "GfxBlendRows.h"
#include "GfxRasterizer.h"

namespace plat {

namespace {

// A function-local static, so every GfxBlendRows counts against one shared total.
std::atomic<size_t>& Used()
{
    static std::atomic<size_t> used{0};
    return used;
}

} // namespace

GfxBlendRows::GfxBlendRows(uint32_t modulator, uint32_t width, uint32_t height)
    : mModulator(modulator), mWidth(width), mHeight(height), mState(new std::atomic<uint8_t>[height])
{
    for (uint32_t v = 0; v < height; ++v)
        mState[v].store(kUnused, std::memory_order_relaxed);
}

GfxBlendRows::~GfxBlendRows()
{
    // Only an instance that allocated added its bytes to the total, so only such an instance takes
    // them back.
    if (mOwn)
        Used().fetch_sub(2 * sizeof(uint32_t) * size_t(mWidth) * mHeight, std::memory_order_relaxed);
}

size_t GfxBlendRows::BytesInUse()
{
    return Used().load(std::memory_order_relaxed);
}

bool GfxBlendRows::Allocate()
{
    std::lock_guard lock(mLock);
    if (mOwn)
        return true;
    if (mRefused)
        return false;
    const size_t texels = size_t(mWidth) * mHeight, bytes = 2 * sizeof(uint32_t) * texels;
    // The bytes are added first and taken back on refusal, so two threads allocating at once
    // cannot both fit into the same room. Example: a 256x256 texture takes 2 * 4 * 65536 = 512
    // KiB, so at most 16 of them fit in the 8 MiB budget.
    if (Used().fetch_add(bytes, std::memory_order_relaxed) + bytes > kBudget) {
        Used().fetch_sub(bytes, std::memory_order_relaxed);
        // The refusal is remembered, so later rows of this instance stop trying without touching
        // the total.
        mRefused = true;
        return false;
    }
    mOwn.reset(new uint32_t[texels]);
    mAlpha.reset(new uint32_t[texels]);
    mAllocated.store(true, std::memory_order_release);
    return true;
}

bool GfxBlendRows::Row(const uint32_t* texels, uint32_t v, const uint32_t*& own, const uint32_t*& alpha)
{
    if (v >= mHeight)
        return false;
    std::atomic<uint8_t>& state = mState[v];
    uint8_t s = state.load(std::memory_order_acquire);
    if (s == kUnused) {
        state.compare_exchange_strong(s, kUsedOnce, std::memory_order_relaxed);
        return false;
    }
    if (s != kMade) {
        // Only the thread whose exchange from kUsedOnce succeeds makes the row; a thread that sees
        // kMaking returns false and blends as before.
        if (s != kUsedOnce || !state.compare_exchange_strong(s, kMaking, std::memory_order_acquire))
            return false;
        if (!Allocate()) {
            // Back to kUsedOnce, so a later call tries again; it then returns at once, because the
            // refusal is kept.
            state.store(kUsedOnce, std::memory_order_relaxed);
            return false;
        }
        // As the span loop modulates and blends: the texel's own products.
        const uint32_t ma = mModulator >> 24, mr = (mModulator >> 16) & 255, mg = (mModulator >> 8) & 255,
                       mb = mModulator & 255;
        const uint32_t* from = texels + size_t(v) * mWidth;
        uint32_t* o = mOwn.get() + size_t(v) * mWidth;
        uint32_t* al = mAlpha.get() + size_t(v) * mWidth;
        for (uint32_t u = 0; u < mWidth; ++u) {
            const uint32_t c = from[u];
            const uint32_t a = GfxRasterizer::Mul8(c >> 24, ma);
            const uint32_t r = GfxRasterizer::Mul8((c >> 16) & 255, mr), g = GfxRasterizer::Mul8((c >> 8) & 255, mg),
                           b = GfxRasterizer::Mul8(c & 255, mb);
            o[u] = (GfxRasterizer::Mul8(a, a) << 24) | (GfxRasterizer::Mul8(r, a) << 16) |
                (GfxRasterizer::Mul8(g, a) << 8) | GfxRasterizer::Mul8(b, a);
            // The alpha is copied into every byte: 0x40 becomes 0x40404040.
            al[u] = a * 0x01010101u;
        }
        // The release pairs with the acquire load above, so a reader that sees kMade also sees the
        // row's values.
        state.store(kMade, std::memory_order_release);
    }
    own = mOwn.get() + size_t(v) * mWidth;
    alpha = mAlpha.get() + size_t(v) * mWidth;
    return true;
}

} // namespace plat
