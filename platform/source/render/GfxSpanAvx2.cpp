// Built with AVX2 enabled (platform/CMakeLists.txt); called only where the processor has it.
#include "GfxSpanCombine.h"

#if defined(__AVX2__)
#include "GfxSpanKernel.h"

#include <immintrin.h>

namespace plat {
namespace {

// Traits for the GfxSpanKernel.h templates: eight 32-bit pixels to a 256-bit vector, each
// operation wrapping one or a few AVX2 intrinsics under the names the Avx512 traits also use.
struct Avx2 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    // LoadPart and StorePart use masked loads and stores, so a tail of fewer than kPixels pixels
    // touches only its own pixels.
    static constexpr bool kMasked = true;
    static V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    // Lane i is all ones when m > i: m = 3 sets lanes 0, 1 and 2, and any m of 8 or more sets all
    // eight.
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
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Max16(V a, V b) { return _mm256_max_epi16(a, b); }
    static V MaxU8(V a, V b) { return _mm256_max_epu8(a, b); }
    // On pixels widened to four 16-bit channels, copies word 3 of each group (the alpha of a
    // little-endian A8R8G8B8 pixel) into all four channels of that pixel.
    static V SpreadAlpha(V a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
    // True when the top byte of all eight pixels is zero.
    static bool NoAlpha(V a) { return _mm256_testz_si256(a, Set32(0xFF000000u)); }
    // Bilinear filtering.
    static bool TestZero(V a, V m) { return _mm256_testz_si256(a, m); }
    static V Load16(const int16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store16(int16_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V UnpackLo16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
    static V UnpackHi16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
    static V MAdd16(V a, V b) { return _mm256_madd_epi16(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V ShiftDown16(V a) { return _mm256_srai_epi32(a, 16); }
    static V PackS32(V a, V b) { return _mm256_packs_epi32(a, b); }
    // Shifts within each 128-bit half separately, so each half keeps its own pixel.
    static V ShiftBytes8(V a) { return _mm256_srli_si256(a, 8); }
    static __m128i Mask4(int m) { return _mm_cmpgt_epi32(_mm_set1_epi32(m), _mm_setr_epi32(0, 1, 2, 3)); }
    // Four pixels' 16 bytes widened to 16-bit channels fill the vector, so the wide forms step
    // four pixels at a time.
    static V LoadWide(const uint32_t* p) { return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
    static V LoadWidePart(const uint32_t* p, int m)
    {
        return _mm256_cvtepu8_epi16(_mm_maskload_epi32(reinterpret_cast<const int*>(p), Mask4(m)));
    }
    // Saturates each channel to 0..255 and packs pixels 0 and 1 before 2 and 3, restoring the
    // order LoadWide read them in.
    static __m128i Narrow(V v) { return _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)); }
    static void StoreNarrow(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), Narrow(v)); }
    static void StoreNarrowPart(uint32_t* p, V v, int m) { _mm_maskstore_epi32(reinterpret_cast<int*>(p), Mask4(m), Narrow(v)); }
    // Eight bytes: the texel at p and the one to its right.
    static __m128i Texel2(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    // Two pixels' texels across, a pixel to a 128-bit half, channel by channel side by side.
    static V Pairs(__m128i first, __m128i second)
    {
        V both = _mm256_unpacklo_epi8(_mm256_set_m128i(second, first), Zero());
        // Interleaves the left texel's channels with the right one's, giving B0 B1 G0 G1 R0 R1 A0
        // A1 in each half.
        return _mm256_unpacklo_epi16(both, _mm256_srli_si256(both, 8));
    }
    static void TexelPairs(const uint32_t* row, const int64_t* column, V& even, V& odd)
    {
        // even holds pixels 0 and 2 and odd holds pixels 1 and 3, one pixel to each half.
        even = Pairs(Texel2(row + column[0]), Texel2(row + column[2]));
        odd = Pairs(Texel2(row + column[1]), Texel2(row + column[3]));
    }
    static void TexelPairsAt(const uint32_t* const* at, V& even, V& odd)
    {
        even = Pairs(Texel2(at[0]), Texel2(at[2]));
        odd = Pairs(Texel2(at[1]), Texel2(at[3]));
    }
    static void LaneWeights(const uint32_t* w, V& even, V& odd)
    {
        V all = _mm256_zextsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
        // Weight 0 fills the low half's four lanes and weight 2 the high half's, matching even
        // from TexelPairs; odd takes 1 and 3.
        even = _mm256_permutevar8x32_epi32(all, _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2));
        odd = _mm256_permutevar8x32_epi32(all, _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3));
    }
};

} // namespace

// Expands into CombineSpanAvx2 and the other entry points declared in GfxSpanCombine.h, over these
// traits.
GFX_SPAN_ENTRY_POINTS(Avx2, Avx2)

bool SpanKernelsAvx2Built()
{
    return true;
}

} // namespace plat
#else
namespace plat {
// Without __AVX2__ the entry points still link, but they answer 0 and leave every pixel to the
// caller.
GFX_SPAN_ABSENT(Avx2)
bool SpanKernelsAvx2Built()
{
    return false;
}
} // namespace plat
#endif
