/*
 * Drives cMotionAnimator through motions described in a scene folder: key tracks for position,
 * colour and rotation, with named clips that may run backwards, loop or have no length. The motion
 * is laid on top of each object's base pose, so the positions it produces are offsets from where
 * the object was placed. The fixture loads the scene once per test, and Object makes a loose
 * object whose "motion" property selects the animator's motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "SceneDrawRig.h"
#include "cMotionAnimator.h"

namespace {

// "motions": "slide" moves along x through keys 0, 1, 2 at x 0, 10, 20 with
// clips "go" (0 -> 2), "back" (2 -> 0, backwards) and "flash" (no length);
// "fade" only tints, white to (1, 0, 0, 0.5) in 1 s; "turn" turns 90
// degrees about z in 1 s.
SceneDescFixture MotionScene()
{
    SceneDescFixture f;
    f.sceneName = "motion_scene";
    GSceneFixture& g = f.GScene("motions");
    SceneDescFixture::AddMotion(g, "slide", {0, 1, 2}, {}, {}, {0, 0, 0, 10, 0, 0, 20, 0, 0}, {},
                                {{"go", 0, 2, 2}, {"back", 2, 0, 2}, {"flash", 0, 2, 0}});
    SceneDescFixture::AddMotion(g, "fade", {0, 1}, {}, {}, {}, {1, 1, 1, 1, 1, 0, 0, 0.5f}, {{"fade", 0, 1, 1}});
    const float s = std::sqrt(0.5f);
    // The rotation keys run from the identity quaternion (0, 0, 0, 1) to (0, 0, √½, √½).
    SceneDescFixture::AddMotion(g, "turn", {0, 1}, {}, {0, 0, 0, 1, 0, 0, s, s}, {}, {}, {{"turn", 0, 1, 1}});
    SceneFixtureNode& mover = SceneDescFixture::Object(f.root, "object", "mover");
    SceneDescFixture::Set(mover, "motion", "motions", "slide");
    // (5, 5) becomes the base pose for the mover, so the slide's x values are added to 5.
    SceneDescFixture::Place(mover, 5, 5);
    return f;
}

struct MotionTest : SceneTest
{
    SceneDrawRig rig;
    cGameObject* tree = nullptr;
    void SetUp() override
    {
        rig.MountFolder(MotionScene(), "motions");
        tree = rig.Load("motion_scene");
    }
    cGameObject* Object(const char* motion)
    {
        auto* o = new cGameObject(cName("moved"), cGameScene::Instance()->GetCamera());
        SetPropertyString(o->GetProperties().Get(cName("motion")), motion);
        return o;
    }
    // This assumes that GetMotion returns a cMotionAnimator.
    static cMotionAnimator& Motion(cGameObject* o) { return *static_cast<cMotionAnimator*>(o->GetMotion()); }
};

TEST_F(MotionTest, DescribedMotionMovesItsObjectFromTheBasePose)
{
    ASSERT_NE(tree, nullptr);
    cGameObject* mover = tree->FindChildByName("mover");
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(mover->GetMotion(), nullptr);
    EXPECT_NE(Motion(mover).GetMotion(), nullptr);
    EXPECT_TRUE(mover->GetAnimations().Contains(mover->GetMotion()));
    tree->GetAnimations().Play(cName("go"));
    rig.Frame(1.0f);
    // One second into the two-second "go" clip, the key x is 10, which lands the mover at 5 + 10 =
    // 15.
    EXPECT_TRUE(Near(mover->GetWorld().GetTranslation(), cVector3(15, 5, 0), 1e-4f));
    rig.Frame(5.0f); // not looping: stops at the end
    // The extra seconds clamp the clip to its end key: 5 + 20 = 25.
    EXPECT_TRUE(Near(mover->GetTransform().GetLocal().GetTranslation(), cVector3(25, 5, 0), 1e-4f));
    EXPECT_FALSE(mover->GetMotion()->HasState(cAnimation::kStatePlaying));
}

TEST_F(MotionTest, LoopingClipIsNotRestartedButAStoppedOneIs)
{
    cGameObject* o = Object("motions.slide");
    cMotionAnimator& m = Motion(o);
    const cName go("go");
    m.SetLoop(go, true);
    m.Play(go);
    m.Update(0.5f);
    // Replaying a clip that is already looping leaves its time at 0.5.
    m.Play(go);
    EXPECT_FLOAT_EQ(m.GetTime(), 0.5f);
    m.Update(2.0f); // wraps
    // The wrap takes 0.5 + 2.0 = 2.5 back by the clip's length of 2 to 0.5.
    EXPECT_FLOAT_EQ(m.GetTime(), 0.5f);
    m.SetLoop(go, false);
    EXPECT_FALSE(m.HasState(cAnimation::kStateLoop));
    m.Play(go);
    // Once the clip no longer loops, Play restarts it from 0.
    EXPECT_FLOAT_EQ(m.GetTime(), 0.0f);
}

TEST_F(MotionTest, ReversedClipPlaysFromItsEnd)
{
    cGameObject* o = Object("motions.slide");
    cMotionAnimator& m = Motion(o);
    m.Play(cName("back"));
    EXPECT_TRUE(m.HasState(cAnimation::kStateReverse | cAnimation::kStatePlaying));
    // A reversed clip starts at its end time, 2, which is x 20.
    EXPECT_FLOAT_EQ(m.GetTime(), 2.0f);
    EXPECT_TRUE(Near(o->GetTransform().GetLocal().GetTranslation(), cVector3(20, 0, 0), 1e-4f));
    m.Update(0.5f);
    // At time 1.5 the position is halfway between the keys at x 10 and 20, which is 15.
    EXPECT_TRUE(Near(o->GetTransform().GetLocal().GetTranslation(), cVector3(15, 0, 0), 1e-4f));
    m.Update(5.0f);
    EXPECT_FLOAT_EQ(m.GetTime(), 0.0f);
    EXPECT_FALSE(m.HasState(cAnimation::kStatePlaying));
    EXPECT_TRUE(Near(o->GetTransform().GetLocal().GetTranslation(), cVector3(0, 0, 0), 1e-4f));
}

TEST_F(MotionTest, ProgressSpeedAndZeroLengthClips)
{
    cGameObject* o = Object("motions.slide");
    cMotionAnimator& m = Motion(o);
    m.Play(cName("go"));
    m.SetProgress(0.5f);
    // Half of the two-second clip is time 1.
    EXPECT_FLOAT_EQ(m.GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(m.GetLengthOf(cName("go")), 0.0f); // only SetSpeed lengths
    m.SetSpeed(cName("go"), 4.0f);
    EXPECT_FLOAT_EQ(m.GetLength(), 4.0f);
    m.Play(cName("flash"));
    for (float dt : {0.0f, 0.3f, 1.0f}) {
        m.Update(dt);
        // The zero-length clip keeps its time at 0 for every step, and SetProgress leaves it there
        // too. The matrix it produces stays finite.
        EXPECT_EQ(m.GetTime(), 0.0f);
    }
    m.SetProgress(0.5f);
    EXPECT_EQ(m.GetTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(o->GetTransform().GetLocal().m[3][0]));
    // Names without a clip select nothing.
    m.Play(cName("default"));
    m.Play(cName("nothing"));
    // Play with a name that has no clip leaves "flash" current.
    EXPECT_EQ(m.GetName(), cName("flash"));
}

TEST_F(MotionTest, ResetMotionBaseTakesTheCurrentPlacement)
{
    cGameObject* o = Object("motions.slide");
    cMatrix4 placed;
    placed.SetTranslationScale({100, 0, 0}, {2, 2, 2});
    o->SetLocal(placed);
    o->ResetMotionBase(true);
    Motion(o).Play(cName("go"));
    Motion(o).SetTime(1.0f);
    const cMatrix4& local = o->GetTransform().GetLocal();
    // The base is x 100 with a scale of 2. At time 1 the key offset of 10 gives x 110, not 120,
    // and the base scale stays on row 0.
    EXPECT_TRUE(Near(local.GetTranslation(), cVector3(110, 0, 0), 1e-4f));
    EXPECT_TRUE(Near(local.GetRow(0), cVector3(2, 0, 0), 1e-4f)); // the base scale stays
}

TEST_F(MotionTest, ColourTrackOnlyTints)
{
    cGameObject* o = Object("motions.fade");
    cMatrix4 placed;
    placed.SetTranslation({7, 8, 9});
    o->SetLocal(placed);
    o->ResetMotionBase(false);
    Motion(o).Play(cName("fade"));
    Motion(o).Update(0.5f);
    // Halfway through, white fades toward (1, 0, 0, 0.5) and reaches (1, 0.5, 0.5, 0.75). The
    // tolerance of 0 shows that the translation is not touched at all.
    EXPECT_TRUE(Near(o->GetTransform().GetColor(), cColor(1, 0.5f, 0.5f, 0.75f)));
    EXPECT_TRUE(Near(o->GetTransform().GetLocal().GetTranslation(), cVector3(7, 8, 9), 0.0f));
}

TEST_F(MotionTest, RotationTrackTurnsBySlerp)
{
    cGameObject* o = Object("motions.turn");
    Motion(o).Play(cName("turn"));
    Motion(o).Update(0.5f);
    const float c = std::sqrt(0.5f);
    // Half of the 90-degree turn is 45 degrees, so rows 0 and 1 become (c, c, 0) and (-c, c, 0)
    // with c = √½.
    EXPECT_TRUE(Near(o->GetTransform().GetLocal().GetRow(0), cVector3(c, c, 0), 1e-4f));
    EXPECT_TRUE(Near(o->GetTransform().GetLocal().GetRow(1), cVector3(-c, c, 0), 1e-4f));
}

TEST_F(MotionTest, MissingMotionLeavesAnIdleAnimator)
{
    cGameObject* o = Object("motions.absent");
    ASSERT_NE(o->GetMotion(), nullptr);
    // An unknown motion still creates the animator, but with no motion loaded, and Play then never
    // reaches the playing state.
    EXPECT_EQ(Motion(o).GetMotion(), nullptr);
    Motion(o).Play(cName("go"));
    EXPECT_FALSE(Motion(o).HasState(cAnimation::kStatePlaying));
    // A second "motion" replaces the first in the list.
    SetPropertyString(o->GetProperties().Get(cName("motion")), "motions.slide");
    EXPECT_EQ(o->GetAnimations().Count(), 1u);
}

} // namespace
