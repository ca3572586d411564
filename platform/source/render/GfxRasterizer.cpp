#include "GfxRasterizer.h"
#include "GfxBlendCache.h"
#include "GfxSpanCombine.h"
#include "GfxTypes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace plat {

namespace {

constexpr double kFixOne = 4294967296.0; // 2^32: attribute fixed point
constexpr int64_t kHalf = int64_t(1) << 31;

int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) // b > 0
{
    return -FloorDiv(-a, b);
}

// std::llround without the library call: halves away from zero. Exact for |v| < 2^52.
inline int64_t RoundHalfAway(double v)
{
    int64_t i = int64_t(v);
    double f = v - double(i);
    return i + (f >= 0.5 ? 1 : 0) - (f <= -0.5 ? 1 : 0);
}

inline int64_t ToFixed(double v)
{
    v = std::clamp(v * kFixOne, -4.0e18, 4.0e18);
    return std::fabs(v) < 4.0e15 ? RoundHalfAway(v) : std::llround(v);
}

// Wrapping arithmetic: absurd planes give absurd values, never undefined behaviour.
int64_t WrapAdd(int64_t a, int64_t b)
{
    return int64_t(uint64_t(a) + uint64_t(b));
}

int64_t WrapMul(int64_t a, int64_t b)
{
    return int64_t(uint64_t(a) * uint64_t(b));
}

uint32_t Channel8(int64_t fixedValue)
{
    int64_t v = WrapAdd(fixedValue, kHalf) >> 32;
    return uint32_t(std::clamp<int64_t>(v, 0, 255));
}

bool Compare(uint32_t func, float a, float b)
{
    switch (func) {
    case GFXCMP_NEVER: return false;
    case GFXCMP_LESS: return a < b;
    case GFXCMP_EQUAL: return a == b;
    case GFXCMP_LESSEQUAL: return a <= b;
    case GFXCMP_GREATER: return a > b;
    case GFXCMP_NOTEQUAL: return a != b;
    case GFXCMP_GREATEREQUAL: return a >= b;
    default: return true;
    }
}

// Compare over a row, the function chosen once; true if every pixel passes.
template <class Test>
bool CompareEach(const float* a, const float* b, int n, bool* pass, Test test)
{
    bool all = true;
    for (int i = 0; i < n; ++i) {
        pass[i] = test(a[i], b[i]);
        all &= pass[i];
    }
    return all;
}

#if defined(__SSE2__)
// Four at a time; ordered compares, false for a NaN as in C++.
template <uint32_t Func>
bool CompareFour(const float* a, const float* b, int n, bool* pass)
{
    // The bytes of four bools for each mask of four results.
    static constexpr auto kBytes = [] {
        std::array<uint32_t, 16> t{};
        for (uint32_t m = 0; m < 16; ++m)
            t[m] = (m & 1) | ((m >> 1) & 1) << 8 | ((m >> 2) & 1) << 16 | ((m >> 3) & 1) << 24;
        return t;
    }();
    int all = 15, i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 x = _mm_loadu_ps(a + i), y = _mm_loadu_ps(b + i);
        __m128 m;
        if constexpr (Func == GFXCMP_LESS)
            m = _mm_cmplt_ps(x, y);
        else if constexpr (Func == GFXCMP_LESSEQUAL)
            m = _mm_cmple_ps(x, y);
        else if constexpr (Func == GFXCMP_GREATER)
            m = _mm_cmpgt_ps(x, y);
        else
            m = _mm_cmpge_ps(x, y);
        const int bits = _mm_movemask_ps(m);
        all &= bits;
        std::memcpy(pass + i, &kBytes[size_t(bits)], 4);
    }
    bool every = all == 15;
    for (; i < n; ++i) {
        pass[i] = Compare(Func, a[i], b[i]);
        every &= pass[i];
    }
    return every;
}
#endif

bool CompareRow(uint32_t func, const float* a, const float* b, int n, bool* pass)
{
    static_assert(sizeof(bool) == 1);
    switch (func) {
#if defined(__SSE2__)
    case GFXCMP_LESS: return CompareFour<GFXCMP_LESS>(a, b, n, pass);
    case GFXCMP_LESSEQUAL: return CompareFour<GFXCMP_LESSEQUAL>(a, b, n, pass);
    case GFXCMP_GREATER: return CompareFour<GFXCMP_GREATER>(a, b, n, pass);
    case GFXCMP_GREATEREQUAL: return CompareFour<GFXCMP_GREATEREQUAL>(a, b, n, pass);
#endif
    default: return CompareEach(a, b, n, pass, [func](float x, float y) { return Compare(func, x, y); });
    }
}

bool CompareAlpha(uint32_t func, uint32_t a, uint32_t ref)
{
    switch (func) {
    case GFXCMP_NEVER: return false;
    case GFXCMP_LESS: return a < ref;
    case GFXCMP_EQUAL: return a == ref;
    case GFXCMP_LESSEQUAL: return a <= ref;
    case GFXCMP_GREATER: return a > ref;
    case GFXCMP_NOTEQUAL: return a != ref;
    case GFXCMP_GREATEREQUAL: return a >= ref;
    default: return true;
    }
}

inline uint32_t Address(int64_t i, uint32_t size, uint32_t mode, bool& outside)
{
    int64_t n = size;
    switch (mode) {
    case GFXTADDRESS_CLAMP: return uint32_t(std::clamp<int64_t>(i, 0, n - 1));
    case GFXTADDRESS_BORDER:
        if (i < 0 || i >= n)
            outside = true;
        return uint32_t(std::clamp<int64_t>(i, 0, n - 1));
    case GFXTADDRESS_MIRROR: {
        int64_t m = i % (2 * n);
        if (m < 0)
            m += 2 * n;
        return uint32_t(m < n ? m : 2 * n - 1 - m);
    }
    case GFXTADDRESS_MIRRORONCE: {
        int64_t m = i < 0 ? -i - 1 : i;
        return uint32_t(std::min<int64_t>(m, n - 1));
    }
    default: {
        if ((size & (size - 1)) == 0)
            return uint32_t(i & (n - 1));
        int64_t m = i % n;
        return uint32_t(m < 0 ? m + n : m);
    }
    }
}

inline uint32_t Fetch(const GfxRasterizer::Stage& s, int64_t iu, int64_t iv)
{
    bool outside = false;
    uint32_t x = Address(iu, s.texWidth, s.addressU, outside);
    uint32_t y = Address(iv, s.texHeight, s.addressV, outside);
    return outside ? s.borderColor : s.texels[size_t(y) * s.texWidth + x];
}

inline uint32_t Bilerp(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fu, uint32_t fv)
{
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t top = ((c00 >> sh) & 255) * (256 - fu) + ((c10 >> sh) & 255) * fu;
        uint32_t bottom = ((c01 >> sh) & 255) * (256 - fu) + ((c11 >> sh) & 255) * fu;
        out |= ((top * (256 - fv) + bottom * fv + 32768) >> 16) << sh;
    }
    return out;
}

int VectorLevel();
int CombineRowsVector(int level, int blendMode, const uint32_t* const* src, uint32_t* const* d, int rows, int n,
    uint32_t modulator, bool forceAlpha);

// Below this fraction of a texel the filter's 8-bit weights are zero.
constexpr int64_t kZeroWeight = int64_t(1) << 24;

// Whether pixel i (0 <= i < n) of a span from (u, v) in steps (du, dv)
// lands on texel u / 2^32 + i of row v / 2^32 with a fraction below
// `limit` across and down: the texels of one row, one to a pixel, as a quad
// drawn 1:1 gives them even where rounding leaves its steps a little off
// one texel and zero. Linear in i, so the ends decide.
inline bool OneToOne(int64_t u, int64_t du, int64_t v, int64_t dv, int n, int64_t limit)
{
    constexpr int64_t one = int64_t(1) << 32;
    const int64_t eu = du - one;
    if (eu <= -limit || eu >= limit || dv <= -limit || dv >= limit)
        return false;
    const int64_t fu = u & (one - 1), fv = v & (one - 1), last = n - 1;
    const int64_t fu1 = fu + last * eu, fv1 = fv + last * dv;
    return fu < limit && fv < limit && fu1 >= 0 && fu1 < limit && fv1 >= 0 && fv1 < limit;
}

// Whether point samples i (0 <= i < n) from (u, v) in steps (du, dv) all
// lie inside the texture and in one texel row.
inline bool InsideOneRow(int64_t u, int64_t du, int64_t v, int64_t dv, int n, uint32_t width, uint32_t height)
{
    constexpr int64_t one = int64_t(1) << 32, far = int64_t(1) << 52;
    if (u < 0 || u >= far || v < 0 || v >= far || du <= -one * 4096 || du >= one * 4096 || dv <= -one || dv >= one)
        return false;
    const int64_t last = n - 1, u1 = u + last * du, fv1 = (v & (one - 1)) + last * dv;
    return (u >> 32) < int64_t(width) && u1 >= 0 && (u1 >> 32) < int64_t(width) && (v >> 32) < int64_t(height) &&
        fv1 >= 0 && fv1 < one;
}

// u, v: texel-space coordinates with 32 fraction bits.
template <bool Linear>
inline uint32_t Sample(const GfxRasterizer::Stage& s, int64_t u, int64_t v)
{
    if constexpr (!Linear)
        return Fetch(s, u >> 32, v >> 32);
    // Texel centres lie at i + 0.5; the weights have 8 fraction bits.
    int64_t tu = WrapAdd(u, -kHalf) >> 24;
    int64_t tv = WrapAdd(v, -kHalf) >> 24;
    int64_t iu = tu >> 8, iv = tv >> 8;
    uint32_t fu = uint32_t(tu & 255), fv = uint32_t(tv & 255);
    return Bilerp(Fetch(s, iu, iv), Fetch(s, iu + 1, iv), Fetch(s, iu, iv + 1), Fetch(s, iu + 1, iv + 1), fu, fv);
}

inline uint32_t SampleStage(const GfxRasterizer::Stage& s, int64_t u, int64_t v)
{
    return s.linear ? Sample<true>(s, u, v) : Sample<false>(s, u, v);
}

inline uint32_t PerChannel(uint32_t a, uint32_t b, uint32_t (*f)(uint32_t, uint32_t))
{
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8)
        out |= f((a >> sh) & 255, (b >> sh) & 255) << sh;
    return out;
}

inline uint32_t Modulate(uint32_t a, uint32_t b)
{
    return PerChannel(a, b, [](uint32_t x, uint32_t y) { return GfxRasterizer::Mul8(x, y); });
}

uint32_t Argument(uint32_t arg, uint32_t diffuse, uint32_t current, uint32_t texel, uint32_t tfactor, uint32_t constant)
{
    uint32_t v;
    switch (arg & GFXTA_SELECTMASK) {
    case GFXTA_DIFFUSE: v = diffuse; break;
    case GFXTA_CURRENT: v = current; break;
    case GFXTA_TEXTURE: v = texel; break;
    case GFXTA_TFACTOR: v = tfactor; break;
    case GFXTA_CONSTANT: v = constant; break;
    default: v = 0; break; // specular and temp registers are not kept
    }
    if (arg & GFXTA_ALPHAREPLICATE) {
        uint32_t a = v >> 24;
        v = (a << 24) | (a << 16) | (a << 8) | a;
    }
    if (arg & GFXTA_COMPLEMENT)
        v = ~v;
    return v;
}

uint32_t Combine(uint32_t op, uint32_t a, uint32_t b, uint32_t diffuse, uint32_t texel, uint32_t tfactor, uint32_t current)
{
    auto blendBy = [&](uint32_t alpha) {
        return PerChannel(Modulate(a, alpha * 0x01010101u), Modulate(b, (255 - alpha) * 0x01010101u),
            [](uint32_t x, uint32_t y) { return std::min(x + y, 255u); });
    };
    switch (op) {
    case GFXTOP_SELECTARG1: return a;
    case GFXTOP_SELECTARG2: return b;
    case GFXTOP_MODULATE: return Modulate(a, b);
    case GFXTOP_MODULATE2X:
        return PerChannel(a, b, [](uint32_t x, uint32_t y) { return std::min(GfxRasterizer::Mul8(x, y) * 2, 255u); });
    case GFXTOP_MODULATE4X:
        return PerChannel(a, b, [](uint32_t x, uint32_t y) { return std::min(GfxRasterizer::Mul8(x, y) * 4, 255u); });
    case GFXTOP_ADD: return PerChannel(a, b, [](uint32_t x, uint32_t y) { return std::min(x + y, 255u); });
    case GFXTOP_ADDSIGNED:
        return PerChannel(a, b, [](uint32_t x, uint32_t y) { return uint32_t(std::clamp(int(x + y) - 128, 0, 255)); });
    case GFXTOP_SUBTRACT: return PerChannel(a, b, [](uint32_t x, uint32_t y) { return x > y ? x - y : 0u; });
    case GFXTOP_BLENDDIFFUSEALPHA: return blendBy(diffuse >> 24);
    case GFXTOP_BLENDTEXTUREALPHA: return blendBy(texel >> 24);
    case GFXTOP_BLENDFACTORALPHA: return blendBy(tfactor >> 24);
    case GFXTOP_BLENDCURRENTALPHA: return blendBy(current >> 24);
    default: return a;
    }
}

inline uint32_t Factor(uint32_t blend, uint32_t src, uint32_t dst, uint32_t blendFactor, bool alphaChannel)
{
    uint32_t sa = src >> 24, da = dst >> 24;
    switch (blend) {
    case GFXBLEND_ZERO: return 0;
    case GFXBLEND_ONE: return 0xFFFFFFFFu;
    case GFXBLEND_SRCCOLOR: return src;
    case GFXBLEND_INVSRCCOLOR: return ~src;
    case GFXBLEND_SRCALPHA: return sa * 0x01010101u;
    case GFXBLEND_INVSRCALPHA: return (255 - sa) * 0x01010101u;
    case GFXBLEND_DESTALPHA: return da * 0x01010101u;
    case GFXBLEND_INVDESTALPHA: return (255 - da) * 0x01010101u;
    case GFXBLEND_DESTCOLOR: return dst;
    case GFXBLEND_INVDESTCOLOR: return ~dst;
    case GFXBLEND_SRCALPHASAT: return alphaChannel ? 0xFFFFFFFFu : std::min(sa, 255 - da) * 0x01010101u;
    case GFXBLEND_BLENDFACTOR: return blendFactor;
    case GFXBLEND_INVBLENDFACTOR: return ~blendFactor;
    default: return 0xFFFFFFFFu;
    }
}

inline uint32_t BlendOp(uint32_t op, uint32_t s, uint32_t d, uint32_t fs, uint32_t fd)
{
    uint32_t x = GfxRasterizer::Mul8(s, fs), y = GfxRasterizer::Mul8(d, fd);
    switch (op) {
    case GFXBLENDOP_SUBTRACT: return x > y ? x - y : 0;
    case GFXBLENDOP_REVSUBTRACT: return y > x ? y - x : 0;
    case GFXBLENDOP_MIN: return std::min(s, d); // factors do not apply
    case GFXBLENDOP_MAX: return std::max(s, d);
    default: return std::min(x + y, 255u);
    }
}

} // namespace

struct GfxRasterizer::Triangle {
    int64_t X[3], Y[3];
    int64_t edx[3], edy[3];
    int64_t bias[3];
    int minX, minY, maxX, maxY; // inclusive pixel range, clipped
    int ox, oy; // origin of the planes
    bool affine;
    bool constantDiffuse;
    Plane z, q;
    Plane attr[kMaxAttributes];
    int64_t fa[kMaxAttributes], fb[kMaxAttributes], fc[kMaxAttributes];
    int attrCount;

    double Eval(const Plane& p, int x, int y) const { return p.a + p.b * (x - ox) + p.c * (y - oy); }
    int64_t Attr(int k, int x, int y) const
    {
        if (affine)
            return WrapAdd(fa[k], WrapAdd(WrapMul(fb[k], x - ox), WrapMul(fc[k], y - oy)));
        double w = Eval(q, x, y);
        double v = w != 0.0 ? Eval(attr[k], x, y) / w : 0.0;
        return ToFixed(std::clamp(v, -1.0e9, 1.0e9));
    }
    float Depth(int x, int y) const { return std::clamp(float(Eval(z, x, y)), 0.0f, 1.0f); }
    uint32_t Diffuse(int x, int y) const
    {
        return (Channel8(Attr(kDiffuse, x, y)) << 24) | (Channel8(Attr(kDiffuse + 1, x, y)) << 16) |
            (Channel8(Attr(kDiffuse + 2, x, y)) << 8) | Channel8(Attr(kDiffuse + 3, x, y));
    }
    bool Inside(int x, int y) const
    {
        for (int i = 0; i < 3; ++i) {
            int64_t e = edx[i] * (int64_t(y) * 256 - Y[i]) - edy[i] * (int64_t(x) * 256 - X[i]);
            if (e - bias[i] < 0)
                return false;
        }
        return true;
    }
    // Pixels [x0, x1) of row y inside the triangle.
    void RowSpan(int y, int& x0, int& x1) const
    {
        int64_t lo = minX, hi = int64_t(maxX) + 1;
        for (int i = 0; i < 3; ++i) {
            int64_t c = edx[i] * (int64_t(y) * 256 - Y[i]) + edy[i] * X[i] - bias[i];
            if (edy[i] > 0)
                hi = std::min(hi, FloorDiv(c, 256 * edy[i]) + 1);
            else if (edy[i] < 0)
                lo = std::max(lo, CeilDiv(-c, -256 * edy[i]));
            else if (c < 0)
                hi = lo;
        }
        x0 = int(lo);
        x1 = int(std::max(hi, lo));
    }
};

void GfxRasterizer::Begin(const Setup& setup)
{
    Begin(setup, setup.bandCount, setup.bandIndex);
}

void GfxRasterizer::Begin(const Setup& setup, int bandCount, int bandIndex)
{
    mS = setup;
    mS.bandCount = bandCount;
    mS.bandIndex = bandIndex;
    ++mGeneration; // texels may have changed since the last state
    mBlendRows.reset();
    mBlendRowsAsked = false;
    mS.clipX0 = std::max(mS.clipX0, 0);
    mS.clipY0 = std::max(mS.clipY0, 0);
    mS.clipX1 = std::min<int>(mS.clipX1, int(mS.targetWidth));
    mS.clipY1 = std::min<int>(mS.clipY1, int(mS.targetHeight));
    if (mS.depth && (mS.depthWidth < mS.targetWidth || mS.depthHeight < mS.targetHeight))
        mS.depth = nullptr; // a smaller depth buffer cannot serve this target
    if (!mS.depth) {
        mS.zEnable = false;
        mS.zWrite = false;
    }

    // Which specialised span routines fit the state (triangles add their own conditions).
    mFastBlendMode = -1;
    mTextureSpans = mConstantSpans = false;
    if (!mS.fastPaths || mS.colorWrite != 0xF)
        return;
    // Alpha blended apart from the colour: as the colour where the factors
    // and op are the same, or where the target keeps no alpha; larger of
    // the two alphas (op MAX, a layer drawn into a picture of its own).
    int alphaMode = 0; // 0 as the colour, 1 MAX
    if (mS.separateAlpha && mS.targetHasAlpha &&
        (mS.blendOpAlpha != mS.blendOp || mS.srcBlendAlpha != mS.srcBlend || mS.destBlendAlpha != mS.destBlend))
        alphaMode = mS.blendOpAlpha == GFXBLENDOP_MAX ? 1 : -1;
    if (!mS.blend)
        mFastBlendMode = 0;
    else if (alphaMode >= 0 && mS.blendOp == GFXBLENDOP_ADD && mS.srcBlend == GFXBLEND_SRCALPHA &&
        mS.destBlend == GFXBLEND_INVSRCALPHA)
        mFastBlendMode = alphaMode ? 3 : 1;
    else if (alphaMode >= 0 && mS.blendOp == GFXBLENDOP_ADD && mS.srcBlend == GFXBLEND_SRCALPHA &&
        mS.destBlend == GFXBLEND_ONE)
        mFastBlendMode = alphaMode ? 4 : 2;
    if (mFastBlendMode < 0)
        return;
    // No stage reads a texel that varies: the colour is the same over a triangle of one diffuse colour.
    mConstantSpans = true;
    for (int i = 0; i < mS.stageCount; ++i) {
        const Stage& st = mS.stages[i];
        auto reads = [](uint32_t arg) { return (arg & GFXTA_SELECTMASK) == GFXTA_TEXTURE; };
        const bool varies = st.texels && !(st.uniform && st.addressU != GFXTADDRESS_BORDER &&
                                              st.addressV != GFXTADDRESS_BORDER);
        if (varies && (reads(st.colorArg1) || reads(st.colorArg2) || reads(st.alphaArg1) || reads(st.alphaArg2) ||
                             st.colorOp == GFXTOP_BLENDTEXTUREALPHA || st.alphaOp == GFXTOP_BLENDTEXTUREALPHA))
            mConstantSpans = false;
    }
    if (mS.stageCount != 1)
        return;
    const Stage& s = mS.stages[0];
    if (!s.texels || s.addressU == GFXTADDRESS_BORDER || s.addressV == GFXTADDRESS_BORDER)
        return;
    bool modulate = s.colorOp == GFXTOP_MODULATE && s.alphaOp == GFXTOP_MODULATE && s.colorArg1 == GFXTA_TEXTURE &&
        s.alphaArg1 == GFXTA_TEXTURE && s.colorArg2 == s.alphaArg2 &&
        (s.colorArg2 == GFXTA_DIFFUSE || s.colorArg2 == GFXTA_CURRENT || s.colorArg2 == GFXTA_TFACTOR);
    bool select = s.colorOp == GFXTOP_SELECTARG1 && s.alphaOp == GFXTOP_SELECTARG1 && s.colorArg1 == GFXTA_TEXTURE &&
        s.alphaArg1 == GFXTA_TEXTURE;
    mTextureSpans = modulate || select;
}

void GfxRasterizer::DrawTriangle(const Vertex& va, const Vertex& vb, const Vertex& vc)
{
    Triangle t;
    if (!SetUp(va, vb, vc, t))
        return;
    if (!mS.fastPaths)
        DrawReference(t);
    else
        DrawSpans(t);
}

bool GfxRasterizer::SetUp(const Vertex& va, const Vertex& vb, const Vertex& vc, Triangle& t) const
{
    const Vertex* v[3] = {&va, &vb, &vc};
    for (const Vertex* p : v)
        if (!(std::fabs(p->x) < 1.0e6f && std::fabs(p->y) < 1.0e6f))
            return false; // beyond the guard band (or not a number)
    if (mS.bandCount > 1) {
        // Rows of other bands only: rejected before any set-up (the rows drawn lie within these).
        float lo = std::min({va.y, vb.y, vc.y}), hi = std::max({va.y, vb.y, vc.y});
        if (hi < 0.0f || !OwnsAnyRow(std::max(0, int(std::floor(lo))), int(std::ceil(hi))))
            return false;
    }

    for (int i = 0; i < 3; ++i) {
        t.X[i] = RoundHalfAway(double(v[i]->x) * 256.0);
        t.Y[i] = RoundHalfAway(double(v[i]->y) * 256.0);
    }
    int64_t area = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.X[2] - t.X[0]) * (t.Y[1] - t.Y[0]);
    if (area == 0)
        return false;
    // area > 0: clockwise on the screen (y grows downwards).
    if ((mS.cullMode == GFXCULL_CCW && area < 0) || (mS.cullMode == GFXCULL_CW && area > 0))
        return false;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(t.X[1], t.X[2]);
        std::swap(t.Y[1], t.Y[2]);
    }
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        t.edx[i] = t.X[j] - t.X[i];
        t.edy[i] = t.Y[j] - t.Y[i];
        bool topLeft = t.edy[i] < 0 || (t.edy[i] == 0 && t.edx[i] > 0);
        t.bias[i] = topLeft ? 0 : 1;
    }
    int64_t minX = std::min({t.X[0], t.X[1], t.X[2]}), maxX = std::max({t.X[0], t.X[1], t.X[2]});
    int64_t minY = std::min({t.Y[0], t.Y[1], t.Y[2]}), maxY = std::max({t.Y[0], t.Y[1], t.Y[2]});
    t.minX = int(std::max<int64_t>(CeilDiv(minX, 256), mS.clipX0));
    t.maxX = int(std::min<int64_t>(FloorDiv(maxX, 256), mS.clipX1 - 1));
    t.minY = int(std::max<int64_t>(CeilDiv(minY, 256), mS.clipY0));
    t.maxY = int(std::min<int64_t>(FloorDiv(maxY, 256), mS.clipY1 - 1));
    if (t.minX > t.maxX || t.minY > t.maxY || !OwnsAnyRow(t.minY, t.maxY))
        return false;
    t.ox = t.minX;
    t.oy = t.minY;

    // Plane equations through the snapped positions, relative to the origin.
    double px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = double(t.X[i]) / 256.0 - t.ox;
        py[i] = double(t.Y[i]) / 256.0 - t.oy;
    }
    double dx1 = px[1] - px[0], dy1 = py[1] - py[0], dx2 = px[2] - px[0], dy2 = py[2] - py[0];
    double det = dx1 * dy2 - dx2 * dy1;
    auto plane = [&](double a0, double a1, double a2) {
        Plane p;
        if (a0 == a1 && a1 == a2) { // a constant: no divisions (most planes of a 2D draw)
            p.b = p.c = 0.0;
            p.a = a0;
            return p;
        }
        p.b = ((a1 - a0) * dy2 - (a2 - a0) * dy1) / det;
        p.c = ((a2 - a0) * dx1 - (a1 - a0) * dx2) / det;
        p.a = a0 - p.b * px[0] - p.c * py[0];
        return p;
    };
    t.z = plane(v[0]->z, v[1]->z, v[2]->z);
    t.affine = v[0]->q == v[1]->q && v[1]->q == v[2]->q;
    t.q = plane(v[0]->q, v[1]->q, v[2]->q);
    t.attrCount = kStageUV + 2 * mS.stageCount;
    for (int k = 0; k < t.attrCount; ++k) {
        double scale = 1.0;
        if (k >= kStageUV) {
            const Stage& s = mS.stages[(k - kStageUV) / 2];
            if (!s.texels)
                continue;
            scale = ((k - kStageUV) & 1) ? s.texHeight : s.texWidth;
        }
        double a[3];
        for (int i = 0; i < 3; ++i)
            a[i] = double(v[i]->attr[k]) * scale * (t.affine ? 1.0 : double(v[i]->q));
        t.attr[k] = plane(a[0], a[1], a[2]);
        t.fa[k] = ToFixed(t.attr[k].a);
        // A constant (a colour of the whole triangle) has no slopes to convert.
        const bool flat = t.attr[k].b == 0.0 && t.attr[k].c == 0.0;
        t.fb[k] = flat ? 0 : ToFixed(t.attr[k].b);
        t.fc[k] = flat ? 0 : ToFixed(t.attr[k].c);
    }
    t.constantDiffuse = t.affine;
    for (int k = 0; k < 4; ++k)
        if (t.fb[kDiffuse + k] != 0 || t.fc[kDiffuse + k] != 0)
            t.constantDiffuse = false;
    return true;
}

bool GfxRasterizer::DrawQuad(const Vertex* first, const Vertex* second)
{
    if (!mS.fastPaths)
        return false;
    // The two halves of a rectangle with sides along the axes: four corners
    // on two columns and two rows, each triangle missing the corner opposite
    // the other's.
    float xs[2] = {first[0].x, first[0].x}, ys[2] = {first[0].y, first[0].y};
    for (int i = 0; i < 6; ++i) {
        const Vertex& p = i < 3 ? first[i] : second[i - 3];
        int cx = p.x == xs[0] ? 0 : p.x == xs[1] || xs[1] == xs[0] ? 1 : -1;
        int cy = p.y == ys[0] ? 0 : p.y == ys[1] || ys[1] == ys[0] ? 1 : -1;
        if (cx < 0 || cy < 0)
            return false;
        xs[cx] = p.x;
        ys[cy] = p.y;
    }
    if (xs[0] == xs[1] || ys[0] == ys[1])
        return false;
    auto corners = [&](const Vertex* tri) {
        int mask = 0;
        for (int i = 0; i < 3; ++i)
            mask |= 1 << ((tri[i].x == xs[1] ? 1 : 0) + (tri[i].y == ys[1] ? 2 : 0));
        return mask;
    };
    // Corners 0..3: bit 0 the right column, bit 1 the bottom row. Opposite corners: 0 and 3, 1 and 2.
    int a = corners(first), b = corners(second);
    int missing = (15 ^ a) | (15 ^ b);
    if (__builtin_popcount(unsigned(a)) != 3 || __builtin_popcount(unsigned(b)) != 3 || (missing != 9 && missing != 6))
        return false;
    if (DrawTexelQuad(first, second, xs, ys))
        return true;

    Triangle t, u;
    if (!SetUp(first[0], first[1], first[2], t) || !SetUp(second[0], second[1], second[2], u) || !t.affine ||
        !u.affine || t.attrCount != u.attrCount)
        return false;
    // The halves must give every pixel the same values: equal fixed-point
    // planes once moved to one origin, and a depth that does not vary.
    for (int k = 0; k < t.attrCount; ++k) {
        if (k >= kStageUV && !mS.stages[(k - kStageUV) / 2].texels)
            continue;
        int64_t ta = WrapAdd(t.fa[k], -WrapAdd(WrapMul(t.fb[k], t.ox), WrapMul(t.fc[k], t.oy)));
        int64_t ua = WrapAdd(u.fa[k], -WrapAdd(WrapMul(u.fb[k], u.ox), WrapMul(u.fc[k], u.oy)));
        if (t.fb[k] != u.fb[k] || t.fc[k] != u.fc[k] || ta != ua)
            return false;
    }
    if ((mS.zEnable || mS.zWrite) &&
        (t.z.b != 0.0 || t.z.c != 0.0 || u.z.b != 0.0 || u.z.c != 0.0 || t.z.a != u.z.a))
        return false;
    // Pixel centres inside: left and top sides count, right and bottom do not.
    int64_t X0 = std::min({t.X[0], t.X[1], t.X[2]}), X1 = std::max({t.X[0], t.X[1], t.X[2]});
    int64_t Y0 = std::min({t.Y[0], t.Y[1], t.Y[2]}), Y1 = std::max({t.Y[0], t.Y[1], t.Y[2]});
    int x0 = int(std::max<int64_t>(CeilDiv(X0, 256), mS.clipX0));
    int x1 = int(std::min<int64_t>(CeilDiv(X1, 256), mS.clipX1));
    int y0 = int(std::max<int64_t>(CeilDiv(Y0, 256), mS.clipY0));
    int y1 = int(std::min<int64_t>(CeilDiv(Y1, 256), mS.clipY1));
    if (x0 >= x1)
        return true;
    const int kind = FastKind(t);
    PrepareKind(t, kind);
    if ((kind == 0 || kind == 1) && TexelRect(t, kind == 1, x0, x1, y0, y1))
        return true;
    for (int ya, yb, y = y0; NextOwnedRun(y, y1, ya, yb); y = yb)
        for (int row = ya; row < yb; ++row)
            DrawRow(t, kind, row, x0, x1);
    return true;
}

bool GfxRasterizer::DrawTexelQuad(const Vertex* first, const Vertex* second, const float xs[2], const float ys[2])
{
    // A glyph: one colour, texture coordinates that are the positions moved
    // (a texel a pixel, exactly, after snapping), drawn as TexelRect draws
    // it. SetUp would give each half the same planes: a slope's numerator is
    // then the determinant (or zero) term for term, so the slopes come out
    // exactly 1 and 0 and the planes' constants are a vertex's coordinate
    // less its position. Anything else goes the long way.
    if (mFastBlendMode < 0 || !mTextureSpans || mConstantSpans || mS.zEnable || mS.alphaTest ||
        mS.cullMode != GFXCULL_NONE || VectorLevel() < 2)
        return false;
    if (!(std::fabs(xs[1] - xs[0]) < kReadyRowsMin && std::fabs(ys[1] - ys[0]) <= kRectRows))
        return false; // a sprite: TexelRect would not take it
    for (int i = 0; i < 2; ++i)
        if (!(std::fabs(xs[i]) < 1.0e6f && std::fabs(ys[i]) < 1.0e6f))
            return false;
    const int64_t X0 = RoundHalfAway(double(std::min(xs[0], xs[1])) * 256.0);
    const int64_t X1 = RoundHalfAway(double(std::max(xs[0], xs[1])) * 256.0);
    const int64_t Y0 = RoundHalfAway(double(std::min(ys[0], ys[1])) * 256.0);
    const int64_t Y1 = RoundHalfAway(double(std::max(ys[0], ys[1])) * 256.0);
    if (X0 == X1 || Y0 == Y1)
        return false;
    const int x0 = int(std::max<int64_t>(CeilDiv(X0, 256), mS.clipX0));
    const int x1 = int(std::min<int64_t>(CeilDiv(X1, 256), mS.clipX1));
    const int y0 = int(std::max<int64_t>(CeilDiv(Y0, 256), mS.clipY0));
    const int y1 = int(std::min<int64_t>(CeilDiv(Y1, 256), mS.clipY1));
    if (x0 >= x1 || y0 >= y1)
        return true; // no pixel centre inside (nor would either half find one)
    if (x1 - x0 >= kReadyRowsMin || y1 - y0 > kRectRows)
        return false;
    const Stage& s = mS.stages[0];
    constexpr int ku = kStageUV, kv = kStageUV + 1;
    const Vertex& v0 = first[0];
    int64_t fu = 0, fv = 0;
    for (int half = 0; half < 2; ++half) {
        const Vertex* tri = half ? second : first;
        double au[3], av[3], px[3], py[3];
        for (int i = 0; i < 3; ++i) {
            const Vertex& p = tri[i];
            if (p.q != v0.q || p.attr[kDiffuse] != v0.attr[kDiffuse] || p.attr[kDiffuse + 1] != v0.attr[kDiffuse + 1] ||
                p.attr[kDiffuse + 2] != v0.attr[kDiffuse + 2] || p.attr[kDiffuse + 3] != v0.attr[kDiffuse + 3])
                return false;
            au[i] = double(p.attr[ku]) * s.texWidth;
            av[i] = double(p.attr[kv]) * s.texHeight;
            px[i] = double(RoundHalfAway(double(p.x) * 256.0)) / 256.0 - x0;
            py[i] = double(RoundHalfAway(double(p.y) * 256.0)) / 256.0 - y0;
        }
        // The same whichever way round SetUp takes the last two corners.
        if (au[1] - au[0] != px[1] - px[0] || au[2] - au[0] != px[2] - px[0] || av[1] - av[0] != py[1] - py[0] ||
            av[2] - av[0] != py[2] - py[0])
            return false;
        const int64_t hu = ToFixed(au[0] - px[0]), hv = ToFixed(av[0] - py[0]);
        if (half && (hu != fu || hv != fv))
            return false;
        fu = hu;
        fv = hv;
    }
    Triangle t;
    t.ox = x0;
    t.oy = y0;
    t.affine = true;
    t.constantDiffuse = true;
    t.attrCount = kStageUV + 2;
    for (int k = 0; k < 4; ++k) {
        t.fa[kDiffuse + k] = ToFixed(double(v0.attr[kDiffuse + k]));
        t.fb[kDiffuse + k] = t.fc[kDiffuse + k] = 0;
    }
    constexpr int64_t one = int64_t(1) << 32;
    t.fa[ku] = fu;
    t.fb[ku] = one;
    t.fc[ku] = 0;
    t.fa[kv] = fv;
    t.fb[kv] = 0;
    t.fc[kv] = one;
    const int kind = FastKind(t);
    if (kind != 0 && kind != 1)
        return false;
    PrepareKind(t, kind);
    return TexelRect(t, kind == 1, x0, x1, y0, y1);
}

bool GfxRasterizer::TexelRect(const Triangle& t, bool linear, int x0, int x1, int y0, int y1)
{
    // A small quad (a glyph) whose every row reads one texel row 1:1: the
    // rows FastSpan would blend one call each, blended in one. Only where
    // the kernels finish a row themselves (masked) and rows made ready
    // would not be asked for.
    const int n = x1 - x0, level = VectorLevel();
    if (n >= kReadyRowsMin || y1 - y0 > kRectRows || level < 2 || mS.zEnable || mS.alphaTest)
        return false;
    const Stage& s = mS.stages[0];
    const int k = kStageUV;
    const int64_t du = t.fb[k], dv = t.fb[k + 1];
    const uint32_t* src[kRectRows];
    uint32_t* dst[kRectRows];
    int rows = 0;
    for (int ya, yb, y = y0; NextOwnedRun(y, y1, ya, yb); y = yb)
        for (int row = ya; row < yb; ++row) {
            int64_t u = t.Attr(k, x0, row), v = t.Attr(k + 1, x0, row), limit = int64_t(1) << 32;
            if (linear) {
                // On texel centres every weight is zero: the filter gives the texels themselves.
                u = WrapAdd(u, -kHalf);
                v = WrapAdd(v, -kHalf);
                limit = kZeroWeight;
            }
            const int64_t tu = u >> 32, tv = v >> 32;
            if (!OneToOne(u, du, v, dv, n, limit) || tu < 0 || tu + n > int64_t(s.texWidth) || tv < 0 ||
                tv >= int64_t(s.texHeight))
                return false;
            src[rows] = s.texels + size_t(tv) * s.texWidth + size_t(tu);
            dst[rows] = mS.target + size_t(row) * mS.targetPitch + x0;
            ++rows;
        }
    if (rows == 0)
        return true;
    if (CombineRowsVector(level, mFastBlendMode, src, dst, rows, n, mModulator, !mS.targetHasAlpha) != n)
        return false; // not reached: the masked kernels do whole rows
    fastPixels += uint64_t(rows) * uint64_t(n);
    texelRowPixels += uint64_t(rows) * uint64_t(n);
    return true;
}

bool GfxRasterizer::OwnsAnyRow(int y0, int y1) const
{
    if (mS.bandCount <= 1)
        return true;
    int first = y0 / kBandRows, last = y1 / kBandRows;
    if (last - first + 1 >= mS.bandCount)
        return true;
    for (int b = first; b <= last; ++b)
        if (b % mS.bandCount == mS.bandIndex)
            return true;
    return false;
}

void GfxRasterizer::DrawReference(const Triangle& t)
{
    for (int ya, yb, y = t.minY; NextOwnedRun(y, t.maxY + 1, ya, yb); y = yb)
        for (int row = ya; row < yb; ++row)
            for (int x = t.minX; x <= t.maxX; ++x)
                if (t.Inside(x, row)) {
                    ++genericPixels;
                    ShadeGeneric(t, x, row);
                }
}

int GfxRasterizer::FastKind(const Triangle& t) const
{
    if (mFastBlendMode < 0 || !t.affine)
        return -1;
    if (mConstantSpans && t.constantDiffuse)
        return 2;
    if (!mTextureSpans)
        return -1;
    const Stage& s = mS.stages[0];
    bool usesDiffuse = s.colorOp == GFXTOP_MODULATE && s.colorArg2 != GFXTA_TFACTOR;
    return !usesDiffuse || t.constantDiffuse ? (s.linear ? 1 : 0) : -1;
}

uint32_t GfxRasterizer::CombineStages(uint32_t diffuse, const uint32_t* texels) const
{
    uint32_t current = diffuse;
    for (int s = 0; s < mS.stageCount; ++s) {
        const Stage& st = mS.stages[s];
        uint32_t texel = texels[s];
        uint32_t c1 = Argument(st.colorArg1, diffuse, current, texel, mS.textureFactor, st.constant);
        uint32_t c2 = Argument(st.colorArg2, diffuse, current, texel, mS.textureFactor, st.constant);
        uint32_t colour = Combine(st.colorOp, c1, c2, diffuse, texel, mS.textureFactor, current);
        uint32_t alpha = current;
        if (st.alphaOp != GFXTOP_DISABLE) {
            uint32_t a1 = Argument(st.alphaArg1, diffuse, current, texel, mS.textureFactor, st.constant);
            uint32_t a2 = Argument(st.alphaArg2, diffuse, current, texel, mS.textureFactor, st.constant);
            alpha = Combine(st.alphaOp, a1, a2, diffuse, texel, mS.textureFactor, current);
        }
        current = (colour & 0x00FFFFFFu) | (alpha & 0xFF000000u);
    }
    return current;
}

void GfxRasterizer::DrawSpans(const Triangle& t)
{
    const int kind = FastKind(t);
    PrepareKind(t, kind);
    const int y1 = t.maxY + 1;
    if (kind >= 0 && t.maxY - t.minY < 32 && t.maxX - t.minX < 64) {
        // A small triangle (a particle, a glyph) touches a few cache lines
        // of each row, most of them not in the cache: asked for all at once.
        for (int ya, yb, y = t.minY; NextOwnedRun(y, y1, ya, yb); y = yb)
            for (int row = ya; row < yb; ++row) {
                const uint32_t* line = mS.target + size_t(row) * mS.targetPitch;
                for (int x = t.minX & ~15; x <= t.maxX; x += 16)
                    __builtin_prefetch(line + x, 1);
            }
    }
    // Each edge's bound on x, floor(c(y) / k), stepped exactly from row to
    // row instead of divided anew (Triangle::RowSpan is the same bound); a
    // band starts the walk afresh at each of its runs of rows. (Plain loops:
    // the walk in a lambda's capture cost a particle frame a fifth more.)
    struct Walk {
        int64_t q, r, k, stepQ, stepR;
        int kind; // 1: upper bound, -1: lower bound, 0: horizontal
    } walk[3];
    for (int ya, yb, y = t.minY; NextOwnedRun(y, y1, ya, yb); y = yb) {
        for (int i = 0; i < 3; ++i) {
            Walk& w = walk[i];
            int64_t c = t.edx[i] * (int64_t(ya) * 256 - t.Y[i]) + t.edy[i] * t.X[i] - t.bias[i];
            w.kind = t.edy[i] > 0 ? 1 : t.edy[i] < 0 ? -1 : 0;
            w.k = 256 * (t.edy[i] < 0 ? -t.edy[i] : t.edy[i]);
            if (w.kind == 0) {
                w.q = c;
                w.stepQ = t.edx[i] * 256;
                w.r = w.stepR = 0;
                continue;
            }
            w.q = FloorDiv(c, w.k);
            w.r = c - w.q * w.k;
            int64_t step = t.edx[i] * 256;
            w.stepQ = FloorDiv(step, w.k);
            w.stepR = step - w.stepQ * w.k;
        }
        for (int row = ya; row < yb; ++row) {
            int64_t lo = t.minX, hi = int64_t(t.maxX) + 1;
            for (Walk& w : walk) {
                if (w.kind > 0)
                    hi = std::min(hi, w.q + 1);
                else if (w.kind < 0)
                    lo = std::max(lo, -w.q);
                else if (w.q < 0)
                    hi = lo;
                if (w.kind == 0) {
                    w.q += w.stepQ;
                } else {
                    w.q += w.stepQ;
                    w.r += w.stepR;
                    if (w.r >= w.k) {
                        w.r -= w.k;
                        ++w.q;
                    }
                }
            }
            int x0 = int(lo), x1 = int(std::max(hi, lo));
            if (x0 < x1)
                DrawRow(t, kind, row, x0, x1);
        }
    }
}

void GfxRasterizer::PrepareKind(const Triangle& t, int kind)
{
    // The span routines take triangles of one diffuse colour only (or none used).
    const Stage& s = mS.stages[0];
    mModulator = 0xFFFFFFFFu;
    mBlendRowsAsked = false;
    if (kind >= 0 && kind != 2 && s.colorOp == GFXTOP_MODULATE)
        mModulator = s.colorArg2 == GFXTA_TFACTOR ? mS.textureFactor : t.Diffuse(t.ox, t.oy);
    if (kind == 2) {
        uint32_t texels[kMaxStages];
        for (int i = 0; i < kMaxStages; ++i) // what a stage reads, if it reads its texel at all
            texels[i] = i < mS.stageCount && mS.stages[i].texels && mS.stages[i].uniform ? mS.stages[i].uniformTexel
                                                                                          : 0xFFFFFFFFu;
        std::fill(mConstantRow, mConstantRow + kChunk, CombineStages(t.Diffuse(t.ox, t.oy), texels));
    }
}

void GfxRasterizer::DrawRow(const Triangle& t, int kind, int y, int x0, int x1)
{
    if (kind < 0) {
        genericPixels += uint64_t(x1 - x0);
        for (int x = x0; x < x1; ++x)
            ShadeGeneric(t, x, y);
        return;
    }
    fastPixels += uint64_t(x1 - x0);
    switch (mFastBlendMode * 3 + kind) {
    case 0: FastSpan<0, 0>(t, y, x0, x1); break;
    case 1: FastSpan<1, 0>(t, y, x0, x1); break;
    case 2: FastSpan<2, 0>(t, y, x0, x1); break;
    case 3: FastSpan<0, 1>(t, y, x0, x1); break;
    case 4: FastSpan<1, 1>(t, y, x0, x1); break;
    case 5: FastSpan<2, 1>(t, y, x0, x1); break;
    case 6: FastSpan<0, 2>(t, y, x0, x1); break;
    case 7: FastSpan<1, 2>(t, y, x0, x1); break;
    case 8: FastSpan<2, 2>(t, y, x0, x1); break;
    case 9: FastSpan<0, 3>(t, y, x0, x1); break;
    case 10: FastSpan<1, 3>(t, y, x0, x1); break;
    case 11: FastSpan<2, 3>(t, y, x0, x1); break;
    case 12: FastSpan<0, 4>(t, y, x0, x1); break;
    case 13: FastSpan<1, 4>(t, y, x0, x1); break;
    default: FastSpan<2, 4>(t, y, x0, x1); break;
    }
}

void GfxRasterizer::ShadeGeneric(const Triangle& t, int x, int y)
{
    size_t di = size_t(y) * mS.depthWidth + x;
    float z = 0.0f;
    if (mS.zEnable) {
        z = t.Depth(x, y);
        if (!Compare(mS.zFunc, z, mS.depth[di]))
            return;
    }
    uint32_t texels[kMaxStages];
    for (int s = 0; s < mS.stageCount; ++s) {
        const Stage& st = mS.stages[s];
        texels[s] = st.texels ? SampleStage(st, t.Attr(kStageUV + 2 * s, x, y), t.Attr(kStageUV + 2 * s + 1, x, y))
                              : 0xFFFFFFFFu; // an empty stage reads as white
    }
    uint32_t current = CombineStages(t.Diffuse(x, y), texels);
    if (mS.alphaTest && !CompareAlpha(mS.alphaFunc, current >> 24, mS.alphaRef & 255))
        return;
    if (mS.zWrite)
        mS.depth[di] = mS.zEnable ? z : t.Depth(x, y);

    uint32_t* p = mS.target + size_t(y) * mS.targetPitch + x;
    uint32_t dst = *p;
    if (!mS.targetHasAlpha)
        dst |= 0xFF000000u;
    uint32_t out = current;
    if (mS.blend) {
        uint32_t fs = Factor(mS.srcBlend, current, dst, mS.blendFactor, false);
        uint32_t fd = Factor(mS.destBlend, current, dst, mS.blendFactor, false);
        out = 0;
        for (int sh = 0; sh < 24; sh += 8)
            out |= BlendOp(mS.blendOp, (current >> sh) & 255, (dst >> sh) & 255, (fs >> sh) & 255, (fd >> sh) & 255) << sh;
        uint32_t opA = mS.blendOp, srcA = mS.srcBlend, dstA = mS.destBlend;
        if (mS.separateAlpha) {
            opA = mS.blendOpAlpha;
            srcA = mS.srcBlendAlpha;
            dstA = mS.destBlendAlpha;
        }
        uint32_t fsa = Factor(srcA, current, dst, mS.blendFactor, true) >> 24;
        uint32_t fda = Factor(dstA, current, dst, mS.blendFactor, true) >> 24;
        out |= BlendOp(opA, current >> 24, dst >> 24, fsa, fda) << 24;
    }
    if (!mS.targetHasAlpha)
        out |= 0xFF000000u;
    if (mS.colorWrite != 0xF) {
        uint32_t mask = ((mS.colorWrite & GFXCOLORWRITE_RED) ? 0x00FF0000u : 0) |
            ((mS.colorWrite & GFXCOLORWRITE_GREEN) ? 0x0000FF00u : 0) | ((mS.colorWrite & GFXCOLORWRITE_BLUE) ? 0xFFu : 0) |
            ((mS.colorWrite & GFXCOLORWRITE_ALPHA) ? 0xFF000000u : 0);
        out = (out & mask) | (*p & ~mask);
    }
    *p = out;
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
bool HasAvx512()
{
    static const bool has =
        SpanKernelsAvx512Built() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}

bool HasAvx2()
{
    static const bool has = SpanKernelsAvx2Built() && __builtin_cpu_supports("avx2");
    return has;
}
#endif

std::atomic<int> gVectorLimit{3};

// The widest span kernels allowed here: 0 none, 1 SSE2, 2 AVX2, 3 AVX-512.
int VectorLevel()
{
#if defined(__SSE2__)
    int limit = gVectorLimit.load(std::memory_order_relaxed);
#if defined(__x86_64__) && defined(__GNUC__)
    if (limit >= 3 && HasAvx512())
        return 3;
    if (limit >= 2 && HasAvx2())
        return 2;
#endif
    return limit >= 1 ? 1 : 0;
#else
    return 0;
#endif
}

// Modulates and blends n pixels several at a time with the widest kernel
// allowed; answers how many were done (the rest go through the scalar loop).
int CombineVector(int level, int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    switch (level) {
    case 3: return CombineSpanAvx512(blendMode, src, d, n, modulator, forceAlpha);
    case 2: return CombineSpanAvx2(blendMode, src, d, n, modulator, forceAlpha);
    case 1: return CombineSpanSse2(blendMode, src, d, n, modulator, forceAlpha);
    default: return 0;
    }
}

// CombineVector over rows of n pixels each; answers the pixels of each row done.
int CombineRowsVector(int level, int blendMode, const uint32_t* const* src, uint32_t* const* d, int rows, int n,
    uint32_t modulator, bool forceAlpha)
{
    switch (level) {
    case 3: return CombineRowsAvx512(blendMode, src, d, rows, n, modulator, forceAlpha);
    case 2: return CombineRowsAvx2(blendMode, src, d, rows, n, modulator, forceAlpha);
    case 1: return CombineRowsSse2(blendMode, src, d, rows, n, modulator, forceAlpha);
    default: return 0;
    }
}

// Normal blending of texels made ready for it (GfxBlendRows).
int BlendOwnVector(int level, const uint32_t* own, const uint32_t* alpha, uint32_t* d, int n, bool forceAlpha,
    bool alphaMax)
{
    switch (level) {
    case 3: return BlendOwnAvx512(own, alpha, d, n, forceAlpha, alphaMax);
    case 2: return BlendOwnAvx2(own, alpha, d, n, forceAlpha, alphaMax);
    case 1: return BlendOwnSse2(own, alpha, d, n, forceAlpha, alphaMax);
    default: return 0;
    }
}

// The same for n pixels of one colour, blended (blendMode 1 to 4).
int BlendConstantVector(int level, int blendMode, uint32_t colour, uint32_t* d, int n, bool forceAlpha)
{
    switch (level) {
    case 3: return BlendConstantAvx512(blendMode, colour, d, n, forceAlpha);
    case 2: return BlendConstantAvx2(blendMode, colour, d, n, forceAlpha);
    case 1: return BlendConstantSse2(blendMode, colour, d, n, forceAlpha);
    default: return 0;
    }
}

// Filtered texel rows (see GfxSpanKernel.h): c0 (256 - fu) + c1 fu - 32768
// per channel, four 16-bit channels a pixel.
constexpr int kRowBias = 32768;

inline void FilterPixel(uint32_t c0, uint32_t c1, uint32_t weights, int16_t* out)
{
    const uint32_t w0 = weights & 0xFFFF, w1 = weights >> 16;
    for (int ch = 0; ch < 4; ++ch)
        out[ch] = int16_t(int(((c0 >> (8 * ch)) & 255) * w0 + ((c1 >> (8 * ch)) & 255) * w1) - kRowBias);
}

inline uint32_t BlendDown(const int16_t* top, const int16_t* bottom, uint32_t fv)
{
    uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        uint32_t t = uint32_t(top[ch] + kRowBias), b = uint32_t(bottom[ch] + kRowBias);
        out |= ((t * (256 - fv) + b * fv + 32768) >> 16) << (8 * ch);
    }
    return out;
}

int FilterRowVector(int level, const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, int16_t* out)
{
    switch (level) {
    case 3: return FilterRowAvx512(row, column, weights, n, out);
    case 2: return FilterRowAvx2(row, column, weights, n, out);
    case 1: return FilterRowSse2(row, column, weights, n, out);
    default: return 0;
    }
}

int BilinearRowVector(int level, int blendMode, const int16_t* top, const int16_t* bottom, uint32_t fv, uint32_t* d,
    int n, uint32_t modulator, bool forceAlpha)
{
    switch (level) {
    case 3: return BilinearRowAvx512(blendMode, top, bottom, fv, d, n, modulator, forceAlpha);
    case 2: return BilinearRowAvx2(blendMode, top, bottom, fv, d, n, modulator, forceAlpha);
    case 1: return BilinearRowSse2(blendMode, top, bottom, fv, d, n, modulator, forceAlpha);
    default: return 0;
    }
}

int BilinearPointVector(int level, int blendMode, const uint32_t* const* top, const uint32_t* const* bottom,
    const uint32_t* wu, const uint32_t* wv, uint32_t* d, int n, uint32_t modulator, bool forceAlpha)
{
    switch (level) {
    case 3: return BilinearPointAvx512(blendMode, top, bottom, wu, wv, d, n, modulator, forceAlpha);
    case 2: return BilinearPointAvx2(blendMode, top, bottom, wu, wv, d, n, modulator, forceAlpha);
    case 1: return BilinearPointSse2(blendMode, top, bottom, wu, wv, d, n, modulator, forceAlpha);
    default: return 0;
    }
}

} // namespace

const int16_t* GfxRasterizer::FilterRow(const Stage& s, int64_t iv, int64_t u, int64_t du, int n, int chunk)
{
    // A texel row filtered across for these columns serves the output rows
    // above and below it: kept until the state changes, a pair of rows for
    // each chunk of a span (the next output row needs the same chunk's).
    if (mRows.empty())
        mRows.resize(2 * kCachedChunks);
    FilteredRow& r = mRows[size_t(chunk % kCachedChunks) * 2 + size_t(iv & 1)];
    if (r.generation == mGeneration && r.texels == s.texels && r.iv == iv && r.u == u && r.du == du && r.n == n)
        return r.px;
    r.generation = mGeneration;
    r.texels = s.texels;
    r.iv = iv;
    r.u = u;
    r.du = du;
    r.n = n;
    // The columns and weights are the same for every texel row of a span (one plan per chunk of it).
    if (mPlans.empty())
        mPlans.resize(kCachedChunks);
    ColumnPlan& plan = mPlans[size_t(chunk % kCachedChunks)];
    if (plan.generation != mGeneration || plan.u != u || plan.du != du || plan.n != n) {
        plan.generation = mGeneration;
        plan.u = u;
        plan.du = du;
        plan.n = n;
        // Columns and weights, then the first run of pixels whose two
        // columns lie inside the texture; only the pixels outside it are addressed.
        const int64_t width = s.texWidth;
        for (int i = 0; i < n; ++i, u = WrapAdd(u, du)) {
            int64_t tu = WrapAdd(u, -kHalf) >> 24;
            uint32_t fu = uint32_t(tu & 255);
            plan.column[i] = tu >> 8;
            plan.weights[i] = (fu << 16) | (256 - fu);
        }
        auto inside = [&](int i) { return plan.column[i] >= 0 && plan.column[i] + 1 < width; };
        int from = 0;
        while (from < n && !inside(from))
            ++from;
        int to = from;
        while (to < n && inside(to))
            ++to;
        if (from == n)
            from = to = 0;
        plan.insideFrom = from;
        plan.insideTo = to;
        for (int i = 0; i < n; ++i) {
            if (i == from)
                i = to;
            if (i >= n)
                break;
            bool outside = false;
            plan.left[i] = Address(plan.column[i], s.texWidth, s.addressU, outside);
            plan.right[i] = Address(plan.column[i] + 1, s.texWidth, s.addressU, outside);
        }
    }
    bool outside = false;
    const uint32_t* row = s.texels + size_t(Address(iv, s.texHeight, s.addressV, outside)) * s.texWidth;
    // Pixels whose two columns lie inside the texture read them directly
    // (one run, as the columns only grow or only shrink along a span); the
    // few beyond an edge are addressed.
    for (int i = 0; i < plan.insideFrom; ++i)
        FilterPixel(row[plan.left[i]], row[plan.right[i]], plan.weights[i], r.px + 4 * i);
    int i = plan.insideFrom;
    i += FilterRowVector(VectorLevel(), row, plan.column + i, plan.weights + i, plan.insideTo - i, r.px + 4 * i);
    for (; i < plan.insideTo; ++i)
        FilterPixel(row[plan.column[i]], row[plan.column[i] + 1], plan.weights[i], r.px + 4 * i);
    for (i = plan.insideTo; i < n; ++i)
        FilterPixel(row[plan.left[i]], row[plan.right[i]], plan.weights[i], r.px + 4 * i);
    return r.px;
}

void GfxRasterizer::BilinearRows(const Stage& s, int64_t u, int64_t du, int64_t v, int n, int chunk, RowPair& rows)
{
    // Along a row of constant v every pixel blends the same two texel rows:
    // each is filtered across once (and kept for the next output row), then
    // the two are blended down. c00 (256-fu) + c10 fu, then times (256-fv),
    // is the integer of the generic filter.
    int64_t tv = WrapAdd(v, -kHalf) >> 24;
    int64_t iv = tv >> 8;
    rows.fv = uint32_t(tv & 255);
    rows.top = FilterRow(s, iv, u, du, n, chunk);
    rows.bottom = rows.fv ? FilterRow(s, iv + 1, u, du, n, chunk) : rows.top;
}

void GfxRasterizer::BilinearPoints(const Stage& s, int64_t u, int64_t du, int64_t v, int64_t dv, int n, PointPlan& p)
{
    // The two texel pairs and the weights of each pixel; pairs that cross
    // an edge of the texture are addressed into the plan's own storage.
    const int64_t w = s.texWidth, h = s.texHeight;
    for (int i = 0; i < n; ++i, u = WrapAdd(u, du), v = WrapAdd(v, dv)) {
        int64_t tu = WrapAdd(u, -kHalf) >> 24, tv = WrapAdd(v, -kHalf) >> 24;
        int64_t bu = tu >> 8, bv = tv >> 8;
        uint32_t fu = uint32_t(tu & 255), fv = uint32_t(tv & 255);
        p.wu[i] = (fu << 16) | (256 - fu);
        p.wv[i] = (fv << 16) | (256 - fv);
        if (bu >= 0 && bv >= 0 && bu + 1 < w && bv + 1 < h) {
            p.top[i] = s.texels + size_t(bv) * size_t(w) + size_t(bu);
            p.bottom[i] = p.top[i] + w;
        } else {
            uint32_t* q = p.edge + 4 * i;
            q[0] = Fetch(s, bu, bv);
            q[1] = Fetch(s, bu + 1, bv);
            q[2] = Fetch(s, bu, bv + 1);
            q[3] = Fetch(s, bu + 1, bv + 1);
            p.top[i] = q;
            p.bottom[i] = q + 2;
        }
    }
    // The kernels may work out a few pixels beyond n: they read the first one again.
    for (int i = n; i < n + kPad; ++i) {
        p.top[i] = p.top[0];
        p.bottom[i] = p.bottom[0];
        p.wu[i] = p.wu[0];
        p.wv[i] = p.wv[0];
    }
}

void GfxRasterizer::LimitVectorLevel(int level)
{
    gVectorLimit.store(level);
}

template <int Sampling, int BlendMode>
void GfxRasterizer::FastSpan(const Triangle& t, int y, int x0, int x1)
{
    constexpr bool Linear = Sampling == 1, Constant = Sampling == 2;
    // 3 and 4 blend the colour as 1 and 2 and keep the larger alpha.
    constexpr int ColourMode = BlendMode > 2 ? BlendMode - 2 : BlendMode;
    constexpr bool AlphaMax = BlendMode > 2;
    const Stage& s = mS.stages[0];
    const uint32_t modulator = mModulator;
    const bool modulate = modulator != 0xFFFFFFFFu;
    const uint32_t ma = modulator >> 24, mr = (modulator >> 16) & 255, mg = (modulator >> 8) & 255, mb = modulator & 255;
    const int k = kStageUV;
    int64_t u = 0, v = 0, du = 0, dv = 0;
    if constexpr (!Constant) {
        u = t.Attr(k, x0, y);
        v = t.Attr(k + 1, x0, y);
        du = t.fb[k];
        dv = t.fb[k + 1];
    }
    uint32_t* p = mS.target + size_t(y) * mS.targetPitch;
    const bool forceAlpha = !mS.targetHasAlpha;
    const bool alphaTest = mS.alphaTest;
    const uint32_t alphaFunc = mS.alphaFunc, alphaRef = mS.alphaRef & 255;
    const int level = VectorLevel();

    float* depthRow = mS.zEnable ? mS.depth + size_t(y) * mS.depthWidth : nullptr;
    const bool zWrite = mS.zWrite;
    uint32_t* buffer = mSpanTexels;
    float depth[kChunk];
    bool pass[kChunk];
    // Whether the next `count` pixels read one texel row 1:1, inside the texture.
    auto texelRow = [&](int count) {
        if constexpr (Constant) {
            return false;
        } else if constexpr (Linear) {
            // On texel centres every weight is zero: the filter gives the texels themselves.
            const int64_t cu = WrapAdd(u, -kHalf), cv = WrapAdd(v, -kHalf), lu = cu >> 32, lv = cv >> 32;
            return OneToOne(cu, du, cv, dv, count, kZeroWeight) && lu >= 0 && lu + count <= int64_t(s.texWidth) &&
                lv >= 0 && lv < int64_t(s.texHeight);
        } else {
            constexpr int64_t one = int64_t(1) << 32;
            const int64_t iu = u >> 32, iv = v >> 32;
            return OneToOne(u, du, v, dv, count, one) && iu >= 0 && iu + count <= int64_t(s.texWidth) && iv >= 0 &&
                iv < int64_t(s.texHeight);
        }
    };
    // One colour replacing the target, or blended with alpha 255 (which
    // gives the colour itself, alpha 255): a plain fill.
    bool fill = false;
    uint32_t fillColour = 0;
    if constexpr (Constant) {
        const uint32_t c = mConstantRow[0];
        fill = !alphaTest && (BlendMode == 0 || (ColourMode == 1 && (c >> 24) == 255));
        fillColour = forceAlpha ? (c | 0xFF000000u) : c;
    }
    for (int cx = x0; cx < x1;) {
        int n = std::min(kChunk, x1 - cx);
        if (fill && !depthRow)
            n = x1 - cx;
        // Without a depth buffer a span read straight from a texel row needs no chunks.
        if (!depthRow && n < x1 - cx && texelRow(x1 - cx)) {
            n = x1 - cx;
            // The row below most likely comes next: its target pixels asked for now.
            if (y + 1 < mS.clipY1)
                for (int x = cx & ~15; x < x1; x += 16)
                    __builtin_prefetch(p + mS.targetPitch + x, 1);
        }
        // Depth test first, as the generic path does; written only for pixels that are drawn.
        bool allPass = true;
        if (depthRow) {
            if (t.z.b == 0.0 && t.z.c == 0.0 && t.z.a != 0.0) {
                std::fill(depth, depth + n, t.Depth(cx, y)); // flat: a plus zeros is a, the same at every pixel
            } else {
                for (int i = 0; i < n; ++i)
                    depth[i] = t.Depth(cx + i, y);
            }
            allPass = CompareRow(mS.zFunc, depth, depthRow + cx, n, pass);
        }
        const bool bulk = allPass && !alphaTest; // every pixel drawn
        uint32_t* d = p + cx;
        // Pixels [done, n) are still to be drawn from src.
        int done = 0;
        const uint32_t* src = buffer;
        const int64_t iv = v >> 32;
        if constexpr (Constant) {
            src = mConstantRow;
        } else if (texelRow(n)) {
            // 1:1 without wrapping: the texel row itself (for linear filtering, measured from texel centres).
            const int64_t tu = (Linear ? WrapAdd(u, -kHalf) : u) >> 32, tv = (Linear ? WrapAdd(v, -kHalf) : v) >> 32;
            src = s.texels + size_t(tv) * s.texWidth + size_t(tu);
            if (ColourMode == 1 && bulk && level > 0 && n >= kReadyRowsMin && s.blendCache) {
                if (!mBlendRowsAsked) {
                    mBlendRowsAsked = true;
                    mBlendRows = s.blendCache->For(modulator, s.texWidth, s.texHeight);
                }
                const uint32_t *own = nullptr, *alpha = nullptr;
                if (mBlendRows && mBlendRows->Row(s.texels, uint32_t(tv), own, alpha))
                    done = BlendOwnVector(level, own + tu, alpha + tu, d, n, forceAlpha, AlphaMax);
            }
            u = WrapAdd(u, WrapMul(du, n));
            v = WrapAdd(v, WrapMul(dv, n));
            texelRowPixels += uint64_t(n);
        } else if (!Linear && InsideOneRow(u, du, v, dv, n, s.texWidth, s.texHeight)) {
            // Scaled along one texel row that lies inside the texture: every address mode reads it as it is.
            const uint32_t* row = s.texels + size_t(iv) * s.texWidth;
            for (int i = 0; i < n; ++i, u = WrapAdd(u, du))
                buffer[i] = row[u >> 32];
            v = WrapAdd(v, WrapMul(dv, n));
        } else if (Linear && dv == 0) {
            // Filtered rows blended down: into the target at once where every pixel is drawn.
            RowPair rows;
            BilinearRows(s, u, du, v, n, (cx - x0) / kChunk, rows);
            if (bulk)
                done = BilinearRowVector(level, BlendMode, rows.top, rows.bottom, rows.fv, d, n, modulator, forceAlpha);
            int i = bulk ? done : BilinearRowVector(level, 0, rows.top, rows.bottom, rows.fv, buffer, n, 0xFFFFFFFFu, false);
            for (; i < n; ++i)
                buffer[i] = BlendDown(rows.top + 4 * i, rows.bottom + 4 * i, rows.fv);
            u = WrapAdd(u, WrapMul(du, n));
        } else if (Linear && level > 0) {
            // Each pixel its own weights (rotated spans), several pixels a step.
            BilinearPoints(s, u, du, v, dv, n, mPoints);
            const PointPlan& pp = mPoints;
            if (bulk)
                done = BilinearPointVector(level, BlendMode, pp.top, pp.bottom, pp.wu, pp.wv, d, n, modulator, forceAlpha);
            int i = bulk ? done
                         : BilinearPointVector(level, 0, pp.top, pp.bottom, pp.wu, pp.wv, buffer, n, 0xFFFFFFFFu, false);
            for (; i < n; ++i)
                buffer[i] = Bilerp(pp.top[i][0], pp.top[i][1], pp.bottom[i][0], pp.bottom[i][1], pp.wu[i] >> 16,
                    pp.wv[i] >> 16);
            u = WrapAdd(u, WrapMul(du, n));
            v = WrapAdd(v, WrapMul(dv, n));
        } else {
            for (int i = 0; i < n; ++i, u = WrapAdd(u, du), v = WrapAdd(v, dv))
                buffer[i] = Sample<Linear>(s, u, v);
        }
        int i = done;
        if (bulk && zWrite && depthRow)
            std::copy(depth, depth + n, depthRow + cx);
        if (fill && bulk) {
            std::fill(d, d + n, fillColour);
            i = n;
        }
        if (Constant && BlendMode != 0 && !modulate && bulk && i < n)
            i += BlendConstantVector(level, BlendMode, mConstantRow[0], d + i, n - i, forceAlpha);
        if (bulk && i < n)
            i += CombineVector(level, BlendMode, src + i, d + i, n - i, modulator, forceAlpha);
        for (; i < n; ++i) {
            if (depthRow && !pass[i])
                continue;
            uint32_t c = src[i];
            uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            if (modulate) {
                a = Mul8(a, ma);
                r = Mul8(r, mr);
                g = Mul8(g, mg);
                b = Mul8(b, mb);
            }
            if (alphaTest && !CompareAlpha(alphaFunc, a, alphaRef))
                continue;
            if (zWrite && depthRow && !bulk)
                depthRow[cx + i] = depth[i];
            if constexpr (BlendMode == 0) {
                d[i] = ((forceAlpha ? 255 : a) << 24) | (r << 16) | (g << 8) | b;
            } else {
                uint32_t dc = d[i];
                uint32_t da = forceAlpha ? 255 : dc >> 24, dr = (dc >> 16) & 255, dg = (dc >> 8) & 255, db = dc & 255;
                if constexpr (ColourMode == 1) {
                    uint32_t ia = 255 - a;
                    r = std::min(Mul8(r, a) + Mul8(dr, ia), 255u);
                    g = std::min(Mul8(g, a) + Mul8(dg, ia), 255u);
                    b = std::min(Mul8(b, a) + Mul8(db, ia), 255u);
                    a = AlphaMax ? std::max(a, da) : std::min(Mul8(a, a) + Mul8(da, ia), 255u);
                } else {
                    r = std::min(Mul8(r, a) + dr, 255u);
                    g = std::min(Mul8(g, a) + dg, 255u);
                    b = std::min(Mul8(b, a) + db, 255u);
                    a = AlphaMax ? std::max(a, da) : std::min(Mul8(a, a) + da, 255u);
                }
                d[i] = ((forceAlpha ? 255 : a) << 24) | (r << 16) | (g << 8) | b;
            }
        }
        cx += n;
    }
}

namespace {

// Rows of a clear: aligned 16-byte stores (T is 4 bytes).
template <class T>
void FillValues(T* p, size_t n, T value)
{
    static_assert(sizeof(T) == 4);
#if defined(__SSE2__)
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const __m128i v = _mm_set1_epi32(int(bits));
    for (; n > 0 && (reinterpret_cast<uintptr_t>(p) & 15) != 0; --n)
        *p++ = value;
    for (; n >= 16; n -= 16, p += 16) {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
#endif
    std::fill(p, p + n, value);
}

} // namespace

void GfxRasterizer::DrawFill(const Fill& f, int bandCount, int bandIndex)
{
    if (f.target && f.x0 < f.x1) {
        const size_t n = size_t(f.x1 - f.x0);
        for (int ya, yb, y = std::max(f.y0, 0); OwnedRun(bandCount, bandIndex, y, f.y1, ya, yb); y = yb) {
            uint32_t* row = f.target + size_t(ya) * f.targetPitch + f.x0;
            if (n == f.targetPitch) // whole rows: one run
                FillValues(row, n * size_t(yb - ya), f.color);
            else
                for (int r = ya; r < yb; ++r, row += f.targetPitch)
                    FillValues(row, n, f.color);
        }
    }
    const int x1 = std::min(f.x1, f.depthX1);
    if ((!f.depth && !f.stencil) || f.x0 >= x1)
        return;
    const size_t n = size_t(x1 - f.x0);
    const bool whole = n == f.depthPitch;
    for (int ya, yb, y = std::max(f.y0, 0); OwnedRun(bandCount, bandIndex, y, std::min(f.y1, f.depthY1), ya, yb); y = yb) {
        const size_t at = size_t(ya) * f.depthPitch + size_t(f.x0);
        const size_t rows = size_t(yb - ya);
        for (size_t r = 0; r < (whole ? 1 : rows); ++r) {
            const size_t i = at + r * f.depthPitch, count = whole ? n * rows : n;
            if (f.depth)
                FillValues(f.depth + i, count, f.z);
            if (f.stencil)
                std::memset(f.stencil + i, f.stencilValue, count);
        }
    }
}

} // namespace plat
