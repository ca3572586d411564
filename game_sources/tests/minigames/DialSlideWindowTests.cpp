#include <gtest/gtest.h>

#include <string>

#include "support/PuzzleWindowRig.h"
#include "cGameScene.h"
#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "minigames/sliding_blocks/cMinigameL13.h"

namespace DialSlideWindowTests {

namespace {

// "mgame_l16_journal" on a 256 x 192 screen with only two lamps and a dial
// (turned by dragging round it) whose "rotate" lasts `turn` seconds: no
// length at all is content a pack may carry by mistake. The dial (a
// 100 x 100 quad) stands at (128, 96); the lamps light in 0.2 s; the knob
// "restart" sits at (20, 20).
SceneDescFixture FewLampsScene(float turn)
{
    SceneDescFixture f;
    f.sceneName = "mgame_l16_journal";
    f.AddSolidTexture("dw_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("dw_sprites");
    SceneDescFixture::AddQuadModel(g, "dial", -50, -50, 50, 50, "dw_white");
    SceneDescFixture::AddQuadModel(g, "cell", -8, -8, 8, 8, "dw_white");
    SceneDescFixture::AddMotion(g, "turn", {0, 1}, {}, {}, {}, {1, 1, 1, 1, 1, 1, 1, 1}, {{"rotate", 0, 1, turn}});
    SceneDescFixture::AddMotion(g, "lamp", {0, 1, 2, 3}, {}, {}, {}, std::vector<float>(16, 1.0f),
                                {{"blue", 0, 1, 0.2f}, {"red", 2, 3, 0.2f}});
    SceneFixtureNode& book = SceneDescFixture::Object(f.root, "rotation", "book");
    SceneDescFixture::Set(book, "model", "dw_sprites", "dial");
    SceneDescFixture::Set(book, "motion", "dw_sprites", "turn");
    SceneDescFixture::Set(book, "ring", "true");
    SceneDescFixture::Place(book, 128, 96, 0);
    for (int n = 0; n < 2; ++n) {
        SceneFixtureNode& lamp = SceneDescFixture::Object(book, "geometry", "led_" + std::to_string(n));
        SceneDescFixture::Set(lamp, "model", "dw_sprites", "cell");
        SceneDescFixture::Set(lamp, "motion", "dw_sprites", "lamp");
        SceneDescFixture::Place(lamp, 0, n == 0 ? 30.0f : -30.0f, -1);
    }
    SceneFixtureNode& arrow = SceneDescFixture::Object(f.root, "geometry", "arrow");
    SceneDescFixture::Set(arrow, "model", "dw_sprites", "cell");
    SceneDescFixture::Place(arrow, 128, 160, 0);
    SceneFixtureNode& restart = SceneDescFixture::Object(f.root, "button", "restart");
    SceneDescFixture::Set(restart, "model", "dw_sprites", "cell");
    SceneDescFixture::Set(restart, "marker", "restart");
    SceneDescFixture::Place(restart, 20, 20, 0);
    for (const char* sound : {"shaine_lamp", "hooter_green_1", "hooter_wrong", "powder_1"})
        WidgetRig::AddSound(f, sound);
    return f;
}

using Rig = PuzzleWindowRig;

// "mgame_l13" with one 40 x 20 block "horizontal_1" at (100, 96) and, when
// asked, the slider (a 16 x 16 stone) at (200, 20); "stay" is its sound.
SceneDescFixture TrayScene(bool withSlider)
{
    SceneDescFixture f;
    f.sceneName = "mgame_l13";
    f.AddSolidTexture("dw_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("dw_sprites");
    SceneDescFixture::AddQuadModel(g, "block", -20, -10, 20, 10, "dw_white");
    if (withSlider)
        SceneDescFixture::AddQuadModel(g, "stone", -8, -8, 8, 8, "dw_white");
    SceneFixtureNode& block = SceneDescFixture::Object(f.root, "geometry", "horizontal_1");
    SceneDescFixture::Set(block, "model", "dw_sprites", "block");
    SceneDescFixture::Place(block, 100, 96, 0);
    if (withSlider) {
        SceneFixtureNode& slider = SceneDescFixture::Object(f.root, "geometry", "slider");
        SceneDescFixture::Set(slider, "model", "dw_sprites", "stone");
        SceneDescFixture::Place(slider, 200, 20, 0);
    }
    WidgetRig::AddSound(f, "stay");
    return f;
}

} // namespace

// Two lamps cannot keep a shown position from repeating the one before: the
// content error is reported once, the dial still deals (every item 0, no
// endless redraw, no modulo by zero) and plays; its turn of no length
// reads as the rest angle 0 rather than a division by zero. The knob shows
// lamp 0 blue and lamp 1 red, then the player's turn comes.
TEST(DialWindow, TwoLampsAndATurnOfNoLengthAreReportedAndStillPlay)
{
    Rig r;
    r.rig.MountFolder(FewLampsScene(0.0f), "dw");
    cMinigame* made = cMinigameL16Journal::Create(cMinigameL16Journal::MinigameType(), cGameScene::Instance()->GetCamera());
    auto* dial = dynamic_cast<cMinigameL16Journal*>(made);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(r.log.Count("has 2 'led_' lamps, fewer than 3"), 1) << r.log.Text();
    dial->Show();
    r.Run(0.6f);
    ASSERT_EQ(dial->GetState(), cWindow::kShown);
    EXPECT_EQ(dial->GetPuzzle().Items(), (std::vector<uint32_t>{0, 0, 0, 0}));
    EXPECT_EQ(dial->DialAngle(), 0.0f);
    r.rig.TakeLog();

    r.Click(20, 20); // the knob
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModeShowing);
    r.rig.Idle();
    EXPECT_TRUE(dial->GetLamps()[0]->GetAnimations().IsPlaying(cName("blue")));
    EXPECT_TRUE(dial->GetLamps()[1]->GetAnimations().IsPlaying(cName("red")));
    EXPECT_EQ(r.rig.TakeLog(), "snd:shaine_lamp");
    r.Run(0.5f);
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModePlayer);
    EXPECT_EQ(dial->DialAngle(), 0.0f);
    delete dial;
}

// In the player's turn the drag whose press closes the help neither turns
// the dial nor clicks it; the next turn and release does both.
TEST(DialWindow, TheDragWhosePressClosesTheHelpIsNoTurnAndNoClick)
{
    Rig r;
    auto* dial = r.Open<cMinigameL16Journal>(FewLampsScene(1.0f), "dw", 0.6f);
    ASSERT_NE(dial, nullptr);
    r.Click(20, 20);
    r.Run(0.5f);
    ASSERT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModePlayer);
    auto turnAndRelease = [&](int32_t x, int32_t y) {
        r.rig.Mouse(128, 136, false);
        r.rig.Mouse(128, 136, true);
        r.rig.Mouse(x, y, true);
        r.rig.Mouse(x, y, false);
    };
    dial->ShowHelp();
    r.rig.TakeLog();
    turnAndRelease(168, 96);
    EXPECT_FALSE(dial->IsHelpShown());
    EXPECT_EQ(dial->DialAngle(), 0.0f);
    EXPECT_EQ(r.rig.TakeLog(), "");
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModePlayer);

    turnAndRelease(128, 56);
    EXPECT_NEAR(dial->DialAngle(), 180.0f, 2.0f) << "a half turn";
    EXPECT_EQ(r.rig.TakeLog(), "snd:powder_1 snd:hooter_wrong");
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModeShowing);
    delete dial;
}

// A tray without its slider is reported and lets nothing move: pressing a
// block grabs nothing and letting go plays no sound.
TEST(SlideWindow, ATrayWithoutASliderIsReportedAndStaysStill)
{
    Rig r;
    r.rig.MountFolder(TrayScene(false), "dw");
    auto* tray = dynamic_cast<cMinigameL13*>(
        cMinigameL13::Create(cMinigameL13::MinigameType(), cGameScene::Instance()->GetCamera()));
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(r.log.Count("has no 'slider'"), 1) << r.log.Text();
    EXPECT_EQ(tray->GetPuzzle(), nullptr);
    tray->Show();
    r.Run(0.6f);
    r.rig.TakeLog();
    r.rig.Mouse(100, 96, true);
    r.rig.Mouse(130, 96, true);
    r.rig.Mouse(130, 96, false);
    EXPECT_EQ(tray->GetGrabbed(), nullptr);
    EXPECT_FLOAT_EQ(tray->GetBlocks()[0]->GetWorld().GetTranslation().x, 100.0f);
    EXPECT_EQ(r.rig.TakeLog(), "");
    delete tray;
}

// The press that closes the help grabs no block; the next press does, and
// its release plays "stay".
TEST(SlideWindow, ThePressThatClosesTheHelpGrabsNothing)
{
    Rig r;
    auto* tray = r.Open<cMinigameL13>(TrayScene(true), "dw", 0.6f);
    ASSERT_NE(tray, nullptr);
    tray->ShowHelp();
    r.rig.TakeLog();
    r.rig.Mouse(100, 96, true);
    EXPECT_FALSE(tray->IsHelpShown());
    EXPECT_EQ(tray->GetGrabbed(), nullptr);
    r.rig.Mouse(100, 96, false);
    EXPECT_EQ(r.rig.TakeLog(), "");
    r.rig.Mouse(100, 96, true);
    EXPECT_EQ(tray->GetGrabbed(), tray->GetBlocks()[0]);
    r.rig.Mouse(100, 96, false);
    EXPECT_EQ(r.rig.TakeLog(), "snd:stay");
    delete tray;
}

} // namespace DialSlideWindowTests
