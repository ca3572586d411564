/*
 * Tests the camera, light-set and view-camera classes on a TexRig, whose presented frames can be
 * read back pixel by pixel. The camera tests project points through the view-projection, draw
 * one-pixel squares and compare the frame, trace a pick ray, and map a world box to a device
 * scissor rectangle inside a pillar-boxed viewport. The light tests cover the cap of four lights,
 * Apply and DisableLights around the static current set, empty sets and bad indices, and what an
 * effect receives. ApplyToEffect writes only for the set that Apply made current.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FakeCompiledEffect.h"
#include "PlatVectorMath.h"
#include "TexRig.h"
#include "cEffectResource.h"
#include "cGCamera.h"
#include "cGLight.h"
#include "cViewCamera.h"

namespace {

// Applies the full transform of m to one point, including the divide by w, so the result is in
// clip-square units.
cVector3 Project(const cMatrix4& m, float x, float y, float z)
{
    return m.TransformCoord(cVector3{x, y, z});
}

TEST(Camera, DefaultOrthographicCameraPutsWorldPixelKOnScreenPixelK)
{
    // A small target keeps the whole-frame comparison at the end cheap: 32 × 16 = 512 pixels.
    constexpr int W = 32, H = 16;
    TexRig rig(W, H);
    cGCamera camera;
    // The half-unit offsets (0.5, -0.5) shift the world grid against the pixel grid so that each
    // unit square of world space covers exactly one pixel.
    camera.SetOrthoOffCenter(0.5f, -0.5f, float(W), float(H), 1.0f, 2000.0f);
    // The rectangle 0.5..W+0.5 by -0.5..H-0.5 fills the clip square.
    const cVector3 lo = Project(camera.GetViewProjection(), 0.5f, -0.5f, 1.0f);
    // The depth ends of the two probes are the near (1) and far (2000) planes, so z must come out
    // as 0 and 1.
    const cVector3 hi = Project(camera.GetViewProjection(), W + 0.5f, H - 0.5f, 2000.0f);
    EXPECT_NEAR(lo.x, -1.0f, 1e-6f);
    EXPECT_NEAR(lo.y, -1.0f, 1e-6f);
    EXPECT_NEAR(lo.z, 0.0f, 1e-6f);
    EXPECT_NEAR(hi.x, 1.0f, 1e-6f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-6f);
    // The far-plane depth has a looser tolerance than the others because 2000 is large compared
    // with the float step.
    EXPECT_NEAR(hi.z, 1.0f, 1e-5f);

    // Apply registers the camera with the graphics object and copies its view-projection into the
    // shared GraphicsState, which the next two checks read.
    camera.Apply();
    EXPECT_EQ(rig.graphics->GetCamera(), &camera);
    EXPECT_EQ(GraphicsState().viewProjection.m[0][0], camera.GetViewProjection().m[0][0]);

    // One-pixel squares at world (k, j) light screen pixel (k, H - 1 - j) only.
    struct V
    {
        // Position plus a packed colour, matching the XYZ | DIFFUSE vertex format set below.
        float x, y, z;
        uint32_t colour;
    };
    // Both corner squares and one inside square, so an error in the offset or the y flip shows at
    // the frame's edges.
    const int points[][2] = {{0, 0}, {5, 3}, {W - 1, H - 1}};
    std::vector<V> tris;
    for (auto [k, j] : points) {
        // Square (k, j) spans x from k to k+1 and y from j to j+1; for the point {5, 3} that is
        // 5..6 by 3..4, which must light pixel (5, 16 - 1 - 3) = (5, 12).
        const float x0 = float(k), x1 = float(k + 1), y0 = float(j), y1 = float(j + 1);
        // Two triangles per square; z = 10 lies between the near and far planes, so nothing is
        // clipped.
        for (V v : {V{x0, y0, 10, 0}, V{x0, y1, 10, 0}, V{x1, y1, 10, 0}, V{x0, y0, 10, 0}, V{x1, y1, 10, 0},
                    V{x1, y0, 10, 0}}) {
            // Opaque white overwrites the zero colour in the initialisers.
            v.colour = 0xFFFFFFFFu;
            tris.push_back(v);
        }
    }
    rig.graphics->BeginFrame();
    // The device is set up so that the vertex colour reaches the pixel unchanged: no depth test,
    // no culling of either winding, no lighting, no texture, and stage 0 passes only the diffuse
    // colour.
    rig.graphics->SetDepthTest(false);
    rig.graphics->SetWorldMatrix(cMatrix4());
    plat::GfxDevice* device = rig.Device();
    device->SetRenderState(plat::GFXRS_CULLMODE, plat::GFXCULL_NONE);
    device->SetRenderState(plat::GFXRS_LIGHTING, 0);
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, plat::GFXTSS_COLOROP, plat::GFXTOP_SELECTARG1);
    device->SetTextureStageState(0, plat::GFXTSS_COLORARG1, plat::GFXTA_DIFFUSE);
    device->SetFVF(plat::GFXFVF_XYZ | plat::GFXFVF_DIFFUSE);
    // Three squares of six vertices give 18 / 3 = 6 triangles.
    device->DrawPrimitiveUP(plat::GFXPT_TRIANGLELIST, uint32_t(tris.size() / 3), tris.data(), sizeof(V));
    ASSERT_EQ(rig.graphics->Present(), plat::GFX_OK);
    std::vector<uint32_t> frame = rig.Presenter()->LastFrame();
    // Every pixel but the lit ones is expected to be opaque black.
    std::vector<uint32_t> expected(W * H, 0xFF000000u);
    for (auto [k, j] : points)
        expected[(H - 1 - j) * W + k] = 0xFFFFFFFFu;
    // The alpha byte is forced to 0xFF, so only the RGB channels decide the comparison.
    for (uint32_t& c : frame)
        c |= 0xFF000000u;
    EXPECT_EQ(frame, expected);
}

TEST(Camera, PickRayThroughTheCentreRunsAlongTheForwardAxis)
{
    TexRig rig(64, 48);
    cGCamera camera;
    // Vertical field 0.8 radians, aspect 64:48, near 1 and far 100.
    camera.SetPerspective(0.8f, 64.0f / 48.0f, 1.0f, 100.0f);
    cMatrix4 placement;
    // The camera stands at (1, 2, 3) and looks along (3, 4, 0); that direction has length 5, so
    // its unit vector is (0.6, 0.8, 0).
    placement.SetLookAt(cVector3{1, 2, 3}, cVector3{4, 6, 3});
    camera.SetTransform(placement);
    const plat::GfxViewport vp = rig.Viewport();
    // The screen centre of the viewport gives the ray along the forward axis.
    const cRay ray = camera.GetPickRay(vp.width * 0.5f, vp.height * 0.5f, 0.0f);
    // The origin lies on the near plane, one unit ahead of the camera.
    EXPECT_NEAR(ray.origin.x, 1.6f, 1e-4f);
    // The origin is (1, 2, 3) + 1 × (0.6, 0.8, 0) = (1.6, 2.8, 3).
    EXPECT_NEAR(ray.origin.y, 2.8f, 1e-4f);
    EXPECT_NEAR(ray.origin.z, 3.0f, 1e-4f);
    const float length = std::sqrt(ray.direction.x * ray.direction.x + ray.direction.y * ray.direction.y +
                                   ray.direction.z * ray.direction.z);
    // At the centre the ray spans 100 - 1 = 99 units, so its length must be above 90; the next
    // three checks divide by the length.
    ASSERT_GT(length, 90.0f); // not normalised: near plane to far plane
    EXPECT_NEAR(ray.direction.x / length, 0.6f, 1e-4f);
    EXPECT_NEAR(ray.direction.y / length, 0.8f, 1e-4f);
    EXPECT_NEAR(ray.direction.z / length, 0.0f, 1e-4f);
    // The view is the placement's inverse.
    const cMatrix4 identity = camera.GetTransform() * camera.GetView();
    // GetTransform × GetView must give the identity to within 1e-5 in each of the 16 entries.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(identity.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
}

TEST(Camera, ScissorRectangleOfABoxInsideThePillarBox)
{
    TexRig rig(1280, 720);
    // A 4:3 picture pillar-boxed in a 16:9 target.
    const plat::GfxViewport pillar{160, 0, 960, 720, 0.0f, 1.0f};
    // The viewport starts at x = 160 and is 960 × 720; the ortho volume below matches its size.
    rig.Device()->SetViewport(&pillar);
    cGCamera camera;
    camera.SetOrthoOffCenter(0.5f, -0.5f, 960.0f, 720.0f, 1.0f, 2000.0f);
    // The box is flat at z = 10 and spans x 100..300, y 200..400 in world units.
    const cBox box(cVector3{100, 200, 10}, cVector3{300, 400, 10});

    // With the flag off the box is kept but no rectangle is made, and Apply leaves the device's
    // scissor off.
    camera.SetScissorBox(false, box);
    EXPECT_TRUE(camera.GetScissorRect().IsEmpty());
    EXPECT_EQ(camera.GetScissorBox().max.y, 400.0f); // kept while disabled
    camera.Apply();
    EXPECT_FALSE(rig.graphics->GetScissor());

    // Enabling computes the rectangle at once; Apply is still needed to send it to the device.
    camera.SetScissorBox(true, box);
    const cBox& rect = camera.GetScissorRect();
    // The screen x is the viewport origin plus the world x less the half unit: 160 + 100 - 0.5 =
    // 259.5.
    EXPECT_NEAR(rect.min.x, 160 + 99.5f, 1e-3f);
    EXPECT_NEAR(rect.max.x, 160 + 299.5f, 1e-3f);
    // Screen y runs downward, so world y = 400 maps to 720 - 400.5 = 319.5 and world y = 200 to
    // 519.5.
    EXPECT_NEAR(rect.min.y, 720 - 400.5f, 1e-3f);
    EXPECT_NEAR(rect.max.y, 720 - 200.5f, 1e-3f);
    EXPECT_FALSE(rig.graphics->GetScissor()); // reaches the device at Apply
    camera.Apply();
    EXPECT_TRUE(rig.graphics->GetScissor());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_SCISSORTESTENABLE), 1u);
    plat::GfxRect onDevice{};
    rig.Device()->GetScissorRect(&onDevice);
    // The device rectangle holds the whole part of each edge: 259.5 → 259, 319.5 → 319, 459.5 →
    // 459, 519.5 → 519.
    EXPECT_EQ(onDevice.left, 259);
    EXPECT_EQ(onDevice.top, 319);
    EXPECT_EQ(onDevice.right, 459);
    EXPECT_EQ(onDevice.bottom, 519);

    // Moving the camera recomputes the rectangle while the scissor is on.
    cMatrix4 moved;
    // Placing the camera 50 units to the left moves the box 50 units to the right on screen: 160 +
    // 100 + 50 - 0.5.
    moved.SetTranslation(cVector3{-50, 0, 0});
    camera.SetTransform(moved);
    EXPECT_NEAR(camera.GetScissorRect().min.x, 160 + 149.5f, 1e-3f);
}

// Builds a light of the given type whose ambient, diffuse and specular channels are a quarter, a
// half and the whole of level; range 100 and a constant attenuation of 1.
cLightDesc Desc(int32_t type, float level)
{
    cLightDesc d;
    d.type = type;
    for (int c = 0; c < 4; ++c) {
        d.ambient[c] = level * 0.25f;
        d.diffuse[c] = level * 0.5f;
        d.specular[c] = level;
    }
    d.range = 100;
    d.attenuation0 = 1;
    return d;
}

TEST(Light, FourLightsAtMostAppliedAndDisabledAfterDrawing)
{
    TexRig rig;
    cGLight lights;
    // AddLight returns the new light's index, 0 to 3; the fifth add returns -1 and leaves the
    // count at 4.
    EXPECT_EQ(lights.AddLight(Desc(0, 1)), 0);
    EXPECT_EQ(lights.AddLight(Desc(1, 0.5f)), 1);
    EXPECT_EQ(lights.AddLight(Desc(2, 0.25f)), 2);
    EXPECT_EQ(lights.AddLight(Desc(0, 0.125f)), 3);
    EXPECT_EQ(lights.AddLight(Desc(1, 9)), -1);
    EXPECT_EQ(lights.GetCount(), 4);
    // The types given as 0, 1 and 2 come out as point, spot and directional.
    EXPECT_EQ(lights.GetLight(0).type, uint32_t(plat::GFXLIGHT_POINT));
    EXPECT_EQ(lights.GetLight(1).type, uint32_t(plat::GFXLIGHT_SPOT));
    EXPECT_EQ(lights.GetLight(2).type, uint32_t(plat::GFXLIGHT_DIRECTIONAL));
    // The fourth light was built with level 0.125, so its specular channel is 0.125.
    EXPECT_EQ(lights.GetLight(3).specular.r, 0.125f);

    cMatrix4 at;
    at.SetTranslation(cVector3{7, 8, 9});
    // The light's position is taken from the translation of the matrix, here (7, 8, 9).
    lights.SetLightPosition(2, at);
    EXPECT_EQ(lights.GetLight(2).position.y, 8.0f);
    EXPECT_EQ(lights.GetPosition(2)[2], 9.0f);

    // Apply makes this set current, turns lighting on and enables one device light per entry in
    // the set.
    lights.Apply();
    EXPECT_EQ(cGLight::GetCurrent(), &lights);
    EXPECT_TRUE(rig.graphics->GetLighting());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_LIGHTING), 1u);
    for (uint32_t i = 0; i < 4; ++i) {
        bool on = false;
        rig.Device()->GetLightEnable(i, &on);
        EXPECT_TRUE(on) << i;
    }
    // The device holds the light at index 2 with the position set above.
    plat::GfxLight onDevice{};
    rig.Device()->GetLight(2, &onDevice);
    EXPECT_EQ(onDevice.position.x, 7.0f);

    // DisableLights is static: it clears the current set, turns lighting off and disables the
    // device lights 0 to 3.
    cGLight::DisableLights();
    EXPECT_EQ(cGLight::GetCurrent(), nullptr);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_LIGHTING), 0u);
    for (uint32_t i = 0; i < 4; ++i) {
        bool on = true;
        rig.Device()->GetLightEnable(i, &on);
        EXPECT_FALSE(on) << i;
    }
}

TEST(Light, EmptySetsOutOfRangePositionsAndDestruction)
{
    TexRig rig;
    {
        // An empty set becomes current only once it holds a light.
        cGLight empty;
        rig.graphics->SetLighting(true);
        // Applying an empty set touches neither the current set nor the lighting flag; the two
        // Apply calls check this with lighting on and with it off.
        empty.Apply(); // nothing: lighting stays as it was
        EXPECT_EQ(cGLight::GetCurrent(), nullptr);
        EXPECT_TRUE(rig.graphics->GetLighting());
        rig.graphics->SetLighting(false);
        empty.Apply();
        EXPECT_FALSE(rig.graphics->GetLighting());

        cMatrix4 at;
        at.SetTranslation(cVector3{1, 1, 1});
        // Indices below zero or at or above the count are ignored, so light 0 stays at the origin.
        empty.SetLightPosition(0, at); // index at the count: ignored
        empty.AddLight(Desc(0, 1));
        empty.SetLightPosition(1, at);
        empty.SetLightPosition(-1, at);
        EXPECT_EQ(empty.GetPosition(0)[0], 0.0f);
        empty.Apply();
        // With one light the set can become current.
        EXPECT_EQ(cGLight::GetCurrent(), &empty);
    }
    // Destroying the current set switches lighting off.
    EXPECT_EQ(cGLight::GetCurrent(), nullptr);
    // Leaving the scope destroyed the current set, which cleared the current pointer and the
    // lighting flag.
    EXPECT_FALSE(rig.graphics->GetLighting());

    cGLight cleared;
    cleared.AddLight(Desc(0, 1));
    cleared.Apply();
    // Clearing the current set empties it and clears the current pointer.
    cleared.Clear();
    EXPECT_EQ(cleared.GetCount(), 0);
    EXPECT_EQ(cGLight::GetCurrent(), nullptr);
}

TEST(Light, OnlyTheCurrentSetReachesTheEffect)
{
    TexRig rig;
    // The fake compiler makes effects that record each parameter set by name in their values map.
    cDirectGraphicsShader::SetCompiler(FakeCompiledEffect::Compiler());
    {
        // The shader text names the parameters the effect can receive.
        auto* shader = new cShaderResource(cName("lit_fx_shader"),
            new BytesEntry("g_lightCount g_lightPos g_lightAmbient g_lightDiffuse g_lightSpecular"));
        // The holder is declared before the effect, so the effect is destroyed first when the
        // scope ends.
        std::unique_ptr<cResource> holdShader(shader);
        cEffect effect({{cName("default"), cName("lit_fx_shader")}});
        FakeCompiledEffect* fake = static_cast<FakeCompiledEffect*>(effect.GetCurrentShader()->GetEffect());

        cGLight lights;
        lights.AddLight(Desc(0, 1));
        lights.AddLight(Desc(2, 0.5f));
        cMatrix4 at;
        at.SetTranslation(cVector3{3, 4, 5});
        lights.SetLightPosition(1, at);
        // Only the current set writes to an effect; until Apply nothing is recorded.
        lights.ApplyToEffect(effect); // not current: nothing
        EXPECT_TRUE(fake->values.empty());
        lights.Apply();
        lights.ApplyToEffect(effect);
        EXPECT_EQ(fake->values["g_lightCount"], std::vector<float>{2});
        // Three floats per light: light 0 at the origin, light 1 at (3, 4, 5).
        EXPECT_EQ(fake->values["g_lightPos"], (std::vector<float>{0, 0, 0, 3, 4, 5}));
        // Four floats per light: the diffuse of Desc(0, 1) is 0.5 and that of Desc(2, 0.5) is
        // 0.25.
        EXPECT_EQ(fake->values["g_lightDiffuse"], (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f,
                                                                       0.25f}));
        // Specular also has four floats for each of the two lights.
        EXPECT_EQ(fake->values["g_lightSpecular"].size(), 8u);
    }
    // Clearing the compiler keeps the fake out of later tests.
    cDirectGraphicsShader::SetCompiler(nullptr);
}

TEST(ViewCamera, CopiesTheCameraAndCountsFramesPerSecond)
{
    TexRig rig;
    cGCamera camera;
    camera.SetOrthoOffCenter(0.5f, -0.5f, 64, 48, 1, 2000);
    camera.SetScissorBox(true, cBox(cVector3{1, 1, 1}, cVector3{5, 5, 1}));
    // The view camera copies the projection and the scissor state of the camera it is built from.
    cViewCamera view(camera);
    EXPECT_EQ(view.GetViewProjection().m[0][0], camera.GetViewProjection().m[0][0]);
    EXPECT_TRUE(view.IsScissorEnabled());
    EXPECT_EQ(view.GetScissorRect().max.x, camera.GetScissorRect().max.x);

    // UpdateFps adds the frame time and counts frames; after 0.8 s there is no rate yet.
    view.UpdateFps(0.4f);
    view.UpdateFps(0.4f);
    EXPECT_EQ(view.GetFps(), 0.0f);
    EXPECT_EQ(view.GetFrameCount(), 2);
    // At 1.1 s the rate becomes frames ÷ time = 3 / 1.1 ≈ 2.73 and the frame count starts again at
    // 0.
    view.UpdateFps(0.3f);
    EXPECT_NEAR(view.GetFps(), 3.0f / 1.1f, 1e-5f);
    EXPECT_EQ(view.GetFrameCount(), 0);
    // Without a font the overlay is empty and draws nothing.
    EXPECT_EQ(view.FpsText().GetTriangleCount(), 0);
    rig.graphics->SetDepthTest(true);
    // DrawFps makes the view the graphics object's camera and leaves the depth test as it found
    // it.
    view.DrawFps();
    EXPECT_EQ(rig.graphics->GetCamera(), &view);
    EXPECT_TRUE(rig.graphics->GetDepthTest());
}

} // namespace
