// Script functions for location objects, animations, callbacks and
#include <algorithm>
// variables. Argument 1 is always a location handle; a handle of no live
// location makes a function do nothing and return nothing.
#include "GameReportSites.h"
#include "LocationScriptArgs.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cLocationState.h"
#include "cPlayerState.h"

using namespace script_args;

namespace {

// Calls op with each text argument from index first through the last one; if first is past the
// count there are no calls.
template <class Op>
void ForEachObject(cScriptCall* call, int first, Op op)
{
    for (int i = first, n = Count(call); i <= n; ++i)
        op(Text(call, i));
}

} // namespace

// Declares location in the caller's scope and returns early on a dead handle without any report;
// loc_show and loc_show_special spell the lookup out so that they can report instead.
#define LOCATION_OR_RETURN()                                                                                           \
    cGameLocation* location = LocationFromHandle(Int(call, 1));                                                        \
    if (!location)                                                                                                     \
    return

void cGame::loc_enable(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    const bool on = Bool(call, 2);
    // Argument 2 is the on/off flag, and every further argument is an object path.
    ForEachObject(call, 3, [&](const std::string& path) { location->SetItemEnabled(on, path); });
}

void cGame::loc_show(cScriptCall* call)
{
    cGameLocation* location = LocationFromHandle(Int(call, 1));
    if (!location) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteLocationNotFound, "Location not found.\n");
        return;
    }
    const bool on = Bool(call, 2);
    ForEachObject(call, 3, [&](const std::string& path) { location->SetItemVisible(on, path); });
}

void cGame::loc_show_special(cScriptCall* call)
{
    cGameLocation* location = LocationFromHandle(Int(call, 1));
    if (!location) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteLocationNotFound, "Location not found.\n");
        return;
    }
    const bool on = Bool(call, 2);
    ForEachObject(call, 3, [&](const std::string& path) { location->ShowItemSpecial(on, path); });
}

void cGame::loc_fade(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    const bool shown = Bool(call, 2);
    // FadeItem takes the opposite flag, so shown true fades the items in by passing false.
    ForEachObject(call, 3, [&](const std::string& path) { location->FadeItem(!shown, path); });
}

void cGame::loc_is_visible(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    bool result = true;
    // All the paths must pass and the loop stops at the first false one; with no paths the result
    // is true. For ("a","b") with "a" hidden, the result is false and "b" is never checked.
    for (int i = 2, n = Count(call); i <= n && result; ++i)
        result = location->IsItemVisible(Text(call, i));
    PushBool(call, result);
}

void cGame::loc_is_enabled(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    bool result = true;
    for (int i = 2, n = Count(call); i <= n && result; ++i)
        result = location->IsItemEnabled(Text(call, i));
    PushBool(call, result);
}

void cGame::loc_is_animation(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    PushBool(call, location->GetAnimations().IsPlaying(cName(Text(call, 2))));
}

void cGame::loc_play_anim(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->GetAnimations().Play(cName(Text(call, 2)));
}

void cGame::loc_stop_anim(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->GetAnimations().Stop(cName(Text(call, 2)));
}

void cGame::loc_anim_sequence(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    // Paths are appended to any queue already there, so with the queue ["x"] a call with "y" gives
    // ["x","y"] and plays "x" again.
    for (int i = 3, n = Count(call); i <= n; ++i)
        record.animationQueue.push_back(Text(call, i));
    // With nothing queued, the callback and the animations are left untouched.
    if (record.animationQueue.empty())
        return;
    record.sequenceCallback = Text(call, 2);
    location->GetAnimations().Play(cName(record.animationQueue.front()));
}

void cGame::loc_anim_sequence_abort(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    if (record.animationQueue.empty())
        return;
    // The sequence jumps to its end: the last animation is played and set to full progress, so it
    // shows its final state.
    const cName last(record.animationQueue.back());
    location->GetAnimations().Play(last);
    location->GetAnimations().SetProgress(last, 1.0f);
    record.animationQueue.clear();
    // The callback is copied and cleared before it is called, so a new sequence started inside the
    // callback keeps its own callback.
    const std::string callback = record.sequenceCallback;
    record.sequenceCallback.clear();
    location->CallScript(callback, {std::string()});
}

void cGame::loc_anim_wait(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    // Only stored here; it is consumed elsewhere.
    location->GetRecord().waitingAnimation = Text(call, 2);
}

void cGame::loc_set_delay(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->GetRecord().timeoutDelay = Float(call, 2);
}

void cGame::loc_set_state(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    record.clickCallback = Text(call, 2);
    record.inventoryCallback = Text(call, 3);
    record.exitCallback = Text(call, 5);
}

void cGame::loc_set_callback(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    const std::string kind = Text(call, 2);
    std::string* slot = nullptr;
    // An unknown kind leaves every callback unchanged.
    if (kind == "on_click")
        slot = &record.clickCallback;
    else if (kind == "on_inventory")
        slot = &record.inventoryCallback;
    else if (kind == "on_exit")
        slot = &record.exitCallback;
    else if (kind == "on_timeout")
        slot = &record.timeoutCallback;
    else if (kind == "on_ispy_end")
        slot = &record.listEndCallback;
    else if (kind == "on_mouse_up")
        slot = &record.mouseUpCallback;
    if (slot)
        *slot = Text(call, 3);
}

void cGame::loc_set_var(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    // Keyed by the location's name, so these share entries with game_set_var under the same scope
    // name.
    if (cPlayerState* player = cPlayerState::Current())
        player->variables[location->GetName()][Text(call, 2)] = Text(call, 3);
}

void cGame::loc_get_var(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cPlayerState* player = cPlayerState::Current();
    PushText(call, player ? player->variables[location->GetName()][Text(call, 2)] : std::string());
}

void cGame::loc_get_obj_var(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    // If the object is not found, nothing is pushed.
    cGameObject* object = location->FindChildByPath(cObjectPath(Text(call, 2)));
    if (!object)
        return;
    std::string value;
    object->GetProperties().Get(cName(Text(call, 3)))->GetText(value);
    PushText(call, value);
}

void cGame::loc_add_parent(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cPlayerState* player = cPlayerState::Current();
    for (int i = 2, n = Count(call); i <= n; ++i) {
        const std::string path = Text(call, i);
        // Paths are resolved from the zoom root, and missing objects are skipped.
        cGameObject* object = location->GetZoomRoot()->FindChildByPath(cObjectPath(path));
        if (!object)
            continue;
        if (player) {
            // With a player state, a path already recorded for this location is skipped, so the
            // same parent is not added twice; without one there is no such check.
            auto& paths = player->addedParents[location->GetName()];
            if (std::find(paths.begin(), paths.end(), path) != paths.end())
                continue;
            paths.push_back(path);
        }
        location->AddRoot(object);
    }
}
