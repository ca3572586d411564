#include <gtest/gtest.h>

#include "WidgetRig.h"
#include "cMotionBase.h"
#include "cRotation.h"

namespace {

// Dials whose pivot (the translation) sits 24 units below the centre of a
// 48 x 96 quad, so the centre direction is straight up. Their motion
// "dial" has a "rotate" clip of 1 s that changes nothing visible.
struct Dial
{
    const char* name;
    float x, y, z;
    bool ring;
};

SceneDescFixture DialScene(const std::vector<Dial>& dials)
{
    SceneDescFixture f;
    f.sceneName = "dial_scene";
    f.AddSolidTexture("rt_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("rt_models");
    SceneDescFixture::AddQuadModel(g, "quad", -24, -24, 24, 72, "rt_white");
    SceneDescFixture::AddMotion(g, "dial", {0, 1}, {}, {}, {}, {1, 1, 1, 1, 1, 1, 1, 1}, {{"rotate", 0, 1, 1}});
    WidgetRig::AddSound(f, "clack");
    for (const Dial& d : dials) {
        SceneFixtureNode& n = SceneDescFixture::Object(f.root, "rotation", d.name);
        SceneDescFixture::Set(n, "model", "rt_models", "quad");
        SceneDescFixture::Set(n, "motion", "rt_models", "dial");
        SceneDescFixture::Set(n, "release_snd", "clack");
        if (d.ring)
            SceneDescFixture::Set(n, "ring", "true");
        SceneDescFixture::Place(n, d.x, d.y, d.z);
    }
    return f;
}

float Progress(cGameObject* o)
{
    cMotionBase* m = o->GetMotion();
    return m->GetTime() / m->GetLength();
}

TEST(Rotation, NormalModeFollowsThePointerFromTheCentreDirection)
{
    WidgetRig rig;
    rig.MountFolder(DialScene({{"dial", 128, 80, 0, false}}), "dial");
    cGameObject* dial = rig.Load("dial_scene")->FindChildByName("dial");
    ASSERT_NE(dial->GetMotion(), nullptr);
    EXPECT_EQ(dial->TypeName(), cName("rotation"));
    struct Step
    {
        const char* what;
        int32_t x, y;
        float progress;
    };
    rig.Mouse(128, 130, false);
    rig.Mouse(128, 130, true); // grab above the pivot
    EXPECT_EQ(cRotation::GetActive(), dial);
    const Step steps[] = {
        {"toward the centre direction", 128, 150, 0.0f},
        {"a quarter to the right", 200, 80, 0.25f},
        {"half a turn", 128, 10, 0.5f},
        {"a quarter to the left", 40, 80, 0.75f},
    };
    for (const Step& s : steps) {
        rig.Mouse(s.x, s.y, true);
        EXPECT_NEAR(Progress(dial), s.progress, 0.01f) << s.what;
    }
    EXPECT_NEAR(static_cast<cRotation*>(dial)->GetAngle(), 270.0f, 2.0f);
    rig.TakeLog();
    rig.Mouse(40, 80, false);
    EXPECT_EQ(cRotation::GetActive(), nullptr);
    EXPECT_EQ(rig.TakeLog(), "snd:clack"); // once
    rig.Idle();
    EXPECT_EQ(rig.TakeLog(), "");
}

TEST(Rotation, RingModeTurnsFromTheGrabAndWraps)
{
    WidgetRig rig;
    rig.MountFolder(DialScene({{"ring", 128, 80, 0, true}}), "dial");
    cGameObject* ring = rig.Load("dial_scene")->FindChildByName("ring");
    // Grabbed anywhere and let go without moving: unchanged.
    ring->GetMotion()->SetProgress(0.25f);
    rig.Mouse(140, 120, false);
    rig.Mouse(140, 120, true);
    rig.Mouse(140, 120, true);
    rig.Mouse(140, 120, false);
    EXPECT_NEAR(Progress(ring), 0.25f, 1e-4f);
    // Grabbed above the pivot and dragged a quarter to the right: +90.
    rig.Mouse(128, 130, true);
    rig.Mouse(200, 80, true);
    EXPECT_NEAR(Progress(ring), 0.5f, 0.01f);
    rig.Mouse(200, 80, false);
    // From 270 a further quarter reaches 360, which wraps to 0.
    ring->GetMotion()->SetProgress(0.75f);
    rig.Mouse(128, 130, true);
    rig.Mouse(128, 130, true);
    rig.Mouse(200, 75, true); // a little past the quarter
    EXPECT_LT(Progress(ring), 0.05f);
    rig.Mouse(200, 75, false);
}

TEST(Rotation, TheNearerDialTakesAPressAndAMissLetsGo)
{
    struct Case
    {
        float zSecond;
        const char* active;
    };
    for (const Case& c : {Case{-1.0f, "second"}, Case{1.0f, "first"}}) {
        WidgetRig rig;
        rig.MountFolder(DialScene({{"first", 128, 80, 0, false}, {"second", 140, 80, c.zSecond, false}}), "dial");
        cGameObject* tree = rig.Load("dial_scene");
        rig.Mouse(134, 120, false);
        rig.Mouse(134, 120, true);
        ASSERT_NE(cRotation::GetActive(), nullptr);
        EXPECT_EQ(cRotation::GetActive()->GetName(), cName(c.active)) << c.zSecond;
        rig.Mouse(134, 120, false);
        EXPECT_EQ(cRotation::GetActive(), nullptr);
        (void)tree;
    }
}

TEST(Rotation, APressOffTheActiveDialAndItsDeletionClearTheActiveOne)
{
    WidgetRig rig;
    rig.MountFolder(DialScene({{"dial", 128, 80, 0, false}}), "dial");
    cGameObject* dial = rig.Load("dial_scene")->FindChildByName("dial");
    rig.Mouse(128, 130, false);
    rig.Mouse(128, 130, true);
    EXPECT_EQ(cRotation::GetActive(), dial);
    // Released while no input pass reaches it: it stays active; the next
    // press that misses it, in a pass that reaches it, lets it go.
    dial->SetEnabled(false);
    rig.Mouse(128, 130, false);
    EXPECT_EQ(cRotation::GetActive(), dial);
    dial->SetEnabled(true);
    rig.Mouse(10, 10, true);
    EXPECT_EQ(cRotation::GetActive(), nullptr);
    rig.Mouse(10, 10, false);
    rig.Mouse(128, 130, true);
    EXPECT_EQ(cRotation::GetActive(), dial);
    // Another dial made meanwhile (a loader thread's) leaves it alone.
    delete cGameScene::Instance()->CreateObject(cName("rotation"), cName("other"), nullptr);
    EXPECT_EQ(cRotation::GetActive(), dial);
    delete dial;
    EXPECT_EQ(cRotation::GetActive(), nullptr);
    rig.Mouse(128, 130, false);
}

} // namespace
