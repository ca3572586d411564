/*
 * Calls the script-facing panel functions directly, with their arguments pushed onto a fresh
 * script state, and checks what they change in the player state, the inventory bar and the
 * found-items window. ScriptCall pairs a state with a call record over it; Call runs one function
 * and drops both, while tests that read a result keep the ScriptCall to inspect its stack. The
 * tests cover how arguments are coerced, what happens without a panel, what goes through a
 * PanelRig with a mounted found-items scene, and which functions are refused or deferred when a
 * location script runs on a loader thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <lua.hpp>

#include "LogCapture.h"
#include "support/PanelTestRig.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cWin32Data.h"
#include "game/GameScriptTable.h"
#include "game/cDeferredScriptCalls.h"
#include "panel/PanelScripts.h"
#include "panel/cFoundItemsWindow.h"
#include "state/ScriptArgs.h"
#include "state/cScriptFunctionSet.h"

namespace PanelScriptTests {

using namespace panel_test;

namespace {

// A script function called with the values `push` leaves on a fresh state's
// stack; the call record afterwards.
struct ScriptCall
{
    // Must stay declared above call, because members are built in declaration order and call is
    // initialised with this state's address.
    cScriptState state{cName("panel_script_test"), cMemoryStream()};
    cScriptCall call{&state, 0};

    explicit ScriptCall(const std::function<void(cScriptState&)>& push) { push(state); }
    // Reads the top of the stack only when the function reported exactly one result; -1 means it
    // reported none, a value the tests never expect.
    int32_t Result() { return call.results == 1 ? state.GetInt(state.GetTop()) : -1; }
};

// The state lives only for this call, so anything the function pushes is discarded.
void Call(void (*function)(cScriptCall*), const std::function<void(cScriptState&)>& push)
{
    ScriptCall c(push);
    function(&c.call);
}

using Queue = std::vector<std::pair<std::string, std::string>>;

} // namespace

// Seven values sit at stack indices 1 to 7; index 8 is past the top and is read as a missing
// argument.
TEST(PanelScripts, ArgumentsAreReadTheGameWay)
{
    ScriptCall c([](cScriptState& s) {
        s.PushNil();          // 1
        lua_pushboolean(s.GetLua(), 0); // 2
        s.PushInt(0);         // 3
        s.PushFloat(2.75f);   // 4
        s.PushFloat(-2.5f);   // 5
        s.PushString("7");    // 6
        s.PushString("door"); // 7
    });
    using namespace PanelScriptArgs;
    EXPECT_EQ(Count(&c.call), 7);
    // Bool is false only for nil, false and a missing value, so the number 0 counts as true. Int
    // rounds floats half away from zero (2.75 gives 3, -2.5 gives -3), parses the string "7" as 7
    // and reads "door" as 0. Text prints numbers as written (0 as "0", 2.75 as "2.75") and gives
    // "" for nil, false and missing.
    const struct
    {
        int index;
        bool flag;
        int32_t number;
        const char* text;
    } cases[] = {
        {1, false, 0, ""},     {2, false, 0, ""},     {3, true, 0, "0"},
        {4, true, 3, "2.75"},   {5, true, -3, "-2.5"}, {6, true, 7, "7"},
        {7, true, 0, "door"},  {8, false, 0, ""},     // missing
    };
    for (const auto& k : cases) {
        EXPECT_EQ(Bool(&c.call, k.index), k.flag) << k.index;
        EXPECT_EQ(Int(&c.call, k.index), k.number) << k.index;
        EXPECT_EQ(Text(&c.call, k.index), k.text) << k.index;
    }
}

// AddDialog with one argument queues it under the current location's name, taken from
// play.location; with two the first names the location. The second call repeats hall/greeting,
// already queued by the first, so it adds nothing.
TEST(PanelScripts, AddDialogQueuesForTheCurrentLocationOrANamedOneOnce)
{
    cPlayerState state;
    state.Activate();
    cGameObject hall(cName("hall"), nullptr);
    FakeGamePlay play;
    play.location = &hall;
    Call(PanelScripts::AddDialog, [](cScriptState& s) { s.PushString("greeting"); });
    Call(PanelScripts::AddDialog, [](cScriptState& s) {
                                s.PushString("hall");
                                s.PushString("greeting");
                            });
    Call(PanelScripts::AddDialog, [](cScriptState& s) {
                                s.PushString("yard");
                                s.PushString("farewell");
                            });
    EXPECT_EQ(state.dialogQueue, (Queue{{"hall", "greeting"}, {"yard", "farewell"}}));
}

TEST(PanelScripts, WithoutAPanelOnlyTheSavedGameChanges)
{
    cPlayerState state;
    state.Activate();
    // Each update is a separate call on its own state; the count for an item replaces the earlier
    // one, so 2 then 0 leaves a single entry.
    auto update = [](const char* item, int32_t count) {
        Call(PanelScripts::UpdateInventory, [&](cScriptState& s) {
                                           s.PushString(item);
                                           s.PushInt(count);
                                       });
    };
    update("key", 2);
    update("key", 0);
    EXPECT_EQ(state.inventory, (std::vector<std::pair<std::string, int32_t>>{{"key", 0}})) << "0 keeps the entry";
    ScriptCall in([](cScriptState& s) {
        s.PushString("key");
        s.PushInt(0);
    });
    // The saved inventory has the key, but with no bar InInventory reports it as not held.
    PanelScripts::InInventory(&in.call);
    EXPECT_EQ(in.Result(), 0) << "no bar: not held";

    auto special = [](std::vector<const char*> args) {
        Call(PanelScripts::PanelSpecial, [&](cScriptState& s) {
                                        for (const char* a : args)
                                            s.PushString(a);
                                    });
    };
    // "Add" differs from "add" in case, so nothing is added; a lone name defaults to add and
    // "remove" takes it off again.
    special({"map", "Add"});
    EXPECT_TRUE(state.specialPanels.empty()) << "the action is compared exactly";
    special({"map"});
    EXPECT_EQ(state.specialPanels.count("map"), 1u) << "\"add\" by default";
    special({"map", "remove"});
    EXPECT_TRUE(state.specialPanels.empty());

    // Duplicates are dropped while the first-seen order is kept: bell, bell, door gives bell,
    // door.
    Call(PanelScripts::SpecialHandlers, [](cScriptState& s) {
                                       s.PushString("bell");
                                       s.PushString("bell");
                                       s.PushString("door");
                                   });
    EXPECT_EQ(state.specialHandlers, (std::vector<std::string>{"bell", "door"}));
    // Panel reads its argument with the Bool rule, so 0 shows the panel and only false hides it.
    Call(PanelScripts::Panel, [](cScriptState& s) { s.PushInt(0); });
    EXPECT_TRUE(state.panelShown) << "the number 0 reads as true";
    Call(PanelScripts::Panel, [](cScriptState& s) { lua_pushboolean(s.GetLua(), 0); });
    EXPECT_FALSE(state.panelShown);
}

TEST(PanelScripts, ItemsFoundAndInventoryThroughThePanel)
{
    // Mounting the "window_found" scene lets ItemsFound build a real window.
    PanelRig rig;
    rig.MountFolder([] {
        SceneDescFixture f;
        f.sceneName = "window_found";
        return f;
    }(), "found");
    Call(PanelScripts::SetItemCount, [](cScriptState& s) {
                                    s.PushString("coin");
                                    s.PushInt(5);
                                });
    EXPECT_EQ(rig.state.itemCounts["coin"], 5);
    // The count is pushed as the string "3" and read through Int, so the coin ends at 3.
    Call(PanelScripts::UpdateInventory, [](cScriptState& s) {
                                       s.PushString("coin");
                                       s.PushString("3");
                                   });
    // InInventory answers 1 only when the bar holds at least the asked count: 3 of 3 passes, 4 of
    // 3 fails.
    ScriptCall in([](cScriptState& s) {
        s.PushString("coin");
        s.PushInt(3);
    });
    PanelScripts::InInventory(&in.call);
    EXPECT_EQ(in.Result(), 1);
    ScriptCall more([](cScriptState& s) {
        s.PushString("coin");
        s.PushInt(4);
    });
    PanelScripts::InInventory(&more.call);
    EXPECT_EQ(more.Result(), 0);

    // With a location the window waits to be attached under it.
    cGameObject* hall = new cGameObject(cName("hall"), cGameScene::Instance()->GetCamera());
    rig.play.location = hall;
    // Items keep the order in which they were pushed; the window stays current until Idle attaches
    // it under the location and shows it.
    Call(PanelScripts::ItemsFound, [](cScriptState& s) {
                                  s.PushString("key");
                                  s.PushString("gem");
                              });
    cFoundItemsWindow* window = cFoundItemsWindow::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetItems(), (std::vector<std::string>{"key", "gem"}));
    rig.Idle();
    EXPECT_EQ(window->GetParent(), hall);
    EXPECT_EQ(window->GetState(), cWindow::kShown);

    // Without a location it goes at once, and its items still arrive.
    delete window;
    rig.play.location = nullptr;
    // With no location no window stays current and the map is added to the bar directly.
    Call(PanelScripts::ItemsFound, [](cScriptState& s) { s.PushString("map"); });
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr);
    EXPECT_TRUE(rig.Bar().Contains("key", 1));
    EXPECT_TRUE(rig.Bar().Contains("map", 1));

    // Moving to (36, 36) and then pressing there takes the first cell into the hand.
    rig.Mouse(36, 36, false);
    rig.Mouse(36, 36, true);
    ASSERT_NE(rig.Bar().GetHeld(), nullptr);
    Call(PanelScripts::ReleaseInventory, [](cScriptState&) {});
    EXPECT_EQ(rig.Bar().GetHeld(), nullptr);

    // A game that is quitting attaches nothing more: the window goes at
    // once even with a location, and its items still arrive.
    rig.play.location = hall;
    ASSERT_NE(cWin32Data::Existing(), nullptr);
    // After Quit, ItemsFound delivers at once, so the bar's map count rises from 1 to 2.
    cWin32Data::Existing()->Quit();
    Call(PanelScripts::ItemsFound, [](cScriptState& s) { s.PushString("map"); });
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr);
    EXPECT_TRUE(rig.Bar().Contains("map", 2));
    // Cleared so that no other part of the rig keeps using the location afterwards.
    rig.play.location = nullptr;
}

// A location's "onLoadLocation" runs on a loader thread: the panel functions
// that must not run there are refused with a report and leave the panel as
// it was; a deferred one waits for the game thread's next frame.
TEST(PanelScripts, LoaderThreadCallsAreRefusedOrWaitForTheGameThread)
{
    // The key is held before the script runs, so a refused release is seen as the key still in
    // hand.
    PanelRig rig;
    rig.Bar().AddOrUpdate("key", 1);
    cInventoryCell* key = rig.Bar().GetUsedCells().front();
    rig.Bar().SetHeld(key);
    cScriptFunctionSet offered;
    AddPanelScriptFunctions(offered);
    cDeferredScriptCalls deferred;
    // Registers the panel functions with the script server, with the deferred queue receiving the
    // calls that must wait.
    RegisterGameScriptFunctions(cScriptServer::Instance(), offered, deferred);
    // Marks this thread as the game thread, so the loader thread started below is not.
    MarkGameThread();
    LogCapture log;
    cScriptState location(cName("loaded_location"), cMemoryStream("function onLoadLocation()\n"
                                                                  "  game_release_inventory()\n"
                                                                  "  game_items_found('gem')\n"
                                                                  "  game_update_inventory('coin', 2)\n"
                                                                  "  game_set_item_count('coin', 5)\n"
                                                                  "end"));
    // Joined at once, so every call of onLoadLocation has finished before anything is checked.
    std::thread loader([&] { location.Call("onLoadLocation"); });
    loader.join();

    // Both refused calls left the panel untouched, and the deferred coin has not reached the bar
    // yet, so the key's cell is still the only one.
    EXPECT_EQ(rig.Bar().GetHeld(), key);
    EXPECT_EQ(cFoundItemsWindow::Current(), nullptr);
    EXPECT_EQ(rig.Bar().GetUsedCells().size(), 1u);
    EXPECT_EQ(log.Count("Script function 'game_release_inventory' called off the game thread; refused"), 1);
    EXPECT_EQ(log.Count("Script function 'game_items_found' called off the game thread; refused"), 1);

    EXPECT_EQ(rig.state.itemCounts.count("coin"), 0u) << "the cells read the counts on the game thread";

    // On the game thread, in the script's order.
    ASSERT_EQ(deferred.Pending(), 2u);
    deferred.RunPending();
    EXPECT_TRUE(rig.Bar().Contains("coin", 2));
    EXPECT_EQ(rig.Saved("coin"), 2);
    EXPECT_EQ(rig.state.itemCounts["coin"], 5);
}

} // namespace PanelScriptTests
