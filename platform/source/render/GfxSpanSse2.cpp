/*
 * Supplies the SSE2 traits that the span kernels are written over, with four 32-bit pixels in each
 * 128-bit register, and builds the entry points from them when the compiler targets SSE2;
 * otherwise it marks the set as absent. kMasked is false, so each kernel stops after its last
 * whole step and answers that count. The part loads and stores sit behind kMasked tests, so the
 * kernels never call them.
 */
#include "GfxSpanCombine.h"

#if defined(__SSE2__)
#include "GfxSpanKernel.h"

#include <immintrin.h>

namespace plat {
namespace {

struct Sse2 {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static constexpr bool kMasked = false;
    static V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V LoadPart(const uint32_t*, int) { return _mm_setzero_si128(); }
    static void StorePart(uint32_t*, V, int) {}
    static V Zero() { return _mm_setzero_si128(); }
    static V Set32(uint32_t v) { return _mm_set1_epi32(int32_t(v)); }
    static V Set16(int v) { return _mm_set1_epi16(int16_t(v)); }
    static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V MulLo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Min16(V a, V b) { return _mm_min_epi16(a, b); }
    static V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Max16(V a, V b) { return _mm_max_epi16(a, b); }
    static V MaxU8(V a, V b) { return _mm_max_epu8(a, b); }
    // Control 0xFF picks word 3 for all four words of each half, which copies the alpha lane of
    // each unpacked pixel across its four channels.
    static V SpreadAlpha(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool NoAlpha(V a) { return TestZero(a, Set32(0xFF000000u)); }
    // Bilinear filtering.
    static bool TestZero(V a, V m)
    {
        // cmpeq_epi32 sets a lane to all ones where its masked bits are zero, so a mask of 0xFFFF
        // means all four pixels passed.
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(a, m), Zero())) == 0xFFFF;
    }
    static V Load16(const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store16(int16_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V UnpackLo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
    static V UnpackHi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
    static V MAdd16(V a, V b) { return _mm_madd_epi16(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    static V ShiftDown16(V a) { return _mm_srai_epi32(a, 16); }
    static V PackS32(V a, V b) { return _mm_packs_epi32(a, b); }
    static V ShiftBytes8(V a) { return _mm_srli_si128(a, 8); }
    static V LoadWide(const uint32_t* p)
    {
        // Reads two pixels (8 bytes) as 16-bit channels, matching the kPixels / 2 step of MixSpan.
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), Zero());
    }
    static V LoadWidePart(const uint32_t*, int) { return Zero(); }
    static void StoreNarrow(uint32_t* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v)); }
    static void StoreNarrowPart(uint32_t*, V, int) {}
    // A pixel's two texels across, channel by channel side by side.
    static V Pairs(const uint32_t* p)
    {
        V both = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), Zero());
        // Reads the texel at p and the one after it, giving b0 g0 r0 a0 b1 g1 r1 a1, then
        // interleaves this with its upper half to get b0 b1 g0 g1 r0 r1 a0 a1. madd with (256 -
        // fu, fu) then gives c0 (256 - fu) + c1 fu per channel.
        return _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
    }
    static void TexelPairs(const uint32_t* row, const int64_t* column, V& even, V& odd)
    {
        even = Pairs(row + column[0]);
        odd = Pairs(row + column[1]);
    }
    static void TexelPairsAt(const uint32_t* const* at, V& even, V& odd)
    {
        even = Pairs(at[0]);
        odd = Pairs(at[1]);
    }
    static void LaneWeights(const uint32_t* w, V& even, V& odd)
    {
        // Repeats each pixel's packed weight in all four 32-bit lanes, one for each channel pair.
        even = Set32(w[0]);
        odd = Set32(w[1]);
    }
};

} // namespace

GFX_SPAN_ENTRY_POINTS(Sse2, Sse2)

} // namespace plat
#else
namespace plat {
GFX_SPAN_ABSENT(Sse2)
} // namespace plat
#endif
