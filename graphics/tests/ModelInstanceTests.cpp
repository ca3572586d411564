/*
 * Tests cModelInstance and cModelDrawable against scenes registered through GSceneRig. They cover
 * binding a model by scene and model name, reading its buffers and subsets, copying, and drawing.
 * A bound instance holds a reference on the scene resource, which the tests read through
 * GetRefCount. The drawing tests either read the headless presenter's last 16 by 16 frame, or read
 * back device state and effect parameters after Draw.
 */
#include <gtest/gtest.h>

#include "FakeCompiledEffect.h"
#include "GSceneRig.h"
#include "GraphicsFixtures.h"
#include "cDirectGraphicsShader.h"
#include "cEffectResource.h"
#include "cIndexBuffer.h"
#include "cModelDrawable.h"
#include "cSceneNode.h"
#include "cShaderResource.h"
#include "cVertexBuffer.h"

namespace {

TEST(ModelInstance, UnknownItemLeavesNoModelAndLocksGiveNothing)
{
    GSceneRig rig;
    rig.Texture("quad_tex", 0xFFFFFFFF);
    rig.Scene("inst_missing", QuadScene().Write());
    cModelInstance instance;
    // An unknown model in a known scene, and then an unknown scene, both leave the instance
    // unbound; the locks then return null.
    instance.SetModel(cName("inst_missing"), cName("no_such_model"));
    EXPECT_EQ(instance.GetModel(), nullptr);
    EXPECT_EQ(instance.LockVertices(), nullptr);
    EXPECT_EQ(instance.LockIndices(), nullptr);
    instance.SetModel(cName("no_such_scene"), cName("quad"));
    EXPECT_EQ(instance.GetModel(), nullptr);
    EXPECT_EQ(instance.GetScene(), nullptr);
}

TEST(ModelInstance, StillModelDrawsFromTheSceneBufferAndGivesItsMeshForPicking)
{
    GSceneRig rig;
    rig.Texture("quad_tex", 0xFFFFFFFF);
    cGSceneResource* r = rig.Scene("inst_still", QuadScene(2, 2).Write());
    cModelDrawable instance;
    instance.SetModel(cName("inst_still"), cName("quad"));
    ASSERT_NE(instance.GetModel(), nullptr);
    // The instance's binding is the only reference on the scene.
    EXPECT_EQ(r->GetRefCount(), 1);
    EXPECT_EQ(instance.GetNode(), nullptr);
    // A still model has no buffer of its own and draws from the scene's vertex buffer 0.
    EXPECT_EQ(instance.GetOwnVertexBuffer(), nullptr);
    EXPECT_EQ(instance.GetVertexBuffer(), r->GetScene()->GetVertexBuffer(0));
    ASSERT_EQ(instance.GetSubsets().size(), 1u);
    // Six indices give two triangles in the one subset.
    EXPECT_EQ(instance.GetSubsets()[0].triangles, 2u);
    auto* v = static_cast<const float*>(instance.LockVertices());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[5], 2.0f); // second vertex x
    instance.UnlockVertices();
    const uint16_t* i = instance.LockIndices();
    ASSERT_NE(i, nullptr);
    // The last of the quad's indices 0, 1, 2, 0, 2, 3.
    EXPECT_EQ(i[5], 3);
    instance.UnlockIndices();

    cModelInstance copy;
    copy.CopyFrom(instance);
    EXPECT_EQ(copy.GetModel(), instance.GetModel());
    // The copy binds the same model and takes its own reference, bringing the count to 2.
    EXPECT_EQ(r->GetRefCount(), 2);
}

TEST(ModelInstance, MissingTextureSlotDrawsWithTheOthers)
{
    GSceneRig rig;
    GSceneFixture f = QuadScene(1, 1, "absent_tex");
    f.Texture("present_tex");
    GSceneFixture::Layout layout;
    std::string bytes = f.Write(&layout);
    PokeU32(bytes, layout.table[5] + 12, 2); // the subset uses slots 0 and 1
    cTextureResource* present = rig.Texture("present_tex", 0xFFFFFFFF);
    rig.Scene("inst_slots", bytes);
    cModelInstance instance;
    instance.SetModel(cName("inst_slots"), cName("quad"));
    ASSERT_EQ(instance.GetSubsets().size(), 1u);
    // The missing texture stays as a null entry in its own slot, so the present texture keeps
    // index 1 rather than moving down.
    const auto& textures = instance.GetSubsets()[0].textures;
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0], nullptr);
    EXPECT_EQ(textures[1], present->GetTexture());
    rig.graphics->BeginFrame();
    instance.Draw({1, 1, 1, 1});
    // Draw goes ahead with a null slot, and the missing texture is reported only once in the whole
    // test.
    EXPECT_EQ(rig.log.Count("Texture 'absent_tex' not found"), 1);
}

// A 16x16 frame: the quad over the left half, textured green.
std::vector<uint32_t> DrawQuad(GSceneRig& rig, const cColor& color, bool lighting)
{
    // A 16 by 16 world on a 16 by 16 target makes world pixel k land on screen pixel k.
    rig.SetPixelCamera(16, 16);
    rig.graphics->BeginFrame();
    rig.graphics->Clear(0xFF000000, false);
    rig.graphics->SetDepthTest(false);
    rig.graphics->SetLighting(lighting);
    cModelInstance instance;
    instance.SetModel(cName("inst_draw"), cName("quad"));
    // The instance is bound and drawn inside the frame and released when the function returns,
    // after Present.
    instance.Draw(color);
    EXPECT_EQ(rig.graphics->Present(), plat::GFX_OK);
    return rig.Presenter()->LastFrame();
}

TEST(ModelInstance, FixedFunctionDrawTintsThroughTheTextureFactor)
{
    GSceneRig rig(16, 16);
    rig.Texture("quad_tex", 0xFF00FF00);
    rig.Scene("inst_draw", QuadScene(8, 16).Write());
    const std::vector<uint32_t> frame = DrawQuad(rig, {1, 1, 1, 1}, false);
    ASSERT_EQ(frame.size(), 256u);
    EXPECT_EQ(rig.RenderState(plat::GFXRS_TEXTUREFACTOR), 0xFFFFFFFFu);
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_COLORARG2), uint32_t(plat::GFXTA_TFACTOR));
    // Row 8, column 2 lies under the 8-wide quad and shows the green texture; column 12 lies
    // outside it and keeps the black clear colour.
    EXPECT_EQ(frame[8 * 16 + 2], 0xFF00FF00u);
    EXPECT_EQ(frame[8 * 16 + 12] & 0xFFFFFF, 0u);
    // Tolerance 0: every pixel must equal the stored image.
    EXPECT_TRUE(GoldenImage::Matches("graphics/tests/golden", "model_instance_quad", frame.data(), 16, 16, 0));
}

TEST(ModelInstance, LitDrawColoursThroughTheMaterial)
{
    GSceneRig rig(16, 16);
    rig.Texture("quad_tex", 0xFFFFFFFF);
    rig.Scene("inst_draw", QuadScene(8, 16).Write());
    // With lighting on, the colour goes into the material rather than the texture factor: diffuse
    // and ambient take its channels, and specular stays 0.
    DrawQuad(rig, {0.5f, 0.25f, 1.0f, 1.0f}, true);
    plat::GfxMaterial material{};
    rig.Device()->GetMaterial(&material);
    EXPECT_FLOAT_EQ(material.diffuse.g, 0.25f);
    EXPECT_FLOAT_EQ(material.ambient.r, 0.5f);
    EXPECT_FLOAT_EQ(material.specular.r, 0.0f);
    // Vertex colour is off, and stage 0 takes its second colour and alpha arguments from the lit
    // diffuse.
    EXPECT_EQ(rig.RenderState(plat::GFXRS_COLORVERTEX), 0u);
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_COLORARG2), uint32_t(plat::GFXTA_DIFFUSE));
    EXPECT_EQ(rig.StageState(0, plat::GFXTSS_ALPHAARG2), uint32_t(plat::GFXTA_DIFFUSE));
}

TEST(ModelInstance, TextureOffsetTranslatesTheStageMatrix)
{
    GSceneRig rig(16, 16);
    rig.Texture("quad_tex", 0xFF00FF00);
    rig.Scene("inst_offset", FramesScene(3, 3).Write());
    cModelInstance instance;
    instance.SetModel(cName("inst_offset"), cName("flip"));
    instance.GetNode()->Play(cName("run"));
    instance.GetNode()->Update(1.0f); // frame 1: (0.25, 0)
    rig.graphics->BeginFrame();
    // BindTextures alone sets the stage-0 texture matrix from the animated offset; the translation
    // sits in row 2, the row that 2D texture coordinates use.
    instance.GetSubsets()[0].BindTextures();
    plat::GfxMatrix m;
    rig.Device()->GetTransform(plat::GFXTS_TEXTURE0, &m);
    EXPECT_FLOAT_EQ(m.m[2][0], 0.25f);
    EXPECT_FLOAT_EQ(m.m[2][1], 0.0f);
}

TEST(ModelInstance, EffectDrawSetsTheBonePaletteAndSkipsTheFixedFunctionBlend)
{
    GSceneRig rig;
    rig.Texture("quad_tex", 0xFFFFFFFF);
    // The fake compiler is installed before the shader is created, so the effect compiles to a
    // FakeCompiledEffect that records parameter values by name.
    cDirectGraphicsShader::SetCompiler(FakeCompiledEffect::Compiler());
    rig.resources.emplace_back(new cShaderResource(cName("fx_skin"), new BytesEntry("g_color g_Bones")));
    auto* effect = new cEffectResource(cName("fx_skin_effect"), new BytesEntry(WriteEffectFixture({{"default", "fx_skin"}})));
    rig.resources.emplace_back(effect);
    rig.Scene("inst_fx", SkinScene().Write());
    {
        cModelInstance instance;
        instance.SetModel(cName("inst_fx"), cName("body"));
        instance.SetEffect(cName("fx_skin_effect"));
        ASSERT_NE(instance.GetEffect(), nullptr);
        instance.GetNode()->Play(cName("b"));
        instance.GetNode()->Update(0.1f);
        rig.graphics->BeginFrame();
        instance.Draw({1, 0.5f, 1, 1});
        // The static_cast holds only because of the fake compiler installed above.
        auto* fake = static_cast<FakeCompiledEffect*>(effect->GetEffect()->GetCurrentShader()->GetEffect());
        // The bone palette upload has 32 floats.
        ASSERT_EQ(fake->values["g_Bones"].size(), 32u);
        EXPECT_FLOAT_EQ(fake->values["g_Bones"][13], 3.0f); // root palette row 3, y
        EXPECT_EQ(fake->values["g_color"], (std::vector<float>{1, 0.5f, 1, 1}));
        // The effect does the blending, so the fixed-function indexed vertex blend stays off.
        EXPECT_EQ(rig.RenderState(plat::GFXRS_INDEXEDVERTEXBLENDENABLE), 0u);
    }
    // The instance's block has already ended, and the resources go before the compiler is cleared,
    // so nothing compiled with the fake outlives it.
    rig.resources.clear();
    cDirectGraphicsShader::SetCompiler(nullptr);
}

} // namespace
