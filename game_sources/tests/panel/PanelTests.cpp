/*
 * Checks the found-items window, the game panel and PanelSteps on a PanelRig, pressing and
 * releasing the mouse at screen points and advancing time with Run. FoundScene builds a
 * "window_found" scene with a backing quad, an ok button and an item anchor; FoundRig mounts it,
 * opens windows over given items and reads counts from the bar. The tests trace items from the
 * window's ok or dismissal through fliers into the bar or the saved game, a panel built on another
 * thread and then connected, special parts, the bar's show timer, fades, the minigame strip,
 * handler buttons, the menu and the tooltip, and PanelSteps with and without a panel.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/PanelTestRig.h"
#include "cTextManager.h"
#include "panel/PanelSteps.h"
#include "panel/cFoundItemsWindow.h"

namespace PanelTests {

using namespace panel_test;

namespace {

// "window_found": a backing panel over (60, 40)-(196, 150), an "ok" button
// over (100, 50)-(156, 70) inside it and the item column's anchor
// "message" at (128, 96).
SceneDescFixture FoundScene()
{
    // Both quads share one solid white texture; only their rectangles and roles (geometry or
    // button) tell them apart.
    SceneDescFixture f;
    f.sceneName = "window_found";
    f.AddSolidTexture("fw_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("fw_models");
    SceneDescFixture::AddQuadModel(g, "back", 60, 40, 196, 150, "fw_white");
    SceneDescFixture::AddQuadModel(g, "ok", 100, 50, 156, 70, "fw_white");
    SceneFixtureNode& back = SceneDescFixture::Object(f.root, "geometry", "back");
    back.marker = "back";
    SceneDescFixture::Set(back, "model", "fw_models", "back");
    SceneFixtureNode& ok = SceneDescFixture::Object(f.root, "button", "ok");
    ok.marker = "ok";
    SceneDescFixture::Set(ok, "model", "fw_models", "ok");
    SceneFixtureNode& message = SceneDescFixture::Object(f.root, "object", "message");
    message.marker = "message";
    SceneDescFixture::Place(message, 128, 96);
    // The window takes its font from this anchor, so GetFont reports 3.
    SceneDescFixture::Set(message, "font_id", "3");
    return f;
}

struct FoundRig : PanelRig
{
    // Mounting in the constructor means each window FoundRig opens finds the "found" scene.
    FoundRig() { MountFolder(FoundScene(), "found"); }
    cFoundItemsWindow* Open(const std::vector<std::string>& items)
    {
        // Items are added before Show; Idle then gives the window a frame to come up.
        auto* found = new cFoundItemsWindow(cName("item_found"), cGameScene::Instance()->GetCamera());
        for (const std::string& item : items)
            found->AddItem(item);
        found->Show();
        Idle();
        return found;
    }
    // Gives the count of the first cell holding the item, or 0 when none does.
    int32_t InBar(const std::string& item)
    {
        for (cInventoryCell* cell : Bar().GetUsedCells())
            if (cell->GetItem() == item)
                return cell->GetCount();
        return 0;
    }
};

} // namespace

TEST(FoundItems, OkSendsEachItemFlyingIntoTheInventoryOnce)
{
    FoundRig rig;
    cFoundItemsWindow* window = rig.Open({"key"});
    EXPECT_EQ(cFoundItemsWindow::Current(), window);
    EXPECT_EQ(window->GetFont(), 3);
    EXPECT_EQ(window->GetItems(), std::vector<std::string>{"key"});

    // (128, 60) lies inside the ok button, which spans (100, 50) to (156, 70).
    rig.Mouse(128, 60, true);
    rig.Mouse(128, 60, false);
    EXPECT_EQ(rig.events, std::vector<std::string>{"on_items_acquired"});
    ASSERT_EQ(rig.panel->GetFliers().size(), 1u);
    const cFlier& flier = *rig.panel->GetFliers()[0];
    EXPECT_TRUE(flier.IsToInventory());
    // The distance is sqrt(72² + 54²) = 90 units, which takes 90 / 1000 = 0.09 s.
    EXPECT_NEAR(flier.GetFlightTime(), 0.09f, 0.001f) << "(128, 96) to (200, 150) at 1000 units per second";
    EXPECT_EQ(rig.InBar("key"), 0) << "the item arrives with its flier";

    // 0.2 s is more than the 0.09 s flight, so the key has landed.
    rig.Run(0.2f);
    EXPECT_EQ(rig.InBar("key"), 1);
    rig.Run(1.0f);
    EXPECT_EQ(rig.InBar("key"), 1) << "a flier fading out where it landed adds nothing more";
    EXPECT_TRUE(rig.panel->GetFliers().empty());
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr) << "the window deleted itself once closed";
    EXPECT_EQ(rig.events.size(), 1u);
}

TEST(FoundItems, ClicksOnTheBackingPanelKeepItAndClicksOutsideDismissIt)
{
    FoundRig rig;
    rig.Open({"key", "coin"});
    // (80, 130) is on the backing panel, which spans (60, 40) to (196, 150), but off the ok
    // button, so the window stays without an event or a flier.
    rig.Mouse(80, 130, true);
    rig.Mouse(80, 130, false);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_TRUE(rig.panel->GetFliers().empty());

    // (10, 180) lies outside the backing panel, so this press and release dismiss the window as ok
    // would.
    rig.Mouse(10, 180, true);
    rig.Mouse(10, 180, false);
    rig.Mouse(10, 180, true); // a second click while it fades is not a second dismissal
    EXPECT_EQ(rig.events, std::vector<std::string>{"on_items_acquired"});
    ASSERT_EQ(rig.panel->GetFliers().size(), 2u);
    // The column is centred: the second item's width is split around the anchor.
    EXPECT_FLOAT_EQ(rig.panel->GetFliers()[0]->GetStart().x, 128.0f - 16.0f);
    EXPECT_FLOAT_EQ(rig.panel->GetFliers()[1]->GetStart().x, 128.0f + 16.0f);
    rig.Run(0.5f);
    EXPECT_EQ(rig.InBar("key"), 1);
    EXPECT_EQ(rig.InBar("coin"), 1);
}

TEST(FoundItems, AWindowDestroyedUndismissedStillGivesItsItems)
{
    FoundRig rig;
    // Deleted with no ok or dismissal, the window still puts its gem in the bar but fires no
    // event.
    delete rig.Open({"gem"});
    EXPECT_EQ(rig.InBar("gem"), 1);
    EXPECT_TRUE(rig.events.empty());

    // Without a panel the items reach the saved inventory.
    delete rig.panel;
    rig.panel = nullptr;
    delete rig.Open({"gem", "map"});
    // The first gem, delivered through the bar, was saved as well, so the saved count is 2.
    EXPECT_EQ(rig.Saved("gem"), 2);
    EXPECT_EQ(rig.Saved("map"), 1);
}

// Built on another thread it touches nothing outside itself; connected, it
// is the panel the plain constructor makes: its cells in the bar in the
// same order at the same homes, current, with its search. One dropped
// unconnected leaves the current panel alone.
TEST(Panel, APanelBuiltDetachedAndConnectedIsThePlainOne)
{
    // The rig's panel starts with 4 free cells, asserted below, whose names and homes are recorded
    // to compare with the connected panel.
    PanelRig rig(4);
    auto names = [](const cInventoryBar& bar) {
        std::vector<std::string> out;
        for (const cInventoryCell* cell : bar.GetFreeCells())
            out.push_back(cell->GetName().GetString());
        return out;
    };
    const std::vector<std::string> plainCells = names(rig.Bar());
    const std::vector<cVector3> plainHomes = rig.Bar().GetHomePositions();
    ASSERT_EQ(plainCells.size(), 4u);
    // Deleting the plain panel clears the current panel, so the panel built next cannot just be
    // finding it.
    delete rig.panel;
    rig.panel = nullptr;
    ASSERT_EQ(cGamePanel::Current(), nullptr);

    cGamePanel* built = nullptr;
    // Built on a separate thread that is joined at once; the checks after it show it is not
    // current, has no parent, no cells and no search.
    std::thread([&] { built = cGamePanel::BuildDetached(cName("games_panel"), rig.Ports()); }).join();
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->IsConnected());
    EXPECT_EQ(cGamePanel::Current(), nullptr);
    EXPECT_EQ(built->GetParent(), nullptr);
    EXPECT_TRUE(built->GetInventoryBar().GetFreeCells().empty());
    EXPECT_EQ(cPanelSearch::Current(), nullptr);

    // Connect makes the panel current and fills its bar; it is then placed under the camera as the
    // plain panel was.
    built->Connect();
    built->SetParent(cGameScene::Instance()->GetCamera());
    rig.panel = built;
    EXPECT_TRUE(built->IsConnected());
    EXPECT_EQ(cGamePanel::Current(), built);
    EXPECT_NE(cPanelSearch::Current(), nullptr);
    EXPECT_EQ(names(built->GetInventoryBar()), plainCells);
    ASSERT_EQ(built->GetInventoryBar().GetHomePositions().size(), plainHomes.size());
    // Homes are compared on x only.
    for (size_t i = 0; i < plainHomes.size(); ++i)
        EXPECT_EQ(built->GetInventoryBar().GetHomePositions()[i].x, plainHomes[i].x) << i;
    EXPECT_NE(built->GetMarker(), nullptr);

    // A second panel built and deleted without Connect leaves the current panel, its search and
    // its cells as they were.
    delete cGamePanel::BuildDetached(cName("games_panel"), rig.Ports());
    EXPECT_EQ(cGamePanel::Current(), built);
    EXPECT_NE(cPanelSearch::Current(), nullptr);
    EXPECT_EQ(names(built->GetInventoryBar()), plainCells);
}

TEST(Panel, FliersStillFlyingAreDeliveredWhenThePanelHides)
{
    FoundRig rig;
    rig.Open({"key"});
    rig.Mouse(128, 60, true);
    rig.Mouse(128, 60, false);
    ASSERT_EQ(rig.panel->GetFliers().size(), 1u);
    ASSERT_EQ(rig.InBar("key"), 0);
    // Hide delivers a flier that is still in the air at once instead of dropping it.
    rig.panel->Hide();
    EXPECT_TRUE(rig.panel->GetFliers().empty());
    EXPECT_EQ(rig.InBar("key"), 1);
}

TEST(Panel, MissingPartsAreReportedAndSkipped)
{
    // This rig's panel lacks its inventory part, menu and special parts, each reported once in the
    // log.
    PanelRig rig(0, false);
    for (const char* part : {"'inv_panel'", "'menu'", "'special'"})
        EXPECT_EQ(rig.SceneDrawRig::log.Count(std::string("Panel 'games_panel' has no ") + part), 1) << part;
    // Each call below exercises one missing part; the item stays in the saved game and the special
    // part is recorded in the player state.
    rig.panel->ShowInventoryBar(true, 0.5f);
    rig.panel->SetSpecial("add", "sp_anim");
    rig.Mouse(30, 30, true);
    rig.Mouse(30, 30, false);
    rig.Run(0.2f);
    EXPECT_FALSE(rig.panel->IsMouseOver());
    rig.Bar().AddOrUpdate("key", 1);
    EXPECT_EQ(rig.Saved("key"), 1) << "no cells: the item waits in the saved game";
    EXPECT_EQ(rig.state.specialPanels.count("sp_anim"), 1u);
}

TEST(Panel, SpecialPartsSwitchOnceAndHoldInputWhileTheyAnimate)
{
    PanelRig rig;
    cGameObject* anim = rig.panel->FindChildByName("special")->FindChildByName("sp_anim");
    cGameObject* plain = rig.panel->FindChildByName("special")->FindChildByName("sp_plain");
    ASSERT_TRUE(anim && plain);
    EXPECT_FALSE(anim->IsVisible());

    // sp_anim has an activation to play, so the panel stays busy and swallows input until it ends,
    // within 0.6 s.
    rig.panel->SetSpecial("add", "sp_anim");
    EXPECT_TRUE(anim->IsVisible());
    EXPECT_TRUE(rig.panel->IsSpecialBusy());
    EXPECT_TRUE(rig.panel->HandleInput()) << "input is swallowed while a part activates";
    rig.Run(0.6f);
    EXPECT_FALSE(rig.panel->IsSpecialBusy());
    EXPECT_TRUE(anim->GetAnimations().IsPlaying(cName("main")));
    rig.panel->SetSpecial("add", "sp_anim");
    EXPECT_FALSE(rig.panel->IsSpecialBusy()) << "already on: nothing happens";

    // Removing a part that is not on and adding one already on both do nothing, so neither makes
    // the panel busy.
    rig.panel->SetSpecial("remove", "sp_plain");
    EXPECT_FALSE(rig.panel->IsSpecialBusy()) << "not on: nothing happens";
    rig.panel->SetSpecial("add", "sp_plain");
    rig.Run(0.1f);
    rig.panel->SetSpecial("remove", "sp_plain");
    EXPECT_FALSE(plain->IsVisible()) << "without \"deactivate\" the part hides at once";
    // sp_anim plays its way out, so it is hidden only after the 0.6 s run.
    rig.panel->SetSpecial("remove", "sp_anim");
    rig.Run(0.6f);
    EXPECT_FALSE(anim->IsVisible());
    EXPECT_TRUE(rig.state.specialPanels.empty());
    rig.panel->SetSpecial("Add", "sp_plain");
    EXPECT_TRUE(rig.state.specialPanels.empty()) << "the mode is compared exactly";
}

TEST(Panel, TheBarShownByScriptStaysAndAShortShowHidesAgain)
{
    PanelRig rig;
    cAnimationList& bar = rig.panel->GetInventoryPart()->GetAnimations();
    // A show of 10000 s keeps the bar up far longer than the 3 s run.
    rig.panel->ShowInventoryBar(true, 10000.0f);
    EXPECT_TRUE(bar.IsPlaying(cName("show_inv_panel")));
    rig.Run(3.0f);
    EXPECT_TRUE(bar.IsCurrent(cName("show_inv_panel")));

    rig.panel->ShowInventoryBar(false, 0.0f);
    EXPECT_TRUE(bar.IsPlaying(cName("hide_inv_panel")));
    rig.Run(0.6f);
    // The short show starts after the hide; 0.9 s later the bar is still shown and by 1.2 s the
    // hide is playing.
    rig.panel->ShowInventoryBar(true, 0.5f);
    rig.Run(0.9f);
    EXPECT_TRUE(bar.IsCurrent(cName("show_inv_panel"))) << "0.5 s show, then 0.5 s left";
    rig.Run(0.3f);
    EXPECT_TRUE(bar.IsPlaying(cName("hide_inv_panel")));
}

TEST(Panel, FadesOfALocationEndInTheirFinalState)
{
    PanelRig rig;
    auto* location = new cGameObject(cName("hall"), cGameScene::Instance()->GetCamera());
    // The vase sits two levels under the location, the other object outside it under the camera.
    auto* vase = new cGameObject(cName("vase"), new cGameObject(cName("shelf"), location));
    auto* other = new cGameObject(cName("lamp"), cGameScene::Instance()->GetCamera());
    // true fades the object out to hidden and false fades it in; at 0.15 s each is about halfway.
    rig.panel->AddFade(vase, true);
    rig.panel->AddFade(other, false);
    rig.Run(0.15f);
    EXPECT_NEAR(vase->GetTransform().GetColor().a, 0.5f, 0.06f);
    EXPECT_NEAR(other->GetTransform().GetColor().a, 0.5f, 0.06f);

    // Only fades under the location end, including deeper descendants: the vase is hidden with its
    // alpha restored to 1, and the other fade keeps going.
    rig.panel->FinishFadesIn(location);
    EXPECT_FALSE(vase->IsVisible());
    EXPECT_FLOAT_EQ(vase->GetTransform().GetColor().a, 1.0f);
    EXPECT_EQ(rig.panel->FadeCount(), 1u);
    rig.Run(0.3f);
    EXPECT_TRUE(other->IsVisible());
    EXPECT_FLOAT_EQ(other->GetTransform().GetColor().a, 1.0f);
    EXPECT_EQ(rig.panel->FadeCount(), 0u);
}

TEST(Panel, AMinigameNameSwapsTheStripAndClearingItRestoresTheInventory)
{
    PanelRig rig;
    cGameObject* hint = rig.panel->FindByMarkerName("hint_text");
    cGameObject* skip = rig.panel->FindByMarkerName("skip_text");
    cGameObject* inventory = rig.panel->GetInventoryPart();
    // Naming a minigame swaps the hint for the skip text and disables the inventory on the next
    // frame.
    rig.state.minigamePanel = "rings";
    rig.Run(0.1f);
    EXPECT_TRUE(rig.panel->IsMinigameStripShown());
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_FALSE(hint->IsVisible());
    EXPECT_FALSE(inventory->IsEnabled());
    rig.Run(0.5f);
    EXPECT_FALSE(inventory->IsEnabled());
    // Set once, the 4 s hold has fallen to 4 - 0.6 = 3.4 after the 0.1 s and 0.5 s runs; reset
    // every frame it would still be near 4.
    EXPECT_LT(rig.panel->GetBarHideTimer(), 3.6f) << "the 4 s hold is set once, not every frame";

    // Clearing the name undoes each change on the next frame.
    rig.state.minigamePanel.clear();
    rig.Run(0.1f);
    EXPECT_FALSE(rig.panel->IsMinigameStripShown());
    EXPECT_FALSE(skip->IsVisible());
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_TRUE(inventory->IsEnabled());
}

TEST(Panel, SpecialHandlerButtonsTooltipAndTheMenuOnReturn)
{
    PanelRig rig;
    std::vector<std::string>& calls = rig.game.calls;
    bool& free = rig.play.free;
    bool& diary = rig.game.diaryShown;

    // (210, 160) is the handler button's spot; before the handlers are refreshed a click there
    // records nothing.
    rig.Mouse(210, 160, true);
    rig.Mouse(210, 160, false);
    EXPECT_TRUE(calls.empty()) << "not a special handler yet";
    // Of "bell" and "missing", only "special:bell" ends up recorded after the clicks below.
    rig.state.specialHandlers = {"bell", "missing"};
    rig.panel->RefreshSpecialHandlers();
    rig.Mouse(210, 160, true);
    rig.Mouse(210, 160, false);
    rig.Mouse(20, 160, true);
    rig.Mouse(20, 160, false);
    EXPECT_EQ(calls, std::vector<std::string>{"special:bell"});
    // With the player not free the same click records nothing more.
    free = false;
    rig.Mouse(210, 160, true);
    rig.Mouse(210, 160, false);
    EXPECT_EQ(calls.size(), 1u) << "not while the player may not act";

    calls.clear();
    // Each blocker in turn keeps the menu shut: the player not free, the diary shown, a box open.
    rig.panel->OnActivate(true);
    EXPECT_TRUE(calls.empty()) << "a blocking dialogue or movie keeps the menu shut";
    free = true;
    diary = true;
    rig.panel->OnActivate(true);
    EXPECT_TRUE(calls.empty());
    diary = false;
    rig.game.boxOpen = true;
    rig.panel->OnActivate(true);
    EXPECT_TRUE(calls.empty()) << "a box up would be closed unanswered";
    rig.game.boxOpen = false;
    // Once every blocker is cleared, the false and then true activation opens the menu.
    rig.panel->OnActivate(false);
    rig.panel->OnActivate(true);
    EXPECT_EQ(calls, std::vector<std::string>{"menu"});

    // The text manager is shared by every test, so the entry loaded here is cleared at the end.
    cTextManager::Instance()->Load({{cName("inventory"), cName("inventory"), cName("key"), u"Brass key"}});
    rig.Bar().AddOrUpdate("key", 1);
    // The bar is given 0.6 s to settle before the pointer moves over the key's cell at (36, 36).
    rig.Run(0.6f);
    rig.Mouse(36, 36, false);
    EXPECT_EQ(rig.panel->GetTooltip(), u"Brass key");
    rig.Mouse(150, 100, false);
    EXPECT_EQ(rig.panel->GetTooltip(), u"");
    cTextManager::Instance()->Load({});
}

// What a location asks of the panel: the held item goes to the strip while a
// panel exists, and without one its name waits in a slot of its own; a
// hidden or missing panel is never under the mouse.
TEST(PanelSteps, HeldItemAndMouseWithAndWithoutAPanel)
{
    // -1 marks a count that HeldCount did not write.
    int32_t count = -1;
    // With no panel the held name waits in a slot of its own, HeldCount reports nothing held, the
    // mouse queries all answer false and finishing fades does nothing.
    PanelSteps::SetHeldName(nullptr, "hall\\key");
    EXPECT_EQ(PanelSteps::HeldName(nullptr), "hall\\key");
    EXPECT_FALSE(PanelSteps::HeldCount(nullptr, count));
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(PanelSteps::IsMouseOver(nullptr));
    EXPECT_FALSE(PanelSteps::IsMouseInClip(nullptr));
    EXPECT_FALSE(PanelSteps::IsMouseOverExit(nullptr));
    EXPECT_FALSE(PanelSteps::IsDialogueBlocking(nullptr));
    PanelSteps::FinishFadesWithin(nullptr, nullptr);

    PanelRig rig;
    // With a panel the name goes to the bar, and the panel-less slot keeps "hall\\key".
    PanelSteps::SetHeldName(rig.panel, "hall\\rope");
    EXPECT_EQ(rig.Bar().GetHeldItem(), "hall\\rope");
    EXPECT_EQ(PanelSteps::HeldName(rig.panel), "hall\\rope");
    EXPECT_EQ(PanelSteps::HeldName(nullptr), "hall\\key");
    EXPECT_FALSE(PanelSteps::HeldCount(rig.panel, count)) << "a name alone is no held cell";
    rig.Bar().AddOrUpdate("coin", 3);
    // Only a held cell gives a count, here the 3 coins.
    rig.Bar().SetHeld(rig.Bar().GetUsedCells().front());
    ASSERT_TRUE(PanelSteps::HeldCount(rig.panel, count));
    EXPECT_EQ(count, 3);
    PanelSteps::DropHeld(rig.panel);
    EXPECT_EQ(rig.Bar().GetHeld(), nullptr);

    rig.Mouse(36, 36, false);
    EXPECT_TRUE(PanelSteps::IsMouseOver(rig.panel));
    // Hiding the panel makes both mouse queries false although the pointer has not moved.
    rig.panel->SetVisible(false);
    EXPECT_FALSE(PanelSteps::IsMouseOver(rig.panel));
    EXPECT_FALSE(PanelSteps::IsMouseInClip(rig.panel));
    // The panel-less slot kept its name across the rig's creation, so it is emptied for later
    // tests.
    PanelSteps::SetHeldName(nullptr, "");
}

} // namespace PanelTests
