// Built with AVX2 enabled (platform/CMakeLists.txt); called only where the processor has it.
#include "GfxSpanCombine.h"

#if defined(__AVX2__)
#include "GfxSpanKernel.h"

#include <immintrin.h>

namespace plat {
namespace {

struct Avx2 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static constexpr bool kMasked = true;
    static V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V Mask(int m) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    static V LoadPart(const uint32_t* p, int m) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), Mask(m)); }
    static void StorePart(uint32_t* p, V v, int m) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), Mask(m), v); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set32(uint32_t v) { return _mm256_set1_epi32(int32_t(v)); }
    static V Set16(int v) { return _mm256_set1_epi16(int16_t(v)); }
    static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V MulLo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
    static V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V SpreadAlpha(V a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool NoAlpha(V a) { return _mm256_testz_si256(a, Set32(0xFF000000u)); }
};

} // namespace

int CombineSpanAvx2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    switch (blendMode) {
    case 0: return CombineSpan<Avx2, 0>(src, d, n, modulator, forceAlpha);
    case 1: return CombineSpan<Avx2, 1>(src, d, n, modulator, forceAlpha);
    default: return CombineSpan<Avx2, 2>(src, d, n, modulator, forceAlpha);
    }
}

int FilterRowAvx2(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, float* out)
{
    const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        // Each pixel's two neighbours in one 64-bit load, a pixel to a 128-bit half.
        __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column[i]));
        __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + column[i + 1]));
        __m256i both = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(p0, p1));
        __m256i pairs = _mm256_unpacklo_epi16(both, _mm256_srli_si256(both, 8));
        __m256i w = _mm256_permutevar8x32_epi32(
            _mm256_zextsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + i))), spread);
        _mm256_storeu_ps(out + 4 * i, _mm256_cvtepi32_ps(_mm256_madd_epi16(pairs, w)));
    }
    return i;
}

bool SpanKernelsAvx2Built()
{
    return true;
}

} // namespace plat
#else
namespace plat {
int CombineSpanAvx2(int, const uint32_t*, uint32_t*, int, uint32_t, bool)
{
    return 0;
}
int FilterRowAvx2(const uint32_t*, const int64_t*, const uint32_t*, int, float*)
{
    return 0;
}
bool SpanKernelsAvx2Built()
{
    return false;
}
} // namespace plat
#endif
