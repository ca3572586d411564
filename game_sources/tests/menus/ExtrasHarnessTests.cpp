#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "StringUtils.h"
#include "cTextMaterial.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cExtrasMenu.h"
#include "minigames/cMinigame.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/cWindow.h"

namespace ExtrasHarnessTests {

namespace {

::testing::AssertionResult Golden(const GameHarness& game, const std::string& name)
{
    return game.FrameMatches("game_sources/tests/golden", name, 2, true);
}

std::string TextAt(const GameHarness& game, const std::string& path)
{
    cGameObject* object = game.Find(path);
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    return text ? Utf16ToUtf8(text->GetText()) : std::string();
}

// The extras opened from the main menu, on their extra-game page.
::testing::AssertionResult OpenExtras(GameHarness& game)
{
    if (!game.Click("camera/main_menu/ce"))
        return ::testing::AssertionFailure() << "no Extras button";
    if (!game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }))
        return ::testing::AssertionFailure() << "the extras did not open";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BackToMainMenu(GameHarness& game)
{
    if (!game.Click("camera/menu_extra/back_to_menu"))
        return ::testing::AssertionFailure() << "no way back";
    if (!game.StepUntil([&] { return game.IsShownAt("camera/main_menu") && !game.Find("camera/menu_extra"); }))
        return ::testing::AssertionFailure() << "the main menu did not come back";
    return ::testing::AssertionSuccess();
}

// The text the extra-game page shows: the one of its three that is visible.
std::string ExtraGamePageSays(const GameHarness& game)
{
    std::string said;
    for (const char* text : {"extra_text", "extra_done", "extra_round"}) {
        const cGameObject* object = game.Find(std::string("camera/menu_extra/extra_game/") + text);
        if (object && object->IsVisible())
            said += (said.empty() ? "" : " | ") + TextAt(game, std::string("camera/menu_extra/extra_game/") + text);
    }
    return said;
}

} // namespace

// The extra-game page says what its Play does, at each point of a player's
// progress; a new round begun after the win and left for the main menu is
// one that Play continues, and the page says so.
TEST(ExtrasHarness, TheExtraGamesPageSaysWhatPlayDoes)
{
    GameHarness game;
    ASSERT_TRUE(game.StartAsNewPlayer("Ida"));
    ASSERT_NE(cPlayerState::Current(), nullptr);
    cPlayerState::Current()->extrasOpened = true;
    // Looked up each time: a new round clears the player's variables.
    auto global = [](const char* key) -> std::string& {
        return cPlayerState::Current()->variables[cName("global")][key];
    };
    const std::string waits = "One more case waits in the house.";
    const std::string solved = "The case is solved. Play starts it again.";
    const std::string round = "A new round is under way: Play continues it.";
    struct Case
    {
        const char* what;
        const char* game; // "game_complete"
        const char* extra; // "extra_game_complete"
        const char* started; // "extra_game"
        const char* restart; // "restart_extra_game", set by the win
        const std::string& says;
    };
    for (const Case& c : {Case{"the story not finished", "", "", "", "", waits},
             Case{"the extra game not begun", "true", "", "", "", waits},
             Case{"the extra game under way", "true", "", "true", "", waits},
             Case{"won, then the story begun again", "true", "true", "", "", solved},
             Case{"won, a new round under way", "true", "true", "true", "", round},
             Case{"just won", "true", "true", "true", "true", solved}}) {
        SCOPED_TRACE(c.what);
        global("game_complete") = c.game;
        global("extra_game_complete") = c.extra;
        global("extra_game") = c.started;
        global("restart_extra_game") = c.restart;
        ASSERT_TRUE(OpenExtras(game));
        EXPECT_EQ(ExtraGamePageSays(game), c.says);
        ASSERT_TRUE(BackToMainMenu(game));
    }

    // Just won: Play begins a new round in the hall.
    ASSERT_TRUE(OpenExtras(game));
    ASSERT_TRUE(game.Click("camera/menu_extra/extra_game/play"));
    if (game.StepUntil([&] { return game.IsShownAt("camera/window_difficulty"); }, 3.0f)) {
        game.Wait(0.5f);
        ASSERT_TRUE(game.Click("camera/window_difficulty/ok"));
    }
    auto inHall = [&] {
        cGameLocation* hall = game.Game()->GetCurrentLocation();
        return hall && hall->GetName().GetString() == "hall" && game.Game()->IsCurrentLocationShown() &&
            !game.Game()->IsLoadingScreenOpen();
    };
    ASSERT_TRUE(game.StepUntil(inHall, 30.0f));
    EXPECT_EQ(global("story"), "extra");
    EXPECT_EQ(global("extra_game_complete"), "true");
    global("round_mark") = "kept";
    game.Wait(1.0f);

    // Left for the main menu, as a player leaves it, or as a save continued
    // after the game was cut off finds it.
    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_game_menu"); }, 3.0f));
    game.Wait(0.5f);
    ASSERT_TRUE(game.Click("camera/window_game_menu/exit"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }));
    // The extras open over it by themselves when the round has not seen them.
    game.Wait(1.0f);
    if (!game.Find("camera/menu_extra")) {
        ASSERT_TRUE(OpenExtras(game));
    }
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }));
    EXPECT_EQ(ExtraGamePageSays(game), round);

    // Play continues it: the same round, not a new one.
    ASSERT_TRUE(game.Click("camera/menu_extra/extra_game/play"));
    ASSERT_TRUE(game.StepUntil(inHall, 30.0f));
    EXPECT_FALSE(game.IsOpenAt("camera/window_difficulty")) << "a new round asks for the difficulty";
    EXPECT_EQ(global("story"), "extra");
    EXPECT_EQ(global("round_mark"), "kept");
}

// A player who finished the demo: the main menu's Extras button, a gallery
// slide, a track, a bonus game that has no puzzle behind it (a box says
// so), and back.
TEST(ExtrasHarness, MainMenuExtrasGalleryMusicBonusAndBack)
{
    GameHarness game;
    ASSERT_TRUE(game.StartAsNewPlayer("Ida"));
    cPlayerState* state = cPlayerState::Current();
    ASSERT_NE(state, nullptr);
    auto& global = state->variables[cName("global")];
    global["game_complete"] = global["extra_game_complete"] = "true";
    state->extrasOpened = true; // seen once already: they do not open by themselves

    ASSERT_TRUE(game.Click("camera/main_menu/ce"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }));
    ASSERT_TRUE(game.StepUntil([&] { return game.Find("camera/main_menu") == nullptr; }))
        << "the extras take the menu's place";
    auto* extras = dynamic_cast<cExtrasMenu*>(game.Find("camera/menu_extra"));
    ASSERT_NE(extras, nullptr);
    // The extra game is won: its page says the case is solved, not that one waits.
    ASSERT_NE(game.Find("camera/menu_extra/extra_game/extra_done"), nullptr);
    EXPECT_TRUE(game.Find("camera/menu_extra/extra_game/extra_done")->IsVisible());
    EXPECT_FALSE(game.Find("camera/menu_extra/extra_game/extra_text")->IsVisible());
    EXPECT_EQ(TextAt(game, "camera/menu_extra/extra_game/extra_done"), "The case is solved. Play starts it again.");

    ASSERT_TRUE(game.Click("camera/menu_extra/tab_concept_art"));
    ASSERT_TRUE(game.Click("camera/menu_extra/concept_art/right"));
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kConceptArt), 1);
    ASSERT_TRUE(game.Wait(0.6f));
    EXPECT_TRUE(Golden(game, "extras_gallery"));

    ASSERT_TRUE(game.Click("camera/menu_extra/tab_game_music"));
    ASSERT_TRUE(game.Click("camera/menu_extra/game_music/play_1"));
    EXPECT_EQ(extras->GetCurrentTrack(), 1);
    ASSERT_NE(extras->GetMusicVoice(), nullptr);
    ASSERT_TRUE(game.Wait(1.0f));
    int32_t progress = -1;
    extras->GetTrackProgress(1)->GetProperties().Get(cName("cur"))->GetI32(progress);
    EXPECT_GT(progress, 0) << "the track plays on";

    ASSERT_TRUE(game.Click("camera/menu_extra/tab_bonus"));
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(Golden(game, "extras_bonus"));
    // Handled, so no error: a line in the log, nothing on the terminal.
    ::testing::internal::CaptureStderr();
    const bool clicked = game.Click("camera/menu_extra/bonus/play");
    const bool told = game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 3.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(told) << "no puzzle for this bonus type: the player is told";
    EXPECT_NE(game.UserFile("log.txt").find("Minigame: mgame_l02_lock_ce is not in this game; not started"),
        std::string::npos);
    EXPECT_EQ(cMinigame::Current(), nullptr);
    EXPECT_EQ(TextAt(game, "camera/window_ok/box/title_text"), "Not in the demo");
    EXPECT_EQ(TextAt(game, "camera/window_ok/box/message_text"),
              "This bonus game is part of the full game, not of this demo.");
    ASSERT_TRUE(game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/window_ok"); }, 3.0f));
    EXPECT_TRUE(game.IsShownAt("camera/menu_extra")) << "the menu stays usable";

    ASSERT_TRUE(game.Click("camera/menu_extra/back_to_menu"));
    const bool menuBack = game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); });
    auto* menu = dynamic_cast<cWindow*>(game.Find("camera/main_menu"));
    ASSERT_TRUE(menuBack) << "menu " << (menu ? menu->GetState() : -1) << " visible " << (menu && menu->IsVisible());
    ASSERT_TRUE(game.StepUntil([&] { return game.Find("camera/menu_extra") == nullptr; }));
}

} // namespace ExtrasHarnessTests
