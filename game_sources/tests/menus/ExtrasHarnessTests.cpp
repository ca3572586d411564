#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "StringUtils.h"
#include "cTextMaterial.h"
#include "game/cGame.h"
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

} // namespace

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
