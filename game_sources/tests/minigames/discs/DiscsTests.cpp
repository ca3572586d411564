#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game_scene/tests/WidgetRig.h"
#include "cGameScene.h"
#include "cRotation.h"
#include "minigames/discs/cDiscsPuzzle.h"
#include "minigames/discs/cMinigameL22Pic.h"

namespace DiscsTests {

namespace {

// Three discs as the window keeps them: an angle is stored as a fraction of
// a turn, clamped to [0, 1].
struct FakeDiscs
{
    std::array<float, 3> progress{};
    cDiscsPuzzle puzzle;

    float Angle(int disc) const { return progress[disc - 1] * 360.0f; }
    void Set(int disc, float degrees) { progress[disc - 1] = std::clamp(degrees / 360.0f, 0.0f, 1.0f); }
    // The player turns a disc to an angle in `steps` frames.
    bool Turn(int disc, float to, int steps = 1)
    {
        const float from = Angle(disc);
        bool solved = false;
        for (int i = 1; i <= steps; ++i) {
            Set(disc, from + (to - from) * float(i) / float(steps));
            solved = Frame();
        }
        return solved;
    }
    bool Frame()
    {
        return puzzle.Couple([this](int d) { return Angle(d); }, [this](int d, float a) { Set(d, a); });
    }
};

} // namespace

// Disc 3 to 100 takes disc 1 back to 260; disc 1 back to 250 takes disc 2
// forward to 10; disc 2 alone to 165 solves. The same in many small steps
// ends in the same place.
TEST(DiscsPuzzle, ThreeMovesSolve)
{
    for (int steps : {1, 25}) {
        SCOPED_TRACE(steps);
        FakeDiscs d;
        struct Move
        {
            int disc;
            float to;
            float one, two, three;
            bool solved;
        };
        const Move moves[] = {
            {3, 100, 260, 0, 100, false},
            {1, 250, 250, 10, 100, false},
            {2, 165, 250, 165, 100, true},
        };
        for (const Move& m : moves) {
            EXPECT_EQ(d.Turn(m.disc, m.to, steps), m.solved) << "disc " << m.disc;
            EXPECT_NEAR(d.Angle(1), m.one, 0.01f);
            EXPECT_NEAR(d.Angle(2), m.two, 0.01f);
            EXPECT_NEAR(d.Angle(3), m.three, 0.01f);
            for (int disc = 1; disc <= 3; ++disc)
                EXPECT_FLOAT_EQ(d.puzzle.Stored(disc), d.Angle(disc));
        }
    }
}

// Disc 2 turns alone; the turn disc 3 gives disc 1 goes no further; the
// target bounds are strict.
TEST(DiscsPuzzle, OnlyDiscsOneAndThreePassTheirTurnsOnOneLinkFar)
{
    FakeDiscs d;
    d.Turn(2, 90);
    EXPECT_EQ(d.Angle(1), 0.0f);
    EXPECT_EQ(d.Angle(3), 0.0f);
    d.Turn(3, 30);
    EXPECT_NEAR(d.Angle(1), 330.0f, 0.01f);
    EXPECT_NEAR(d.Angle(2), 90.0f, 0.01f);
    d.Frame();
    EXPECT_NEAR(d.Angle(2), 90.0f, 0.01f) << "a frame later too";

    struct Bound
    {
        int disc;
        float angle;
        bool in;
    };
    const Bound bounds[] = {{1, 248, false}, {1, 248.1f, true}, {1, 252, false}, {2, 163, false},
                            {2, 166.9f, true}, {3, 95, false},   {3, 104.9f, true}, {3, 105, false}};
    for (const Bound& b : bounds)
        EXPECT_EQ(cDiscsPuzzle::InTarget(b.disc, b.angle), b.in) << b.disc << " at " << b.angle;
}

TEST(DiscsPuzzle, AnglesWrapIntoOneTurn)
{
    struct Case
    {
        float in, out;
    };
    const Case cases[] = {{0, 0}, {359.5f, 359.5f}, {360, 0}, {725, 5}, {-10, 350}, {-360, 0}, {-725, 355}};
    for (const Case& c : cases)
        EXPECT_NEAR(cDiscsPuzzle::Wrap(c.in), c.out, 0.001f) << c.in;
}

namespace {

constexpr float kFrame = 1.0f / 60;

// "mgame_l22_pic" on a 256 x 192 screen: ring-mode "rotation" discs "1",
// "2", "3" of 60 x 60 centred on (50, 96), (128, 96), (206, 96); their
// "rotate" clip is one second long. No "release_snd" of their own.
SceneDescFixture DiscsScene()
{
    SceneDescFixture f;
    f.sceneName = "mgame_l22_pic";
    f.AddSolidTexture("dc_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("dc_sprites");
    SceneDescFixture::AddQuadModel(g, "disc", -30, -30, 30, 30, "dc_white");
    SceneDescFixture::AddMotion(g, "turn", {0, 1}, {}, {}, {0, 0, 0, 0, 0, 0}, {}, {{"rotate", 0, 1, 1}});
    const float xs[] = {50, 128, 206};
    for (int disc = 1; disc <= 3; ++disc) {
        SceneFixtureNode& n = SceneDescFixture::Object(f.root, "rotation", std::to_string(disc));
        SceneDescFixture::Set(n, "model", "dc_sprites", "disc");
        SceneDescFixture::Set(n, "motion", "dc_sprites", "turn");
        SceneDescFixture::Set(n, "ring", "true");
        SceneDescFixture::Place(n, xs[disc - 1], 96, 0);
    }
    WidgetRig::AddSound(f, "shelk");
    return f;
}

} // namespace

// Dragged by the pointer, disc 3 turns disc 1 back; letting go plays
// "shelk", the sound the window gave every disc. The three moves solve,
// and the solved discs no longer turn.
TEST(DiscsWindow, DraggedDiscsCoupleAndTheThreeMovesSolve)
{
    WidgetRig rig;
    rig.MountFolder(DiscsScene(), "dc");
    auto* discs = dynamic_cast<cMinigameL22Pic*>(
        cMinigameL22Pic::Create(cMinigameL22Pic::MinigameType(), cGameScene::Instance()->GetCamera()));
    ASSERT_NE(discs, nullptr);
    discs->Show();
    for (float t = 0; t < 0.55f; t += kFrame)
        rig.Idle();
    ASSERT_EQ(discs->GetState(), cWindow::kShown);
    rig.TakeLog();

    // Grabbed straight above its centre, then dragged round clockwise.
    auto drag = [&](int32_t cx, float degrees) {
        const float radius = 25.0f;
        rig.Mouse(cx, 96 + 25, false);
        rig.Mouse(cx, 96 + 25, true);
        for (int i = 1; i <= 5; ++i) {
            const float a = degrees * float(i) / 5.0f * 3.14159265f / 180.0f;
            rig.Mouse(cx + int32_t(std::lround(radius * std::sin(a))), 96 + int32_t(std::lround(radius * std::cos(a))),
                      true);
        }
        rig.Mouse(rig.mouseX, rig.mouseY, false);
    };
    drag(206, 90); // disc 3 a quarter
    EXPECT_NEAR(discs->AngleOf(3), 90.0f, 3.0f);
    EXPECT_NEAR(discs->AngleOf(1), 360.0f - discs->AngleOf(3), 0.01f);
    EXPECT_EQ(discs->AngleOf(2), 0.0f);
    EXPECT_EQ(rig.TakeLog(), "snd:shelk");

    // Exactly onto the solution: set as a drag would.
    discs->SetAngle(3, 100);
    rig.Idle();
    EXPECT_NEAR(discs->AngleOf(1), 260.0f, 0.01f);
    discs->SetAngle(1, 250);
    rig.Idle();
    EXPECT_NEAR(discs->AngleOf(2), 10.0f, 0.01f);
    EXPECT_FALSE(discs->IsSolved());
    discs->SetAngle(2, 165);
    rig.Idle();
    EXPECT_TRUE(discs->IsSolved());
    for (int disc = 1; disc <= 3; ++disc)
        EXPECT_FALSE(discs->GetDisc(disc)->IsEnabled()) << disc;
    drag(128, 45);
    EXPECT_NEAR(discs->AngleOf(2), 165.0f, 0.01f) << "a solved disc stays";
}

} // namespace DiscsTests
