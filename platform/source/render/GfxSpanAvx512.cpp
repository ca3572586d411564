// Built with AVX-512 F and BW enabled (platform/CMakeLists.txt); called only where the processor has them.
#include "GfxSpanCombine.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
#include "GfxSpanKernel.h"

#include <immintrin.h>

namespace plat {
namespace {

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
    static V SpreadAlpha(V a) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool NoAlpha(V a) { return _mm512_test_epi32_mask(a, Set32(0xFF000000u)) == 0; }
};

} // namespace

int CombineSpanAvx512(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    switch (blendMode) {
    case 0: return CombineSpan<Avx512, 0>(src, d, n, modulator, forceAlpha);
    case 1: return CombineSpan<Avx512, 1>(src, d, n, modulator, forceAlpha);
    default: return CombineSpan<Avx512, 2>(src, d, n, modulator, forceAlpha);
    }
}

int FilterRowAvx512(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, float* out)
{
    const __m512i spread = _mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // Each pixel's two neighbours in one 64-bit load, a pixel to a 128-bit quarter.
        __m128i p01 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column[i])),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column[i + 1])));
        __m128i p23 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column[i + 2])),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column[i + 3])));
        __m512i all = _mm512_cvtepu8_epi16(_mm256_set_m128i(p23, p01));
        __m512i pairs = _mm512_unpacklo_epi16(all, _mm512_bsrli_epi128(all, 8));
        // (The masked forms: the plain ones leave the compiler an undefined operand to warn about.)
        __m512i w = _mm512_maskz_permutexvar_epi32(
            0xFFFF, spread, _mm512_zextsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i))));
        _mm512_storeu_ps(out + 4 * i, _mm512_maskz_cvtepi32_ps(0xFFFF, _mm512_madd_epi16(pairs, w)));
    }
    return i;
}

bool SpanKernelsAvx512Built()
{
    return true;
}

} // namespace plat
#else
namespace plat {
int CombineSpanAvx512(int, const uint32_t*, uint32_t*, int, uint32_t, bool)
{
    return 0;
}
int FilterRowAvx512(const uint32_t*, const int64_t*, const uint32_t*, int, float*)
{
    return 0;
}
bool SpanKernelsAvx512Built()
{
    return false;
}
} // namespace plat
#endif
