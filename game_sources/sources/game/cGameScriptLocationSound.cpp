// Script functions for location sounds, close-ups, minigames and the cursor.
#include <algorithm>

#include "LocationScriptArgs.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cLocationState.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"

using namespace script_args;

namespace {

// Returns null when there is no sound system.
cSndGroup* Sounds()
{
    cSnd* snd = cSnd::Current();
    return snd ? &snd->GetSoundGroup() : nullptr;
}

// Callers test the pointer before use.
cSndResourcePtr Sound(const std::string& name)
{
    cSndResourcePtr resource;
    SetSoundByName(resource, cName(name));
    return resource;
}

} // namespace

#define LOCATION_OR_RETURN()                                                                                           \
    cGameLocation* location = LocationFromHandle(Int(call, 1));                                                        \
    if (!location)                                                                                                     \
    return

void cGame::loc_play_snd(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    const std::string name = Text(call, 2);
    // A looped sound is only added to the record (once) and the game is flagged to update its
    // looped sounds; the flag is set even for a duplicate.
    if (Bool(call, 3)) {
        auto& looped = location->GetRecord().loopedSounds;
        if (std::find(looped.begin(), looped.end(), name) == looped.end())
            looped.push_back(name);
        mLoopedSoundsChanged = true;
        return;
    }
    cSndResourcePtr resource = Sound(name);
    // A one-shot is not restarted while it is already playing.
    if (cSndGroup* group = Sounds(); group && resource && !group->IsPlaying(resource))
        group->Play(resource, false);
}

void cGame::loc_stop_snd(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    const std::string name = Text(call, 2);
    auto& looped = location->GetRecord().loopedSounds;
    auto it = std::find(looped.begin(), looped.end(), name);
    // Removing a looped name from the record is all a stop does for it; only names not in that
    // list are stopped in the sound group.
    if (it != looped.end()) {
        looped.erase(it);
        mLoopedSoundsChanged = true;
        return;
    }
    cSndResourcePtr resource = Sound(name);
    if (cSndGroup* group = Sounds(); group && resource)
        group->Stop(resource);
}

void cGame::loc_replay_snd(cScriptCall* call)
{
    // The looped case is plain loc_play_snd, which does its own location check. Otherwise the
    // sound is stopped if it is playing and then started again from the beginning.
    if (Bool(call, 3)) {
        loc_play_snd(call);
        return;
    }
    LOCATION_OR_RETURN();
    cSndResourcePtr resource = Sound(Text(call, 2));
    cSndGroup* group = Sounds();
    if (!group || !resource)
        return;
    if (group->IsPlaying(resource))
        group->Stop(resource);
    group->Play(resource, false);
}

void cGame::loc_ambient(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    auto& ambient = location->GetRecord().ambientSounds;
    for (int i = 2, n = Count(call); i <= n; ++i) {
        const std::string name = Text(call, i);
        if (std::find(ambient.begin(), ambient.end(), name) == ambient.end())
            ambient.push_back(name);
    }
}

void cGame::loc_sub_loc(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cGameLocation* host = location->InnermostOpen();
    // The name is stored in the innermost open location's record before OpenSubLocation runs, so
    // the sub-location opens inside any close-up already shown. A handle of 0 is pushed when
    // nothing opens.
    host->GetRecord().openSubLocation = Text(call, 2);
    cGameLocation* sub = host->OpenSubLocation();
    PushInt(call, sub ? sub->GetHandle() : 0);
    if (cWin32Data* data = cWin32Data::Existing())
        data->ResetFrameClock();
    mClickHandled = true;
}

void cGame::loc_close(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    // The current main location is never hidden this way.
    if (location != mCurrentLocation)
        location->Hide();
}

void cGame::loc_close_all(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->CloseSubLocations();
}

void cGame::loc_exit_lock(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->SetExitLock(Bool(call, 2));
}

void cGame::loc_force_check(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    cWin32Input* input = cWin32Input::Existing();
    // False when there is no input object.
    location->SetForceClick(input && input->IsDown(0x200));
}

void cGame::loc_attach_cursor(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->AttachToCursor(Text(call, 2));
}

void cGame::loc_call(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->CallScript(Text(call, 2));
}

void cGame::loc_game(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    // Ignored while a minigame is shown.
    if (!mShownMinigame)
        RunMinigame(location, Text(call, 2));
}

void cGame::loc_ispy_generate(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->GenerateIspy(Int(call, 2));
}

void cGame::loc_restart_ispy(cScriptCall* call)
{
    LOCATION_OR_RETURN();
    location->RestartIspy();
}
