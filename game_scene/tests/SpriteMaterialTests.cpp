/*
 * Tests how cGeometry draws and animates sprites through the draw rig: blending and filter
 * properties, missing textures, the node animation list, per-instance animation time, texture
 * slots, and geometry without a model. SetUp mounts the scene from SpriteScene before each test.
 * Sprite builds a geometry on the scene camera, sets its model by path and updates its tree, and
 * the tests then draw it. Tests either run rig.Frame with a time step and a background colour and
 * read back pixels and render states, or call Render directly and query the device.
 */
#include <gtest/gtest.h>

#include "SceneDrawRig.h"
#include "cGeometry.h"
#include "cSpriteMaterial.h"

namespace {

// A 32 x 32 half-transparent red square at the screen's bottom left, a
// texture-frame sprite "frames" (animation "run", 4 frames in 1 s) and a
// quad whose texture is missing.
SceneDescFixture SpriteScene()
{
    SceneDescFixture f;
    f.sceneName = "sprite_scene";
    f.AddSolidTexture("half_red", 0x80FF0000);
    GSceneFixture& g = f.GScene("sprite_models");
    SceneDescFixture::AddQuadModel(g, "square", 0, 0, 32, 32, "half_red");
    SceneDescFixture::AddFramesModel(g, "frames", 0, 0, 32, 32, "half_red", "run", 4, 2, 0.5f, 0.5f, 1.0f);
    // No texture in the scene has this name, so the lookup fails; MissingTextureSlotIsReportedOnce
    // counts the log line this produces.
    SceneDescFixture::AddQuadModel(g, "lost", 0, 0, 32, 32, "no_such_texture");
    return f;
}

struct SpriteTest : SceneTest
{
    // The 64 x 64 target fixes the row flip in Centre: the square's centre, 16 units up from the
    // bottom, is row 64 - 16 = 48 counted from the top.
    SceneDrawRig rig{64, 64};
    void SetUp() override { rig.MountFolder(SpriteScene(), "sprites"); }

    cGeometry* Sprite(const char* name, const char* model = "sprite_models.square")
    {
        auto* g = new cGeometry(cName(name), cGameScene::Instance()->GetCamera());
        SetPropertyString(g->GetProperties().Get(cName("model")), model);
        g->UpdateTree(true, true);
        return g;
    }
    // Centre of the square (screen row counted from the top).
    uint32_t Centre(const std::vector<uint32_t>& frame) { return rig.At(frame, 16, 64 - 16); }
};

TEST_F(SpriteTest, BlendingPropertiesHoldForTheDrawAndAreRestored)
{
    struct Case
    {
        const char* property;
        const char* value;
        uint32_t centre; // over a blue background
    };
    // Worked numbers for the blend case: a texel alpha of 0x80 (about one half) gives red 0xFF x
    // 0.5 = 0x80 and keeps blue 0xFF x (1 - 0.5) = 0x7F. In the add case, the blue 0xFF stays
    // whole and red 0x80 is added to it.
    const Case cases[] = {
        {"alpha", "true", 0xFF80007F},    // source alpha blend
        {"alpha", "false", 0xFFFF0000},   // blending off: the texel as it is
        {"color_op", "add", 0xFF8000FF},  // destination kept, source added
        {"color_op", "Add", 0xFF80007F},  // any other word: normal blending
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + "=" + c.value);
        cGeometry* g = Sprite("blend");
        SetPropertyString(g->GetProperties().Get(cName(c.property)), c.value);
        const std::vector<uint32_t> frame = rig.Frame(0.0f, 0xFF0000FF);
        ASSERT_EQ(frame.size(), 64u * 64u);
        const uint32_t pixel = Centre(frame);
        // Only the three colour bytes are compared, each within 2, because blending rounds; the
        // alpha byte at shift 24 is not checked.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int(pixel >> shift & 0xFF), int(c.centre >> shift & 0xFF), 2) << std::hex << pixel;
        // Whatever the case set for its own draw, these three states read the same after the
        // frame.
        EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(rig.RenderState(plat::GFXRS_DESTBLEND), uint32_t(plat::GFXBLEND_INVSRCALPHA));
        EXPECT_EQ(rig.RenderState(plat::GFXRS_ALPHATESTENABLE), 0u);
        delete g;
    }
}

TEST_F(SpriteTest, FilterWordsChooseTheFilterOfTheDraw)
{
    struct Case
    {
        const char* value;
        int32_t wanted; // the device's wanted filter
        int32_t before; // the filter the previous draw left
        int32_t during;
    };
    const Case cases[] = {
        {"linear", 1, 1, 2},      {"true", 1, 1, 2},  {"anisotropic", 1, 1, 3},
        {"Linear", 1, 2, 1},      // a point sprite sets point when point is wanted
        {"point", 2, 3, 3},       // ... and keeps what was there otherwise
    };
    // Each case sets the wanted filter and the leftover filter on the device, then draws once
    // without rig.Frame and reads the filter left in force.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        cGeometry* g = Sprite("filtered");
        SetPropertyString(g->GetProperties().Get(cName("filter")), c.value);
        rig.graphics->SetWantedTextureFilter(c.wanted);
        rig.graphics->SetTextureFilter(c.before);
        g->GetTransform().GetBounds();
        g->Render();
        EXPECT_EQ(rig.graphics->GetTextureFilter(), c.during);
        delete g;
    }
}

TEST_F(SpriteTest, MissingTextureSlotIsReportedOnce)
{
    Sprite("lost", "sprite_models.lost");
    for (int i = 0; i < 3; ++i)
        rig.Frame();
    // Three frames produce a single message, so the failed slot is reported once and not on every
    // frame.
    EXPECT_EQ(rig.log.Count("Texture 'no_such_texture' not found"), 1);
}

TEST_F(SpriteTest, NodeAnimationJoinsTheListOnlyWhileTheModelHasANode)
{
    cGeometry* g = Sprite("switching", "sprite_models.square");
    EXPECT_EQ(g->GetAnimations().Count(), 0u);
    // A plain quad model has no node animation: the sprite keeps the name of id -1 and is not
    // playing.
    EXPECT_EQ(g->GetSprite()->GetName(), cName::FromId(-1));
    EXPECT_FALSE(g->GetSprite()->HasState(cAnimation::kStatePlaying));
    SetPropertyString(g->GetProperties().Get(cName("model")), "sprite_models.frames");
    ASSERT_EQ(g->GetAnimations().Count(), 1u);
    EXPECT_EQ(g->GetAnimations().At(0), g->GetSprite());
    // Setting the same model again leaves one entry and does not add a duplicate.
    SetPropertyString(g->GetProperties().Get(cName("model")), "sprite_models.frames");
    EXPECT_EQ(g->GetAnimations().Count(), 1u);
    SetPropertyString(g->GetProperties().Get(cName("model")), "sprite_models.square");
    EXPECT_EQ(g->GetAnimations().Count(), 0u);
    // An unknown model path also leaves the list empty.
    SetPropertyString(g->GetProperties().Get(cName("model")), "sprite_models.nothing");
    EXPECT_EQ(g->GetAnimations().Count(), 0u);
    rig.Frame(0.5f); // no stale entry is updated
}

TEST_F(SpriteTest, TwoInstancesOfOneModelAnimateIndependently)
{
    cGeometry* a = Sprite("a", "sprite_models.frames");
    cGeometry* b = Sprite("b", "sprite_models.frames");
    const cName run("run");
    // Speed 2 makes the one-second run read as length 2.0. After frames of 0.5 s and 0.25 s, a is
    // at 0.75, while b only counts its 0.25 s from its own Play.
    a->GetAnimations().SetSpeed(run, 2.0f);
    a->GetAnimations().Play(run);
    rig.Frame(0.5f);
    EXPECT_TRUE(a->GetSprite()->HasState(cAnimation::kStatePlaying));
    EXPECT_FLOAT_EQ(a->GetSprite()->GetTime(), 0.5f);
    EXPECT_FLOAT_EQ(a->GetSprite()->GetLength(), 2.0f);
    EXPECT_FALSE(b->GetSprite()->HasState(cAnimation::kStatePlaying));
    EXPECT_FLOAT_EQ(b->GetSprite()->GetTime(), 0.0f);
    b->GetAnimations().Play(run);
    rig.Frame(0.25f);
    EXPECT_FLOAT_EQ(a->GetSprite()->GetTime(), 0.75f);
    EXPECT_FLOAT_EQ(b->GetSprite()->GetTime(), 0.25f);
    // SetProgress is clamped, so 1.5 gives a time of 1.0 and -1.0 gives 0.0.
    b->GetSprite()->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(b->GetSprite()->GetTime(), 1.0f);
    b->GetSprite()->SetProgress(-1.0f);
    EXPECT_FLOAT_EQ(b->GetSprite()->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(a->GetSprite()->GetLengthOf(run), 2.0f);
    EXPECT_FLOAT_EQ(b->GetSprite()->GetLengthOf(run), 0.0f);
}

TEST_F(SpriteTest, SetTextureIgnoresAnIndexPastTheFirstSubset)
{
    cGeometry* g = Sprite("textured");
    auto& textures = g->GetSprite()->GetModel().Subsets()[0].textures;
    ASSERT_EQ(textures.size(), 1u);
    cDirectGraphicsTexture* before = textures[0];
    // Index 1 is past the single slot of the first subset, so the call is ignored.
    g->GetSprite()->SetTexture(1, nullptr);
    EXPECT_EQ(textures[0], before);
    g->GetSprite()->SetTexture(0, nullptr);
    EXPECT_EQ(textures[0], nullptr);
}

} // namespace

namespace {

TEST_F(SpriteTest, GeometryWithoutModelDrawsNothingButItsChildrenPick)
{
    auto* g = new cGeometry(cName("bare"), cGameScene::Instance()->GetCamera());
    cGeometry* child = Sprite("child");
    child->SetParent(g);
    auto* animation = new cFakeAnimation({"spin"});
    child->GetAnimations().Add(animation);
    child->GetAnimations().Play(cName("spin"));
    const std::vector<uint32_t> frame = rig.Frame(0.5f, 0xFF0000FF);
    // The child's animation still advances by the frame's 0.5 s even though its parent has no
    // model.
    EXPECT_EQ(animation->time, 0.5f);
    const auto& list = cGameScene::Instance()->GetRenderList();
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const auto& e) { return e.second == g; }));
    // Straight down the screen camera's axis through the child's centre.
    cGameScene::Instance()->SetMouseRay(cRay{{16, 16, -1800}, {0, 0, 4000}});
    EXPECT_FALSE(g->HitTestShape()); // its own box is empty
    // The ray passes through the child's centre, so the tree test succeeds through the child even
    // though the parent's own shape misses.
    EXPECT_TRUE(g->IsMouseOverTree());
    child->GetAnimations().Remove(animation);
    delete animation;
}

} // namespace
