// Whole scenes compared with small committed pictures (platform/tests/golden).
#include "GfxTestRig.h"
#include "GoldenImage.h"

using namespace gfxtest;

namespace {

// Folder with the committed pictures that both tests compare against; each call passes the
// picture's name and size.
const char* kGoldenFolder = "platform/tests/golden";

GfxTexture* CheckerTexture(Rig& rig)
{
    // An 8x8 checker whose squares are 2x2 pixels: (x/2 + y/2) & 1 switches colour every two
    // pixels, so (0,0) and (2,2) share a colour and (2,0) takes the other.
    std::vector<uint32_t> p(8 * 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            p[y * 8 + x] = ((x / 2 + y / 2) & 1) ? 0xFFE0C040u : 0xFF2040A0u;
    return rig.Texture(8, 8, p);
}

} // namespace

// Perspective: a textured floor running through the near plane, depth
// tested against a lit, vertex-coloured wall. Opaque: tolerance 0.
TEST(GfxGolden, PerspectiveFloorAndLitWall)
{
    Rig rig(64, 48, GFXFMT_A8R8G8B8);
    GfxDevice* d = rig.device;
    d->Clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, 0xFF101010u, 1.0f, 0);
    GfxMatrix proj = PerspectiveFov(1.0f, 64.0f / 48.0f, 0.5f, 50.0f);
    GfxMatrix view = Translation(0, -1.0f, 0.2f);
    d->SetTransform(GFXTS_PROJECTION, &proj);
    d->SetTransform(GFXTS_VIEW, &view);
    // No culling, so the winding order of either fan does not matter.
    d->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
    // The floor is drawn unlit and SELECTARG1 shows the texture colour alone.
    d->SetRenderState(GFXRS_LIGHTING, 0);
    d->SetSamplerState(0, GFXSAMP_MAGFILTER, GFXTEXF_LINEAR);
    d->SetSamplerState(0, GFXSAMP_MINFILTER, GFXTEXF_LINEAR);
    GfxTexture* checker = CheckerTexture(rig);
    d->SetTexture(0, checker);
    d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_SELECTARG1);
    // The floor spans z -1 to 12, so it crosses the 0.5 near plane and must be clipped there.
    TexVertex floor[4] = {{-4, 0, -1, 0, 0}, {4, 0, -1, 4, 0}, {4, 0, 12, 4, 6}, {-4, 0, 12, 0, 6}};
    d->SetFVF(kTexFvf);
    ASSERT_EQ(GFX_OK, d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, floor, sizeof(TexVertex)));

    d->SetTexture(0, nullptr);
    // With the texture unbound, stage 0 still uses SELECTARG1, now reading the lit vertex colour
    // instead.
    d->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_DIFFUSE);
    d->SetRenderState(GFXRS_LIGHTING, 1);
    d->SetRenderState(GFXRS_AMBIENT, 0xFF202020u);
    GfxMaterial mat{};
    mat.diffuse = {1, 1, 1, 1};
    mat.ambient = {1, 1, 1, 1};
    d->SetMaterial(&mat);
    GfxLight point{};
    point.type = GFXLIGHT_POINT;
    point.diffuse = {1, 0.9f, 0.6f, 1};
    point.position = {-1.0f, 1.5f, 2.5f};
    point.range = 20;
    point.attenuation0 = 0.2f;
    point.attenuation2 = 0.3f;
    d->SetLight(0, &point);
    d->LightEnable(0, true);
    // The wall slants (z 4 on the left, 3 on the right) and its normals face -z.
    struct WallVertex {
        float x, y, z, nx, ny, nz;
        uint32_t color;
    } wall[4] = {{-1.5f, 0, 4, 0, 0, -1, 0xFFFF8080u}, {1.5f, 0, 3, 0, 0, -1, 0xFF80FF80u},
        {1.5f, 2.5f, 3, 0, 0, -1, 0xFF8080FFu}, {-1.5f, 2.5f, 4, 0, 0, -1, 0xFFFFFFFFu}};
    d->SetFVF(GFXFVF_XYZ | GFXFVF_NORMAL | GFXFVF_DIFFUSE);
    ASSERT_EQ(GFX_OK, d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, wall, sizeof(WallVertex)));
    std::vector<uint32_t> out = rig.Target();
    // Tolerance 0: every pixel must equal the golden picture exactly.
    EXPECT_TRUE(GoldenImage::Matches(kGoldenFolder, "gfx_perspective_lit", out.data(), 64, 48, 0));
    checker->Release();
}

// Sprites the way screens draw them: scaled, rotated, tinted and blended
// over each other, one additive. Blended: tolerance 1.
TEST(GfxGolden, BlendedSprites)
{
    Rig rig(48, 32, GFXFMT_A8R8G8B8);
    GfxDevice* d = rig.device;
    rig.SpriteState(true);
    rig.NormalBlend();
    d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF203040u, 1.0f, 0);
    std::vector<uint32_t> disc(16 * 16);
    // Alpha falls linearly from the centre. Pixel (7,7) is 0.707 away, so r is about 0.088 and a
    // is 232; corner pixels have r of at least 1, so a is 0.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = x - 7.5f, dy = y - 7.5f;
            float r = std::sqrt(dx * dx + dy * dy) / 8.0f;
            uint32_t a = r >= 1.0f ? 0 : uint32_t((1.0f - r) * 255.0f);
            // The texels are white, so each quad's vertex colour alone sets its tint.
            disc[y * 16 + x] = (a << 24) | 0xFFFFFFu;
        }
    GfxTexture* tex = rig.Texture(16, 16, disc);
    d->SetTexture(0, tex);
    rig.Quad(2, 2, 26, 26, 0xFFFF4040u);
    rig.Quad(14, 6, 40, 32, 0xC040FF40u);
    // DESTBLEND ONE adds the third quad onto what is already drawn, while the source factor set
    // earlier is kept.
    d->SetRenderState(GFXRS_DESTBLEND, GFXBLEND_ONE);
    rig.Quad(20, 0, 36, 16, 0x804080FFu);
    std::vector<uint32_t> out = rig.Target();
    EXPECT_TRUE(GoldenImage::Matches(kGoldenFolder, "gfx_blended_sprites", out.data(), 48, 32, 1));
    // The texture is unbound before it is released.
    d->SetTexture(0, nullptr);
    tex->Release();
}
