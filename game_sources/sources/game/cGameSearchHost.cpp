/*
 * Answers the hidden-object search's questions from one cGame: current location, events, input
 * state, shown minigame, location records and calls into the "main" script. It makes itself the
 * search's host on construction.
 */
#include "game/cGameSearchHost.h"

#include "cScriptResource.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "state/cPlayerState.h"

cGameSearchHost::cGameSearchHost(cGame& game) : mGame(game)
{
    SetSearchHost(this);
}

cGameSearchHost::~cGameSearchHost()
{
    // Only clears the host if it is still this one, so a newer host stays set.
    if (GetSearchHost() == this)
        SetSearchHost(nullptr);
}

cGameLocation* cGameSearchHost::CurrentLocation() const
{
    return mGame.GetCurrentLocation();
}

void cGameSearchHost::FireEvent(const std::string& event)
{
    mGame.FireEvent(event);
}

bool cGameSearchHost::IsInputFree() const
{
    return mGame.IsInputFree();
}

bool cGameSearchHost::IsMinigameShown() const
{
    return mGame.GetShownMinigame() != nullptr;
}

cLocationState* cGameSearchHost::PrepareLocationRecord(const std::string& name)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return nullptr;
    const cName id(name);
    // A record without an image gets a location built and destroyed at once, only for what that
    // does to the records and to the current location.
    if (!state->Location(id).HasImage()) {
        cGameLocation* before = mGame.GetCurrentLocation();
        delete new cGameLocation(id, before);
        // Without a main location the temporary one had set itself there.
        if (!before)
            mGame.SetCurrentLocation(nullptr);
    }
    return &state->Location(id);
}

void cGameSearchHost::CallMainScript(const std::string& function)
{
    cResourcePtr<cScriptResource> main;
    SetScriptByName(main, "main");
    // If the script or its state is missing, the call is dropped.
    if (main && main->GetState())
        main->GetState()->Call(function.c_str());
}
