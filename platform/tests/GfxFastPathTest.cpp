// The specialised span routines must give the very bytes of the generic
// per-pixel path (the reference) for every state they take over.
#include "GfxTestRig.h"

using namespace gfxtest;

namespace {

struct Scene {
    const char* name;
    bool linear;
    uint32_t address;
    uint32_t blend; // 0 none, 1 normal, 2 additive; 3, 4 the same with the larger alpha kept (see Blend)
    uint32_t arg2; // modulating argument
    bool alphaTest;
    float scale, angle;
    uint32_t texWidth, texHeight;
    uint32_t textureFormat;
    bool depth = false;
    int source = 0; // 0 the texture, 1 the texture factor alone, 2 no texture (the diffuse colour)
    float uSpan = 1.5f; // texture widths across a sprite (1: one texel per pixel at scale 1)
    uint32_t targetFormat = GFXFMT_A8R8G8B8; // X8R8G8B8: the target's alpha reads and writes as 255
    bool oneColour = false; // every texel the same colour
    bool texelRows = false; // the sprites must be drawn at least in part straight from texel rows
    bool generic = false; // a state no span routine takes: the reference path alone
    uint32_t zFunc = GFXCMP_LESS;
};

std::vector<uint32_t> Pattern(uint32_t w, uint32_t h)
{
    std::vector<uint32_t> p(size_t(w) * h);
    uint32_t seed = 12345;
    for (uint32_t& c : p) {
        seed = seed * 1103515245u + 12345u;
        c = seed ^ (seed >> 13);
    }
    return p;
}

// blend: 0 none, 1 normal, 2 additive; 3 and 4 as 1 and 2 with alpha
// blended apart, op MAX (a layer drawn into a picture of its own); 5 normal
// with alpha blended apart by the colour's own factors and op; 6 normal
// with alpha blended apart, op MIN.
void Blend(Rig& rig, uint32_t blend)
{
    if (!blend)
        return;
    GfxDevice* d = rig.device;
    rig.NormalBlend();
    if (blend == 2 || blend == 4)
        d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_ONE);
    if (blend >= 3) {
        d->SetRenderState(GFXRS_SEPARATEALPHABLENDENABLE, 1);
        d->SetRenderState(GFXRS_BLENDOPALPHA, blend == 6 ? GFXBLENDOP_MIN : GFXBLENDOP_MAX);
    }
    if (blend == 5) {
        d->SetRenderState(GFXRS_BLENDOPALPHA, GFXBLENDOP_ADD);
        d->SetRenderState(GFXRS_SRCBLENDALPHA, GFXBLEND_SRCALPHA);
        d->SetRenderState(GFXRS_DESTBLENDALPHA, GFXBLEND_INVSRCALPHA);
    }
}

std::vector<uint32_t> Render(const Scene& s, bool fast, uint64_t* fastPixels, uint64_t* texelRowPixels = nullptr)
{
    Rig rig(48, 40, s.targetFormat);
    GfxDevice* d = rig.device;
    d->SetFastPaths(fast);
    rig.SpriteState(s.linear);
    if (s.depth) {
        // Sprites at rising depths over a depth buffer with a step in it.
        d->SetRenderState(GFXRS_ZENABLE, GFXZB_TRUE);
        d->SetRenderState(GFXRS_ZFUNC, s.zFunc);
        d->Clear(0, nullptr, GFXCLEAR_ZBUFFER, 0, 1.0f, 0);
        GfxRect half{0, 0, 20, 40};
        d->Clear(1, &half, GFXCLEAR_ZBUFFER, 0, 0.3f, 0);
    }
    d->SetSamplerState(0, GFXSAMP_ADDRESSU, s.address);
    d->SetSamplerState(0, GFXSAMP_ADDRESSV, s.address);
    d->SetTextureStageState(0, GFXTSS_COLORARG2, s.arg2);
    d->SetTextureStageState(0, GFXTSS_ALPHAARG2, s.arg2);
    d->SetRenderState(GFXRS_TEXTUREFACTOR, 0xC080FF40u);
    Blend(rig, s.blend);
    if (s.alphaTest) {
        d->SetRenderState(GFXRS_ALPHATESTENABLE, 1);
        d->SetRenderState(GFXRS_ALPHAREF, 0x60);
        d->SetRenderState(GFXRS_ALPHAFUNC, GFXCMP_GREATEREQUAL);
    }
    GfxTexture* t = nullptr;
    d->CreateTexture(s.texWidth, s.texHeight, 1, 0, s.textureFormat, GFXPOOL_MANAGED, &t);
    std::vector<uint32_t> pattern = Pattern(s.texWidth, s.texHeight);
    if (s.oneColour)
        pattern.assign(pattern.size(), 0xC0F0A020u);
    GfxPixelFormat::EncodeFromArgb(s.textureFormat, pattern.data(), s.texWidth, s.texHeight, t->Level(0)->Bytes(),
        t->Level(0)->Pitch());
    t->Level(0)->MarkChanged();
    d->SetTexture(0, s.source == 2 ? nullptr : t);
    if (s.source == 1) {
        d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_SELECTARG1);
        d->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_TFACTOR);
        d->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_SELECTARG1);
        d->SetTextureStageState(0, GFXTSS_ALPHAARG1, GFXTA_TFACTOR);
    }
    std::vector<uint32_t> background = Pattern(48, 40);
    GfxSurface* back = nullptr;
    d->GetRenderTarget(0, &back);
    std::memcpy(back->Image()->Bytes(), background.data(), background.size() * 4);
    back->Release();
    GfxMatrix proj = ScreenProjection(48, 40);
    d->SetTransform(GFXTS_PROJECTION, &proj);
    d->SetFVF(kColorTexFvf);
    // Three overlapping sprites, the last one rotated; colours vary per sprite, not per vertex.
    const uint32_t colours[3] = {0xFFFFFFFFu, 0x80FF8040u, 0xE0204080u};
    for (int i = 0; i < 3; ++i) {
        float w = s.texWidth * s.scale, h = s.texHeight * s.scale;
        float cx = 12.0f + i * 11.0f, cy = 14.0f + i * 6.0f;
        float a = i == 2 ? s.angle : 0.0f, c = std::cos(a), sn = std::sin(a);
        auto at = [&](float dx, float dy, float u, float v) {
            return ColorTexVertex{cx + dx * c - dy * sn, cy + dx * sn + dy * c, s.depth ? 0.2f + 0.15f * i : 0.0f,
                colours[i], u, v};
        };
        float u0 = 0.5f - s.uSpan / 2, u1 = 0.5f + s.uSpan / 2;
        ColorTexVertex v[4] = {at(-w / 2, -h / 2, u0, 0), at(w / 2, -h / 2, u1, 0), at(w / 2, h / 2, u1, 1),
            at(-w / 2, h / 2, u0, 1)};
        d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(ColorTexVertex));
    }
    if (fastPixels)
        *fastPixels = d->FastPixels();
    if (texelRowPixels)
        *texelRowPixels = d->TexelRowPixels();
    d->SetTexture(0, nullptr);
    t->Release();
    std::vector<uint32_t> out = rig.Target();
    // The depth buffer must match too.
    GfxSurface* z = nullptr;
    d->GetDepthStencilSurface(&z);
    const float* depth = z->Image()->Depth();
    const size_t pixels = out.size();
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &depth[i], 4);
        out.push_back(bits);
    }
    z->Release();
    return out;
}

} // namespace

TEST(GfxFastPath, SpanRoutinesEqualTheReferenceByteForByte)
{
    const Scene scenes[] = {
        {"point 1:1 opaque", false, GFXTADDRESS_WRAP, 0, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16, GFXFMT_A8R8G8B8},
        {"point 1:1 blended", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16, GFXFMT_A8R8G8B8},
        {"linear 1.1x blended", true, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.1f, 0, 16, 16, GFXFMT_A8R8G8B8},
        {"linear 0.7x clamp tfactor", true, GFXTADDRESS_CLAMP, 1, GFXTA_TFACTOR, false, 0.7f, 0, 20, 12, GFXFMT_A8R8G8B8},
        {"additive rotated", true, GFXTADDRESS_WRAP, 2, GFXTA_CURRENT, false, 1.3f, 0.6f, 16, 16, GFXFMT_A8R8G8B8},
        {"alpha test", false, GFXTADDRESS_MIRROR, 1, GFXTA_DIFFUSE, true, 1.0f, 0.3f, 13, 7, GFXFMT_A8R8G8B8},
        {"x8 texture", true, GFXTADDRESS_WRAP, 0, GFXTA_DIFFUSE, false, 1.5f, 0, 8, 8, GFXFMT_X8R8G8B8},
        {"4444 texture", false, GFXTADDRESS_CLAMP, 1, GFXTA_TFACTOR, false, 2.0f, 1.0f, 8, 8, GFXFMT_A4R4G4B4},
        {"depth tested", true, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16, GFXFMT_A8R8G8B8, true},
        {"depth and alpha tested", false, GFXTADDRESS_WRAP, 2, GFXTA_DIFFUSE, true, 1.0f, 0, 16, 16, GFXFMT_A8R8G8B8, true},
        {"linear 1:1 on texel centres", true, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16, GFXFMT_A8R8G8B8,
            false, 0, 1.0f},
        {"linear 1:1 clamped, depth", true, GFXTADDRESS_CLAMP, 0, GFXTA_TFACTOR, false, 1.0f, 0, 20, 12,
            GFXFMT_A8R8G8B8, true, 0, 1.0f},
        {"linear 1.3x inside the texture", true, GFXTADDRESS_CLAMP, 1, GFXTA_DIFFUSE, false, 1.3f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 0.8f},
        {"fade of the texture factor", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.0f, 0.4f, 16, 16,
            GFXFMT_A8R8G8B8, false, 1},
        {"untextured additive", false, GFXTADDRESS_WRAP, 2, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16, GFXFMT_A8R8G8B8,
            false, 2},
        // The first sprite's colour is opaque: blended, it is the colour itself.
        {"untextured blended", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16, GFXFMT_A8R8G8B8,
            false, 2},
        {"untextured blended into an opaque target", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.2f, 0.3f, 16,
            16, GFXFMT_A8R8G8B8, false, 2, 1.5f, GFXFMT_X8R8G8B8},
        {"untextured opaque, depth tested", false, GFXTADDRESS_WRAP, 0, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16,
            GFXFMT_A8R8G8B8, true, 2},
        {"texture factor, alpha tested", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, true, 1.0f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 1},
        // Bilinear rows blended down into the target, and rotated spans
        // filtered several pixels a step, with the pairs across an edge addressed.
        {"linear 1.6x additive", true, GFXTADDRESS_WRAP, 2, GFXTA_DIFFUSE, false, 1.6f, 0, 16, 16, GFXFMT_A8R8G8B8},
        {"linear rotated, blended, clamp", true, GFXTADDRESS_CLAMP, 1, GFXTA_DIFFUSE, false, 1.4f, 0.5f, 16, 16,
            GFXFMT_A8R8G8B8},
        {"linear rotated, opaque, mirror", true, GFXTADDRESS_MIRROR, 0, GFXTA_TFACTOR, false, 0.8f, 2.2f, 13, 9,
            GFXFMT_A8R8G8B8},
        {"linear rotated, alpha and depth tested", true, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, true, 1.1f, 0.9f, 16, 16,
            GFXFMT_A8R8G8B8, true},
        {"linear 1.2x into an opaque target", true, GFXTADDRESS_CLAMP, 1, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.5f, GFXFMT_X8R8G8B8},
        {"linear rotated into an opaque target", true, GFXTADDRESS_WRAP, 2, GFXTA_DIFFUSE, false, 1.3f, 0.3f, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.5f, GFXFMT_X8R8G8B8},
        // The depth test's other comparisons (the sprites lie behind part of the buffer, before the rest).
        {"depth tested, greater", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16, GFXFMT_A8R8G8B8,
            true, 0, 1.5f, GFXFMT_A8R8G8B8, false, false, false, GFXCMP_GREATER},
        {"depth tested, greater or equal", true, GFXTADDRESS_WRAP, 0, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16,
            GFXFMT_A8R8G8B8, true, 0, 1.5f, GFXFMT_A8R8G8B8, false, false, false, GFXCMP_GREATEREQUAL},
        {"depth tested, less or equal", false, GFXTADDRESS_CLAMP, 2, GFXTA_DIFFUSE, false, 1.0f, 0.2f, 16, 16,
            GFXFMT_A8R8G8B8, true, 0, 1.5f, GFXFMT_A8R8G8B8, false, false, false, GFXCMP_LESSEQUAL},
        // Quads 1:1 but for rounding (a size a little off, a slight tilt):
        // texel rows where every pixel still lands on its own texel.
        {"point 1:1 within rounding", false, GFXTADDRESS_CLAMP, 1, GFXTA_DIFFUSE, false, 1.00002f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f, GFXFMT_A8R8G8B8, false, true},
        {"point 1:1, slightly tilted", false, GFXTADDRESS_WRAP, 0, GFXTA_DIFFUSE, false, 1.0f, 0.00003f, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f, GFXFMT_A8R8G8B8, false, true},
        {"linear 1:1 within rounding, depth", true, GFXTADDRESS_CLAMP, 1, GFXTA_DIFFUSE, false, 0.99998f, 0, 16, 16,
            GFXFMT_A8R8G8B8, true, 0, 1.0f, GFXFMT_A8R8G8B8, false, true},
        {"point a little too far off 1:1", false, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 1.004f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f},
        // Point samples stretched along rows inside the texture, and beyond it.
        {"point 2.5x inside the texture", false, GFXTADDRESS_CLAMP, 1, GFXTA_DIFFUSE, false, 2.5f, 0, 8, 8,
            GFXFMT_A8R8G8B8, false, 0, 0.8f},
        {"point 0.6x mirrored beyond the texture", false, GFXTADDRESS_MIRROR, 2, GFXTA_DIFFUSE, false, 0.6f, 0, 20, 12,
            GFXFMT_A8R8G8B8, false, 0, 2.5f},
        // A texture of one colour, stretched: its colour whatever the filter;
        // not under a border, whose colour shows beyond the texture.
        {"one colour stretched, linear", true, GFXTADDRESS_WRAP, 1, GFXTA_DIFFUSE, false, 3.0f, 0, 4, 4,
            GFXFMT_A8R8G8B8, false, 0, 1.5f, GFXFMT_A8R8G8B8, true},
        {"one colour stretched, point, opaque", false, GFXTADDRESS_CLAMP, 0, GFXTA_TFACTOR, false, 2.0f, 0.7f, 8, 8,
            GFXFMT_A8R8G8B8, true, 0, 1.0f, GFXFMT_A8R8G8B8, true},
        {"one colour under a border", true, GFXTADDRESS_BORDER, 1, GFXTA_DIFFUSE, false, 3.0f, 0, 4, 4,
            GFXFMT_A8R8G8B8, false, 0, 1.5f, GFXFMT_A8R8G8B8, true, false, true},
        // Alpha blended apart from the colour, keeping the larger alpha
        // (a layer drawn into a picture of its own to be faded as one).
        {"alpha max: point 1:1 blended", false, GFXTADDRESS_WRAP, 3, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f, GFXFMT_A8R8G8B8, false, true},
        {"alpha max: linear 1:1 additive", true, GFXTADDRESS_CLAMP, 4, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f, GFXFMT_A8R8G8B8, false, true},
        {"alpha max: linear 1.1x blended", true, GFXTADDRESS_WRAP, 3, GFXTA_DIFFUSE, false, 1.1f, 0, 16, 16,
            GFXFMT_A8R8G8B8},
        {"alpha max: linear 1.6x additive", true, GFXTADDRESS_WRAP, 4, GFXTA_TFACTOR, false, 1.6f, 0, 16, 16,
            GFXFMT_A8R8G8B8},
        {"alpha max: linear rotated, blended, clamp", true, GFXTADDRESS_CLAMP, 3, GFXTA_DIFFUSE, false, 1.4f, 0.5f, 16,
            16, GFXFMT_A8R8G8B8},
        {"alpha max: additive rotated", true, GFXTADDRESS_WRAP, 4, GFXTA_CURRENT, false, 1.3f, 0.6f, 16, 16,
            GFXFMT_A8R8G8B8},
        {"alpha max: point 2.5x inside the texture", false, GFXTADDRESS_CLAMP, 3, GFXTA_TFACTOR, false, 2.5f, 0, 8, 8,
            GFXFMT_A8R8G8B8, false, 0, 0.8f},
        {"alpha max: point mirrored, alpha tested", false, GFXTADDRESS_MIRROR, 3, GFXTA_DIFFUSE, true, 1.0f, 0.3f, 13,
            7, GFXFMT_A8R8G8B8},
        {"alpha max: depth tested", true, GFXTADDRESS_WRAP, 3, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16, GFXFMT_A8R8G8B8,
            true},
        {"alpha max: 4444 texture", false, GFXTADDRESS_CLAMP, 4, GFXTA_TFACTOR, false, 2.0f, 1.0f, 8, 8,
            GFXFMT_A4R4G4B4},
        {"alpha max: texture factor alone", false, GFXTADDRESS_WRAP, 3, GFXTA_DIFFUSE, false, 1.0f, 0.4f, 16, 16,
            GFXFMT_A8R8G8B8, false, 1},
        {"alpha max: untextured blended", false, GFXTADDRESS_WRAP, 3, GFXTA_DIFFUSE, false, 1.2f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 2},
        {"alpha max: untextured additive", false, GFXTADDRESS_WRAP, 4, GFXTA_DIFFUSE, false, 1.2f, 0.3f, 16, 16,
            GFXFMT_A8R8G8B8, false, 2},
        {"alpha max: one colour stretched", true, GFXTADDRESS_WRAP, 3, GFXTA_DIFFUSE, false, 3.0f, 0, 4, 4,
            GFXFMT_A8R8G8B8, false, 0, 1.5f, GFXFMT_A8R8G8B8, true},
        {"alpha max into an opaque target", true, GFXTADDRESS_CLAMP, 3, GFXTA_DIFFUSE, false, 1.2f, 0.3f, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.5f, GFXFMT_X8R8G8B8},
        {"alpha apart by the colour's own factors", false, GFXTADDRESS_WRAP, 5, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f},
        {"alpha min: the reference alone", false, GFXTADDRESS_WRAP, 6, GFXTA_DIFFUSE, false, 1.0f, 0, 16, 16,
            GFXFMT_A8R8G8B8, false, 0, 1.0f, GFXFMT_A8R8G8B8, false, false, true},
    };
    for (int level = 0; level <= 3; ++level)
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        SCOPED_TRACE(level);
        GfxRasterizer::LimitVectorLevel(level); // each instruction set this processor has
        uint64_t fastPixels = 0, texelRowPixels = 0;
        std::vector<uint32_t> fast = Render(s, true, &fastPixels, &texelRowPixels);
        GfxRasterizer::LimitVectorLevel(3);
        std::vector<uint32_t> reference = Render(s, false, nullptr);
        if (!s.generic) {
            EXPECT_GT(fastPixels, 150u) << "the scene must exercise a span routine";
        }
        if (s.texelRows) {
            EXPECT_GT(texelRowPixels, 150u) << "quads 1:1 within rounding are drawn from texel rows";
        }
        ASSERT_EQ(reference.size(), fast.size());
        size_t differing = 0;
        for (size_t i = 0; i < fast.size(); ++i)
            if (fast[i] != reference[i])
                ++differing;
        EXPECT_EQ(0u, differing);
        EXPECT_NE(Pattern(48, 40), std::vector<uint32_t>(fast.begin(), fast.begin() + 48 * 40)) << "something was drawn";
    }
}

namespace {

// Wide sprites drawn 1:1 (each span far longer than the routines' chunk of
// pixels), overlapping, over a noisy target, point or linear on texel centres.
// repeats: the two sprites drawn again and again over themselves (rows
// made ready for blending are made on their second use); rewrite: the
// texture's texels rewritten before the last time.
std::vector<uint32_t> RenderWide(bool fast, bool linear, int blend, uint32_t tint, uint32_t targetFormat,
    uint64_t* texelRowPixels, bool textured = true, int repeats = 1, bool rewrite = false)
{
    constexpr uint32_t kW = 230, kH = 14, kTexW = 200, kTexH = 10;
    Rig rig(kW, kH, targetFormat);
    GfxDevice* d = rig.device;
    d->SetFastPaths(fast);
    rig.SpriteState(linear);
    Blend(rig, uint32_t(blend));
    std::vector<uint32_t> pattern = Pattern(kTexW, kTexH);
    for (size_t i = 0; i < pattern.size(); i += 7)
        pattern[i] &= 0x00FFFFFFu; // some clear texels among the rest
    for (size_t i = 40; i < 60; ++i)
        pattern[i] &= 0x00FFFFFFu; // and a run of them
    GfxTexture* t = rig.Texture(kTexW, kTexH, pattern);
    d->SetTexture(0, textured ? t : nullptr); // without one: the tint's colour alone
    std::vector<uint32_t> background = Pattern(kW, kH);
    GfxSurface* back = nullptr;
    d->GetRenderTarget(0, &back);
    for (uint32_t y = 0; y < kH; ++y)
        std::memcpy(back->Image()->Bytes() + size_t(y) * back->Image()->Pitch(), &background[size_t(y) * kW], kW * 4);
    back->Release();
    for (int r = 0; r < repeats; ++r) {
        if (rewrite && r == repeats - 1) {
            GfxLockedRect lr{};
            EXPECT_EQ(GFX_OK, t->LockRect(0, &lr, nullptr, 0));
            for (uint32_t y = 0; y < kTexH; ++y) {
                uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + size_t(y) * lr.pitch);
                for (uint32_t x = 0; x < kTexW; ++x)
                    row[x] = (row[x] ^ 0x00FF00FFu) + (x % 3 == 0 ? 0x40000000u : 0u);
            }
            t->UnlockRect(0);
        }
        rig.Quad(3, 1, 3 + kTexW, 1 + kTexH, tint);
        rig.Quad(27, 3, 27 + kTexW, 3 + kTexH, 0xFFFFFFFFu);
    }
    if (texelRowPixels)
        *texelRowPixels = d->TexelRowPixels();
    d->SetTexture(0, nullptr);
    t->Release();
    return rig.Target();
}

} // namespace

TEST(GfxFastPath, LongTexelRowsEqualTheReferenceByteForByte)
{
    const uint32_t tints[] = {0xFFFFFFFFu, 0xB0FFFFFFu, 0xC080FF40u};
    for (int level = 0; level <= 3; ++level)
        for (bool linear : {false, true})
            for (int blend = 0; blend <= 4; ++blend)
                for (uint32_t tint : tints)
                    for (uint32_t format : {uint32_t(GFXFMT_A8R8G8B8), uint32_t(GFXFMT_X8R8G8B8)}) {
                        SCOPED_TRACE(::testing::Message() << "level " << level << (linear ? " linear" : " point")
                                                          << " blend " << blend << " tint " << std::hex << tint
                                                          << " format " << std::dec << format);
                        GfxRasterizer::LimitVectorLevel(level);
                        uint64_t texelRowPixels = 0;
                        std::vector<uint32_t> fast = RenderWide(true, linear, blend, tint, format, &texelRowPixels);
                        GfxRasterizer::LimitVectorLevel(3);
                        std::vector<uint32_t> reference = RenderWide(false, linear, blend, tint, format, nullptr);
                        EXPECT_EQ(texelRowPixels, 2u * 200 * 10) << "every pixel straight from a texel row";
                        EXPECT_TRUE(fast == reference);
                        if (linear)
                            continue;
                        fast = RenderWide(true, false, blend, tint, format, nullptr, false);
                        reference = RenderWide(false, false, blend, tint, format, nullptr, false);
                        EXPECT_TRUE(fast == reference) << "untextured";
                    }
}

namespace {

// A page of glyph-sized quads (10 x 14 texels of a 64 x 64 page, 1:1) in
// one triangle list, as text is drawn, over a noisy target; the last few
// a little off 1:1 or over the page's edge. A last row of glyphs cut by the
// target's edges, at fractions of a pixel, mirrored, with a corner of
// another colour, and with its halves split the other way.
std::vector<uint32_t> RenderGlyphs(bool fast, bool linear, int blend, uint32_t tint, uint32_t targetFormat,
    uint64_t* texelRowPixels)
{
    constexpr uint32_t kW = 120, kH = 70, kPage = 64;
    Rig rig(kW, kH, targetFormat);
    GfxDevice* d = rig.device;
    d->SetFastPaths(fast);
    rig.SpriteState(linear);
    Blend(rig, uint32_t(blend));
    std::vector<uint32_t> page = Pattern(kPage, kPage);
    for (size_t i = 0; i < page.size(); i += 5)
        page[i] &= 0x00FFFFFFu;
    GfxTexture* t = rig.Texture(kPage, kPage, page);
    d->SetTexture(0, t);
    std::vector<uint32_t> background = Pattern(kW, kH);
    GfxSurface* back = nullptr;
    d->GetRenderTarget(0, &back);
    for (uint32_t y = 0; y < kH; ++y)
        std::memcpy(back->Image()->Bytes() + size_t(y) * back->Image()->Pitch(), &background[size_t(y) * kW], kW * 4);
    back->Release();
    GfxMatrix proj = ScreenProjection(kW, kH);
    d->SetTransform(GFXTS_PROJECTION, &proj);
    d->SetFVF(kColorTexFvf);
    std::vector<ColorTexVertex> v;
    for (int i = 0; i < 30; ++i) {
        const float x = float(2 + (i % 10) * 11), y = float(2 + (i / 10) * 20);
        const float off = i >= 27 ? 0.3f : 0.0f; // not 1:1: drawn row by row
        const float u0 = float((i * 7) % 60) / kPage, v0 = float((i * 13) % 56) / kPage;
        const float u1 = u0 + 10.0f / kPage, v1 = v0 + (14.0f + off) / kPage;
        const ColorTexVertex q[6] = {{x, y, 0, tint, u0, v0}, {x + 10, y, 0, tint, u1, v0},
            {x + 10, y + 14, 0, tint, u1, v1}, {x, y, 0, tint, u0, v0}, {x + 10, y + 14, 0, tint, u1, v1},
            {x, y + 14, 0, tint, u0, v1}};
        v.insert(v.end(), q, q + 6);
    }
    struct Odd {
        float x, y;
        bool mirrored, corner, otherSplit;
    };
    const Odd odd[] = {{-4.0f, 50.0f, false, false, false}, {113.0f, 58.0f, false, false, false},
        {14.3f, 58.0f, false, false, false}, {26.0f, 57.5f, false, false, false}, {38.7f, 49.2f, false, false, false},
        {52.0f, 58.0f, true, false, false}, {64.0f, 58.0f, false, true, false}, {78.0f, 58.0f, false, false, true},
        {90.5f, 58.5f, false, false, true}};
    for (const Odd& o : odd) {
        const float u0 = 20.0f / kPage, v0 = 30.0f / kPage, v1 = v0 + 14.0f / kPage;
        const float ul = o.mirrored ? u0 + 10.0f / kPage : u0, ur = o.mirrored ? u0 : u0 + 10.0f / kPage;
        const uint32_t last = o.corner ? 0x80FFFFFFu : tint;
        const ColorTexVertex tl{o.x, o.y, 0, tint, ul, v0}, tr{o.x + 10, o.y, 0, tint, ur, v0},
            br{o.x + 10, o.y + 14, 0, last, ur, v1}, bl{o.x, o.y + 14, 0, tint, ul, v1};
        const ColorTexVertex split[6] = {tl, tr, bl, tr, br, bl};
        const ColorTexVertex usual[6] = {tl, tr, br, tl, br, bl};
        const ColorTexVertex* q = o.otherSplit ? split : usual;
        v.insert(v.end(), q, q + 6);
    }
    d->DrawPrimitiveUP(GFXPT_TRIANGLELIST, uint32_t(v.size() / 3), v.data(), sizeof(ColorTexVertex));
    if (texelRowPixels)
        *texelRowPixels = d->TexelRowPixels();
    d->SetTexture(0, nullptr);
    t->Release();
    return rig.Target();
}

} // namespace

TEST(GfxFastPath, GlyphQuadsInOneDrawEqualTheReference)
{
    const uint32_t tints[] = {0xFFFFFFFFu, 0xC080FF40u};
    for (int level = 0; level <= 3; ++level)
        for (bool linear : {false, true})
            for (int blend = 0; blend <= 4; ++blend)
                for (uint32_t tint : tints)
                    for (uint32_t format : {uint32_t(GFXFMT_A8R8G8B8), uint32_t(GFXFMT_X8R8G8B8)}) {
                        SCOPED_TRACE(::testing::Message() << "level " << level << (linear ? " linear" : " point")
                                                          << " blend " << blend << " tint " << std::hex << tint
                                                          << " format " << std::dec << format);
                        GfxRasterizer::LimitVectorLevel(level);
                        uint64_t texelRowPixels = 0;
                        std::vector<uint32_t> fast = RenderGlyphs(true, linear, blend, tint, format, &texelRowPixels);
                        GfxRasterizer::LimitVectorLevel(3);
                        std::vector<uint32_t> reference = RenderGlyphs(false, linear, blend, tint, format, nullptr);
                        EXPECT_GE(texelRowPixels, 20u * 10 * 14) << "most glyphs straight from texel rows";
                        EXPECT_TRUE(fast == reference);
                    }
}

TEST(GfxFastPath, RowsMadeReadyForBlendingEqualTheReference)
{
    // Sprites blended again and again 1:1 are blended from their rows made
    // ready (from the second time on); texels rewritten in between must be
    // blended as they now are. Every vector level, tint and target format,
    // alpha blended as the colour or kept at the larger (blend 3).
    const uint32_t tints[] = {0xFFFFFFFFu, 0xB0FFFFFFu, 0xC080FF40u};
    for (int level = 0; level <= 3; ++level)
        for (bool linear : {false, true})
            for (int blend : {1, 3})
                for (uint32_t tint : tints)
                    for (uint32_t format : {uint32_t(GFXFMT_A8R8G8B8), uint32_t(GFXFMT_X8R8G8B8)})
                        for (bool rewrite : {false, true}) {
                            SCOPED_TRACE(::testing::Message()
                                << "level " << level << (linear ? " linear" : " point") << " blend " << blend
                                << " tint " << std::hex << tint << " format " << std::dec << format
                                << (rewrite ? " rewritten" : ""));
                            GfxRasterizer::LimitVectorLevel(level);
                            std::vector<uint32_t> fast =
                                RenderWide(true, linear, blend, tint, format, nullptr, true, 4, rewrite);
                            GfxRasterizer::LimitVectorLevel(3);
                            std::vector<uint32_t> reference =
                                RenderWide(false, linear, blend, tint, format, nullptr, true, 4, rewrite);
                            EXPECT_TRUE(fast == reference);
                        }
}

TEST(GfxFastPath, BlendRowsAreMadeOnTheirSecondUseWithinTheBudget)
{
    // Texels (a, r, g, b) and what blending them with the modulator leaves
    // of them: own = (a' a', r' a', g' a', b' a') (x' the modulated value,
    // products rounded), alpha = a' in every byte.
    const uint32_t texels[2 * 3] = {0xFF102030u, 0x80FFFFFFu, 0x00FFFFFFu, 0x40804020u, 0xC0000000u, 0x01FF0000u};
    const uint32_t modulator = 0x80FF8040u;
    auto mul8 = GfxRasterizer::Mul8;
    const size_t before = GfxBlendRows::BytesInUse();
    {
        GfxBlendCache cache;
        std::shared_ptr<GfxBlendRows> rows = cache.For(modulator, 3, 2);
        const uint32_t *own = nullptr, *alpha = nullptr;
        EXPECT_FALSE(rows->Row(texels, 1, own, alpha)) << "first use: not made";
        EXPECT_FALSE(rows->AnyMade());
        ASSERT_TRUE(rows->Row(texels, 1, own, alpha)) << "second use: made";
        EXPECT_FALSE(rows->Row(texels, 2, own, alpha)) << "a row past the end";
        EXPECT_EQ(before + 2 * 4 * 6, GfxBlendRows::BytesInUse());
        for (int u = 0; u < 3; ++u) {
            const uint32_t c = texels[3 + u];
            const uint32_t a = mul8(c >> 24, 0x80), r = mul8((c >> 16) & 255, 0xFF), g = mul8((c >> 8) & 255, 0x80),
                           b = mul8(c & 255, 0x40);
            EXPECT_EQ((mul8(a, a) << 24) | (mul8(r, a) << 16) | (mul8(g, a) << 8) | mul8(b, a), own[u]) << u;
            EXPECT_EQ(a * 0x01010101u, alpha[u]) << u;
        }
        EXPECT_EQ(rows, cache.For(modulator, 3, 2)) << "the same modulator: the same rows";
        EXPECT_NE(rows, cache.For(0xFFFFFFFFu, 3, 2));
        cache.Forget();
        EXPECT_NE(rows, cache.For(modulator, 3, 2)) << "forgotten";
        EXPECT_TRUE(rows->Row(texels, 1, own, alpha)) << "held rows stay valid";
    }
    EXPECT_EQ(before, GfxBlendRows::BytesInUse());
    // Larger textures are not made ready at all; rows beyond the budget are
    // not made (blending goes on without them).
    GfxBlendCache cache;
    EXPECT_EQ(nullptr, cache.For(modulator, 257, 256));
    EXPECT_NE(nullptr, cache.For(modulator, 256, 256));
    const uint32_t side = 1100;
    static_assert(size_t(2) * 4 * 1100 * 1100 > GfxBlendRows::kBudget);
    std::vector<uint32_t> big(size_t(side) * side, 0x80FFFFFFu);
    GfxBlendRows huge(modulator, side, side);
    const uint32_t *own = nullptr, *alpha = nullptr;
    EXPECT_FALSE(huge.Row(big.data(), 0, own, alpha));
    EXPECT_FALSE(huge.Row(big.data(), 0, own, alpha));
    EXPECT_EQ(before, GfxBlendRows::BytesInUse());
}
