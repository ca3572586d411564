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
    static V SpreadAlpha(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
    static bool NoAlpha(V a)
    {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(a, Set32(0xFF000000u)), Zero())) == 0xFFFF;
    }
};

} // namespace

int CombineSpanSse2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    switch (blendMode) {
    case 0: return CombineSpan<Sse2, 0>(src, d, n, modulator, forceAlpha);
    case 1: return CombineSpan<Sse2, 1>(src, d, n, modulator, forceAlpha);
    default: return CombineSpan<Sse2, 2>(src, d, n, modulator, forceAlpha);
    }
}

} // namespace plat
#else
namespace plat {
int CombineSpanSse2(int, const uint32_t*, uint32_t*, int, uint32_t, bool)
{
    return 0;
}
} // namespace plat
#endif
