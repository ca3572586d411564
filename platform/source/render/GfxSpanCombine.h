/*
 * Provides one set of span kernels per instruction set (SSE2, AVX2, AVX-512), all with the same
 * signatures, and two macros that produce them. GFX_SPAN_ENTRY_POINTS turns a traits class into
 * these free functions by switching the run-time blendMode onto a compile-time template argument.
 * GFX_SPAN_ABSENT gives the same names as functions that answer 0. Because every entry point
 * answers a pixel count, a caller can call the widest set it may use and finish the remainder
 * itself, and a set absent from the build simply leaves all of it. SpanKernels*Built tells whether
 * a set is real in this build, which is a separate question from whether the processor can run it.
 */
#pragma once
#include <cstdint>

namespace plat {

// The span kernels of GfxSpanKernel.h for each instruction set the build
// has (the wider ones only where the processor has them: see GfxRasterizer).
// Each answers how many pixels it did; the caller finishes the rest.
//
// CombineSpan: modulates n texels and writes or blends them into d
// (blendMode 0 replaces, 1 blends by source alpha, 2 adds by source alpha;
// 3 and 4 as 1 and 2, keeping the larger alpha of source and target).
int CombineSpanSse2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// The switch in GFX_SPAN_ENTRY_POINTS sends 0 to 3 to their own template instances and every other
// value, negative or above 4, to mode 4. An out-of-range mode is therefore not rejected but
// blended as mode 4. Each mode is its own instantiation, so the mode is fixed outside the pixel
// loop.
int CombineSpanAvx2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// Declared even in builds without AVX-512 F and BW. There GFX_SPAN_ABSENT makes it answer 0, so
// the caller's own loop covers all n pixels. Check SpanKernelsAvx512Built and the processor before
// expecting it to do any.
int CombineSpanAvx512(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// CombineRows: CombineSpan over n pixels of each of `rows` rows; answers
// the pixels of each row done.
int CombineRowsSse2(int blendMode, const uint32_t* const* src, uint32_t* const* d, int rows, int n,
    uint32_t modulator, bool forceAlpha);
// src and d each hold `rows` row pointers, paired by index. The answer is one count shared by
// every row: if it answers 8 for n = 13 and rows = 3, the caller still owes pixels 8 to 12 of each
// of the three rows.
int CombineRowsAvx2(int blendMode, const uint32_t* const* src, uint32_t* const* d, int rows, int n,
    uint32_t modulator, bool forceAlpha);
// Same mode dispatch as CombineSpan, default included, so modes 0 to 3 are exact and anything else
// runs as 4.
int CombineRowsAvx512(int blendMode, const uint32_t* const* src, uint32_t* const* d, int rows, int n,
    uint32_t modulator, bool forceAlpha);
// BlendConstantSpan: n pixels of one colour blended into d (blendMode 1 to 4).
int BlendConstantSse2(int blendMode, uint32_t colour, uint32_t* d, int n, bool forceAlpha);
// Unlike the other switches this one has no case 0. A mode of 1, 2 or 3 reaches its template, and
// anything else, 0 included, runs as mode 4, so a replacing fill cannot be done through here.
int BlendConstantAvx2(int blendMode, uint32_t colour, uint32_t* d, int n, bool forceAlpha);
// colour is a single 32-bit pixel applied to each of the n targets. In a build without AVX-512
// this answers 0, like every Avx512 entry point.
int BlendConstantAvx512(int blendMode, uint32_t colour, uint32_t* d, int n, bool forceAlpha);
// BlendOwnSpan: normal blending of texels made ready for it (GfxBlendRows);
// alphaMax: the larger alpha of source and target kept.
int BlendOwnSse2(const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n, bool forceAlpha, bool alphaMax);
// No blendMode switch: there is one instantiation per traits class, and forceAlpha and alphaMax
// are passed through as run-time flags rather than template arguments.
int BlendOwnAvx2(const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n, bool forceAlpha, bool alphaMax);
// Answers the pixels done like the others; the caller blends the remainder of own and alpha
// itself.
int BlendOwnAvx512(const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n, bool forceAlpha, bool alphaMax);
// FilterRowSpan: bilinear filtering across one texel row into a filtered
// row (four biased 16-bit channels a pixel).
int FilterRowSse2(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, int16_t* out);
// column[i] is the offset into row of pixel i's left texel. Texel2 in the traits reads eight bytes
// there, that texel and the next, so the texel after each offset must be readable too. weights
// holds one 32-bit word per pixel, which LaneWeights spreads over that pixel's channels.
int FilterRowAvx2(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, int16_t* out);
// out receives four 16-bit channels per pixel, so n pixels need 4 * n int16_t of room.
int FilterRowAvx512(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, int16_t* out);
// BilinearRowSpan: two filtered rows blended down, modulated and mixed into d.
int BilinearRowSse2(int blendMode, const int16_t* top, const int16_t* bottom, uint32_t fv, uint32_t* d, int n,
    uint32_t modulator, bool forceAlpha);
// top and bottom are rows in FilterRow's layout of four int16_t per pixel. fv is one vertical
// weight shared by all n pixels, so every pixel of the span must take the same two texel rows in
// the same proportion.
int BilinearRowAvx2(int blendMode, const int16_t* top, const int16_t* bottom, uint32_t fv, uint32_t* d, int n,
    uint32_t modulator, bool forceAlpha);
// Mode dispatch as in CombineSpan: 0 to 3 exact, anything else as 4.
int BilinearRowAvx512(int blendMode, const int16_t* top, const int16_t* bottom, uint32_t fv, uint32_t* d, int n,
    uint32_t modulator, bool forceAlpha);
// BilinearPointSpan: texel pairs and weights of its own for each pixel, modulated and mixed into d.
int BilinearPointSse2(int blendMode, const uint32_t* const* top, const uint32_t* const* bottom,
    const uint32_t* wu, const uint32_t* wv, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// top[i] and bottom[i] point straight at pixel i's left texel in its upper and lower row, and
// TexelPairsAt reads the texel to the right of each as well. wu[i] and wv[i] are that pixel's own
// weights, so neighbouring pixels need share neither rows nor weights.
int BilinearPointAvx2(int blendMode, const uint32_t* const* top, const uint32_t* const* bottom,
    const uint32_t* wu, const uint32_t* wv, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// Same mode dispatch as the other blending entry points. Without AVX-512 in the build it answers
// 0, leaving every pixel to the caller.
int BilinearPointAvx512(int blendMode, const uint32_t* const* top, const uint32_t* const* bottom,
    const uint32_t* wu, const uint32_t* wv, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// Whether the build has the wider ones at all.
bool SpanKernelsAvx2Built();
// True only when GfxSpanAvx512.cpp was compiled with both __AVX512F__ and __AVX512BW__. It says
// nothing about the processor, which must also be checked, because the kernels use those
// instructions with no test of their own.
bool SpanKernelsAvx512Built();

} // namespace plat

// The entry points of one instruction set over its traits class (used by
// the GfxSpan*.cpp files only).
#define GFX_SPAN_ENTRY_POINTS(Traits, Suffix)                                                                      \
    int CombineSpan##Suffix(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator,           \
        bool forceAlpha)                                                                                           \
    {                                                                                                              \
        switch (blendMode) {                                                                                       \
        case 0: return CombineSpan<Traits, 0>(src, d, n, modulator, forceAlpha);                                   \
        case 1: return CombineSpan<Traits, 1>(src, d, n, modulator, forceAlpha);                                   \
        case 2: return CombineSpan<Traits, 2>(src, d, n, modulator, forceAlpha);                                  \
        case 3: return CombineSpan<Traits, 3>(src, d, n, modulator, forceAlpha);                                  \
        default: return CombineSpan<Traits, 4>(src, d, n, modulator, forceAlpha);                                  \
        }                                                                                                          \
    }                                                                                                              \
    int CombineRows##Suffix(int blendMode, const uint32_t* const* src, uint32_t* const* d, int rows, int n,       \
        uint32_t modulator, bool forceAlpha)                                                                       \
    {                                                                                                              \
        switch (blendMode) {                                                                                       \
        case 0: return CombineRows<Traits, 0>(src, d, rows, n, modulator, forceAlpha);                             \
        case 1: return CombineRows<Traits, 1>(src, d, rows, n, modulator, forceAlpha);                             \
        case 2: return CombineRows<Traits, 2>(src, d, rows, n, modulator, forceAlpha);                             \
        case 3: return CombineRows<Traits, 3>(src, d, rows, n, modulator, forceAlpha);                             \
        default: return CombineRows<Traits, 4>(src, d, rows, n, modulator, forceAlpha);                            \
        }                                                                                                          \
    }                                                                                                              \
    int BlendConstant##Suffix(int blendMode, uint32_t colour, uint32_t* d, int n, bool forceAlpha)               \
    {                                                                                                              \
        switch (blendMode) {                                                                                       \
        case 1: return BlendConstantSpan<Traits, 1>(colour, d, n, forceAlpha);                                     \
        case 2: return BlendConstantSpan<Traits, 2>(colour, d, n, forceAlpha);                                     \
        case 3: return BlendConstantSpan<Traits, 3>(colour, d, n, forceAlpha);                                     \
        default: return BlendConstantSpan<Traits, 4>(colour, d, n, forceAlpha);                                    \
        }                                                                                                          \
    }                                                                                                              \
    int BlendOwn##Suffix(const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n, bool forceAlpha,         \
        bool alphaMax)                                                                                             \
    {                                                                                                              \
        return BlendOwnSpan<Traits>(own, alpha, d, n, forceAlpha, alphaMax);                                       \
    }                                                                                                              \
    int FilterRow##Suffix(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, int16_t* out) \
    {                                                                                                              \
        return FilterRowSpan<Traits>(row, column, weights, n, out);                                                \
    }                                                                                                              \
    int BilinearRow##Suffix(int blendMode, const int16_t* top, const int16_t* bottom, uint32_t fv, uint32_t* d,    \
        int n, uint32_t modulator, bool forceAlpha)                                                                \
    {                                                                                                              \
        switch (blendMode) {                                                                                       \
        case 0: return BilinearRowSpan<Traits, 0>(top, bottom, fv, d, n, modulator, forceAlpha);                   \
        case 1: return BilinearRowSpan<Traits, 1>(top, bottom, fv, d, n, modulator, forceAlpha);                   \
        case 2: return BilinearRowSpan<Traits, 2>(top, bottom, fv, d, n, modulator, forceAlpha);                  \
        case 3: return BilinearRowSpan<Traits, 3>(top, bottom, fv, d, n, modulator, forceAlpha);                  \
        default: return BilinearRowSpan<Traits, 4>(top, bottom, fv, d, n, modulator, forceAlpha);                  \
        }                                                                                                          \
    }                                                                                                              \
    int BilinearPoint##Suffix(int blendMode, const uint32_t* const* top, const uint32_t* const* bottom,           \
        const uint32_t* wu, const uint32_t* wv, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)           \
    {                                                                                                              \
        switch (blendMode) {                                                                                       \
        case 0: return BilinearPointSpan<Traits, 0>(top, bottom, wu, wv, d, n, modulator, forceAlpha);       \
        case 1: return BilinearPointSpan<Traits, 1>(top, bottom, wu, wv, d, n, modulator, forceAlpha);       \
        case 2: return BilinearPointSpan<Traits, 2>(top, bottom, wu, wv, d, n, modulator, forceAlpha);      \
        case 3: return BilinearPointSpan<Traits, 3>(top, bottom, wu, wv, d, n, modulator, forceAlpha);      \
        default: return BilinearPointSpan<Traits, 4>(top, bottom, wu, wv, d, n, modulator, forceAlpha);      \
        }                                                                                                          \
    }

// Stand-ins where the build lacks an instruction set: they do nothing.
#define GFX_SPAN_ABSENT(Suffix)                                                                                    \
    int CombineSpan##Suffix(int, const uint32_t*, uint32_t*, int, uint32_t, bool) { return 0; }                   \
    int CombineRows##Suffix(int, const uint32_t* const*, uint32_t* const*, int, int, uint32_t, bool) { return 0; }  \
    int BlendConstant##Suffix(int, uint32_t, uint32_t*, int, bool) { return 0; }                                  \
    int BlendOwn##Suffix(const uint32_t*, const uint32_t*, uint32_t*, int, bool, bool) { return 0; }              \
    int FilterRow##Suffix(const uint32_t*, const int64_t*, const uint32_t*, int, int16_t*) { return 0; }          \
    int BilinearRow##Suffix(int, const int16_t*, const int16_t*, uint32_t, uint32_t*, int, uint32_t, bool)        \
    {                                                                                                              \
        return 0;                                                                                                  \
    }                                                                                                              \
    int BilinearPoint##Suffix(int, const uint32_t* const*, const uint32_t* const*, const uint32_t*,              \
        const uint32_t*, uint32_t*, int, uint32_t, bool)                                                           \
    {                                                                                                              \
        return 0;                                                                                                  \
    }
