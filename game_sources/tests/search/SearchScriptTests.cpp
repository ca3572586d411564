/*
 * Tests the script functions a location's Lua code calls to change search lists, brick-breaker
 * setup, hints, panels and the stored states of objects in other locations. Each test builds a
 * SearchRig, enters a location and runs Lua snippets on it. Most tests use a case table: each case
 * runs one snippet and then checks a predicate on the shared player state from
 * LocationRig::Player(), with the snippet as the failure message. Cases in one table run in order
 * on the same rig, so each case sees what the earlier ones left. The last two tests call a script
 * from a separate thread and check which calls are refused, which run at once and which wait for
 * the game thread's next rig.Frame().
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "support/SearchRig.h"
#include "cMemoryStream.h"
#include "cScopedLock.h"
#include "cScriptState.h"
#include "search/cBonusItemsPanel.h"

namespace SearchScriptTests {

using namespace search_test;

namespace {

// Reads the player's search record named "L" afresh on each call, so a predicate sees the record
// as the snippet just left it.
cIspyRecord& List()
{
    return LocationRig::Player().Ispy("L");
}

TEST(SearchScript, ListAndBrickBreakerFunctions)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    // One snippet, a check of its result, and the expected lists-changed flag. The flag shows
    // which calls count as a change: a repeated add or a removal of an absent name leaves it
    // false, while field, brick-breaker map and bonus calls never set it.
    struct Case
    {
        const char* lua;
        std::function<bool()> holds;
        bool changed; // the lists-changed flag afterwards
    } cases[] = {
        {R"(game_add_items("L", "a", "b", "a"))",
         [] { return List().addedNames == std::vector<std::string>{"a", "b"}; }, true},
        {R"(game_add_items("L", "b"))", [] { return List().addedNames.size() == 2; }, false},
        {R"(game_set_interactives("L", "x", "x", "y"))",
         [] { return List().interactiveNames == std::deque<std::string>{"x", "y"}; }, true},
        {R"(game_remove_interactives("L", "x", "z"))",
         [] { return List().interactiveNames == std::deque<std::string>{"y"}; }, true},
        {R"(game_remove_interactives("L", "z"))", [] { return List().interactiveNames.size() == 1; }, false},
        {R"(game_set_interactives("L"))", [] { return List().interactiveNames.empty(); }, true},
        {R"(game_set_ispy_field("L", "field_2"))", [] { return List().fieldLayout == "field_2"; }, false},
        {R"(game_arcanoid_map("L", 260, 3.6, "7", -1))",
         [] { return List().cellCodes == std::vector<uint8_t>{4, 4, 7, 255}; }, false},
        {R"(game_arcanoid_map("L", 1))", [] { return List().cellCodes.size() == 5; }, false},
        {R"(game_arcanoid_bonus("L", "a", -5) game_arcanoid_bonus("L", "b", 150) game_arcanoid_bonus("L", "c", 12.3456)
            game_arcanoid_bonus("L", "d", 0/0))",
         [] {
             // The expected values show a negative bonus and a NaN (0/0) both stored as 0, 150 as
             // 100000 and 12.3456 as 12345.
             return List().bonuses == std::map<std::string, int32_t>{{"a", 0}, {"b", 100000}, {"c", 12345}, {"d", 0}};
         },
         false},
        {R"(game_add_items())", [] { return LocationRig::Player().ispy.count("") == 1; }, false},
    };
    // The flag is cleared before every snippet so the comparison afterwards reflects that snippet
    // alone, not a change left by an earlier case.
    for (const Case& c : cases) {
        LocationRig::Player().listsChanged = false;
        rig.Lua(c.lua);
        EXPECT_TRUE(c.holds()) << c.lua;
        EXPECT_EQ(LocationRig::Player().listsChanged, c.changed) << c.lua;
    }
}

TEST(SearchScript, PanelHintAndBonusFunctions)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    cPlayerState& p = LocationRig::Player();
    // Lists the ids of a location's hint records in their stored order, so a check can compare the
    // ids in one step.
    auto hintIds = [&p](const char* location) {
        std::vector<int32_t> ids;
        for (const cHintRecord& r : p.hints[location])
            ids.push_back(r.id);
        return ids;
    };
    struct Case
    {
        const char* lua;
        std::function<bool()> holds;
    } cases[] = {
        {R"(game_set_hint(2.5))", [&] { return p.hintCharge == 2.5f; }},
        {R"(game_set_hint("0.25"))", [&] { return p.hintCharge == 0.25f; }},
        {R"(game_bonus_max(7.4))", [&] { return p.bonusTotal == 7; }},
        {R"(game_minigame_panel("mg"))", [&] { return p.minigamePanel == "mg"; }},
        {R"(game_special_handlers("a", "b", "a") game_special_handlers("b"))",
         [&] { return p.specialHandlers == std::vector<std::string>{"a", "b"}; }},
        {R"(game_add_hint("loft", 1, "pick", "hatch") game_add_hint("loft", 1, "use", "x")
            game_add_hint("loft", 2, "bogus", "x") game_add_hint("loft", 3, "use", "hatch", "rope", 2.6))",
         [&] {
             // Id 1 was added twice and id 2 used the action "bogus", so only ids 1 and 3 remain.
             // r[1] is therefore the id-3 record, whose extra target "rope" is kept and whose 2.6
             // is stored as 3.
             const auto& r = p.hints["loft"];
             return hintIds("loft") == std::vector<int32_t>{1, 3} && r[1].target == "rope" && r[1].value == 3;
         }},
        {R"(game_remove_hint("loft", "1"))", [&] { return hintIds("loft") == std::vector<int32_t>{3}; }},
        {R"(game_hints_show(false))", [&] { return !p.hintsShown && !rig.Hints().IsShown(); }},
        {R"(game_hints_show(0))", [&] { return p.hintsShown && rig.Hints().IsShown(); }},
        {R"(game_diary(false, "shake"))", [&] { return rig.PanelCurrent("shake"); }},
    };
    for (const Case& c : cases) {
        // game_hints_show(0) shows the hints, because in Lua only false and nil count as false.
        rig.Lua(c.lua);
        EXPECT_TRUE(c.holds()) << c.lua;
    }

    // Two finds in one frame open one bonus panel.
    rig.Lua("game_bonus_found() game_bonus_found()");
    // Both finds are counted at once, but the panel is only built on the next frame. Counting the
    // children named "bonus_items" after that frame checks that two finds open one panel.
    EXPECT_EQ(p.bonusFound, 2);
    rig.Frame();
    int panels = 0;
    for (cGameObject* child : rig.game->GetCurrentLocation()->GetChildren())
        panels += child->GetName() == cName("bonus_items");
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(cBonusItemsPanel::IsOpenNow());
}

TEST(SearchScript, WithoutAPanelOnlyThePlayerStateChanges)
{
    SearchRig rig;
    // Entered with rig.Enter rather than EnterLoft, so the snippets below run with no game panel.
    ASSERT_NE(rig.Enter("loft"), nullptr);
    cPlayerState& p = LocationRig::Player();
    struct Case
    {
        const char* lua;
        std::function<bool()> holds;
    } cases[] = {
        {R"(game_panel_special("x"))", [&] { return p.specialPanels.count("x") == 1; }},
        {R"(game_panel_special("x", "Add") game_panel_special("y", "Add"))",
         [&] { return p.specialPanels.size() == 1; }},
        {R"(game_panel_special("x", "remove"))", [&] { return p.specialPanels.empty(); }},
        {R"(game_diary(false, "shake") game_hints_show(false))", [&] { return !p.hintsShown; }},
    };
    for (const Case& c : cases) {
        rig.Lua(c.lua);
        EXPECT_TRUE(c.holds()) << c.lua;
    }
}

TEST(SearchScript, BonusFoundWithoutALocationLeavesNoWindowBehind)
{
    SearchRig rig;
    ASSERT_NE(rig.Enter("loft"), nullptr);
    cGameLocation* loft = rig.game->GetCurrentLocation();
    // With no current location, game_bonus_found still raises the count but must leave no bonus
    // window open. The loft is restored before the checks so the rig gets its location back.
    rig.game->SetCurrentLocation(nullptr);
    loft->CallScript("run", {"game_bonus_found()"});
    rig.game->SetCurrentLocation(loft);
    EXPECT_EQ(LocationRig::Player().bonusFound, 1);
    EXPECT_FALSE(cBonusItemsPanel::IsOpenNow());
}

TEST(SearchScript, StoredObjectStatesOfAnotherLocation)
{
    SearchRig rig;
    ASSERT_NE(rig.Enter("loft"), nullptr);
    // Hiding and disabling objects of "hall" from the loft stores those states. The "seq"
    // variable, expected as "L", records that hall was built once, and the loft stays current.
    rig.Lua(R"(game_show_object("hall", false, "chest", "nowhere\\x") game_enable_object("hall", false, "door"))");
    EXPECT_EQ(LocationRig::Var("seq"), "L") << "hall built once for its image, not twice";
    EXPECT_EQ(rig.game->GetCurrentLocation()->GetName(), cName("loft"));
    rig.Lua(R"(game_location_run("hall"))");
    // Asserted so that a switch that never completes stops the test before the current location is
    // read as hall.
    ASSERT_TRUE(rig.WaitFor("hall"));
    cGameLocation* hall = rig.game->GetCurrentLocation();
    // The stored states are applied when hall is entered, and "lamp", which no call named, stays
    // visible.
    EXPECT_FALSE(hall->IsItemVisible("chest"));
    EXPECT_FALSE(hall->IsItemEnabled("door"));
    EXPECT_TRUE(hall->IsItemVisible("lamp"));
}

// A location script running "onLoadLocation" on a loader thread: what
// changes the live panel is refused there with a report, what fills the
// lists and the brick-breaker's setup or builds windows waits for the game
// thread's next frame, and the hint charge is set at once.
TEST(SearchScript, OffTheGameThreadRefusedDeferredOrRun)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    cPlayerState& p = LocationRig::Player();
    // The hint charge and the reports are reset first. A charge of 0.5 afterwards then proves
    // game_set_hint ran at once, and the report counts cover only this script.
    p.hintCharge = 0.0f;
    rig.Reports().Clear();
    std::thread loader([] {
        cScriptState script(cName("off_thread"), cMemoryStream(R"(
            function onLoadLocation()
              game_hints_show(false)
              game_add_items("L", "a", "b", "a")
              game_arcanoid_map("L", 260, 3.6)
              game_arcanoid_bonus("L", "ball", 12.3456)
              game_bonus_found()
              game_show_object("hall", false, "chest")
              game_set_hint(0.5)
            end)"));
        script.Call("onLoadLocation");
    });
    // Joined before any check, so every call in onLoadLocation has been made or queued.
    loader.join();

    EXPECT_EQ(rig.Reports().Count("Script function 'game_hints_show' called off the game thread; refused"), 1);
    EXPECT_TRUE(p.hintsShown);
    EXPECT_TRUE(rig.Hints().IsShown());
    EXPECT_EQ(p.hintCharge, 0.5f);
    // Before the next frame the deferred calls have not run: there is no "L" record, no find and
    // no image of hall.
    EXPECT_EQ(p.ispy.count("L"), 0u);
    EXPECT_EQ(p.bonusFound, 0);
    EXPECT_FALSE(p.Location(cName("hall")).HasImage());

    // The game thread's frame runs the queued calls in order. The cell codes {4, 4} match the
    // first test's result for the same 260 and 3.6.
    rig.Frame();
    EXPECT_EQ(p.Ispy("L").addedNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.Ispy("L").cellCodes, (std::vector<uint8_t>{4, 4}));
    EXPECT_EQ(p.Ispy("L").bonuses, (std::map<std::string, int32_t>{{"ball", 12345}}));
    EXPECT_EQ(p.bonusFound, 1);
    EXPECT_TRUE(cBonusItemsPanel::IsOpenNow());
    EXPECT_TRUE(p.Location(cName("hall")).HasImage());
    EXPECT_EQ(LocationRig::Var("seq"), "L") << "hall built once, on the game thread";
    EXPECT_EQ(rig.game->GetCurrentLocation()->GetName(), cName("loft"));
    // Exactly one off-the-game-thread report: the deferred calls add no report when they run.
    EXPECT_EQ(rig.Reports().Count("off the game thread"), 1);
}

// A call left for the next frame while a loader thread still builds (and
// so holds the player state) waits for the build to end.
TEST(SearchScript, DeferredCallsWaitForTheBuildHoldingThePlayerState)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    cPlayerState& p = LocationRig::Player();
    std::atomic<bool> posted{false};
    std::thread loader([&] {
        // The loader holds the player-state lock from before the script runs until after it
        // appends "built", 200 ms later. A frame that runs queued calls must therefore block on
        // that lock.
        cScopedLock building(p.GetLock());
        cScriptState script(cName("off_thread"),
                            cMemoryStream(R"(function onLoadLocation() game_add_items("L", "deferred") end)"));
        script.Call("onLoadLocation");
        // Set only after Call returns, so the queued call exists before the main thread's frame
        // starts.
        posted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        p.Ispy("L").addedNames.push_back("built");
    });
    while (!posted)
        std::this_thread::yield();
    rig.Frame();
    loader.join();
    // "built" comes before "deferred" only if the frame waited for the lock. A frame that ran the
    // queued call at once would put "deferred" first.
    EXPECT_EQ(p.Ispy("L").addedNames, (std::vector<std::string>{"built", "deferred"}));
}

} // namespace

} // namespace SearchScriptTests
