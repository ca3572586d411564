/*
 * Lists each game script function with the rule for the thread it may run on.
 * RegisterGameScriptFunctions walks the rows in order, looks each name up in the offered set and
 * wraps the function by its rule before registering it with the script server. kAny functions are
 * registered as they are, kGameOnly ones run only where AllowScriptCallHere allows, and kDeferred
 * ones off the game thread are posted with copied arguments to cDeferredScriptCalls to run later.
 */
#include "game/GameScriptTable.h"

#include "cScriptServer.h"
#include "game/cDeferredScriptCalls.h"
#include "state/ScriptArgs.h"

namespace {

using enum eScriptThread;

// Row order is registration order. A row whose name is not offered is skipped, and an offered name
// with no row here is never registered.
const cGameScriptRow kRows[] = {
    {"open_special_url", kGameOnly},
    {"game_comics_run", kGameOnly},
    {"game_location_run", kGameOnly},
    {"game_add_items", kDeferred},
    {"game_arcanoid_map", kDeferred},
    {"game_arcanoid_bonus", kDeferred},
    {"game_set_interactives", kDeferred},
    {"game_remove_interactives", kDeferred},
    {"game_add_dialog", kDeferred},
    {"game_set_event", kAny},
    {"game_items_found", kGameOnly},
    {"game_update_inventory", kDeferred},
    {"game_in_inventory", kGameOnly},
    {"game_get_location", kAny},
    {"game_get_var", kAny},
    {"game_set_var", kAny},
    {"game_mouse_lock", kGameOnly},
    {"game_restart_loc", kGameOnly},
    {"game_disable", kGameOnly},
    {"game_movie", kGameOnly},
    {"game_enable_object", kDeferred},
    {"game_show_object", kDeferred},
    {"game_minigame_panel", kGameOnly},
    {"game_add_hint", kAny},
    {"game_remove_hint", kAny},
    {"game_panel", kDeferred},
    {"game_panel_special", kDeferred},
    {"game_inv_panel", kDeferred},
    {"game_diary", kGameOnly},
    {"game_restart", kGameOnly},
    {"game_music", kDeferred},
    {"game_hints_show", kGameOnly},
    {"game_set_hint", kAny},
    {"game_to_main_menu", kGameOnly},
    {"game_bonus_max", kDeferred},
    {"game_bonus_found", kDeferred},
    {"game_set_item_count", kDeferred},
    {"game_set_ispy_field", kDeferred},
    {"game_release_inventory", kGameOnly},
    {"game_message_box", kGameOnly},
    {"game_special_handlers", kDeferred},
    {"game_report", kAny},
    // A location's script adds its pages and places while it loads.
    {"diary_add_page", kDeferred},
    {"diary_set_back", kDeferred},
    {"diary_show", kGameOnly},
    {"diary_add_map", kDeferred},
    {"diary_remove_map", kDeferred},
    {"diary_enable_map", kDeferred},
    // A location's own functions act on the location of the handle; off the
    // game thread that is only the location being built there.
    {"loc_play_snd", kAny},
    {"loc_stop_snd", kAny},
    {"loc_replay_snd", kAny},
    {"loc_ambient", kAny},
    {"loc_attach_cursor", kGameOnly},
    {"loc_call", kGameOnly},
    {"loc_exit_lock", kAny},
    {"loc_set_callback", kAny},
    {"loc_ispy_generate", kAny},
    {"loc_close_all", kGameOnly},
    {"loc_enable", kAny},
    {"loc_show", kAny},
    {"loc_show_special", kAny},
    {"loc_fade", kAny},
    {"loc_add_parent", kAny},
    {"loc_set_state", kAny},
    {"loc_sub_loc", kGameOnly},
    {"loc_game", kGameOnly},
    {"loc_restart_ispy", kAny},
    {"loc_is_visible", kAny},
    {"loc_is_enabled", kAny},
    {"loc_is_animation", kAny},
    {"loc_set_delay", kAny},
    {"loc_anim_wait", kAny},
    {"loc_set_var", kAny},
    {"loc_get_var", kAny},
    {"loc_close", kGameOnly},
    {"loc_get_obj_var", kAny},
    {"loc_force_check", kAny},
    {"loc_play_anim", kAny},
    {"loc_stop_anim", kAny},
    {"loc_anim_sequence", kAny},
    {"loc_anim_sequence_abort", kAny},
};

// Copies arguments 1 to Count so they outlive the call: an argument whose Bool is true keeps its
// text, any other becomes nullopt.
cDeferredScriptCalls::Args CopyArgs(cScriptCall* call)
{
    cScriptArgs args(call);
    cDeferredScriptCalls::Args copy;
    for (int i = 1; i <= args.Count(); ++i) {
        if (args.Bool(i))
            copy.emplace_back(args.Text(i));
        else
            copy.emplace_back(std::nullopt);
    }
    return copy;
}

} // namespace

std::span<const cGameScriptRow> GameScriptTable()
{
    // The span covers every row of kRows, in order.
    return kRows;
}

void RegisterGameScriptFunctions(cScriptServer* server, const cScriptFunctionSet& offered,
                                 cDeferredScriptCalls& deferred)
{
    for (const cGameScriptRow& row : kRows) {
        const cScriptFunctionSet::Function* found = offered.Find(row.name);
        if (!found)
            continue;
        // Copied by value, so the registered wrapper holds its own function and not an entry of
        // the offered set.
        cScriptFunctionSet::Function function = *found;
        // Points into the string literals of kRows, which last for the whole run, so the wrappers
        // may keep it.
        const char* name = row.name;
        cScriptFunctionSet::Function wrapped;
        switch (row.thread) {
        case kAny:
            wrapped = function;
            break;
        case kGameOnly:
            wrapped = [function, name](cScriptCall* call) {
                // Off the allowed thread the call is dropped without running.
                if (AllowScriptCallHere(name))
                    function(call);
            };
            break;
        case kDeferred:
            // The wrapper keeps deferred by reference, so that object must outlive every
            // registered function.
            wrapped = [function, name, &deferred](cScriptCall* call) {
                // On the game thread a deferred function runs at once; elsewhere it is queued with
                // its copied arguments.
                if (IsGameThread())
                    function(call);
                else
                    deferred.Post(name, function, CopyArgs(call));
            };
            break;
        }
        RegisterScriptFunction(server, name, MakeFunctionCallback<void(cScriptCall*)>(std::move(wrapped)));
    }
}
