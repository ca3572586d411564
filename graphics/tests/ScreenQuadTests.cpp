/*
 * Tests the device's screen quad: its vertex layout, the shared 16-bit quad index list, a tinted
 * fade over the back buffer, a render target copied back to the screen, and indexed draws that run
 * past 16-bit index reach. Each test builds a SmallScreen, calls BeginFrame, draws, then reads the
 * presented pixels through Frame. Results are checked pixel by pixel and, for some draws, against
 * stored golden images.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GfxIndexBuffer.h"
#include "GfxVertexBuffer.h"
#include "GoldenImage.h"
#include "GraphicsRig.h"
#include "cDirectGraphicsTexture.h"
#include "cScreenQuad.h"

namespace {

// Pattern's channel scales stay below 256 at this size: x * 4 is at most 252 and y * 5 at most
// 235.
constexpr int32_t kW = 64;
constexpr int32_t kH = 48;

// A small windowed device whose screen rectangle is the whole back buffer.
struct SmallScreen : GraphicsRig
{
    SmallScreen()
    {
        // The screen rectangle spans the whole back buffer, and the camera is set to the buffer's
        // size in pixels.
        EXPECT_TRUE(graphics->Init({kW, kH, 32, false, false}, 0, 0, kW, kH, 0, 0));
        SetPixelCamera(float(kW), float(kH));
        graphics->SetWantedTextureFilter(1);
        graphics->SetTextureFilter(1);
    }
    std::vector<uint32_t> Frame()
    {
        // Frame holds one 32-bit value per pixel, row by row, so pixel (x, y) is at y * kW + x.
        EXPECT_EQ(graphics->Present(), plat::GFX_OK);
        return Presenter()->LastFrame();
    }
};

uint32_t Pattern(int x, int y)
{
    // Gives each pixel its own opaque colour: red x * 4, green y * 5, blue (x xor y) * 7 cut to a
    // byte. For example, (3, 2) gives 0xFF0C0A07.
    return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t(((x ^ y) * 7) & 0xFF);
}

TEST(ScreenQuad, SetupBuildsTheQuadAndTheSharedIndexList)
{
    SmallScreen rig;
    cScreenQuad* quad = rig.graphics->GetScreenQuad();
    EXPECT_EQ(quad->GetScreenRect().right, kW);
    // The stride of 20 bytes is five floats per vertex: position x, y, z, then texture u, v, as
    // the expected table lays out.
    EXPECT_EQ(quad->GetStride(), 20u);
    EXPECT_EQ(quad->GetFvf(), 0x102u);
    ASSERT_EQ(quad->GetCount(), 4u);
    // Texture v is 1 at y 0 and 0 at y kH, so the quad's y axis runs opposite to the texture's.
    const float expected[4][5] = {
        {0, 0, 0, 0, 1}, {0, float(kH), 0, 0, 0}, {float(kW), float(kH), 0, 1, 0}, {float(kW), 0, 0, 1, 1}};
    EXPECT_EQ(std::memcmp(quad->GetBuffer()->Data(), expected, sizeof expected), 0);

    cIndexBuffer& indices = quad->GetQuadIndices();
    // 180000 indices are six per quad for 30000 quads. Their values start again every
    // kQuadsPerIndexRange quads, because 16384 quads use 65536 vertices.
    ASSERT_EQ(indices.GetCount(), 180000u);
    const uint16_t* list = reinterpret_cast<const uint16_t*>(indices.GetBuffer()->Data());
    const uint16_t first[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    EXPECT_EQ(std::memcmp(list, first, sizeof first), 0);
    // The 16-bit list repeats after 16384 quads.
    EXPECT_EQ(std::memcmp(list + 6 * cScreenQuad::kQuadsPerIndexRange, first, sizeof first), 0);
    // Quad 16383 uses vertices 65532 to 65535, the last four a 16-bit index can name.
    const uint16_t last[6] = {65532 - 0, 65533, 65534, 65534, 65535, 65532};
    EXPECT_EQ(std::memcmp(list + 6 * (cScreenQuad::kQuadsPerIndexRange - 1), last, sizeof last), 0);

    // Moved placement: the same size at (x, y).
    quad->SetVertices({0, 0, 10, 20}, 5.0f, 6.0f);
    // Floats 10 and 11 are vertex 2's x and y. Drawn at (5, 6), corner (10, 20) becomes (15, 26)
    // and the size is kept.
    const float* v = reinterpret_cast<const float*>(quad->GetBuffer()->Data());
    EXPECT_EQ(v[10], 15.0f);
    EXPECT_EQ(v[11], 26.0f);
}

TEST(ScreenQuad, FadeCoversTheScreenWithTheDepthStateKept)
{
    SmallScreen rig;
    rig.graphics->SetDepthTest(true);
    rig.graphics->BeginFrame();
    rig.graphics->GetScreenQuad()->DrawScreenQuad({1.0f, 0.0f, 0.0f, 0.5f});
    // Drawing the fade must leave the depth test as it was set before the call.
    EXPECT_TRUE(rig.graphics->GetDepthTest());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_ZENABLE), 1u);
    // The colour (1, 0, 0, 0.5) becomes the texture factor: alpha 0.5 gives 0x7F and red 1 gives
    // 0xFF.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_TEXTUREFACTOR), 0x7FFF0000u);
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_COLORARG2), uint32_t(plat::GFXTA_TFACTOR));
    std::vector<uint32_t> frame = rig.Frame();
    // Half-transparent red over black, everywhere.
    for (uint32_t p : {frame.front(), frame[frame.size() / 2], frame.back()}) {
        EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 1);
        EXPECT_EQ(p & 0xFFFF, 0u);
    }
    EXPECT_TRUE(GoldenImage::Matches("graphics/tests/golden", "screen_quad_fade", frame.data(), kW, kH, 1));
}

TEST(ScreenQuad, ReproducesARenderTargetPixelForPixel)
{
    SmallScreen rig;
    cDirectGraphics& g = *rig.graphics;
    plat::GfxDevice* device = rig.Device();
    g.BeginFrame();
    // Each pixel where (x + y) % 5 is 0 keeps this grey fill. Every other pixel gets its Pattern
    // colour through its own one-pixel clear.
    g.PushRenderTarget(0xFF808080u);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if ((x + y) % 5 == 0)
                continue; // keeps the fill colour
            plat::GfxRect r{x, y, x + 1, y + 1};
            device->Clear(1, &r, plat::GFXCLEAR_TARGET, Pattern(x, y), 1.0f, 0);
        }
    // Popping the only pushed target returns its texture and leaves no render target bound.
    cDirectGraphicsTexture* texture = g.PopRenderTarget();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(g.GetRenderTarget(), nullptr);

    texture->Bind(0);
    // A white, opaque tint is used, and the test then expects an exact copy of the target.
    g.GetScreenQuad()->DrawScreenQuad({1.0f, 1.0f, 1.0f, 1.0f});
    cDirectGraphicsTexture::UnbindStage(0);
    std::vector<uint32_t> frame = rig.Frame();
    ASSERT_EQ(frame.size(), size_t(kW * kH));
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t want = (x + y) % 5 == 0 ? 0xFF808080u : Pattern(x, y);
            wrong += frame[size_t(y) * kW + x] != want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(GoldenImage::Matches("graphics/tests/golden", "screen_quad_render_target", frame.data(), kW, kH, 0));
}

// Quads past the reach of 16-bit indices: 16384 empty quads, then one that
// covers pixels 8..23 of both axes.
struct ManyQuads
{
    cVertexBuffer vb{0x102, nullptr, 0};
    // One quad past kQuadsPerIndexRange, so the last quad's vertices start at 65536, beyond 16-bit
    // reach.
    static constexpr uint32_t kQuads = cScreenQuad::kQuadsPerIndexRange + 1;

    ManyQuads()
    {
        vb.SetCount(kQuads * 4);
        float* v = static_cast<float*>(vb.Lock(0, 0));
        // Every quad starts zeroed (20 bytes per vertex, four vertices per quad), so all but the
        // last have zero area.
        std::memset(v, 0, size_t(kQuads) * 4 * 20);
        float* q = v + size_t(kQuads - 1) * 4 * 5;
        const float corners[4][2] = {{8, 8}, {8, 24}, {24, 24}, {24, 8}};
        for (int i = 0; i < 4; ++i) {
            q[i * 5 + 0] = corners[i][0];
            // Rows are flipped against kH: pixel row 8 is stored as y 40 and row 24 as y 24.
            q[i * 5 + 1] = float(kH) - corners[i][1];
        }
        vb.Unlock();
    }
};

TEST(ScreenQuad, QuadsPastSixteenBitIndicesAreDrawnInRuns)
{
    SmallScreen rig;
    ManyQuads quads;
    cDirectGraphics& g = *rig.graphics;

    // Drawn straight, the 16-bit list wraps and the last quad falls on the
    // first (empty) one.
    g.BeginFrame();
    quads.vb.Bind();
    g.GetScreenQuad()->SetQuadIndices();
    rig.Device()->SetRenderState(plat::GFXRS_TEXTUREFACTOR, 0xFF00FF00u);
    rig.Device()->SetTextureStageState(0, plat::GFXTSS_COLORARG2, plat::GFXTA_TFACTOR);
    // A single draw over every quad: the index entries for quad 16384 repeat those of quad 0, so
    // the green quad is never reached.
    rig.Device()->DrawIndexedPrimitive(plat::GFXPT_TRIANGLELIST, 0, 0, ManyQuads::kQuads * 4, 0,
                                       ManyQuads::kQuads * 2);
    std::vector<uint32_t> wrapped = rig.Frame();
    EXPECT_EQ(wrapped[16 * kW + 16], 0xFF000000u);

    g.BeginFrame();
    quads.vb.Bind();
    g.GetScreenQuad()->SetQuadIndices();
    // The tinted draw must reach the last quad. Green then covers rows and columns 8 to 23 and
    // stops at 24.
    g.DrawIndexedTinted(0, ManyQuads::kQuads * 4, ManyQuads::kQuads * 2, {0.0f, 1.0f, 0.0f, 1.0f});
    std::vector<uint32_t> frame = rig.Frame();
    EXPECT_EQ(frame[16 * kW + 16], 0xFF00FF00u);
    EXPECT_EQ(frame[8 * kW + 8], 0xFF00FF00u);
    EXPECT_EQ(frame[23 * kW + 23], 0xFF00FF00u);
    EXPECT_EQ(frame[24 * kW + 24], 0xFF000000u);
    EXPECT_EQ(frame[4 * kW + 4], 0xFF000000u);
}

} // namespace
