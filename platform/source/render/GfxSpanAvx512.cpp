// Built with AVX-512 F and BW enabled (platform/CMakeLists.txt); called only where the processor has them.
#include "GfxSpanCombine.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
#include "GfxSpanKernel.h"

#include <immintrin.h>

namespace plat {
namespace {

// (The masked forms of some intrinsics: the plain ones leave the compiler
// an undefined operand to warn about.)
struct Avx512 {
    using V = __m512i;
    static constexpr int kPixels = 16;
    static constexpr bool kMasked = true;
    static V Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static void Store(uint32_t* p, V v) { _mm512_storeu_si512(p, v); }
    static __mmask16 Mask(int m) { return __mmask16((1u << m) - 1); }
    static V LoadPart(const uint32_t* p, int m) { return _mm512_maskz_loadu_epi32(Mask(m), p); }
    static void StorePart(uint32_t* p, V v, int m) { _mm512_mask_storeu_epi32(p, Mask(m), v); }
    static V Zero() { return _mm512_setzero_si512(); }
    static V Set32(uint32_t v) { return _mm512_set1_epi32(int32_t(v)); }
    static V Set16(int v) { return _mm512_set1_epi16(int16_t(v)); }
    static V UnpackLo8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm512_unpackhi_epi8(a, b); }
    static V MulLo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
    static V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
    static V Min16(V a, V b) { return _mm512_min_epi16(a, b); }
    static V PackUs16(V a, V b) { return _mm512_packus_epi16(a, b); }
    static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    static V And(V a, V b) { return _mm512_and_si512(a, b); }
    static V Max16(V a, V b) { return _mm512_max_epi16(a, b); }
    static V MaxU8(V a, V b) { return _mm512_max_epu8(a, b); }
    static V SpreadAlpha(V a) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool NoAlpha(V a) { return _mm512_test_epi32_mask(a, Set32(0xFF000000u)) == 0; }
    // Bilinear filtering.
    static bool TestZero(V a, V m) { return _mm512_test_epi32_mask(a, m) == 0; }
    static V Load16(const int16_t* p) { return _mm512_loadu_si512(p); }
    static void Store16(int16_t* p, V v) { _mm512_storeu_si512(p, v); }
    static V UnpackLo16(V a, V b) { return _mm512_unpacklo_epi16(a, b); }
    static V UnpackHi16(V a, V b) { return _mm512_unpackhi_epi16(a, b); }
    static V MAdd16(V a, V b) { return _mm512_madd_epi16(a, b); }
    static V Add32(V a, V b) { return _mm512_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm512_sub_epi32(a, b); }
    static V ShiftDown16(V a) { return _mm512_maskz_srai_epi32(0xFFFF, a, 16); }
    static V PackS32(V a, V b) { return _mm512_packs_epi32(a, b); }
    static V ShiftBytes8(V a) { return _mm512_bsrli_epi128(a, 8); }
    static V LoadWide(const uint32_t* p)
    {
        return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    }
    static void StoreNarrow(uint32_t* p, V v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_maskz_cvtepi16_epi8(0xFFFFFFFFu, v));
    }
    // Partial steps read the target through a small copy: a masked load of
    // the target stalls on some processors when the rows before were just
    // written. They write it with a masked store: a copy through the stack
    // made the read of the copy wait on the store of the step.
    static V LoadWidePart(const uint32_t* p, int m)
    {
        alignas(32) uint32_t part[8] = {};
        for (int i = 0; i < m; ++i)
            part[i] = p[i];
        return LoadWide(part);
    }
    static void StoreNarrowPart(uint32_t* p, V v, int m)
    {
        _mm512_mask_storeu_epi32(p, Mask(m), Widen(_mm512_maskz_cvtepi16_epi8(0xFFFFFFFFu, v)));
    }
    static V Widen(__m256i a) { return _mm512_maskz_inserti64x4(0xFF, Zero(), a, 0); }
    static __m128i Texel2(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    // Four pixels' texels across, a pixel to a 128-bit quarter, channel by channel side by side.
    static V Pairs(__m128i p0, __m128i p1, __m128i p2, __m128i p3)
    {
        V all = _mm512_maskz_inserti64x4(0xFF, Widen(_mm256_set_m128i(p1, p0)), _mm256_set_m128i(p3, p2), 1);
        V both = _mm512_unpacklo_epi8(all, Zero());
        return _mm512_unpacklo_epi16(both, _mm512_bsrli_epi128(both, 8));
    }
    static void TexelPairs(const uint32_t* row, const int64_t* column, V& even, V& odd)
    {
        even = Pairs(Texel2(row + column[0]), Texel2(row + column[2]), Texel2(row + column[4]), Texel2(row + column[6]));
        odd = Pairs(Texel2(row + column[1]), Texel2(row + column[3]), Texel2(row + column[5]), Texel2(row + column[7]));
    }
    static void TexelPairsAt(const uint32_t* const* at, V& even, V& odd)
    {
        even = Pairs(Texel2(at[0]), Texel2(at[2]), Texel2(at[4]), Texel2(at[6]));
        odd = Pairs(Texel2(at[1]), Texel2(at[3]), Texel2(at[5]), Texel2(at[7]));
    }
    static void LaneWeights(const uint32_t* w, V& even, V& odd)
    {
        V all = Widen(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(w)));
        even = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6), all);
        odd = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7, 7, 7, 7), all);
    }
};

} // namespace

GFX_SPAN_ENTRY_POINTS(Avx512, Avx512)

bool SpanKernelsAvx512Built()
{
    return true;
}

} // namespace plat
#else
namespace plat {
GFX_SPAN_ABSENT(Avx512)
bool SpanKernelsAvx512Built()
{
    return false;
}
} // namespace plat
#endif
