// The panel, the inventory, the found-items window and the dialogues played
// on the demo's pantry ("-location pantry") as a player plays them: clicks on
// the location's objects and the panel's cells, frames of 1/60 s. Goldens at
// half size, tolerance 2 per channel for text and model blending.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "support/GameHarness.h"
#include "cGameScene.h"
#include "cScriptResource.h"
#include "game/cGame.h"
#include "menus/cGameMenuWindow.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "state/cPlayerState.h"

namespace PanelHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
using Queue = std::vector<std::pair<std::string, std::string>>;

std::string Var(const std::string& key)
{
    return cPlayerState::Current()->variables[cName("pantry")][key];
}

cInventoryBar& Bar()
{
    return cGamePanel::Current()->GetInventoryBar();
}

// How many cells hold the item, and their counts summed.
std::pair<int, int32_t> Held(const std::string& item)
{
    std::pair<int, int32_t> found{0, 0};
    for (cInventoryCell* cell : Bar().GetUsedCells())
        if (cell->GetItem() == item) {
            ++found.first;
            found.second += cell->GetCount();
        }
    return found;
}

// The phrase on screen is dismissed by a click where nothing of the pantry
// answers (the background).
void ClickAway(GameHarness& game)
{
    game.ClickAt(60, 60);
}

} // namespace

// The cupboard hands over the lamp: the found-items window, OK, the lamp's
// flight, exactly one lamp in the strip and "on_items_acquired" once.
// The golden shows the strip with the lamp landed and its tooltip.
TEST(PanelHarness, FoundItemsOkSendsOneItemIntoTheBar)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    EXPECT_EQ(Held("key"), std::make_pair(1, 1));
    EXPECT_EQ(Held("coin"), std::make_pair(1, 3));

    ASSERT_TRUE(game.Click("camera/pantry/cupboard"));
    ASSERT_TRUE(game.StepUntil([] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(game.Find("camera/pantry/item_found"), cFoundItemsWindow::Current());
    // The window stands in the middle of the screen, the lamp (64 pixels
    // wide) in the middle of the window.
    for (const char* part : {"back", "caption", "ok"}) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(game.ScreenPoint(std::string("camera/pantry/item_found/") + part, x, y)) << part;
        EXPECT_NEAR(x, 512, 1) << part;
    }
    EXPECT_NEAR(cFoundItemsWindow::Current()->GetMessage()->GetWorld().m[3][0] + 32.0f, 512.0f, 1.0f);
    // "Oil lamp" is wider than the lamp's picture but not than the window:
    // one line.
    const cTextMesh* name = cFoundItemsWindow::Current()->GetNameText(0);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->GetFont(), nullptr);
    EXPECT_EQ(name->GetExtents().max.y - name->GetExtents().min.y, float(name->GetFont()->GetLineSpacing()));
    EXPECT_EQ(Held("lamp").first, 0);
    EXPECT_EQ(Var("acquired"), "");

    ASSERT_TRUE(game.Click("camera/pantry/item_found/ok"));
    EXPECT_EQ(Var("acquired"), "1");
    ASSERT_TRUE(game.StepUntil([] { return Held("lamp").first > 0; }, 3.0f));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr);
    EXPECT_TRUE(cGamePanel::Current()->GetFliers().empty());
    EXPECT_EQ(Held("lamp"), std::make_pair(1, 1));
    EXPECT_EQ(Var("acquired"), "1");
    // The landed lamp, its name shown while the pointer is over it.
    ASSERT_TRUE(game.MoveTo(GameHarness::InventoryCellPath("lamp")));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "panel_items_found_landed", 2, true));

    // The cupboard gives once; a second click opens nothing.
    ASSERT_TRUE(game.Click("camera/pantry/cupboard"));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr);
    EXPECT_EQ(Held("lamp"), std::make_pair(1, 1));
    EXPECT_EQ(cPlayerState::Current()->inventory,
              (std::vector<std::pair<std::string, int32_t>>{{"key", 1}, {"coin", 3}, {"lamp", 1}}));
    EXPECT_TRUE(game.EndsWithoutErrors());
}

// The portrait queues "meet", "farewell" and "meet" again: the repeat is
// dropped, "meet" (girl, keeper, girl) opens two windows at once and, its
// last window being locked, holds the player up; "farewell" (keeper) does
// not. "on_dialog_end" fires after each.
TEST(PanelHarness, DialoguesOpenTheirWindowsLockAndEndOneByOne)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();

    ASSERT_TRUE(game.Click("camera/pantry/portrait"));
    EXPECT_EQ(cPlayerState::Current()->dialogQueue, (Queue{{"pantry", "meet"}, {"pantry", "farewell"}}));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 2; }));
    EXPECT_NE(game.Find("camera/dialog_window_girl"), nullptr);
    EXPECT_NE(game.Find("camera/dialog_window_keeper"), nullptr);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(g->IsInputFree());
    EXPECT_TRUE(game.FrameMatches(kGoldens, "panel_dialogue_speakers", 2, true));

    // Locked: a click on the cupboard only turns the phrase.
    ASSERT_TRUE(game.Click("camera/pantry/cupboard"));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_EQ(Var("clicks"), "portrait;");
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr);
    EXPECT_EQ(GameHarness::OpenSpeechWindows(), 2u);
    EXPECT_EQ(Var("dialog_ends"), "");

    // The last phrase, then its dismissal: "meet" ends and "farewell" starts
    // in the keeper's window alone.
    ClickAway(game);
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_FALSE(g->IsInputFree()) << "the last phrase of a locked dialogue";
    ClickAway(game);
    ASSERT_TRUE(game.StepUntil([] { return Var("dialog_ends") == "1"; }));
    EXPECT_EQ(cPlayerState::Current()->dialogQueue, (Queue{{"pantry", "farewell"}}));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 1; }));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_NE(game.Find("camera/dialog_window_keeper"), nullptr);
    EXPECT_TRUE(g->IsInputFree()) << "an unlocked last phrase lets the player act";

    // So a click on the door reaches the pantry and ends the farewell.
    ASSERT_TRUE(game.Click("camera/pantry/door"));
    EXPECT_EQ(Var("clicks"), "portrait;door;");
    ASSERT_TRUE(game.StepUntil([] { return Var("dialog_ends") == "2"; }));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 0; }));
    EXPECT_TRUE(cPlayerState::Current()->dialogQueue.empty());
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(game.Find("camera/dialog_window_girl"), nullptr);
    EXPECT_EQ(game.Find("camera/dialog_window_keeper"), nullptr);
    EXPECT_EQ(Var("dialog_ends"), "2");
    EXPECT_TRUE(game.EndsWithoutErrors());
}

// While a dialogue holds the player up, the strip takes nothing: a click on
// an item only turns the phrase. Once the talk is over the same click takes
// the item.
TEST(PanelHarness, TheStripTakesNothingWhileADialogueHoldsThePlayer)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/pantry/portrait"));
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }));
    ASSERT_TRUE(game.Wait(1.0f));
    ASSERT_FALSE(game.Game()->IsInputFree());

    ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath("key")));
    EXPECT_EQ(Bar().GetHeld(), nullptr);
    EXPECT_EQ(Bar().GetHeldItem(), "");

    const auto talking = [] {
        return GameHarness::OpenSpeechWindows() > 0 || !cPlayerState::Current()->dialogQueue.empty();
    };
    for (int click = 0; click < 10 && talking(); ++click) {
        ASSERT_TRUE(game.Wait(0.5f));
        ClickAway(game);
    }
    ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 0; }));
    ASSERT_TRUE(game.Game()->IsInputFree());
    ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath("key")));
    EXPECT_EQ(Bar().GetHeldItem(), "key");
    EXPECT_TRUE(game.EndsWithoutErrors());
}

// An item taken from the strip rides on the cursor. Used where it does
// nothing it is dropped and the girl remarks on it (the remark for the pair
// when there is one, else a generic one); the key used up on the door
// leaves the strip and the cursor.
TEST(PanelHarness, HeldItemsWrongUsesAndAHandledUse)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();

    ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath("key")));
    ASSERT_EQ(Bar().GetHeldItem(), "key");
    game.MouseAt(600, 200);
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "panel_item_held", 2, true));

    const struct
    {
        const char* item;
        const char* object;
        const char* remark;
    } wrong[] = {
        {"key", "cupboard", "key_cupboard"},
        {"coin", "portrait", "wrong_0"},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.object);
        if (Bar().GetHeldItem() != w.item) {
            ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath(w.item)));
            ASSERT_EQ(Bar().GetHeldItem(), w.item);
        }
        ASSERT_TRUE(game.Click(std::string("camera/pantry/") + w.object));
        EXPECT_EQ(Bar().GetHeld(), nullptr);
        EXPECT_EQ(cPlayerState::Current()->dialogQueue, (Queue{{"wrong_click", w.remark}}));
        EXPECT_EQ(Var("clicks"), "") << "a use is no click";
        ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 1; }));
        ASSERT_TRUE(game.Wait(0.5f));
        ClickAway(game);
        ASSERT_TRUE(game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 0 && cPlayerState::Current()->dialogQueue.empty(); }));
        ASSERT_TRUE(game.Wait(0.5f));
        ASSERT_TRUE(g->IsInputFree());
    }
    EXPECT_EQ(Held("key"), std::make_pair(1, 1));
    EXPECT_EQ(Held("coin"), std::make_pair(1, 3));

    ASSERT_TRUE(game.Click(GameHarness::InventoryCellPath("key")));
    ASSERT_EQ(Bar().GetHeldItem(), "key");
    ASSERT_TRUE(game.Click("camera/pantry/door"));
    EXPECT_EQ(Var("door"), "open");
    EXPECT_EQ(Bar().GetHeld(), nullptr);
    EXPECT_EQ(Bar().GetHeldItem(), "");
    EXPECT_TRUE(cPlayerState::Current()->dialogQueue.empty());
    ASSERT_TRUE(game.Wait(1.5f));
    EXPECT_EQ(Held("key").first, 0);
    EXPECT_EQ(GameHarness::OpenSpeechWindows(), 0u);
    EXPECT_TRUE(game.EndsWithoutErrors());
}

// Items found while the in-game menu (opened by the panel's button) is up
// wait under it: a script's game_items_found leaves the menu the top of the
// modal stack, keeping the input; once it closes, the found-items window
// has it.
TEST(PanelHarness, TheInGameMenuStaysAboveItemsFoundUnderIt)
{
    GameHarness game({.words = {"-location", "pantry"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/games_panel/menu"));
    ASSERT_TRUE(game.StepUntil([] { return cGameMenuWindow::Current() && cGameMenuWindow::Current()->IsOpen(); }));
    ASSERT_TRUE(game.Wait(1.0f));

    cResourcePtr<cScriptResource> pantry;
    SetScriptByName(pantry, "pantry");
    ASSERT_TRUE(pantry && pantry->GetState());
    lua_State* lua = pantry->GetState()->GetLua();
    ASSERT_EQ(luaL_dostring(lua, "game_items_found('lamp')"), 0) << lua_tostring(lua, -1);
    ASSERT_NE(cFoundItemsWindow::Current(), nullptr);
    EXPECT_EQ(cGameScene::Instance()->TopModal(), cGameMenuWindow::Current());
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_EQ(cGameScene::Instance()->TopModal(), cGameMenuWindow::Current());

    // A click outside the found-items window's back would dismiss it; under
    // the menu it does not.
    ClickAway(game);
    ASSERT_NE(cFoundItemsWindow::Current(), nullptr);
    EXPECT_TRUE(cFoundItemsWindow::Current()->IsOpen());

    ASSERT_TRUE(game.Click("camera/window_game_menu/game"));
    ASSERT_TRUE(game.StepUntil([] { return cGameMenuWindow::Current() == nullptr; }));
    EXPECT_EQ(cGameScene::Instance()->TopModal(), cFoundItemsWindow::Current());
    ASSERT_TRUE(game.Click("camera/pantry/item_found/ok"));
    EXPECT_EQ(Var("acquired"), "");  // the script's handler was never set
    ASSERT_TRUE(game.StepUntil([] { return Held("lamp").first == 1; }, 3.0f));
    EXPECT_TRUE(game.EndsWithoutErrors());
}

} // namespace PanelHarnessTests
