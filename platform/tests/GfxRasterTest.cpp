// Pixel-exact behaviour of the software rasteriser through the device.
#include "GfxTestRig.h"
#include "GoldenImage.h"

using namespace gfxtest;

namespace {

// Builds a w×h opaque test pattern in row-major order (index y*w + x). Red changes by a non-zero
// step, modulo 256, per column and per row, so side-by-side and stacked texels always differ and a
// texel sampled from the wrong place changes the result. Alpha is always 0xFF, so modulating by a
// white diffuse leaves every texel as it is.
std::vector<uint32_t> Checker(uint32_t w, uint32_t h)
{
    std::vector<uint32_t> p(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            p[y * w + x] = 0xFF000000u | ((x * 37 + y * 11) & 255) << 16 | ((x * 5 + y * 71) & 255) << 8 | ((x ^ y) * 29 & 255);
    return p;
}

// Counts the pixels that differ from value; tests clear to a known colour first and use it to
// measure how many pixels a draw touched.
int CountNot(const std::vector<uint32_t>& pixels, uint32_t value)
{
    int n = 0;
    for (uint32_t p : pixels)
        if (p != value)
            ++n;
    return n;
}

} // namespace

// An 8×8 texture drawn on an 8×8 pixel quad must come out texel for texel under both point and
// linear filtering. Linear passes only if each pixel centre lands exactly on a texel centre,
// giving bilinear weights of 1 and 0. A fresh Rig per pass keeps one pass's filter state from
// leaking into the next.
TEST(GfxRaster, OneToOneSpriteEqualsTexelsUnderPointAndLinear)
{
    for (bool linear : {false, true}) {
        Rig rig(16, 16);
        // The Rig constructor stores CreateDevice's result instead of failing, so nothing below
        // means anything unless it succeeded.
        ASSERT_EQ(GFX_OK, rig.result);
        rig.SpriteState(linear);
        std::vector<uint32_t> texels = Checker(8, 8);
        GfxTexture* tex = rig.Texture(8, 8, texels);
        rig.device->SetTexture(0, tex);
        rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        // The quad spans x 3..11 and y 5..13 in screen-camera units, so it covers pixels 3..10 by
        // 5..12, with u and v running 0..1 across them.
        rig.Quad(3, 5, 11, 13);
        std::vector<uint32_t> out = rig.Target();
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x) {
                bool inside = x >= 3 && x < 11 && y >= 5 && y < 13;
                // Inside the quad, pixel (x, y) maps to texel (x − 3, y − 5). For example, pixel
                // (10, 12) expects texel 7 + 7·8 = 63, the last one. Every other pixel keeps the
                // black clear.
                uint32_t expected = inside ? texels[(y - 5) * 8 + (x - 3)] : 0xFF000000u;
                ASSERT_EQ(expected, out[y * 16 + x]) << "linear " << linear << " at " << x << "," << y;
            }
        tex->Release();
    }
}

// Pretransformed (XYZRHW) vertices skip the projection and give screen positions directly. Pixel
// centres sit at integer coordinates, so edges at 1.5 and 5.5 cover pixels 2..5, and pixel 2
// samples u = (2 − 1.5) / 4 = 0.125, the centre of texel 0, which keeps the linear filter exact.
TEST(GfxRaster, PretransformedSpriteAtHalfPixelsEqualsTexels)
{
    Rig rig(8, 8);
    rig.SpriteState(true);
    std::vector<uint32_t> texels = Checker(4, 4);
    GfxTexture* tex = rig.Texture(4, 4, texels);
    rig.device->SetTexture(0, tex);
    // The fields are x, y, z, rhw, colour, u, v; the four corners run clockwise on screen around
    // the fan.
    RhwVertex v[4] = {{1.5f, 1.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {5.5f, 1.5f, 0, 1, 0xFFFFFFFF, 1, 0},
        {5.5f, 5.5f, 0, 1, 0xFFFFFFFF, 1, 1}, {1.5f, 5.5f, 0, 1, 0xFFFFFFFF, 0, 1}};
    rig.device->SetFVF(kRhwFvf);
    ASSERT_EQ(GFX_OK, rig.device->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(RhwVertex)));
    std::vector<uint32_t> out = rig.Target();
    for (uint32_t y = 2; y < 6; ++y)
        for (uint32_t x = 2; x < 6; ++x)
            EXPECT_EQ(texels[(y - 2) * 4 + (x - 2)], out[y * 8 + x]);
    // No clear is issued, so the test expects the untouched target to read 0 and exactly the 16
    // covered pixels to differ from it.
    EXPECT_EQ(16, CountNot(out, 0));
    tex->Release();
}

// A 2x1 texture (black, white) magnified twice: hand-computed bilinear
// weights, texel centres at (i + 0.5) / 2, and the wrapped left neighbour.
TEST(GfxRaster, DoubleSizeBilinearMatchesHandValuesWithWrapBleed)
{
    struct Case {
        uint32_t address;
        uint32_t expected[4];
    } cases[] = {
        {GFXTADDRESS_WRAP, {64, 64, 191, 191}},
        {GFXTADDRESS_CLAMP, {0, 64, 191, 255}},
    };
    for (const Case& c : cases) {
        Rig rig(4, 2);
        rig.SpriteState(true);
        // Only the U addressing differs between the two cases.
        rig.device->SetSamplerState(0, GFXSAMP_ADDRESSU, c.address);
        GfxTexture* tex = rig.Texture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
        rig.device->SetTexture(0, tex);
        rig.Quad(0, 0, 4, 2);
        std::vector<uint32_t> out = rig.Target();
        // Pixel x samples texel coordinate (x + 0.5)/2 − 0.5, which gives −0.25, 0.25, 0.75 and
        // 1.25. At x = 0, wrap mixes 0.75 of black with 0.25 of the wrapped white texel: 0.25·255
        // = 63.75, rounded to 64. Clamp repeats black there and gives 0. At x = 3, wrap gives
        // 0.75·255 = 191.25, rounded to 191, while clamp gives pure white.
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(0xFF000000u | c.expected[x] * 0x010101u, out[row * 4 + x]) << "address " << c.address << " x " << x;
        tex->Release();
    }
}

TEST(GfxRaster, HalfAlphaQuadCoversExactlyItsPixelsWithoutSeam)
{
    struct Case {
        float x0, y0, x1, y1;
        int pixels;
    } cases[] = {
        {0, 0, 7, 5, 35}, // edges on pixel centres: left and top in, right and bottom out
        {2, 3, 9, 4, 7},
        {7.5f, 7.5f, 12.5f, 12.5f, 25}, // odd size centred on an integer (10)
        {-3, -3, 40, 2, 16 * 2},
    };
    // Each case gives the quad in screen coordinates where pixel centres are integers. For
    // example, 7.5..12.5 holds centres 8..12, five per side, 25 pixels. The case −3..40 by −3..2
    // is clipped to columns 0..15 and rows 0..1, 32 pixels.
    for (const Case& c : cases) {
        Rig rig(16, 16);
        rig.SpriteState();
        rig.NormalBlend();
        rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        // Adding 0.5 cancels the shift: ScreenProjection puts quad coordinate c at screen
        // coordinate c − 0.5, so the case values become exact screen edges.
        rig.Quad(c.x0 + 0.5f, c.y0 + 0.5f, c.x1 + 0.5f, c.y1 + 0.5f, 0x80FFFFFFu); // the camera shifts by half a pixel
        std::vector<uint32_t> out = rig.Target();
        EXPECT_EQ(c.pixels, CountNot(out, 0xFF000000u)) << c.x0 << "," << c.y0;
        for (uint32_t p : out) {
            if (p != 0xFF000000u) {
                // White at alpha 0x80 over black gives 255·128/255 = 128 per channel for a pixel
                // blended once. The two triangles share the 0–2 diagonal, so a pixel claimed by
                // neither would instead lower the count checked above.
                ASSERT_EQ(0xFF808080u, p); // a pixel drawn twice would be 0xC0
            }
        }
    }
}

// Each cull mode is tried on both windings, and a triangle counts as drawn when pixel (2, 2),
// inside it, turns red. Without SpriteState the Rig keeps the device defaults, so lighting is
// switched off here to let the red diffuse through.
TEST(GfxRaster, CullingFollowsScreenWinding)
{
    // Clockwise on the screen (y down), then the same triangle counter-clockwise.
    RhwVertex cw[3] = {{1, 1, 0, 1, 0xFFFF0000u, 0, 0}, {7, 1, 0, 1, 0xFFFF0000u, 0, 0}, {1, 7, 0, 1, 0xFFFF0000u, 0, 0}};
    // Swapping the last two vertices reverses the winding of the same triangle.
    RhwVertex ccw[3] = {cw[0], cw[2], cw[1]};
    struct Case {
        uint32_t cull;
        bool cwDrawn, ccwDrawn;
    } cases[] = {{GFXCULL_CCW, true, false}, {GFXCULL_CW, false, true}, {GFXCULL_NONE, true, true}};
    for (const Case& c : cases) {
        for (int order = 0; order < 2; ++order) {
            Rig rig(8, 8);
            rig.device->SetRenderState(GFXRS_CULLMODE, c.cull);
            rig.device->SetRenderState(GFXRS_LIGHTING, 0);
            rig.device->SetFVF(kRhwFvf);
            rig.device->DrawPrimitiveUP(GFXPT_TRIANGLELIST, 1, order == 0 ? cw : ccw, sizeof(RhwVertex));
            // No clear is issued, so a culled triangle leaves pixel (2, 2) as the fresh target
            // holds it, which the test expects not to be red.
            bool drawn = rig.Pixel(2, 2) == 0xFFFF0000u;
            EXPECT_EQ(order == 0 ? c.cwDrawn : c.ccwDrawn, drawn) << "cull " << c.cull << " order " << order;
        }
    }
}

TEST(GfxRaster, ScissorRectangleClipsWhenEnabled)
{
    Rig rig(16, 16);
    rig.SpriteState();
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    GfxRect r{3, 4, 9, 6};
    // The rectangle is stored here but clips only once GFXRS_SCISSORTESTENABLE is on; the first
    // draw proves this by filling all 256 pixels.
    rig.device->SetScissorRect(&r);
    rig.Quad(0, 0, 16, 16, 0xFF00FF00u); // scissor off: everything
    EXPECT_EQ(256, CountNot(rig.Target(), 0xFF000000u));
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    rig.device->SetRenderState(GFXRS_SCISSORTESTENABLE, 1);
    rig.Quad(0, 0, 16, 16, 0xFF00FF00u);
    std::vector<uint32_t> out = rig.Target();
    // Right and bottom edges are exclusive: {3, 4, 9, 6} keeps columns 3..8 and rows 4..5, 6 × 2 =
    // 12 pixels. The probes check the first kept pixel, the last kept pixel, and the first row
    // below.
    EXPECT_EQ(12, CountNot(out, 0xFF000000u));
    EXPECT_EQ(0xFF00FF00u, out[4 * 16 + 3]);
    EXPECT_EQ(0xFF00FF00u, out[5 * 16 + 8]);
    EXPECT_EQ(0xFF000000u, out[6 * 16 + 8]);
}

TEST(GfxRaster, ViewportPillarBoxHoldsTheDrawing)
{
    Rig rig(16, 8);
    rig.device->SetRenderState(GFXRS_LIGHTING, 0);
    rig.device->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // Viewport x 4, y 0, 8 × 8, depth 0..1: a pillar box in the middle of the 16-wide target.
    GfxViewport vp{4, 0, 8, 8, 0.0f, 1.0f};
    ASSERT_EQ(GFX_OK, rig.device->SetViewport(&vp));
    // A clip-space quad far larger than the viewport.
    ColorTexVertex v[4] = {{-3, -3, 0.5f, 0xFF0000FFu, 0, 0}, {3, -3, 0.5f, 0xFF0000FFu, 0, 0},
        {3, 3, 0.5f, 0xFF0000FFu, 0, 0}, {-3, 3, 0.5f, 0xFF0000FFu, 0, 0}};
    rig.device->SetFVF(kColorTexFvf);
    // No transform is set on this fresh device, so the positions act as clip coordinates. Corners
    // at ±3 lie far outside ±1 and are cut back to the viewport, leaving exactly columns 4..11
    // blue.
    rig.device->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(ColorTexVertex));
    std::vector<uint32_t> out = rig.Target();
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            ASSERT_EQ((x >= 4 && x < 12) ? 0xFF0000FFu : 0xFF000000u, out[y * 16 + x]) << x << "," << y;
    // The clear honours the viewport too.
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    // A Clear with no rectangles fills only the viewport: column 0 keeps the earlier black and
    // column 4 turns white.
    EXPECT_EQ(0xFF000000u, rig.Pixel(0, 0));
    EXPECT_EQ(0xFFFFFFFFu, rig.Pixel(4, 0));
}

TEST(GfxRaster, NearAndFarPlanesClip)
{
    Rig rig(16, 2);
    rig.device->SetRenderState(GFXRS_LIGHTING, 0);
    rig.device->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
    rig.device->SetRenderState(GFXRS_ZENABLE, 0);
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // Orthographic depth 0..2 to 0..1; depth runs from -9/7 at the left edge
    // to 23/7 at the right, so it is inside [0, 2] for screen x in [4.5, 11.5].
    GfxMatrix proj = OrthoOffCenter(0, 16, 0, 2, 0, 2);
    rig.device->SetTransform(GFXTS_PROJECTION, &proj);
    float zl = -9.0f / 7.0f, zr = 23.0f / 7.0f;
    ColorTexVertex v[4] = {{0, 0, zl, 0xFFFFFFFFu, 0, 0}, {16, 0, zr, 0xFFFFFFFFu, 0, 0},
        {16, 2, zr, 0xFFFFFFFFu, 0, 0}, {0, 2, zl, 0xFFFFFFFFu, 0, 0}};
    rig.device->SetFVF(kColorTexFvf);
    rig.device->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(ColorTexVertex));
    // OrthoOffCenter(0, 16, ...) has no half-pixel shift, so pixel x gets depth −9/7 + 2x/7. Pixel
    // 4 gives −1/7 and is cut by the near plane, pixel 11 gives 13/7, and pixel 12 gives 15/7 and
    // is cut by the far plane. Depth testing is off, so only clipping removes pixels. Row 1 is
    // checked.
    std::vector<uint32_t> out = rig.Target();
    for (uint32_t x = 0; x < 16; ++x)
        EXPECT_EQ((x >= 5 && x <= 11) ? 0xFFFFFFFFu : 0xFF000000u, out[16 + x]) << x;
}

// The minigame layer: a render target filled with 0x00010101, drawn into with
// separate alpha MAX, then laid over the back buffer.
TEST(GfxRaster, RenderTargetWithSeparateAlphaMaxComposites)
{
    Rig rig(8, 8);
    rig.SpriteState();
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    GfxTexture* layer = nullptr;
    // The layer is a render-target texture in the default pool. Its level-0 surface is drawn into
    // first and later sampled as a texture in the composite.
    ASSERT_EQ(GFX_OK, rig.device->CreateTexture(8, 8, 1, GFXUSAGE_RENDERTARGET, GFXFMT_A8R8G8B8, GFXPOOL_DEFAULT, &layer));
    GfxSurface* surface = nullptr;
    layer->GetSurfaceLevel(0, &surface);
    ASSERT_EQ(GFX_OK, rig.device->ColorFill(surface, nullptr, 0x00010101u));
    GfxSurface* back = nullptr;
    // Keeps the back buffer, with the reference GetRenderTarget adds, so the test can switch back
    // after drawing the layer; it is released at the end.
    rig.device->GetRenderTarget(0, &back);
    ASSERT_EQ(GFX_OK, rig.device->SetRenderTarget(0, surface));

    rig.NormalBlend();
    rig.device->SetRenderState(GFXRS_SEPARATEALPHABLENDENABLE, 1);
    // With separate alpha on, alpha uses MAX while colour keeps the NormalBlend factors, so the
    // drawn alpha is the larger of the source and the destination.
    rig.device->SetRenderState(GFXRS_BLENDOPALPHA, GFXBLENDOP_MAX);
    // A 1×1 white texture, so the modulate in SpriteState leaves the quad's vertex colour as it
    // is.
    GfxTexture* white = rig.Texture(1, 1, {0xFFFFFFFFu});
    rig.device->SetTexture(0, white);
    rig.Quad(0, 0, 4, 8, 0x80FF0000u); // left half: half-transparent red
    // Switched off before compositing, so the layer is blended onto the back buffer with the
    // ordinary factors for alpha as well.
    rig.device->SetRenderState(GFXRS_SEPARATEALPHABLENDENABLE, 0);
    GfxLockedRect lr{};
    // Render targets are not lockable; read the layer through its image.
    EXPECT_EQ(GFXERR_INVALIDCALL, surface->LockRect(&lr, nullptr, 0));
    // px[0] and px[7] both lie in row 0, so the surface pitch plays no part in these reads.
    const uint32_t* px = reinterpret_cast<const uint32_t*>(surface->Image()->Bytes());
    // red: round(255*128/255) + round(1*127/255) = 128; green, blue: 0 + 0; alpha: max(128, 0).
    EXPECT_EQ(0x80800000u, px[0]);
    EXPECT_EQ(0x00010101u, px[7]);

    ASSERT_EQ(GFX_OK, rig.device->SetRenderTarget(0, back));
    rig.device->SetTexture(0, layer);
    rig.Quad(0, 0, 8, 8, 0xFFFFFFFFu);
    EXPECT_EQ(0xFF400000u, rig.Pixel(0, 0)); // 128 * 128 / 255 over black
    EXPECT_EQ(0xFF000000u, rig.Pixel(7, 0)); // alpha 0: black stays
    // The layer is unbound from stage 0 before the references are released.
    rig.device->SetTexture(0, nullptr);
    back->Release();
    surface->Release();
    layer->Release();
    white->Release();
}

TEST(GfxRaster, SkinnedQuadWithHalfWeightsLandsMidwayBetweenBones)
{
    // Bone indices as four bytes, or as a colour whose red byte comes first.
    struct Case {
        uint32_t lastBeta;
        // These are the index bytes as stored in each vertex. In the D3DCOLOR case, red, green and
        // blue are memory bytes 2, 1 and 0, giving 2, 5 and 7, the same bones as the UBYTE4 case.
        uint8_t idx[4];
    } cases[] = {{GFXFVF_LASTBETA_UBYTE4, {2, 5, 7, 7}}, {GFXFVF_LASTBETA_D3DCOLOR, {7, 5, 2, 7}}};
    for (const Case& c : cases) {
        Rig rig(16, 4);
        rig.device->SetRenderState(GFXRS_LIGHTING, 0);
        rig.device->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
        rig.device->SetRenderState(GFXRS_ZENABLE, 0);
        rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        GfxMatrix proj = ScreenProjection(16, 4);
        rig.device->SetTransform(GFXTS_PROJECTION, &proj);
        // The bones are world matrices 2, 5 and 7, translating by 0, 8 and 100 along x.
        GfxMatrix bone0 = Translation(0, 0, 0), bone1 = Translation(8, 0, 0), bone2 = Translation(100, 0, 0);
        rig.device->SetTransform(GfxWorldMatrix(2), &bone0);
        rig.device->SetTransform(GfxWorldMatrix(5), &bone1);
        rig.device->SetTransform(GfxWorldMatrix(7), &bone2);
        // The three given weights pair with the first three indices, and what is left, 1 − 0.5 −
        // 0.5 − 0 = 0, goes to the fourth. Bone 7's shift of 100 therefore gets no weight.
        rig.device->SetRenderState(GFXRS_VERTEXBLEND, GFXVBF_3WEIGHTS);
        rig.device->SetRenderState(GFXRS_INDEXEDVERTEXBLENDENABLE, 1);
        struct SkinVertex {
            float x, y, z;
            float w[3];
            uint8_t idx[4];
            uint32_t color;
        };
        // Builds a yellow vertex with weights 0.5, 0.5 and 0, carrying the case's index bytes.
        auto sv = [&](float x, float y) {
            return SkinVertex{x, y, 0, {0.5f, 0.5f, 0.0f}, {c.idx[0], c.idx[1], c.idx[2], c.idx[3]}, 0xFFFFFF00u};
        };
        SkinVertex v[4] = {sv(0, 0), sv(2, 0), sv(2, 4), sv(0, 4)};
        // The FVF must match SkinVertex field for field: position, three weights, the index bytes
        // as the last beta, then the colour.
        rig.device->SetFVF(GFXFVF_XYZB4 | c.lastBeta | GFXFVF_DIFFUSE);
        ASSERT_EQ(GFX_OK, rig.device->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(SkinVertex)));
        std::vector<uint32_t> out = rig.Target();
        // Halfway between the bones shifts the quad by 0.5·0 + 0.5·8 = 4, so x 0..2 becomes 4..6.
        // Through the screen camera that covers pixels 4 and 5 of row 1.
        for (uint32_t x = 0; x < 16; ++x)
            EXPECT_EQ((x == 4 || x == 5) ? 0xFFFFFF00u : 0xFF000000u, out[16 + x]) << x << " last beta " << c.lastBeta;
    }
}

TEST(GfxRaster, DirectionalAndSpotLightsFollowAngles)
{
    const float pi = 3.14159265f;
    struct Case {
        const char* name;
        GfxLight light;
        uint32_t expected;
    };
    // The direction is the way the light travels, so (0, 0, 1) shines straight onto the quad,
    // whose normals are (0, 0, −1).
    auto directional = [](float x, float y, float z) {
        GfxLight l{};
        l.type = GFXLIGHT_DIRECTIONAL;
        l.diffuse = {0.8f, 0.8f, 0.8f, 1};
        l.direction = {x, y, z};
        return l;
    };
    // A spot one unit in front of the quad's centre, with constant attenuation 1 and a range of 10
    // that covers that distance.
    auto spot = [&](float dirY, float dirZ, float theta, float phi) {
        GfxLight l{};
        l.type = GFXLIGHT_SPOT;
        l.diffuse = {0.6f, 0.6f, 0.6f, 1};
        l.position = {0, 0, -1};
        l.direction = {0, dirY, dirZ};
        l.range = 10;
        l.attenuation0 = 1;
        l.falloff = 1;
        l.theta = theta;
        l.phi = phi;
        return l;
    };
    // Expected grey levels are intensity × 255: 0.8 gives 204 (0xCC), 0.4 gives 102 (0x66), 0.6
    // gives 153 (0x99). A light from behind gives a negative N·L, clamped to black.
    Case cases[] = {
        {"head on", directional(0, 0, 1), 0xFFCCCCCCu}, // 0.8
        {"at 60 degrees", directional(0, std::sin(pi / 3), std::cos(pi / 3)), 0xFF666666u}, // 0.8 * cos 60
        {"from behind", directional(0, 0, -1), 0xFF000000u},
        {"spot: inside the inner cone", spot(0, 1, 0.5f, 1.0f), 0xFF999999u}, // 0.6
        {"spot: outside the outer cone", spot(1, 0, 0.2f, 0.4f), 0xFF000000u}, // aimed sideways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(4, 4);
        rig.device->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
        rig.device->SetRenderState(GFXRS_ZENABLE, 0);
        // Zero-initialised apart from a white diffuse, so the lit colour comes from the light's
        // diffuse scaled by the angle and the attenuation.
        GfxMaterial mat{};
        mat.diffuse = {1, 1, 1, 1};
        rig.device->SetMaterial(&mat);
        ASSERT_EQ(GFX_OK, rig.device->SetLight(1, &c.light));
        rig.device->LightEnable(1, true);
        // The ±0.01 box is smaller than the ±0.02 quad, so the quad fills the whole 4 × 4 target.
        GfxMatrix zoom = OrthoOffCenter(-0.01f, 0.01f, -0.01f, 0.01f, 0, 1);
        rig.device->SetTransform(GFXTS_PROJECTION, &zoom);
        struct LitVertex {
            float x, y, z, nx, ny, nz;
        } quad[4] = {{-0.02f, -0.02f, 0, 0, 0, -1}, {0.02f, -0.02f, 0, 0, 0, -1}, {0.02f, 0.02f, 0, 0, 0, -1},
            {-0.02f, 0.02f, 0, 0, 0, -1}};
        rig.device->SetFVF(GFXFVF_XYZ | GFXFVF_NORMAL);
        ASSERT_EQ(GFX_OK, rig.device->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, quad, sizeof(LitVertex)));
        EXPECT_EQ(c.expected, rig.Pixel(2, 2));
    }
}

// The additive sprite state: destination ONE, alpha test GREATEREQUAL 1, so
// fully transparent texels leave no trace.
TEST(GfxRaster, AlphaTestDropsTransparentTexels)
{
    // An A8R8G8B8 back buffer keeps destination alpha, which the expected values check.
    Rig rig(4, 1, GFXFMT_A8R8G8B8);
    rig.SpriteState();
    rig.device->Clear(0, nullptr, GFXCLEAR_TARGET, 0x00102030u, 1, 0);
    rig.NormalBlend();
    // Destination ONE makes the blend additive: the result is source × source alpha + destination,
    // in alpha as well as in colour.
    rig.device->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_ONE);
    rig.device->SetRenderState(GFXRS_ALPHATESTENABLE, 1);
    rig.device->SetRenderState(GFXRS_ALPHAREF, 1);
    rig.device->SetRenderState(GFXRS_ALPHAFUNC, GFXCMP_GREATEREQUAL);
    GfxTexture* t = rig.Texture(4, 1, {0x00FFFFFFu, 0x01FFFFFFu, 0x80404040u, 0xFF000000u});
    rig.device->SetTexture(0, t);
    rig.Quad(0, 0, 4, 1);
    std::vector<uint32_t> out = rig.Target();
    EXPECT_EQ(0x00102030u, out[0]); // dropped: alpha 0 fails the test
    EXPECT_EQ(0x00112131u, out[1]); // 255 * 1 / 255 = 1 added; alpha 1 * 1 / 255 rounds to 0
    EXPECT_EQ(0x40304050u, out[2]); // 64 * 128 / 255 = 32 added; alpha 128 * 128 / 255 = 64
    // Opaque black adds no colour but adds alpha 255 × 255 / 255 = 255, so the pixel's alpha
    // becomes 0xFF.
    EXPECT_EQ(0xFF102030u, out[3]);
    rig.device->SetTexture(0, nullptr);
    t->Release();
}

// The texture matrix of 2-D coordinates works on (u, v, 1, 0): scale on the
// diagonal, offset in the third row.
TEST(GfxRaster, TextureTransformScalesAndOffsetsCoordinates)
{
    Rig rig(4, 1);
    rig.SpriteState();
    std::vector<uint32_t> texels = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u,
        0xFF000007u, 0xFF000008u};
    GfxTexture* t = rig.Texture(8, 1, texels);
    rig.device->SetTexture(0, t);
    GfxMatrix m = GfxMatrix::Identity();
    m.m[0][0] = 0.5f; // the quad shows half of the texture...
    m.m[2][0] = 0.25f; // ...starting a quarter in
    rig.device->SetTransform(GFXTS_TEXTURE0, &m);
    // COUNT2 makes stage 0 apply the matrix to two texture coordinates.
    rig.device->SetTextureStageState(0, GFXTSS_TEXTURETRANSFORMFLAGS, GFXTTFF_COUNT2);
    rig.Quad(0, 0, 4, 1);
    std::vector<uint32_t> out = rig.Target();
    // Pixel x samples u = (x + 0.5) / 4, which is transformed to 0.5u + 0.25. Over 8 texels that
    // is x + 2.5, the centre of texel x + 2. For pixel 0: u = 0.125 becomes 0.3125, which is texel
    // 2 (0xFF000003).
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(texels[2 + x], out[x]) << x;
    rig.device->SetTexture(0, nullptr);
    t->Release();
}

TEST(GfxRaster, PointLightAttenuatesWithDistanceAndRange)
{
    // Light diffuse 0.8, attenuation 1 / (1 * d), the quad facing the light.
    struct Case {
        float lightZ, range;
        uint32_t expected;
    } cases[] = {
        {-2.0f, 100.0f, 0xFF666666u}, // 0.8 / 2 * 255 = 102
        {-4.0f, 100.0f, 0xFF333333u}, // 0.8 / 4 * 255 = 51
        {-4.0f, 3.0f, 0xFF000000u}, // beyond the range: unlit
    };
    for (const Case& c : cases) {
        Rig rig(4, 4);
        rig.device->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
        rig.device->SetRenderState(GFXRS_ZENABLE, 0);
        // Lighting is switched on explicitly, and each case sets its material and light on a fresh
        // device.
        rig.device->SetRenderState(GFXRS_LIGHTING, 1);
        GfxMaterial mat{};
        mat.diffuse = {1, 1, 1, 1};
        rig.device->SetMaterial(&mat);
        GfxLight light{};
        light.type = GFXLIGHT_POINT;
        light.diffuse = {0.8f, 0.8f, 0.8f, 1};
        light.position = {0, 0, c.lightZ};
        light.range = c.range;
        // With attenuation1 alone, the attenuation is 1 / d, where d is the distance from the
        // light to the lit point.
        light.attenuation1 = 1.0f;
        ASSERT_EQ(GFX_OK, rig.device->SetLight(0, &light));
        rig.device->LightEnable(0, true);
        // A quad so small around the light's foot that its corners are as far
        // from the light as its centre, seen through a camera that fills the target with it.
        GfxMatrix zoom = OrthoOffCenter(-0.01f, 0.01f, -0.01f, 0.01f, 0, 1);
        rig.device->SetTransform(GFXTS_PROJECTION, &zoom);
        struct LitVertex {
            float x, y, z, nx, ny, nz;
        } quad[4] = {{-0.02f, -0.02f, 0, 0, 0, -1}, {0.02f, -0.02f, 0, 0, 0, -1}, {0.02f, 0.02f, 0, 0, 0, -1},
            {-0.02f, 0.02f, 0, 0, 0, -1}};
        rig.device->SetFVF(GFXFVF_XYZ | GFXFVF_NORMAL);
        ASSERT_EQ(GFX_OK, rig.device->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, quad, sizeof(LitVertex)));
        EXPECT_EQ(c.expected, rig.Pixel(1, 1)) << c.lightZ << " range " << c.range;
        // Pixel (3, 0), towards a corner, must match the centre pixel. At this scale the corner
        // distance, √(d² + 0.0008), differs from d by far less than one grey step.
        EXPECT_EQ(c.expected, rig.Pixel(3, 0)) << c.lightZ << " range " << c.range;
    }
}
