/*
 * Registers the "loc_*" script functions. Each one resolves argument 1 to a location through
 * cGameLocation::FromHandle, then forwards to that location, its persistent record or the sound
 * system. Many of them only write record fields such as callbacks, animation queues, sound lists
 * and delays, which cGameLocation reads back in its frame update. Looped sounds are kept as names
 * in the record and the host is told that the list changed. One-shot sounds are played on the
 * current sound group at once.
 */
#include "location/LocationScripts.h"

#include <algorithm>

#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "location/LocationScriptArgs.h"
#include "location/cGameLocation.h"
#include "location/cLocationHost.h"
#include "state/GameReportSites.h"
#include "state/cLocationState.h"
#include "state/cPlayerState.h"
#include "state/cScriptFunctionSet.h"

using namespace script_args;

namespace {

// Applies op to each text argument from index first through the last one. With five arguments and
// first 3 it visits 3, 4 and 5; with fewer than first arguments it does nothing.
template <class Op>
void ForEachObject(cScriptCall* call, int first, Op op)
{
    for (int i = first, n = Count(call); i <= n; ++i)
        op(Text(call, i));
}

// Null when no sound system is current, so every caller checks it before playing or stopping.
cSndGroup* Sounds()
{
    cSnd* snd = cSnd::Current();
    return snd ? &snd->GetSoundGroup() : nullptr;
}

// Returns an empty pointer when the name resolves to no sound; callers test it before use.
cSndResourcePtr Sound(const std::string& name)
{
    cSndResourcePtr resource;
    SetSoundByName(resource, cName(name));
    return resource;
}

// Declares location in the calling function and leaves that function when the handle resolves to
// nothing. The macro ends in a bare return, so the semicolon at the call site completes it.
// __func__ names the script function in the off-thread report.
#define LOCATION_OR_RETURN()                                                                                           \
    cGameLocation* location = cGameLocation::FromHandle(Int(call, 1), &host, __func__);                               \
    if (!location)                                                                                                     \
    return

void loc_enable(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    const bool on = Bool(call, 2);
    ForEachObject(call, 3, [&](const std::string& path) { location->SetItemEnabled(on, path); });
}

void loc_show(cScriptCall* call, cLocationHost& host)
{
    // Same lookup as LOCATION_OR_RETURN, but a handle of no location is also reported before
    // returning.
    cGameLocation* location = cGameLocation::FromHandle(Int(call, 1), &host, __func__);
    if (!location) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteLocationNotFound, "Location not found.\n");
        return;
    }
    const bool on = Bool(call, 2);
    ForEachObject(call, 3, [&](const std::string& path) { location->SetItemVisible(on, path); });
}

void loc_show_special(cScriptCall* call, cLocationHost& host)
{
    cGameLocation* location = cGameLocation::FromHandle(Int(call, 1), &host, __func__);
    if (!location) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteLocationNotFound, "Location not found.\n");
        return;
    }
    const bool on = Bool(call, 2);
    ForEachObject(call, 3, [&](const std::string& path) { location->ShowItemSpecial(on, path); });
}

void loc_fade(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    const bool shown = Bool(call, 2);
    // FadeItem takes a fade-out flag, so the script's "shown" argument is inverted: true fades the
    // items in.
    ForEachObject(call, 3, [&](const std::string& path) { location->FadeItem(!shown, path); });
}

void loc_is_visible(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Starts true, so a call with no paths answers true. The loop stops at the first path that is
    // hidden or not found.
    bool result = true;
    for (int i = 2, n = Count(call); i <= n && result; ++i)
        result = location->IsItemVisible(Text(call, i));
    PushBool(call, result);
}

void loc_is_enabled(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Same rule as loc_is_visible, tested against the enabled flag.
    bool result = true;
    for (int i = 2, n = Count(call); i <= n && result; ++i)
        result = location->IsItemEnabled(Text(call, i));
    PushBool(call, result);
}

void loc_is_animation(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    PushBool(call, location->GetAnimations().IsPlaying(cName(Text(call, 2))));
}

void loc_play_anim(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->GetAnimations().Play(cName(Text(call, 2)));
}

void loc_stop_anim(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->GetAnimations().Stop(cName(Text(call, 2)));
}

void loc_anim_sequence(cScriptCall* call, cLocationHost& host)
{
    // Argument 2 is the callback and arguments 3 onward are the animations. They are appended to
    // any queue already running, and UpdateSequence in the location starts each next one and calls
    // the callback as each ends.
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    for (int i = 3, n = Count(call); i <= n; ++i)
        record.animationQueue.push_back(Text(call, i));
    // With no animations given nothing changes, not even the callback.
    if (record.animationQueue.empty())
        return;
    record.sequenceCallback = Text(call, 2);
    // Plays the queue's front, which is the earlier sequence's current animation if one was
    // already queued.
    location->GetAnimations().Play(cName(record.animationQueue.front()));
}

void loc_anim_sequence_abort(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    if (record.animationQueue.empty())
        return;
    // Jumps to the end of the sequence: the last queued animation is started and set to full
    // progress, so its final pose holds.
    const cName last(record.animationQueue.back());
    location->GetAnimations().Play(last);
    location->GetAnimations().SetProgress(last, 1.0f);
    record.animationQueue.clear();
    // Copied and cleared before the call, so a callback that starts a new sequence keeps its own
    // callback. The empty text argument is the same end signal that UpdateSequence sends.
    const std::string callback = record.sequenceCallback;
    record.sequenceCallback.clear();
    location->CallScript(callback, {std::string()});
}

void loc_anim_wait(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Read by UpdateTimeout, which fires the timeout callback once this animation no longer plays,
    // unless a delay of zero or more is set, which takes precedence.
    location->GetRecord().waitingAnimation = Text(call, 2);
}

void loc_set_delay(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // A value of zero or more arms the timeout; UpdateTimeout fires the callback on the frame the
    // delay would pass below zero.
    location->GetRecord().timeoutDelay = Float(call, 2);
}

void loc_set_state(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    record.clickCallback = Text(call, 2);
    record.inventoryCallback = Text(call, 3);
    record.exitCallback = Text(call, 5);
}

void loc_set_callback(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    cLocationState& record = location->GetRecord();
    // A kind that matches no slot leaves the record unchanged.
    const std::string kind = Text(call, 2);
    std::string* slot = nullptr;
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

void loc_set_var(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Variables are kept in the player state per location name, so they last across visits. With
    // no player state the value is dropped.
    if (cPlayerState* player = cPlayerState::Current())
        player->variables[location->GetName()][Text(call, 2)] = Text(call, 3);
}

void loc_get_var(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    cPlayerState* player = cPlayerState::Current();
    // Without a player state the script gets empty text.
    PushText(call, player ? player->variables[location->GetName()][Text(call, 2)] : std::string());
}

void loc_get_obj_var(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Nothing is pushed when the path finds no object, so the script receives no return value.
    cGameObject* object = location->FindChildByPath(cObjectPath(Text(call, 2)));
    if (!object)
        return;
    std::string value;
    object->GetProperties().Get(cName(Text(call, 3)))->GetText(value);
    PushText(call, value);
}

void loc_add_parent(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Each object found under the zoom root becomes an extra root, and AddRoot disables its direct
    // children. With a player state the path is also remembered under the location name, which the
    // constructor uses to rebuild the roots on a later visit. A path that is already remembered is
    // skipped.
    cPlayerState* player = cPlayerState::Current();
    for (int i = 2, n = Count(call); i <= n; ++i) {
        const std::string path = Text(call, i);
        cGameObject* object = location->GetZoomRoot()->FindChildByPath(cObjectPath(path));
        if (!object)
            continue;
        if (player) {
            auto& paths = player->addedParents[location->GetName()];
            if (std::find(paths.begin(), paths.end(), path) != paths.end())
                continue;
            paths.push_back(path);
        }
        location->AddRoot(object);
    }
}

void loc_play_snd(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    const std::string name = Text(call, 2);
    // Argument 3 true asks for a loop. The name joins the record's looped list once and the host
    // is told; playing it is left to whatever reads that list.
    if (Bool(call, 3)) {
        auto& looped = location->GetRecord().loopedSounds;
        if (std::find(looped.begin(), looped.end(), name) == looped.end())
            looped.push_back(name);
        host.MarkLoopedSoundsChanged();
        return;
    }
    cSndResourcePtr resource = Sound(name);
    // A one-shot that is already playing is not started a second time.
    if (cSndGroup* group = Sounds(); group && resource && !group->IsPlaying(resource))
        group->Play(resource, false);
}

void loc_stop_snd(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    const std::string name = Text(call, 2);
    auto& looped = location->GetRecord().loopedSounds;
    // A name in the looped list is only removed from that list. Otherwise it is treated as a
    // one-shot and stopped directly.
    auto it = std::find(looped.begin(), looped.end(), name);
    if (it != looped.end()) {
        looped.erase(it);
        host.MarkLoopedSoundsChanged();
        return;
    }
    cSndResourcePtr resource = Sound(name);
    if (cSndGroup* group = Sounds(); group && resource)
        group->Stop(resource);
}

void loc_replay_snd(cScriptCall* call, cLocationHost& host)
{
    // Looped requests go to loc_play_snd, which resolves the location itself, so this check comes
    // before the macro.
    if (Bool(call, 3)) {
        loc_play_snd(call, host);
        return;
    }
    LOCATION_OR_RETURN();
    cSndResourcePtr resource = Sound(Text(call, 2));
    cSndGroup* group = Sounds();
    if (!group || !resource)
        return;
    // Stopping first restarts a one-shot from its beginning, where loc_play_snd would ignore the
    // request.
    if (group->IsPlaying(resource))
        group->Stop(resource);
    group->Play(resource, false);
}

void loc_ambient(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Adds names without duplicates; UpdateAmbient picks one of them at random after each pause.
    auto& ambient = location->GetRecord().ambientSounds;
    for (int i = 2, n = Count(call); i <= n; ++i) {
        const std::string name = Text(call, i);
        if (std::find(ambient.begin(), ambient.end(), name) == ambient.end())
            ambient.push_back(name);
    }
}

void loc_sub_loc(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Opens in the innermost open close-up, so a call made from a parent whose close-up is open
    // nests the new one inside that close-up.
    cGameLocation* opener = location->InnermostOpen();
    opener->GetRecord().openSubLocation = Text(call, 2);
    cGameLocation* sub = opener->OpenSubLocation();
    // Pushes the new close-up's handle, or 0 when its scene could not be built; FromHandle never
    // resolves 0 to a location.
    PushInt(call, sub ? sub->GetHandle() : 0);
    if (cWin32Data* data = cWin32Data::Existing())
        data->ResetFrameClock();
    host.SetClickHandled(true);
}

void loc_close(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // The host's current location is never hidden this way.
    if (location != host.GetCurrentLocation())
        location->Hide();
}

void loc_close_all(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->CloseSubLocations();
}

void loc_exit_lock(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->SetExitLock(Bool(call, 2));
}

void loc_force_check(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    cWin32Input* input = cWin32Input::Existing();
    location->SetForceClick(input && input->IsDown(0x200));
}

void loc_attach_cursor(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->AttachToCursor(Text(call, 2));
}

void loc_call(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->CallScript(Text(call, 2));
}

void loc_game(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    // Ignored while a minigame is already shown.
    if (!host.IsMinigameShown())
        host.RunMinigame(location, Text(call, 2));
}

void loc_ispy_generate(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->GenerateIspy(Int(call, 2));
}

void loc_restart_ispy(cScriptCall* call, cLocationHost& host)
{
    LOCATION_OR_RETURN();
    location->RestartIspy();
}

#undef LOCATION_OR_RETURN

} // namespace

void AddLocationScriptFunctions(cScriptFunctionSet& set, cLocationHost& host)
{
    using Function = void (*)(cScriptCall*, cLocationHost&);
    const std::pair<const char*, Function> functions[] = {
        {"loc_enable", &loc_enable},
        {"loc_show", &loc_show},
        {"loc_show_special", &loc_show_special},
        {"loc_fade", &loc_fade},
        {"loc_is_visible", &loc_is_visible},
        {"loc_is_enabled", &loc_is_enabled},
        {"loc_is_animation", &loc_is_animation},
        {"loc_play_anim", &loc_play_anim},
        {"loc_stop_anim", &loc_stop_anim},
        {"loc_anim_sequence", &loc_anim_sequence},
        {"loc_anim_sequence_abort", &loc_anim_sequence_abort},
        {"loc_anim_wait", &loc_anim_wait},
        {"loc_set_delay", &loc_set_delay},
        {"loc_set_state", &loc_set_state},
        {"loc_set_callback", &loc_set_callback},
        {"loc_set_var", &loc_set_var},
        {"loc_get_var", &loc_get_var},
        {"loc_get_obj_var", &loc_get_obj_var},
        {"loc_add_parent", &loc_add_parent},
        {"loc_play_snd", &loc_play_snd},
        {"loc_stop_snd", &loc_stop_snd},
        {"loc_replay_snd", &loc_replay_snd},
        {"loc_ambient", &loc_ambient},
        {"loc_sub_loc", &loc_sub_loc},
        {"loc_close", &loc_close},
        {"loc_close_all", &loc_close_all},
        {"loc_exit_lock", &loc_exit_lock},
        {"loc_force_check", &loc_force_check},
        {"loc_attach_cursor", &loc_attach_cursor},
        {"loc_call", &loc_call},
        {"loc_game", &loc_game},
        {"loc_ispy_generate", &loc_ispy_generate},
        {"loc_restart_ispy", &loc_restart_ispy},
    };
    // Each entry is wrapped in a lambda that keeps the function pointer and a reference to host,
    // so host must outlive the set. The names are the ones scripts call.
    for (const auto& entry : functions) {
        auto* function = entry.second;
        set.Add(entry.first, [function, &host](cScriptCall* call) { function(call, host); });
    }
}
