/*
 * Checks the game script function table and how registered functions treat the thread they are
 * called from. The first two tests read `GameScriptTable()` three times and rely on it giving the
 * same rows, with unique names, fixed counts per name prefix and a fixed order. The third test
 * marks the test thread as the game thread and registers three offered handlers through
 * `RegisterGameScriptFunctions`. It then calls the same script from a loader thread, drains the
 * `cDeferredScriptCalls` queue, and finally calls the script on the game thread.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cScriptState.h"
#include "game/GameScriptTable.h"
#include "game/cDeferredScriptCalls.h"
#include "state/ScriptArgs.h"
#include "state/cScriptFunctionSet.h"

namespace GameScriptTableTests {

TEST(GameScriptTable, HoldsEachGameFunctionOnceInItsGroups)
{
    std::set<std::string> names;
    int game = 0, loc = 0, diary = 0, other = 0;
    for (const cGameScriptRow& row : GameScriptTable()) {
        // `insert` reports `false` for a name already seen, so a duplicate row fails and prints
        // its name.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        const std::string name = row.name;
        if (name.starts_with("game_"))
            ++game;
        else if (name.starts_with("loc_"))
            ++loc;
        else if (name.starts_with("diary_"))
            ++diary;
        else
            ++other;
    }
    // The four counts add up to 81, the number of entries in `kGameScriptNames`.
    EXPECT_EQ(game, 41);
    EXPECT_EQ(loc, 33);
    EXPECT_EQ(diary, 6);
    EXPECT_EQ(other, 1); // open_special_url
    EXPECT_STREQ(GameScriptTable().front().name, "open_special_url");
    EXPECT_STREQ(GameScriptTable().back().name, "loc_anim_sequence_abort");
}

// The game's script functions in the order they are registered.
const char* const kGameScriptNames[] = {
    "open_special_url", "game_comics_run", "game_location_run", "game_add_items", "game_arcanoid_map",
    "game_arcanoid_bonus", "game_set_interactives", "game_remove_interactives", "game_add_dialog", "game_set_event",
    "game_items_found", "game_update_inventory", "game_in_inventory", "game_get_location", "game_get_var",
    "game_set_var", "game_mouse_lock", "game_restart_loc", "game_disable", "game_movie", "game_enable_object",
    "game_show_object", "game_minigame_panel", "game_add_hint", "game_remove_hint", "game_panel",
    "game_panel_special", "game_inv_panel", "game_diary", "game_restart", "game_music", "game_hints_show",
    "game_set_hint", "game_to_main_menu", "game_bonus_max", "game_bonus_found", "game_set_item_count",
    "game_set_ispy_field", "game_release_inventory", "game_message_box", "game_special_handlers", "game_report",
    "diary_add_page", "diary_set_back", "diary_show", "diary_add_map", "diary_remove_map", "diary_enable_map",
    "loc_play_snd", "loc_stop_snd", "loc_replay_snd", "loc_ambient", "loc_attach_cursor", "loc_call",
    "loc_exit_lock", "loc_set_callback", "loc_ispy_generate", "loc_close_all", "loc_enable", "loc_show",
    "loc_show_special", "loc_fade", "loc_add_parent", "loc_set_state", "loc_sub_loc", "loc_game",
    "loc_restart_ispy", "loc_is_visible", "loc_is_enabled", "loc_is_animation", "loc_set_delay", "loc_anim_wait",
    "loc_set_var", "loc_get_var", "loc_close", "loc_get_obj_var", "loc_force_check", "loc_play_anim",
    "loc_stop_anim", "loc_anim_sequence", "loc_anim_sequence_abort",
};

TEST(GameScriptTable, ListsTheGameFunctionsInRegistrationOrder)
{
    std::vector<std::string> rows;
    for (const cGameScriptRow& row : GameScriptTable())
        rows.push_back(row.name);
    // The names are compared as `std::string` values, so only the text and the order matter, not
    // where the literals are stored. A missing or extra row changes the length and fails here too.
    EXPECT_EQ(rows, std::vector<std::string>(std::begin(kGameScriptNames), std::end(kGameScriptNames)));
}

// Three functions, one of each rule, called by a script on a loader thread.
TEST(GameScriptTable, OffTheGameThreadCallsAreRefusedOrWaitForTheNextFrame)
{
    LogCapture log;
    // This runs before any script call, so only this thread counts as the game thread. The loader
    // thread does not; `RunPending` and the second script call below do.
    MarkGameThread();
    struct Seen
    {
        int calls = 0;
        bool onGameThread = false;
        std::string text;
        int32_t number = 0;
        bool flag = true;
        int count = 0;
    };
    Seen any, gameOnly, deferred;
    // Each handler writes into the `Seen` passed here, captured by reference. It records the first
    // three arguments and the argument count.
    auto recorder = [](Seen& seen) {
        return [&seen](cScriptCall* call) {
            cScriptArgs args(call);
            ++seen.calls;
            seen.onGameThread = IsGameThread();
            seen.text = args.Text(1);
            // The script passes 2.6 here, and the checks below expect `Int` to give 3.
            seen.number = args.Int(2);
            seen.flag = args.Bool(3);
            seen.count = args.Count();
        };
    };
    cScriptFunctionSet offered;
    offered.Add("game_set_var", recorder(any));           // kAny
    offered.Add("game_movie", recorder(gameOnly));        // kGameOnly
    offered.Add("game_update_inventory", recorder(deferred)); // kDeferred
    cDeferredScriptCalls later;
    // `later` receives the calls whose rule defers them. It must outlive every script call made
    // below.
    RegisterGameScriptFunctions(cScriptServer::Instance(), offered, later);

    const char* script = "function onLoadLocation()\n"
                         "  game_set_var('key', 2.6, false)\n"
                         "  game_movie('intro', 1)\n"
                         "  game_update_inventory('key', 3, false, nil)\n"
                         "end\n";
    // The script state is built and called inside the thread, so all three calls happen off the
    // game thread.
    std::thread loader([&] {
        cScriptState state(cName("loader_script"), cMemoryStream(script));
        state.Call("onLoadLocation");
    });
    // Joining first means no `Seen` field is read while the loader thread may still be writing it.
    loader.join();

    EXPECT_EQ(any.calls, 1);
    EXPECT_FALSE(any.onGameThread);
    EXPECT_EQ(any.text, "key");
    EXPECT_EQ(any.number, 3);

    EXPECT_EQ(gameOnly.calls, 0);
    // A refused call never reaches its handler and logs exactly one line naming the function.
    EXPECT_EQ(log.Count("Script function 'game_movie' called off the game thread; refused"), 1);

    EXPECT_EQ(deferred.calls, 0);
    // The deferred call is only queued. Its handler runs later, with the same arguments, when
    // `RunPending` is called on the game thread.
    EXPECT_EQ(later.Pending(), 1u);
    later.RunPending();
    EXPECT_EQ(deferred.calls, 1);
    EXPECT_TRUE(deferred.onGameThread);
    EXPECT_EQ(deferred.text, "key");
    EXPECT_EQ(deferred.number, 3);
    EXPECT_FALSE(deferred.flag);
    EXPECT_EQ(deferred.count, 4); // as many as the script gave, nil included
    EXPECT_EQ(later.Pending(), 0u);

    // On the game thread every rule runs at once.
    cScriptState main(cName("main_script"), cMemoryStream(script));
    // On the game thread even the deferred handler runs at once. `deferred.calls` goes from 1 to 2
    // and nothing is left queued.
    main.Call("onLoadLocation");
    EXPECT_EQ(gameOnly.calls, 1);
    EXPECT_EQ(deferred.calls, 2);
    EXPECT_EQ(later.Pending(), 0u);
}

} // namespace GameScriptTableTests
