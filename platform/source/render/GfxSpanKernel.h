#pragma once
// The span combiner, written once over a vector traits class and built in
// one source file per instruction set (GfxSpanSse2/Avx2/Avx512.cpp, each
// compiled for its own set). Include only from those files: everything here
// has internal linkage, so no function built for a wider set can stand in
// for the narrower one at link time, and it uses nothing but the traits.
#include <cstdint>

namespace plat {
namespace {

// Modulates n texels by the modulator (0xFFFFFFFF: none) and writes or
// blends them into d with the formulas of the scalar span loop:
// BlendMode 0 replaces, 1 blends by source alpha, 2 adds by source alpha.
// Mul8 (round(a * b / 255)) is ((a * b + 128) * 257) >> 16 in 16-bit lanes
// (equal for every a, b in 0..255, checked exhaustively). Answers how many
// pixels were done; with masked loads and stores the traits finish the tail.
template <class T, int BlendMode>
inline int CombineSpan(const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    using V = typename T::V;
    const bool modulate = modulator != 0xFFFFFFFFu;
    const V zero = T::Zero();
    const V mod = T::UnpackLo8(T::Set32(modulator), zero);
    const V ff = T::Set16(255);
    const V round = T::Set16(128), scale = T::Set16(257);
    const V opaque = T::Set32(forceAlpha ? 0xFF000000u : 0u);
    auto mul8 = [&](V a, V b) { return T::MulHi16(T::Add16(T::MulLo16(a, b), round), scale); };
    auto combine = [&](V sp, V dp) {
        V lo = T::UnpackLo8(sp, zero), hi = T::UnpackHi8(sp, zero);
        if (modulate) {
            lo = mul8(lo, mod);
            hi = mul8(hi, mod);
        }
        if constexpr (BlendMode != 0) {
            dp = T::Or(dp, opaque);
            V dlo = T::UnpackLo8(dp, zero), dhi = T::UnpackHi8(dp, zero);
            V alo = T::SpreadAlpha(lo), ahi = T::SpreadAlpha(hi);
            if constexpr (BlendMode == 1) {
                lo = T::Min16(T::Add16(mul8(lo, alo), mul8(dlo, T::Sub16(ff, alo))), ff);
                hi = T::Min16(T::Add16(mul8(hi, ahi), mul8(dhi, T::Sub16(ff, ahi))), ff);
            } else {
                lo = T::Min16(T::Add16(mul8(lo, alo), dlo), ff);
                hi = T::Min16(T::Add16(mul8(hi, ahi), dhi), ff);
            }
        }
        return T::Or(T::PackUs16(lo, hi), opaque);
    };
    // Blending texels of alpha 0 leaves the target as it is.
    const bool skipClear = BlendMode != 0 && !forceAlpha;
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

} // namespace
} // namespace plat
