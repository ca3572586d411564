// The brick-breaker played on the demo content through the play harness:
// from the attic's list the panel's switch opens it, its help opens by
// itself the first time, the paddle follows the mouse, a freed flower
// strikes a line of the list, and the switch back keeps the list as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/FrameBands.h"
#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "TempFolder.h"
#include "bricks/cArcanoid.h"
#include "cSndResource.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cGameMenuWindow.h"
#include "panel/cGamePanel.h"
#include "search/cIspyManager.h"
#include "search/cPanelSearch.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/MessageBoxes.h"
#include "windows/cWindow.h"

namespace BrickHarnessTests {

using namespace arcanoid;

namespace {

const char* const kGolden = "game_sources/tests/golden";

cIspyManager& Ispy()
{
    return cPanelSearch::Current()->ispy;
}

cTextObject* Slot(size_t i)
{
    return i < Ispy().GetSlots().size() ? dynamic_cast<cTextObject*>(Ispy().GetSlots()[i]) : nullptr;
}

float SlotAlpha(size_t i)
{
    cTextObject* slot = Slot(i);
    return slot ? slot->GetMaterial()->GetColor().a : -1.0f;
}

// The line as the player reads it on the panel: "" when it is not drawn.
std::u16string ShownLine(size_t i)
{
    cTextObject* slot = Slot(i);
    return slot && slot->HasFlags(cGameObject::kVisibleInTree) ? slot->GetMaterial()->GetText() : u"";
}

// The attic's cups that are drawn with the room (hidden with it while the
// game is up).
int CupsDrawn()
{
    int drawn = 0;
    for (const char* cup : {"cup1", "cup2", "cup3"})
        if (cGameObject* object = cGame::Instance()->GetCurrentLocation()->FindChild(cName(cup)))
            drawn += object->IsVisible();
    return drawn;
}

// A new player's game on the demo content, in the attic with its list up.
struct BrickDemo : DemoRun
{
    using DemoRun::DemoRun;

    bool ClickOn(cGameObject* object) { return game.Click(object); }

    bool ToAttic() { return NewGame() && ClimbToAttic(); }

    cGameObject* Switch(const char* name) { return GameHarness::FindDeep(cGamePanel::Current(), name); }
    cArcanoid* Window() { return dynamic_cast<cArcanoid*>(Ispy().GetBrickBreaker()); }

    bool SwitchToGame()
    {
        return ClickOn(Switch("switch_arcanoid")) && Window() &&
               game.StepUntil([&] { return Window()->GetState() == cWindow::kShown; });
    }

    // In the attic with the game's help seen before, switched to the game.
    bool ToGameHelpSeen()
    {
        if (!ToAttic())
            return false;
        cPlayerState::Current()->variables[cName("global")]["arcanoid_help_shown"] = "true";
        return SwitchToGame();
    }

    // Closes the help as a player does, with its "ok".
    bool CloseHelp()
    {
        cWindow* help = Window()->GetHelp();
        if (!help || !game.StepUntil([&] { return help->GetState() == cWindow::kShown; }))
            return false;
        return ClickOn(GameHarness::FindDeep(help, "ok_button")) && game.StepUntil([&] { return Window()->GetHelp() == nullptr; });
    }

    // The mouse where the lowest falling ball meets the paddle, offset so
    // that the bounce sends it at `target`; a frame.
    void Aim(sVec2 target)
    {
        cArcanoid* w = Window();
        float x = 512.0f;
        const cArcanoidBallModel* low = nullptr;
        for (const auto& ball : w->Game().Balls())
            if (!ball->deleted && (!low || ball->position.y < low->position.y))
                low = ball.get();
        if (low) {
            const sRectF& paddle = w->Game().Paddle().Rect();
            const float r = low->radius;
            const float meet = paddle.top + r;
            x = low->position.x;
            if (low->velocity.y < 0.0f && low->position.y > meet) {
                // Straight down to the paddle, folded at the side walls.
                const float span = 1024.0f - 2.0f * r;
                float u = low->position.x - r + low->velocity.x * (low->position.y - meet) / -low->velocity.y;
                u = std::fmod(std::fabs(u), 2.0f * span);
                if (u > span)
                    u = 2.0f * span - u;
                const float hit = u + r;
                const float angle = std::atan2(target.x - hit, target.y - meet);
                const float width = paddle.right - paddle.left + 0.8f * r;
                x = hit - angle * width / (std::numbers::pi_v<float> / 2);
            }
        }
        game.MouseAt(static_cast<int32_t>(std::lround(x)), 700);
        game.Step();
    }

    // Clicks away from the panel to launch (the mouse stays at the middle).
    void Launch() { game.ClickAt(512, 300); }

    cGameObject* Attic(const char* name) { return g->GetCurrentLocation()->FindChild(cName(name)); }

    // The panel's menu, then its way to the main menu, as a player leaves.
    bool LeaveToMainMenu()
    {
        return game.Click("camera/games_panel/menu") &&
               game.StepUntil([&] { return game.IsShownAt("camera/window_game_menu"); }) &&
               game.Click("camera/window_game_menu/exit") &&
               game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 10.0f) && game.Wait(0.5f);
    }
};

} // namespace

// The first switch in a new profile opens the help after 0.8 s and a click
// launches nothing until it is closed; then a click launches one ball from
// the ball's place and the paddle follows the mouse.
TEST(BrickHarness, TheFirstSwitchWaitsForTheHelpThenAClickLaunches)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToAttic());
    ASSERT_TRUE(demo.SwitchToGame());
    cArcanoid* w = demo.Window();
    EXPECT_FALSE(demo.g->GetCurrentLocation()->IsVisible()) << "the location is hidden while the game is up";
    EXPECT_EQ(w->Game().GameState(), kGameHelpWait);
    EXPECT_EQ(w->GetHelp(), nullptr);
    demo.Launch();
    EXPECT_TRUE(w->Game().Balls().empty()) << "no launch while the help is due";
    ASSERT_TRUE(demo.game.StepUntil([&] { return w->GetHelp() != nullptr; }, 2.0f));
    EXPECT_NEAR(w->Game().WaitTimer(), 0.0f, 1e-6f);
    auto* rules = dynamic_cast<cTextObject*>(GameHarness::FindDeep(w->GetHelp(), "message_text"));
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetMaterial()->GetText(),
              u"Steer the paddle with the mouse and click to launch. Every flower you free strikes a line off the list.")
        << "what a freed flower does";
    ASSERT_TRUE(demo.CloseHelp());
    EXPECT_EQ(w->Game().GameState(), kGameReady);
    EXPECT_EQ(cPlayerState::Current()->variables[cName("global")]["arcanoid_help_shown"], "true");

    demo.Launch();
    ASSERT_EQ(w->Game().Balls().size(), 1u);
    EXPECT_EQ(w->Game().GameState(), kGamePlaying);
    EXPECT_NE(w->ObjectOf({eObjectKind::Ball, w->Game().Balls()[0]->key}), nullptr) << "the ball is on screen";
    demo.game.MouseAt(300, 700);
    demo.game.Step(2);
    EXPECT_NEAR(w->Game().Paddle().Position().x, 300.0f, 1.0f);
}

// The help dims the panel and its switches as a message box over the game
// does: the panel's band looks the same under both.
TEST(BrickHarness, TheHelpDimsThePanelAsAMessageBoxDoes)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToAttic());
    ASSERT_TRUE(demo.SwitchToGame());
    cArcanoid* w = demo.Window();
    ASSERT_TRUE(demo.game.StepUntil([&] { return w->GetHelp() && w->GetHelp()->GetState() == cWindow::kShown; }, 3.0f));
    demo.game.MouseAt(512, 300);
    demo.game.Wait(1.0f);
    const std::vector<uint32_t> underHelp = demo.game.Frame();
    ASSERT_TRUE(demo.CloseHelp());
    ShowOkBox(u"Box", u"A box over the game.", MessageBoxPlainAnswer());
    demo.game.MouseAt(512, 300);
    demo.game.Wait(1.0f);
    ASSERT_TRUE(IsMessageBoxOpen());
    const std::vector<uint32_t> underBox = demo.game.Frame();

    // The bottom rows left of the lamp, whose ring pulses while the help is
    // up: the panel with its switches. A channel may differ by 8, in at
    // most one pixel of a thousand.
    const size_t width = demo.game.FrameWidth(), height = demo.game.FrameHeight(), band = 110, columns = 900;
    const size_t differing = DifferingInBottomBand(underHelp, underBox, width, height, band, 8, columns);
    EXPECT_LE(differing, columns * band / 1000) << "of the panel band's " << columns * band << " pixels";
}

// Under the pointer the switch shows its own lit picture, still one round
// button: its box's corners stay clear and nothing of another state or of
// the picture's far side shows there.
TEST(BrickHarness, TheSwitchUnderThePointerShowsOneRoundPicture)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToAttic());
    cGameObject* button = demo.Switch("switch_arcanoid");
    ASSERT_NE(button, nullptr);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(demo.game.ScreenPoint(button, x, y));
    demo.game.MouseAt(900, 300);
    demo.game.Step(3);
    const std::vector<uint32_t> away = demo.game.Frame();
    demo.game.MouseAt(x, y);
    demo.game.Step(3);
    const std::vector<uint32_t> over = demo.game.Frame();
    const auto at = [&](const std::vector<uint32_t>& frame, int32_t dx, int32_t dy) {
        return frame[size_t(y + dy) * demo.game.FrameWidth() + size_t(x + dx)] & 0xFFFFFF;
    };
    for (const auto& [dx, dy] : std::vector<std::pair<int32_t, int32_t>>{{-17, -17}, {17, -17}, {-17, 17}, {17, 17}})
        EXPECT_EQ(at(over, dx, dy), at(away, dx, dy)) << "a corner at " << dx << ", " << dy;
    int changed = 0;
    for (int32_t dy = -12; dy <= 12; ++dy)
        for (int32_t dx = -12; dx <= 12; ++dx)
            changed += at(over, dx, dy) != at(away, dx, dy);
    EXPECT_GT(changed, 50) << "the switch does not light under the pointer";
}

// The lamp as the player reads it: the label drawn under the lamp's glass.
std::u16string LampLabel()
{
    for (const char* label : {"hint_label", "manual_label"})
        if (auto* text = dynamic_cast<cTextObject*>(GameHarness::FindDeep(cGamePanel::Current(), label)))
            if (text->HasFlags(cGameObject::kVisibleInTree))
                return text->GetMaterial()->GetText();
    return u"";
}

// Over the game the panel keeps its clicks: neither the switch that opened
// the game (now dimmed), nor the list, nor the lamp launches a ball. The
// lamp reads "Manual" there and opens the game's help; back on the list it
// reads "Hint" again.
TEST(BrickHarness, ClicksOnThePanelStayInThePanel)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToAttic());
    EXPECT_EQ(LampLabel(), u"Hint");
    cPlayerState::Current()->variables[cName("global")]["arcanoid_help_shown"] = "true";
    ASSERT_TRUE(demo.SwitchToGame());
    cArcanoid* w = demo.Window();
    EXPECT_TRUE(w->Game().Balls().empty()) << "the switch's click launched a ball";
    EXPECT_EQ(LampLabel(), u"Manual");

    cGamePanel* panel = cGamePanel::Current();
    for (cGameObject* part : {demo.Switch("switch_arcanoid"), GameHarness::FindDeep(panel, "ispy_text_1"),
                              GameHarness::FindDeep(panel, "manual")}) {
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(demo.ClickOn(part));
        EXPECT_TRUE(w->Game().Balls().empty()) << part->GetName().GetString() << " launched a ball";
    }
    EXPECT_TRUE(demo.game.StepUntil([&] { return w->GetHelp() != nullptr; }, 1.0f)) << "the lamp's manual";
    ASSERT_TRUE(demo.CloseHelp());

    ASSERT_TRUE(demo.ClickOn(demo.Switch("switch_ispy")));
    EXPECT_EQ(LampLabel(), u"Hint");
}

// Stop during play removes the balls; the switch back shows the location
// and the list as they were; the next switch resumes ready, field unchanged.
TEST(BrickHarness, SwitchingAwayDuringPlayRemovesTheBallsAndKeepsTheField)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToGameHelpSeen());
    cArcanoid* w = demo.Window();
    EXPECT_EQ(w->Game().GameState(), kGameReady);
    const size_t bricks = w->Game().Field().Bricks().size();
    const size_t listed = Ispy().GetListed().size();
    demo.Launch();
    ASSERT_EQ(w->Game().GameState(), kGamePlaying);
    demo.game.Step(5);

    ASSERT_TRUE(demo.ClickOn(demo.Switch("switch_ispy")));
    EXPECT_TRUE(w->IsStopped());
    EXPECT_TRUE(w->Game().Balls().empty());
    EXPECT_FALSE(w->IsVisible());
    EXPECT_TRUE(demo.g->GetCurrentLocation()->IsVisible());
    EXPECT_EQ(Ispy().GetListed().size(), listed);
    demo.game.Step(10);

    ASSERT_TRUE(demo.ClickOn(demo.Switch("switch_arcanoid")));
    EXPECT_EQ(demo.Window(), w) << "the page keeps its window";
    EXPECT_EQ(w->Game().GameState(), kGameReady);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(w->Game().Field().Bricks().size(), bricks);
}

// The demo pack carries every sound the window plays, the back wall's rise
// and fall, the timer's digit field and the flowers' chain.
TEST(BrickHarness, TheDemoContentHoldsEverySoundAndPieceTheWindowUses)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToGameHelpSeen());
    cArcanoid* w = demo.Window();
    demo.game.Step(3);
    for (const char* name : {"udar", "kamni", "second", "pearls_new", "chains_out", "bonus", "sekundomer_on_off",
                             "arcanoid_platform_inc", "arcanoid_platform_dec", "arcanoid_ball_disappear",
                             "arcanoid_ball_appear", "arcanoid_portal_fade", "arcanoid_bomb_burn",
                             "arcanoid_bomb_explode"}) {
        cSndResourcePtr sound;
        SetSoundByName(sound, cName(name));
        EXPECT_TRUE(sound) << name;
    }
    cGameObject* wall = GameHarness::FindDeep(w, "backing");
    ASSERT_NE(wall, nullptr);
    for (const char* clip : {"up", "destroy"}) {
        wall->GetAnimations().Play(cName(clip));
        EXPECT_TRUE(wall->GetAnimations().IsPlaying(cName(clip))) << clip;
        wall->GetAnimations().StopAll();
    }
    EXPECT_NE(dynamic_cast<cTextObject*>(GameHarness::FindDeep(w, "text")), nullptr) << "a timer brick's digit";
    EXPECT_NE(GameHarness::FindDeep(w, "chain"), nullptr) << "a flower's chain";
}

// A paddle that keeps under the ball breaks bricks until the flower is
// freed: the cups' line is struck on the list the panel shows over the game,
// and every cup leaves the room, for good: after the main menu and a
// continue they stay gone. The next wave drops in; the switch back shows the
// list with that line struck.
TEST(BrickHarness, AFreedFlowerStrikesALineAndTheNextWaveDrops)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToGameHelpSeen());
    cArcanoid* w = demo.Window();
    demo.game.Step(3);
    EXPECT_TRUE(demo.game.FrameMatches(kGolden, "brick_field", 3, true));
    ASSERT_EQ(Ispy().GetListed().size(), 4u);
    ASSERT_EQ(w->Game().Field().Flowers().size(), 1u);
    EXPECT_EQ(ShownLine(0), u"Cup x 3") << "the list stays readable over the game";
    EXPECT_EQ(ShownLine(1), u"Key");

    // The flower's cell: row 5, column 5.
    const sVec2 flower{469.5f, 535.0f};
    for (int frame = 0; Ispy().GetListed().size() == 4u && frame < 30 * 60; ++frame) {
        if (w->Game().GameState() == kGameReady)
            demo.Launch();
        demo.Aim(flower);
    }
    ASSERT_EQ(Ispy().GetListed().size(), 1u) << "the flower freed the three cups";
    EXPECT_FLOAT_EQ(SlotAlpha(0), 0.4f) << "the cups' line is struck";
    EXPECT_FLOAT_EQ(SlotAlpha(1), 1.0f) << "the key's line is open";
    EXPECT_EQ(ShownLine(0), u"Cup");
    EXPECT_TRUE(demo.game.StepUntil([&] { return w->Game().GameState() == kGameWaveChange; }, 1.0f));
    demo.game.Wait(1.5f);
    EXPECT_TRUE(demo.game.FrameMatches(kGolden, "brick_wave", 3, true));
    EXPECT_EQ(CupsDrawn(), 0) << "cups left in the room";
    EXPECT_TRUE(demo.Attic("key")->IsVisible());
    ASSERT_TRUE(demo.game.StepUntil([&] { return w->Game().GameState() == kGameReady; }, 5.0f));

    ASSERT_TRUE(demo.ClickOn(demo.Switch("switch_ispy")));
    EXPECT_TRUE(demo.g->GetCurrentLocation()->IsVisible());
    EXPECT_EQ(Ispy().GetListed().size(), 1u);
    EXPECT_FLOAT_EQ(SlotAlpha(0), 0.4f);
    EXPECT_EQ(CupsDrawn(), 0);

    ASSERT_TRUE(demo.LeaveToMainMenu());
    ASSERT_TRUE(demo.game.Click("camera/main_menu/start"));
    ASSERT_TRUE(demo.game.StepUntil([&] { return demo.LocationShown("demo_attic"); }, 20.0f));
    ASSERT_TRUE(demo.game.Wait(0.5f));
    EXPECT_EQ(CupsDrawn(), 0) << "the cups came back with the saved room";
    EXPECT_TRUE(demo.Attic("key")->IsVisible());
    EXPECT_EQ(Ispy().GetListed().size(), 1u);
}

// The next wave's chained flower takes the last listed object: the page
// ends from inside the game's own step, which closes the window; the
// location comes back and the attic's list-end callback runs once.
TEST(BrickHarness, TheLastFlowerEndsThePageAndClosesTheGame)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToGameHelpSeen());
    const sVec2 flower{469.5f, 535.0f};
    for (int frame = 0; Ispy().GetListed().size() > 1u && frame < 30 * 60; ++frame) {
        if (demo.Window()->Game().GameState() == kGameReady)
            demo.Launch();
        demo.Aim(flower);
    }
    ASSERT_EQ(Ispy().GetListed().size(), 1u);
    ASSERT_TRUE(demo.game.StepUntil([&] { return demo.Window()->Game().GameState() == kGameReady; }, 5.0f));
    ASSERT_EQ(demo.Window()->Game().Field().Flowers().size(), 1u) << "one flower for the one listed object";
    ASSERT_TRUE(play::PlayBricksToTheEnd(demo.game));
    EXPECT_EQ(demo.Window(), nullptr) << "the page's end closed the game";
    EXPECT_TRUE(Ispy().GetListed().empty());
    EXPECT_TRUE(demo.g->GetCurrentLocation()->IsVisible());
    ASSERT_TRUE(demo.game.StepUntil([] { return !Ispy().IsListShown(); }, 5.0f));
    EXPECT_EQ(cPlayerState::Current()->variables[cName("demo_attic")]["done"], "1");
    demo.game.Step();
    EXPECT_EQ(demo.game.Find("camera/arcanoid"), nullptr) << "the window has deleted itself";
}

// The panel's menu button over the game launches nothing; while the in-game
// menu exists nothing of the game moves; going on moves the ball again, and
// leaving for the main menu closes the game.
TEST(BrickHarness, TheInGameMenuFreezesTheGameAndItsExitClosesIt)
{
    BrickDemo demo;
    ASSERT_TRUE(demo.ToGameHelpSeen());
    cArcanoid* w = demo.Window();
    auto menuOpen = [&] {
        auto* menu = dynamic_cast<cWindow*>(demo.game.Find("camera/window_game_menu"));
        return menu && menu->GetState() == cWindow::kShown;
    };
    ASSERT_TRUE(demo.game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(demo.game.StepUntil(menuOpen));
    EXPECT_TRUE(w->Game().Balls().empty()) << "a click over the panel launches nothing";
    ASSERT_TRUE(demo.game.Click("camera/window_game_menu/game"));
    ASSERT_TRUE(demo.game.StepUntil([] { return cGameMenuWindow::Current() == nullptr; }));

    demo.Launch();
    ASSERT_EQ(w->Game().Balls().size(), 1u);
    ASSERT_TRUE(demo.game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(demo.game.StepUntil(menuOpen));
    ASSERT_EQ(w->Game().Balls().size(), 1u);
    const sVec2 before = w->Game().Balls()[0]->position;
    ASSERT_TRUE(demo.game.Wait(1.0f));
    ASSERT_EQ(w->Game().Balls().size(), 1u);
    EXPECT_EQ(w->Game().Balls()[0]->position.x, before.x);
    EXPECT_EQ(w->Game().Balls()[0]->position.y, before.y);

    ASSERT_TRUE(demo.game.Click("camera/window_game_menu/exit"));
    ASSERT_TRUE(demo.game.StepUntil([&] { return !demo.g->IsStarted(); }, 10.0f));
    demo.game.Step();
    EXPECT_EQ(demo.game.Find("camera/arcanoid"), nullptr) << "leaving for the main menu closes the game";
}

// The game ended (window closed, a signal) while the brick-breaker is up:
// the full charge the switch lent is not saved, so the continued attic's
// lamp is as the switch back leaves it and a press gives no hint.
TEST(BrickHarness, AGameEndedInTheBrickBreakerSavesTheChargeOfTheSwitchBack)
{
    TempFolder temp;
    const std::string user = temp.File("user");
    ASSERT_TRUE(PlayInChildProcess(DemoRun::Options(), user, [](GameHarness& game) {
        BrickDemo demo(game);
        ASSERT_TRUE(demo.ToGameHelpSeen());
        EXPECT_EQ(cPlayerState::Current()->hintCharge, 1.0f) << "the switch fills the charge";
    }));

    GameHarness game({.words = {"-load"}, .userRoot = user, .frameTime = 1.0f / 30.0f});
    ASSERT_TRUE(game.Start());
    ASSERT_NE(cPlayerState::Current(), nullptr);
    EXPECT_EQ(cPlayerState::Current()->currentLocation, "demo_attic");
    EXPECT_EQ(cPlayerState::Current()->hintCharge, 0.0f);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            cGameLocation* attic = game.Game()->GetCurrentLocation();
            return attic && attic->IsVisible() && game.Game()->IsCurrentLocationShown() &&
                   !game.Game()->IsLoadingScreenOpen() && cPanelSearch::Current() && Ispy().IsListShown();
        },
        20.0f));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_LT(cPlayerState::Current()->hintCharge, 1.0f);
    const size_t listed = Ispy().GetListed().size();
    ASSERT_TRUE(game.Click("camera/games_panel/hint"));
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_EQ(game.Find("camera/hint"), nullptr) << "a hint from the lamp";
    EXPECT_EQ(Ispy().GetListed().size(), listed);
    EXPECT_EQ(game.Find("camera/arcanoid"), nullptr);
}

} // namespace BrickHarnessTests
