#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/GameHarness.h"
#include "ProfileFixtures.h"
#include "PlatHeadlessWindow.h"
#include "TempFolder.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cGameScene.h"
#include "cTextMaterial.h"
#include "cFontResource.h"
#include "cTextMesh.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "location/cLocationHost.h"
#include "menus/cDifficultyWindow.h"
#include "menus/cGameMenuWindow.h"
#include "panel/iPanelGame.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/MenuUtil.h"
#include "windows/MessageBoxes.h"
#include "windows/WindowTeardown.h"
#include "windows/cWindow.h"
#include "windows/cWindowHolder.h"

namespace WayInTests {

namespace {

// A primary-button click where no object of a logo listens.
void ClickAnywhere(GameHarness& game)
{
    game.ClickAt(900, 700);
}

// Children of the object at `path` with the given name.
int CountChildren(GameHarness& game, const std::string& path, const std::string& name)
{
    int count = 0;
    for (cGameObject* child : game.Find(path)->GetChildren())
        count += child->GetName().GetString() == name;
    return count;
}

// The last frame against the way in's golden of that step (half size).
::testing::AssertionResult Golden(const GameHarness& game, const std::string& name)
{
    return game.FrameMatches("game_sources/tests/golden", name, 2, true);
}

} // namespace

// A player's way in on the demo content, from process start to quitting:
// the logos skipped by clicks, the first profile created, a new game through
// the difficulty window into the hall, the in-game menu back to the main
// menu, and out through its confirmation; a golden frame at each step.
TEST(WayIn, LogosProfileNewGameFirstLocationGameMenuAndQuit)
{
    GameHarness game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step());
    cGame* g = game.Game();
    ASSERT_NE(g, nullptr);

    // The logos, one click each; no main menu before the last.
    ASSERT_NE(game.Find("camera/logo_manager"), nullptr);
    for (int logo = 1; logo <= 3; ++logo) {
        ASSERT_TRUE(game.Wait(1.0f));
        EXPECT_EQ(game.Find("camera/main_menu"), nullptr) << "logo " << logo;
        EXPECT_TRUE(Golden(game, "way_in_logo_" + std::to_string(logo)));
        ClickAnywhere(game);
    }

    // The main menu (built on a loader thread) asks for the first profile.
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_create"); }));
    EXPECT_TRUE(game.IsOpenAt("camera/main_menu"));
    ASSERT_TRUE(game.Wait(1.0f));
    game.Type("Anna");
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_TRUE(Golden(game, "way_in_profile_create"));
    ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_create"); }));
    ASSERT_NE(cProfileManager::Instance()->GetCurrent(), nullptr);
    EXPECT_EQ(cProfileManager::Instance()->GetCurrent()->GetPlayerName(), u"Anna");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Golden(game, "way_in_main_menu"));

    // A new game asks for the difficulty first; nothing starts before it
    // closes.
    ASSERT_TRUE(game.Click("camera/main_menu/start"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_difficulty"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(g->IsStarted());
    EXPECT_EQ(g->GetCurrentLocation(), nullptr);
    EXPECT_TRUE(Golden(game, "way_in_difficulty"));
    ASSERT_TRUE(game.Click("camera/window_difficulty/ok"));
    ASSERT_NE(cPlayerState::Current(), nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return g->IsStarted(); }));
    EXPECT_EQ(cPlayerState::Current()->difficulty, 0);

    // The loading screen (up at least 4 s), then the hall runs.
    ASSERT_TRUE(game.StepUntil([&] { return g->IsLoadingScreenOpen(); }));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Golden(game, "way_in_loading"));
    ASSERT_TRUE(game.StepUntil([&] {
        cGameLocation* hall = g->GetCurrentLocation();
        return hall && hall->GetName().GetString() == "hall" && g->IsCurrentLocationShown() && hall->IsVisible() &&
               !g->IsLoadingScreenOpen();
    }, 20.0f));
    EXPECT_FALSE(game.IsOpenAt("camera/main_menu"));
    EXPECT_EQ(cPlayerState::Current()->currentLocation, "hall");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Golden(game, "way_in_hall"));

    // The panel's "menu" button opens the in-game menu, which pauses play:
    // the 3 s timer of the lamp clicked just before stands still. Its exit
    // leads back to the main menu once the menu has gone.
    cGameLocation* hall = g->GetCurrentLocation();
    ASSERT_TRUE(game.Click("camera/hall/lamp"));
    EXPECT_GT(hall->GetRecord().timeoutDelay, 2.5f);
    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_game_menu"); }));
    EXPECT_TRUE(LocationHost()->IsInGameMenuOpen());
    EXPECT_TRUE(PanelGame().IsGameMenuOpen());
    const float lampDelay = hall->GetRecord().timeoutDelay;
    PanelGame().OpenGameMenu(); // a second request opens no second menu
    ASSERT_TRUE(game.Wait(3.0f));
    EXPECT_EQ(hall->GetRecord().timeoutDelay, lampDelay);
    EXPECT_EQ(CountChildren(game, "camera", "window_game_menu"), 1);
    EXPECT_TRUE(Golden(game, "way_in_game_menu"));
    ASSERT_TRUE(game.Click("camera/window_game_menu/exit"));
    ASSERT_TRUE(game.StepUntil([&] { return cGameMenuWindow::Current() == nullptr; }));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/main_menu"); }));
    EXPECT_FALSE(g->IsStarted());
    EXPECT_EQ(g->GetCurrentLocation(), nullptr);
    // The hall is kept as the place the game continues from.
    EXPECT_EQ(cPlayerState::Current()->currentLocation, "hall");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Golden(game, "way_in_back_to_menu"));

    // Leaving is confirmed first.
    ASSERT_TRUE(game.Click("camera/main_menu/exit"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_yn"); }));
    EXPECT_FALSE(game.IsQuitting());
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Golden(game, "way_in_leave"));
    ASSERT_TRUE(game.Click("camera/window_yn/box/yes_button"));
    EXPECT_TRUE(game.StepUntil([&] { return game.IsQuitting(); }, 2.0f));
}

// The Players box's note under the list of players ("a new player starts
// the story from the beginning") reads at the size of the names (at least
// four fifths of it), inside the box, with room between it and the list above
// and the buttons below.
TEST(WayIn, ThePlayersBoxNoteIsReadableAndClearOfTheButtons)
{
    GameHarness game;
    ASSERT_TRUE(game.Start());
    for (int logo = 1; logo <= 3; ++logo) {
        ASSERT_TRUE(game.Wait(0.5f));
        ClickAnywhere(game);
    }
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_create"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    game.Type("Anna");
    ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_create"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_TRUE(game.Click("camera/main_menu/profile"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/main_menu/window_profile"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(Golden(game, "way_in_players"));

    // Where the centred block of text is drawn in its box, in screen
    // pixels (y up), and the height of its line there.
    auto textBox = [](cGameObject* object, float& bottom, float& top, float& left, float& right, float& line) {
        auto* text = static_cast<cTextMaterial*>(object->GetDrawable());
        const cMatrix4& world = object->GetWorld();
        const cBox& extents = text->GetMesh().GetExtents();
        const cBox& box = object->GetTransform().GetBounds().GetLocalBox();
        const float w = extents.max.x - extents.min.x, h = extents.max.y - extents.min.y;
        const float y0 = (box.min.y + box.max.y - h) / 2, x0 = (box.min.x + box.max.x - w) / 2;
        bottom = world.m[3][1] + world.m[1][1] * y0;
        top = world.m[3][1] + world.m[1][1] * (y0 + h);
        left = world.m[3][0] + world.m[0][0] * x0;
        right = world.m[3][0] + world.m[0][0] * (x0 + w);
        line = world.m[1][1] * float(text->GetMesh().GetFont()->GetLineSpacing());
    };
    cGameObject* note = game.Find("camera/main_menu/window_profile/profile_note");
    cGameObject* name = game.Find("camera/main_menu/window_profile/profile/user_text_0");
    ASSERT_NE(note, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(static_cast<cTextMaterial*>(note->GetDrawable())->GetMesh().GetFont(), nullptr);
    float bottom = 0, top = 0, left = 0, right = 0, line = 0;
    textBox(note, bottom, top, left, right, line);
    const float nameLine = name->GetWorld().m[1][1] *
                           float(static_cast<cTextMaterial*>(name->GetDrawable())->GetMesh().GetFont()->GetLineSpacing());
    EXPECT_GE(line, 0.8f * nameLine);
    const cBox panel = game.Find("camera/main_menu/window_profile/profile_panel")->GetTransform().GetBounds().GetWorldBox();
    EXPECT_GE(left, panel.min.x + 8.0f);
    EXPECT_LE(right, panel.max.x - 8.0f);
    const cBox buttons = game.Find("camera/main_menu/window_profile/create_panel")->GetTransform().GetBounds().GetWorldBox();
    const cBox lastName = game.Find("camera/main_menu/window_profile/profile/user_text_4")->GetTransform().GetBounds().GetWorldBox();
    EXPECT_GE(bottom - buttons.max.y, 10.0f);
    EXPECT_GE(lastName.min.y - top, 10.0f);
}

// The difficulty window continues the start when the player closes it, and
// never when it goes with the game (teardown); when it cannot be built the
// start goes on at once. The game then quits while the hall still loads.
TEST(WayIn, TheDifficultyWindowContinuesTheStartOnlyWhenClosed)
{
    GameHarness game({.words = {"-form", "window_ok"}}); // past the logos
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step());
    cGame* g = game.Game();
    ASSERT_TRUE(cProfileManager::Instance()->Create(u"Bo"));
    cProfileManager::Instance()->Select(u"Bo");
    ASSERT_NE(cPlayerState::Current(), nullptr);
    ASSERT_LT(cPlayerState::Current()->difficulty, 0);
    cWindowHolder& holder = g->GetDifficultyHolder();

    g->StartGame();
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_difficulty"); }));
    ASSERT_NE(holder.GetWindow(), nullptr);
    {
        cWindowTeardownScope teardown;
        delete holder.GetWindow();
    }
    EXPECT_EQ(holder.GetWindow(), nullptr);
    ASSERT_TRUE(game.Step());
    EXPECT_FALSE(g->IsStarted());

    // Asked again, a new window; its close starts the game.
    g->StartGame();
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_difficulty"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    holder.GetWindow()->Hide();
    ASSERT_TRUE(game.StepUntil([&] { return g->IsStarted(); }));
    EXPECT_EQ(cPlayerState::Current()->difficulty, 0);
    EXPECT_EQ(holder.GetWindow(), nullptr);

    // A window that cannot be built does not hold the start up.
    g->ToMainMenu();
    ASSERT_FALSE(g->IsStarted());
    cPlayerState::Current()->difficulty = -1;
    holder.SetCreator([](const cName&, cGameObject*) -> cWindow* { return nullptr; }, false);
    g->StartGame();
    EXPECT_TRUE(g->IsStarted());
}

// A check box's or a radio button's label answers a click on its words as
// the box does: the difficulty's levels and the options' switches.
TEST(WayIn, ALabelAnswersAClickAsItsBoxDoes)
{
    GameHarness game({.words = {"-form", "window_difficulty"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Wait(1.0f));
    const cName check("check");
    // A point on the label's words (left-aligned in the row).
    const auto clickWords = [&](const std::string& label) {
        int32_t x = 0, y = 0;
        if (!game.ScreenPoint(label, x, y))
            return false;
        const cBox& box = game.Find(label)->GetTransform().GetBounds().GetLocalBox();
        game.ClickAt(x - int32_t((box.max.x - box.min.x) / 2) + 20, y);
        return true;
    };
    const std::string levels = "camera/window_difficulty/levels/";
    for (const char* level : {"hard", "medium", "easy"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(clickWords(levels + level + "_label"));
        for (const char* other : {"easy", "medium", "hard"})
            EXPECT_EQ(MenuUtil::GetBool(game.Find(levels + other), check), std::string(other) == level) << other;
    }
    game.Find("camera/window_difficulty")->SetVisible(false);

    auto* options = new cWindow(cName("window_options"), game.Scene().GetCamera());
    options->LoadOwnScene();
    options->Show();
    ASSERT_TRUE(game.Wait(1.0f));
    for (const char* box : {"fullscreen", "widescreen", "cursor", "low_quality"}) {
        SCOPED_TRACE(box);
        const std::string path = std::string("camera/window_options/") + box;
        ASSERT_TRUE(clickWords(path + "_label"));
        EXPECT_TRUE(MenuUtil::GetBool(game.Find(path), check));
        ASSERT_TRUE(clickWords(path + "_label"));
        EXPECT_FALSE(MenuUtil::GetBool(game.Find(path), check));
    }
}

// The first player's name typed at a brisk pace (a key down for one frame,
// the next a frame after it goes up), doubled letters and letters of the
// Latin-1 and Latin Extended-A ranges included: each press types its letter
// and the demo's font has them all.
TEST(WayIn, NameTypedBrisklyWithAccentsIsTakenWhole)
{
    GameHarness game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step());
    for (int logo = 1; logo <= 3; ++logo) {
        ASSERT_TRUE(game.Wait(0.5f));
        ClickAnywhere(game);
    }
    ASSERT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/window_create"); }));
    ASSERT_TRUE(game.Wait(1.0f));
    game.Type("Anna Zo\xC3\xAB \xC5\x81\xC3\xA9\xC3\xBC\xC5\x91", 2.0f / 60);
    auto* field = game.Find("camera/window_create/box/field");
    ASSERT_NE(field, nullptr);
    std::string name;
    field->GetProperties().Get(cName("text"))->GetText(name);
    EXPECT_EQ(name, "Anna Zo\xC3\xAB \xC5\x81\xC3\xA9\xC3\xBC\xC5\x91");
}

// A returning player's click on the last logo's line lands on nothing, whether
// it ends the last logo (held for a frame, also what a press and release
// between two frames read as, or for 300 ms) or comes just after the logo
// has gone by itself and the main menu has taken its place.
struct LastLogoClick
{
    const char* name;
    int heldFrames;
    bool afterTheLogoWent;
    friend void PrintTo(const LastLogoClick& c, std::ostream* os) { *os << c.name; }
};

class WayInLastLogoClick : public ::testing::TestWithParam<LastLogoClick>
{
};

TEST_P(WayInLastLogoClick, LandsOnNothing)
{
    const LastLogoClick& c = GetParam();
    TempFolder user;
    user.Write("velkorine/Ostrid_Morvance/profile_desc.info",
               WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    GameHarness game({.userRoot = user.Path()});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step());
    for (int logo = 1; logo <= 2; ++logo) {
        ASSERT_TRUE(game.Wait(0.5f));
        ClickAnywhere(game);
    }
    ASSERT_TRUE(game.Wait(0.5f));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/logo_manager/intro_3/intro_3_text", x, y));
    game.MouseAt(x, y);
    if (c.afterTheLogoWent) {
        ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }));
    }
    ASSERT_TRUE(game.Step());
    game.ClearSounds();
    game.MouseButton(true);
    ASSERT_TRUE(game.Step(c.heldFrames));
    game.MouseButton(false);
    ASSERT_TRUE(game.Step());
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_TRUE(game.IsShownAt("camera/main_menu"));
    EXPECT_FALSE(game.IsOpenAt("camera/main_menu/window_options"));
    EXPECT_FALSE(game.IsOpenAt("camera/main_menu/window_profile"));
    // Every menu button clicks when pressed.
    EXPECT_EQ(game.SoundNames().find("button"), std::string::npos) << game.SoundNames();

    // The menu answers the next click.
    ASSERT_TRUE(game.Click("camera/main_menu/option"));
    EXPECT_TRUE(game.StepUntil([&] { return game.IsOpenAt("camera/main_menu/window_options"); }));
}

INSTANTIATE_TEST_SUITE_P(Clicks, WayInLastLogoClick,
                         ::testing::Values(LastLogoClick{"EndsTheLogo", 1, false},
                                           LastLogoClick{"EndsTheLogoHeld", 18, false},
                                           LastLogoClick{"JustAfterTheLogoWent", 1, true}),
                         [](const ::testing::TestParamInfo<LastLogoClick>& click) { return click.param.name; });

} // namespace WayInTests

namespace WayInTests {

// The last logo goes by itself and a returning player's click at the main
// menu's Options button is read in the menu's first frame: it was made
// while the logo was still on screen (a long frame holds a click back) and
// opens nothing. The options, opened afterwards, show widescreen as
// config.xml has it (their widescreen row lies where the menu's Options
// button is).
TEST(WayIn, AClickReadAsTheLogosEndOpensNothing)
{
    TempFolder user;
    user.Write("velkorine/Ostrid_Morvance/profile_desc.info",
               WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    GameHarness game({.userConfig = "<config><video.widescreen value=\"false\"/></config>", .userRoot = user.Path()});
    ASSERT_TRUE(game.Start());
    const int32_t optionX = 512, optionY = 405;
    game.MouseAt(optionX, optionY);
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 12.0f));
    game.MouseButton(true);
    ASSERT_TRUE(game.Step());
    game.MouseButton(false);
    ASSERT_TRUE(game.Wait(1.0f));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/main_menu/option", x, y));
    ASSERT_EQ(x, optionX);
    ASSERT_EQ(y, optionY);
    EXPECT_FALSE(game.IsOpenAt("camera/main_menu/window_options"));

    ASSERT_TRUE(game.Click("camera/main_menu/option"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu/window_options"); }));
    EXPECT_FALSE(MenuUtil::GetBool(game.Find("camera/main_menu/window_options/widescreen"), cName("check")));
}

// A returning player on a machine that draws ten frames a second clicks
// eight times a second at the screen's centre, where the main menu's
// Options button lies, from the first logo until the menu stands. A frame
// reads one button change, as the window's events are read, so the clicks
// fall behind: some are still unread when the menu stands. They skip the
// logos and reach nothing else: nothing opens and no option changes.
TEST(WayIn, ABurstOfClicksThroughTheLogosOpensNothing)
{
    TempFolder user;
    user.Write("velkorine/Ostrid_Morvance/profile_desc.info",
               WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    const float frame = 0.1f, interval = 0.125f;
    GameHarness game({.userConfig = "<config><video.widescreen value=\"false\"/></config>",
                      .userRoot = user.Path(),
                      .frameTime = frame});
    ASSERT_TRUE(game.Start());
    const cDisplayMode mode = cDirectGraphics::Instance()->GetCurrentMode();
    const bool systemCursor = cCursor::Instance()->IsSystemMode();
    game.MouseAt(512, 384);
    int opened = 0;
    const auto look = [&] {
        for (const char* window : {"camera/main_menu/window_options", "camera/main_menu/window_profile"})
            opened += game.IsOpenAt(window);
        opened += IsMessageBoxOpen();
    };
    float now = 0.0f, nextClick = 0.0f;
    while (!game.IsShownAt("camera/main_menu")) {
        ASSERT_LT(now, 20.0f) << "the menu never stood";
        for (; nextClick < now + frame; nextClick += interval) {
            game.Window().QueueButton(0, true);
            game.Window().QueueButton(0, false);
        }
        ASSERT_TRUE(game.Step());
        now += frame;
        look();
    }
    EXPECT_GT(game.Window().QueuedButtons(), 0u) << "no click held back: the burst shows nothing";
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(game.Step());
        look();
    }
    EXPECT_EQ(game.Window().QueuedButtons(), 0u);
    EXPECT_TRUE(game.IsShownAt("camera/main_menu"));
    EXPECT_EQ(opened, 0) << "a window or box opened";
    const cDisplayMode after = cDirectGraphics::Instance()->GetCurrentMode();
    EXPECT_EQ(after.wide, mode.wide);
    EXPECT_EQ(after.fullScreen, mode.fullScreen);
    EXPECT_EQ(cCursor::Instance()->IsSystemMode(), systemCursor);
    EXPECT_FALSE(cGameObject::IsLowQuality());
}

} // namespace WayInTests
