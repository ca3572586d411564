#pragma once
// The span kernels (the combiner, bilinear filtering across and down, both
// fused with the blend), written once over a vector traits class and built in
// one source file per instruction set (GfxSpanSse2/Avx2/Avx512.cpp, each
// compiled for its own set). Include only from those files: everything here
// has internal linkage, so no function built for a wider set can stand in
// for the narrower one at link time, and it uses nothing but the traits.
#include <cstdint>

namespace plat {
namespace {

// Modulates n texels by the modulator (0xFFFFFFFF: none) and writes or
// blends them into d with the formulas of the scalar span loop:
// BlendMode 0 replaces, 1 blends by source alpha, 2 adds by source alpha;
// 3 and 4 blend the colour as 1 and 2 and keep the larger of the two
// alphas (separate alpha blending with MAX).
// Mul8 (round(a * b / 255)) is ((a * b + 128) * 257) >> 16 in 16-bit lanes
// (equal for every a, b in 0..255, checked exhaustively). Answers how many
// pixels were done; with masked loads and stores the traits finish the tail.
// Built for each case of modulating and forcing alpha, so that the loop
// carries no test or operation it does not need.
template <int BlendMode>
constexpr int kColourMode = BlendMode > 2 ? BlendMode - 2 : BlendMode;
template <int BlendMode>
constexpr bool kAlphaMax = BlendMode > 2;

// The blended colour lanes with the larger of the source's and the
// target's alpha (16-bit lanes of values up to 255).
template <class T>
inline typename T::V WithMaxAlpha(typename T::V blended, typename T::V s, typename T::V d)
{
    const typename T::V zero = T::Zero();
    const typename T::V alphaLanes = T::UnpackLo8(T::Set32(0xFF000000u), zero);
    const typename T::V colourLanes = T::UnpackLo8(T::Set32(0x00FFFFFFu), zero);
    return T::Or(T::And(blended, colourLanes), T::And(T::Max16(s, d), alphaLanes));
}

template <class T, int BlendMode, bool Modulate, bool ForceAlpha>
inline int CombineSpanOf(const uint32_t* src, uint32_t* d, int n, uint32_t modulator)
{
    using V = typename T::V;
    constexpr int Colour = kColourMode<BlendMode>;
    const V zero = T::Zero();
    const V mod = T::UnpackLo8(T::Set32(modulator), zero);
    const V ff = T::Set16(255);
    const V round = T::Set16(128), scale = T::Set16(257);
    const V opaque = T::Set32(0xFF000000u);
    auto mul8 = [&](V a, V b) { return T::MulHi16(T::Add16(T::MulLo16(a, b), round), scale); };
    auto combine = [&](V sp, V dp) {
        V lo = T::UnpackLo8(sp, zero), hi = T::UnpackHi8(sp, zero);
        if constexpr (Modulate) {
            lo = mul8(lo, mod);
            hi = mul8(hi, mod);
        }
        if constexpr (BlendMode != 0) {
            if constexpr (ForceAlpha)
                dp = T::Or(dp, opaque);
            V dlo = T::UnpackLo8(dp, zero), dhi = T::UnpackHi8(dp, zero);
            V alo = T::SpreadAlpha(lo), ahi = T::SpreadAlpha(hi);
            const V slo = lo, shi = hi;
            if constexpr (Colour == 1) {
                // round(s a / 255) + round(d (255 - a) / 255) never passes 255: no clamp.
                lo = T::Add16(mul8(lo, alo), mul8(dlo, T::Sub16(ff, alo)));
                hi = T::Add16(mul8(hi, ahi), mul8(dhi, T::Sub16(ff, ahi)));
            } else {
                lo = T::Min16(T::Add16(mul8(lo, alo), dlo), ff);
                hi = T::Min16(T::Add16(mul8(hi, ahi), dhi), ff);
            }
            if constexpr (kAlphaMax<BlendMode>) {
                lo = WithMaxAlpha<T>(lo, slo, dlo);
                hi = WithMaxAlpha<T>(hi, shi, dhi);
            }
        }
        V out = T::PackUs16(lo, hi);
        if constexpr (ForceAlpha)
            out = T::Or(out, opaque);
        return out;
    };
    // Blending texels of alpha 0 leaves the target as it is (their alpha
    // is never the larger one either).
    constexpr bool skipClear = BlendMode != 0 && !ForceAlpha;
    int i = 0;
    for (; i + T::kPixels <= n; i += T::kPixels) {
        V sp = T::Load(src + i);
        if (skipClear && T::NoAlpha(sp))
            continue;
        T::Store(d + i, combine(sp, BlendMode != 0 ? T::Load(d + i) : zero));
    }
    if constexpr (T::kMasked) {
        if (i < n) {
            const int m = n - i;
            V sp = T::LoadPart(src + i, m); // lanes beyond the span read as 0 and are not written
            if (!(skipClear && T::NoAlpha(sp)))
                T::StorePart(d + i, combine(sp, BlendMode != 0 ? T::LoadPart(d + i, m) : zero), m);
            i = n;
        }
    }
    return i;
}

template <class T, int BlendMode>
inline int CombineSpan(const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    const bool modulate = modulator != 0xFFFFFFFFu;
    if (modulate)
        return forceAlpha ? CombineSpanOf<T, BlendMode, true, true>(src, d, n, modulator)
                          : CombineSpanOf<T, BlendMode, true, false>(src, d, n, modulator);
    return forceAlpha ? CombineSpanOf<T, BlendMode, false, true>(src, d, n, modulator)
                      : CombineSpanOf<T, BlendMode, false, false>(src, d, n, modulator);
}

// CombineSpan over n pixels of each of `rows` rows (src[r] into d[r]), the
// constants set up once: a glyph's rows. Answers how many pixels of each
// row were done.
template <class T, int BlendMode, bool Modulate, bool ForceAlpha>
inline int CombineRowsOf(const uint32_t* const* src, uint32_t* const* d, int rows, int n, uint32_t modulator)
{
    int done = n;
    for (int r = 0; r < rows; ++r)
        done = CombineSpanOf<T, BlendMode, Modulate, ForceAlpha>(src[r], d[r], n, modulator);
    return done;
}

template <class T, int BlendMode>
inline int CombineRows(const uint32_t* const* src, uint32_t* const* d, int rows, int n, uint32_t modulator,
    bool forceAlpha)
{
    const bool modulate = modulator != 0xFFFFFFFFu;
    if (modulate)
        return forceAlpha ? CombineRowsOf<T, BlendMode, true, true>(src, d, rows, n, modulator)
                          : CombineRowsOf<T, BlendMode, true, false>(src, d, rows, n, modulator);
    return forceAlpha ? CombineRowsOf<T, BlendMode, false, true>(src, d, rows, n, modulator)
                      : CombineRowsOf<T, BlendMode, false, false>(src, d, rows, n, modulator);
}

// What CombineSpan gives for n copies of one colour c (no modulator)
// blended into d (BlendMode 1 to 4): c's products with its own alpha are
// worked out once, leaving a product of the target's (or none) a pixel.
template <class T, int BlendMode>
inline int BlendConstantSpan(uint32_t c, uint32_t* d, int n, bool forceAlpha)
{
    static_assert(BlendMode >= 1 && BlendMode <= 4);
    using V = typename T::V;
    if ((c >> 24) == 0 && !forceAlpha)
        return n; // blending alpha 0 leaves the target as it is
    const V zero = T::Zero();
    const V ff = T::Set16(255);
    const V round = T::Set16(128), scale = T::Set16(257);
    const V opaque = T::Set32(forceAlpha ? 0xFF000000u : 0u);
    auto mul8 = [&](V a, V b) { return T::MulHi16(T::Add16(T::MulLo16(a, b), round), scale); };
    const V colour = T::UnpackLo8(T::Set32(c), zero);
    const V alpha = T::SpreadAlpha(colour);
    const V own = mul8(colour, alpha);
    const V rest = T::Sub16(ff, alpha);
    auto blend = [&](V dp) {
        dp = T::Or(dp, opaque);
        const V dlo = T::UnpackLo8(dp, zero), dhi = T::UnpackHi8(dp, zero);
        V lo = dlo, hi = dhi;
        if constexpr (kColourMode<BlendMode> == 1) {
            lo = mul8(lo, rest);
            hi = mul8(hi, rest);
        }
        lo = T::Min16(T::Add16(own, lo), ff);
        hi = T::Min16(T::Add16(own, hi), ff);
        if constexpr (kAlphaMax<BlendMode>) {
            lo = WithMaxAlpha<T>(lo, alpha, dlo);
            hi = WithMaxAlpha<T>(hi, alpha, dhi);
        }
        return T::Or(T::PackUs16(lo, hi), opaque);
    };
    int i = 0;
    for (; i + T::kPixels <= n; i += T::kPixels)
        T::Store(d + i, blend(T::Load(d + i)));
    if constexpr (T::kMasked) {
        if (i < n) {
            const int m = n - i;
            T::StorePart(d + i, blend(T::LoadPart(d + i, m)), m);
            i = n;
        }
    }
    return i;
}

// Normal blending of n texels made ready for it (GfxBlendRows: own, each
// texel's share of the result; alpha, its alpha in every byte): the
// target's share added to the texel's, the bytes of CombineSpan's blend
// (AlphaMax: of its BlendMode 3, the larger alpha kept).
template <class T, bool ForceAlpha, bool AlphaMax>
inline int BlendOwnSpanOf(const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n)
{
    using V = typename T::V;
    const V alphaBytes = T::Set32(0xFF000000u), colourBytes = T::Set32(0x00FFFFFFu);
    const V zero = T::Zero();
    const V ff = T::Set16(255);
    const V round = T::Set16(128), scale = T::Set16(257);
    const V opaque = T::Set32(0xFF000000u), every = T::Set32(0xFFFFFFFFu);
    auto mul8 = [&](V a, V b) { return T::MulHi16(T::Add16(T::MulLo16(a, b), round), scale); };
    auto blend = [&](V o, V a, V dp) {
        if constexpr (ForceAlpha)
            dp = T::Or(dp, opaque);
        V lo = T::Add16(T::UnpackLo8(o, zero), mul8(T::UnpackLo8(dp, zero), T::Sub16(ff, T::UnpackLo8(a, zero))));
        V hi = T::Add16(T::UnpackHi8(o, zero), mul8(T::UnpackHi8(dp, zero), T::Sub16(ff, T::UnpackHi8(a, zero))));
        V out = T::PackUs16(lo, hi);
        if constexpr (AlphaMax)
            out = T::Or(T::And(out, colourBytes), T::And(T::MaxU8(a, dp), alphaBytes));
        if constexpr (ForceAlpha)
            out = T::Or(out, opaque);
        return out;
    };
    int i = 0;
    for (; i + T::kPixels <= n; i += T::kPixels) {
        V a = T::Load(alpha + i);
        if (!ForceAlpha && T::TestZero(a, every)) // alpha 0 leaves the target as it is
            continue;
        T::Store(d + i, blend(T::Load(own + i), a, T::Load(d + i)));
    }
    if constexpr (T::kMasked) {
        if (i < n) {
            const int m = n - i;
            V a = T::LoadPart(alpha + i, m);
            if (ForceAlpha || !T::TestZero(a, every))
                T::StorePart(d + i, blend(T::LoadPart(own + i, m), a, T::LoadPart(d + i, m)), m);
            i = n;
        }
    }
    return i;
}

template <class T>
inline int BlendOwnSpan(const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n, bool forceAlpha, bool alphaMax)
{
    if (alphaMax)
        return forceAlpha ? BlendOwnSpanOf<T, true, true>(own, alpha, d, n)
                          : BlendOwnSpanOf<T, false, true>(own, alpha, d, n);
    return forceAlpha ? BlendOwnSpanOf<T, true, false>(own, alpha, d, n)
                      : BlendOwnSpanOf<T, false, false>(own, alpha, d, n);
}

// ---- Bilinear filtering, exact to the generic filter ----
//
// A filtered texel row holds, for each pixel, c0 (256 - fu) + c1 fu - 32768
// per channel as a 16-bit integer (c0, c1: the two texels across, fu the
// weight of the second): the bias keeps 0..65280 within a signed 16-bit
// lane so that the blend down is one multiply-add of pairs:
// (top (256 - fv) + bottom fv + 32768) >> 16 is
// (top' (256 - fv) + bottom' fv + 2^23 + 2^15) >> 16 with top' = top - 32768.
// Pixels are kept in order, four 16-bit channels each (b, g, r, a).
constexpr int kRowBias = 32768;
constexpr int32_t kRowRound = (1 << 23) + (1 << 15);

// Filters n pixels across one texel row: pixel i reads row[column[i]] and
// the texel after it, weighted by the halves of weights[i] ((fu << 16) |
// (256 - fu)). Every column must lie inside the row. Answers how many
// pixels were done (whole steps only).
template <class T>
inline int FilterRowSpan(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, int16_t* out)
{
    using V = typename T::V;
    constexpr int kStep = T::kPixels / 2;
    const V bias = T::Set32(uint32_t(kRowBias));
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        V even, odd, we, wo;
        T::TexelPairs(row, column + i, even, odd);
        T::LaneWeights(weights + i, we, wo);
        V a = T::Sub32(T::MAdd16(even, we), bias), b = T::Sub32(T::MAdd16(odd, wo), bias);
        T::Store16(out + 4 * i, T::PackS32(a, b));
    }
    return i;
}

// Mixes source pixels (four 16-bit channels each, in order) into d the way
// CombineSpan does, kPixels / 2 at a time; `sample(i)` gives the pixels
// from i on. Answers how many pixels were done.
template <class T, int BlendMode, class Sample>
inline int MixSpan(Sample sample, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    using V = typename T::V;
    constexpr int kStep = T::kPixels / 2;
    const bool modulate = modulator != 0xFFFFFFFFu;
    const V zero = T::Zero();
    const V mod = T::UnpackLo8(T::Set32(modulator), zero);
    const V ff = T::Set16(255);
    const V round = T::Set16(128), scale = T::Set16(257);
    const V opaque = T::UnpackLo8(T::Set32(forceAlpha ? 0xFF000000u : 0u), zero);
    const V alpha = T::UnpackLo8(T::Set32(0xFF000000u), zero);
    auto mul8 = [&](V a, V b) { return T::MulHi16(T::Add16(T::MulLo16(a, b), round), scale); };
    auto mix = [&](V s, V dp) {
        if (modulate)
            s = mul8(s, mod);
        if constexpr (BlendMode != 0) {
            dp = T::Or(dp, opaque);
            V a = T::SpreadAlpha(s);
            const V source = s;
            if constexpr (kColourMode<BlendMode> == 1)
                s = T::Min16(T::Add16(mul8(s, a), mul8(dp, T::Sub16(ff, a))), ff);
            else
                s = T::Min16(T::Add16(mul8(s, a), dp), ff);
            if constexpr (kAlphaMax<BlendMode>)
                s = WithMaxAlpha<T>(s, source, dp);
        }
        return T::Or(s, opaque);
    };
    const bool skipClear = BlendMode != 0 && !forceAlpha;
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        V s = sample(i);
        if (skipClear && T::TestZero(s, alpha))
            continue;
        T::StoreNarrow(d + i, mix(s, BlendMode != 0 ? T::LoadWide(d + i) : zero));
    }
    if constexpr (T::kMasked) {
        if (i < n) {
            const int m = n - i; // lanes beyond are worked out (from readable data) but not written
            V s = sample(i);
            if (!(skipClear && T::TestZero(s, alpha)))
                T::StoreNarrowPart(d + i, mix(s, BlendMode != 0 ? T::LoadWidePart(d + i, m) : zero), m);
            i = n;
        }
    }
    return i;
}

// Blends two filtered rows down with the weight fv and mixes the result
// into d. The rows must be readable up to n rounded up to kPixels / 2.
template <class T, int BlendMode>
inline int BilinearRowSpan(const int16_t* top, const int16_t* bottom, uint32_t fv, uint32_t* d, int n,
    uint32_t modulator, bool forceAlpha)
{
    using V = typename T::V;
    const V w = T::Set32((fv << 16) | (256 - fv)), round = T::Set32(uint32_t(kRowRound));
    auto sample = [&](int i) {
        V t = T::Load16(top + 4 * i), b = T::Load16(bottom + 4 * i);
        V lo = T::ShiftDown16(T::Add32(T::MAdd16(T::UnpackLo16(t, b), w), round));
        V hi = T::ShiftDown16(T::Add32(T::MAdd16(T::UnpackHi16(t, b), w), round));
        return T::PackS32(lo, hi);
    };
    return MixSpan<T, BlendMode>(sample, d, n, modulator, forceAlpha);
}

// Bilinear filtering with weights of its own for each pixel (rotated or
// sheared spans): pixel i filters the texel pairs at top[i] and bottom[i]
// with the weights wu[i] across and wv[i] down ((f << 16) | (256 - f)
// each). The arrays must be readable, and point at readable pairs, up to n
// rounded up to kPixels / 2.
template <class T, int BlendMode>
inline int BilinearPointSpan(const uint32_t* const* top, const uint32_t* const* bottom, const uint32_t* wu,
    const uint32_t* wv, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    using V = typename T::V;
    const V bias = T::Set32(uint32_t(kRowBias)), round = T::Set32(uint32_t(kRowRound));
    auto sample = [&](int i) {
        V te, to, be, bo, ue, uo, ve, vo;
        T::TexelPairsAt(top + i, te, to);
        T::TexelPairsAt(bottom + i, be, bo);
        T::LaneWeights(wu + i, ue, uo);
        T::LaneWeights(wv + i, ve, vo);
        // Across: one 32-bit value a channel, biased into 16 bits; the top
        // and bottom of a pixel side by side in a 128-bit lane.
        V e = T::PackS32(T::Sub32(T::MAdd16(te, ue), bias), T::Sub32(T::MAdd16(be, ue), bias));
        V o = T::PackS32(T::Sub32(T::MAdd16(to, uo), bias), T::Sub32(T::MAdd16(bo, uo), bias));
        // Down: the pairs (top, bottom) of each channel.
        e = T::ShiftDown16(T::Add32(T::MAdd16(T::UnpackLo16(e, T::ShiftBytes8(e)), ve), round));
        o = T::ShiftDown16(T::Add32(T::MAdd16(T::UnpackLo16(o, T::ShiftBytes8(o)), vo), round));
        return T::PackS32(e, o);
    };
    return MixSpan<T, BlendMode>(sample, d, n, modulator, forceAlpha);
}

} // namespace
} // namespace plat
