/*
 * Lets minigames reach the game. The constructor registers this object as the minigame host, and
 * each request goes to the game, the current player state, the profile manager or the panel.
 * Without a player, a panel or a profile manager, calls do nothing or return false or null.
 */
#include "game/cGameMinigameHost.h"

#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "panel/PanelSteps.h"
#include "panel/cGamePanel.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"

cGameMinigameHost::cGameMinigameHost(cGame& game) : mGame(game)
{
    SetMinigameHost(this);
}

cGameMinigameHost::~cGameMinigameHost()
{
    // Cleared only if this is still the host, so a host registered later stays in place.
    if (MinigameHost() == this)
        SetMinigameHost(nullptr);
}

cMinigame* cGameMinigameHost::ShownMinigame() const
{
    return mGame.GetShownMinigame();
}

void cGameMinigameHost::SetShownMinigame(cMinigame* minigame)
{
    mGame.SetShownMinigame(minigame);
}

void cGameMinigameHost::SetLiveMinigame(cMinigame* minigame)
{
    mGame.SetLiveMinigame(minigame);
}

void cGameMinigameHost::SetHintCharge(float charge)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->hintCharge = charge;
}

void cGameMinigameHost::StopLocationSounds()
{
    mGame.StopLocationSounds();
}

void cGameMinigameHost::MarkLoopedSoundsChanged()
{
    mGame.MarkLoopedSoundsChanged();
}

void cGameMinigameHost::FireEvent(const std::string& event)
{
    mGame.FireEvent(event);
}

bool cGameMinigameHost::IsDialogueQueueEmpty() const
{
    cPlayerState* state = cPlayerState::Current();
    // With no player there is no queue, which counts as empty.
    return !state || state->dialogQueue.empty();
}

bool cGameMinigameHost::IsCheatMode() const
{
    cProfileManager* profiles = cProfileManager::Existing();
    // False when no profile manager exists.
    return profiles && profiles->IsCheatMode();
}

cGameObject* cGameMinigameHost::PanelObject(const cName& marker) const
{
    cGamePanel* panel = mGame.GetPanel();
    return panel ? panel->FindByMarker(marker) : nullptr;
}

bool cGameMinigameHost::BindPanelEvent(const cName& event, const cGameObject::HandlerPtr& handler)
{
    cGamePanel* panel = mGame.GetPanel();
    if (!panel)
        return false;
    panel->SetEventHandler(event, handler);
    return true;
}

cGameObject* cGameMinigameHost::LocationBackObject() const
{
    static const cName back("back");
    cGameLocation* location = mGame.GetCurrentLocation();
    // Searched for the "back" marker in the innermost open sub-location of the current location.
    return location ? location->InnermostOpen()->FindByMarker(back) : nullptr;
}

void cGameMinigameHost::SetCursor(const std::string& name)
{
    PanelSteps::SetCursor(mGame.GetPanel(), name);
}

void cGameMinigameHost::SetMinigamePanelName(const std::string& name)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->minigamePanel = name;
}

void cGameMinigameHost::ClearGameEventHandler(const std::string& event)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // The entry stays with an empty handler, which FireEvent then skips.
    if (auto it = state->gameEvents.find(event); it != state->gameEvents.end())
        it->second.clear();
}
