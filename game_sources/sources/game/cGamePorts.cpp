/*
 * Forwards what the play state, panel, books, search, minigame and menu code ask of the game to
 * one cGame, which each port holds by reference. Most methods are one-line calls into that game; a
 * few read process-wide state directly, such as the current player state, the profile manager, the
 * "main" script resource and the message boxes. Every port except the book port puts itself in a
 * process-wide slot when constructed and takes itself out when destroyed, so a lookup through a
 * slot reaches the game only while its port is alive. The panel port opens or reports the game
 * menu only after LinkMenuButton has been called.
 */
#include "game/cGamePorts.h"

#include "books/cGuideWindow.h"
#include "cScriptResource.h"
#include "cScriptState.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/iGameMenu.h"
#include "panel/PanelSteps.h"
#include "panel/cGamePanel.h"
#include "search/cPanelSearch.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/MessageBoxes.h"

// ---- The questions every area asks -----------------------------------------

cGamePlayPort::cGamePlayPort(cGame& game) : mGame(game)
{
    // Registration pairs with the Unset in the destructor; code that reaches this port through the
    // slot must not outlive it.
    GamePlaySlot().Set(this);
}

cGamePlayPort::~cGamePlayPort()
{
    GamePlaySlot().Unset(this);
}

cGameObject* cGamePlayPort::CurrentLocation() const
{
    return mGame.GetCurrentLocation();
}

void cGamePlayPort::FireEvent(const std::string& event)
{
    mGame.FireEvent(event);
}

bool cGamePlayPort::IsInputFree() const
{
    return mGame.IsInputFree();
}

// ---- Panel ------------------------------------------------------------------

cGamePanelPort::cGamePanelPort(cGame& game) : mGame(game)
{
    PanelGameSlot().Set(this);
}

cGamePanelPort::~cGamePanelPort()
{
    PanelGameSlot().Unset(this);
}

void cGamePanelPort::SetPanel(cGamePanel* panel)
{
    mGame.SetPanel(panel);
}

void cGamePanelPort::OpenDiary()
{
    mGame.OpenDiary();
}

bool cGamePanelPort::IsDiaryShown() const
{
    return mGame.IsDiaryShown();
}

void cGamePanelPort::OpenGameMenu()
{
    // Until LinkMenuButton has set the flag the request is dropped, so the menu port is never
    // asked to open.
    if (mMenuButton)
        GameMenuPort().Open();
}

bool cGamePanelPort::IsGameMenuOpen() const
{
    // While the button is unlinked this reports closed whatever the menu port says.
    return mMenuButton && GameMenuPort().IsOpen();
}

cGameObject* cGamePanelPort::GameMenuWindow() const
{
    return GameMenuPort().Window();
}

bool cGamePanelPort::HasGuidePack() const
{
    return mGame.HasGuidePack();
}

cWindowHolder::Creator cGamePanelPort::GuideCreator() const
{
    // Hands back the guide window's static factory rather than a window; the caller builds the
    // window when it needs one.
    return &cGuideWindow::Create;
}

bool cGamePanelPort::IsMoviePlaying() const
{
    // No movie player counts as not playing, and so does a player window that exists but is
    // closed.
    cWindow* player = mGame.GetMoviePlayer();
    return player && player->IsOpen();
}

void cGamePanelPort::CallSpecialHandler(const std::string& button)
{
    cResourcePtr<cScriptResource> main;
    // The script is looked up by name on every press; if it or its state is missing, the press is
    // dropped without a report.
    SetScriptByName(main, "main");
    if (main && main->GetState()) {
        // The button name is queued before the call so that onGameSpecial gets it as its argument.
        main->GetState()->QueueStringArg(button);
        main->GetState()->Call("onGameSpecial");
    }
}

void cGamePanelPort::CloseMessageBox()
{
    ::CloseCurrentMessageBox();
}

bool cGamePanelPort::IsMessageBoxOpen() const
{
    return ::IsMessageBoxOpen();
}

iPanelSearch* cGamePanelPort::Search() const
{
    // Returns the process-wide search port, not an object the game owns.
    return &PanelSearchPort();
}

// ---- Books ------------------------------------------------------------------

cGameBookPort::cGameBookPort(cGame& game) : mGame(game) {}

void cGameBookPort::OpenDiary()
{
    mGame.OpenDiary();
}

// ---- Search -----------------------------------------------------------------

cGameSearchPort::cGameSearchPort(cGame& game) : mGame(game)
{
    SearchGameSlot().Set(this);
}

cGameSearchPort::~cGameSearchPort()
{
    SearchGameSlot().Unset(this);
}

bool cGameSearchPort::IsMinigameShown() const
{
    return mGame.GetShownMinigame() != nullptr;
}

cLocationState* cGameSearchPort::PrepareLocationRecord(const std::string& name)
{
    // Without a current player state there is no record to prepare, and the caller gets null.
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return nullptr;
    const cName id(name);
    // A record without an image gets a location built and destroyed at once, only for what that
    // construction and destruction do to the player's records and to the current location.
    if (!state->Location(id).HasImage()) {
        cGameLocation* before = mGame.GetCurrentLocation();
        delete new cGameLocation(id, before);
        // Without a main location the temporary one had set itself there.
        if (!before)
            mGame.SetCurrentLocation(nullptr);
    }
    // The record is looked up again after the temporary location has run.
    return &state->Location(id);
}

void cGameSearchPort::CallMainScript(const std::string& function)
{
    cResourcePtr<cScriptResource> main;
    SetScriptByName(main, "main");
    if (main && main->GetState())
        main->GetState()->Call(function.c_str());
}

// ---- Minigames --------------------------------------------------------------

cGameMinigamePort::cGameMinigamePort(cGame& game) : mGame(game)
{
    MinigameGameSlot().Set(this);
}

cGameMinigamePort::~cGameMinigamePort()
{
    MinigameGameSlot().Unset(this);
}

cMinigame* cGameMinigamePort::ShownMinigame() const
{
    return mGame.GetShownMinigame();
}

void cGameMinigamePort::SetShownMinigame(cMinigame* minigame)
{
    mGame.SetShownMinigame(minigame);
}

void cGameMinigamePort::SetLiveMinigame(cMinigame* minigame)
{
    mGame.SetLiveMinigame(minigame);
}

void cGameMinigamePort::SetHintCharge(float charge)
{
    // With no current player state the charge is discarded.
    if (cPlayerState* state = cPlayerState::Current())
        state->hintCharge = charge;
}

void cGameMinigamePort::StopLocationSounds()
{
    mGame.StopLocationSounds();
}

void cGameMinigamePort::MarkLoopedSoundsChanged()
{
    mGame.MarkLoopedSoundsChanged();
}

bool cGameMinigamePort::IsDialogueQueueEmpty() const
{
    cPlayerState* state = cPlayerState::Current();
    // No player state counts as an empty queue.
    return !state || state->dialogQueue.empty();
}

bool cGameMinigamePort::IsCheatMode() const
{
    cProfileManager* profiles = cProfileManager::Existing();
    return profiles && profiles->IsCheatMode();
}

cGameObject* cGameMinigamePort::PanelObject(const cName& marker) const
{
    cGamePanel* panel = mGame.GetPanel();
    // Returns null when there is no panel or no object with that marker.
    return panel ? panel->FindByMarker(marker) : nullptr;
}

bool cGameMinigamePort::BindPanelEvent(const cName& event, const cGameObject::HandlerPtr& handler)
{
    cGamePanel* panel = mGame.GetPanel();
    // The false result tells the caller that the handler was not bound because there is no panel.
    if (!panel)
        return false;
    panel->SetEventHandler(event, handler);
    return true;
}

cGameObject* cGameMinigamePort::LocationBackObject() const
{
    // The marker name is built once, on first use.
    static const cName back("back");
    cGameLocation* location = mGame.GetCurrentLocation();
    // The search starts in the innermost open sub-location, so the back object of the close-up is
    // found rather than that of the outer location.
    return location ? location->InnermostOpen()->FindByMarker(back) : nullptr;
}

void cGameMinigamePort::SetCursor(const std::string& name)
{
    // The panel may be null here; PanelSteps receives it as it is.
    PanelSteps::SetCursor(mGame.GetPanel(), name);
}

void cGameMinigamePort::SetMinigamePanelName(const std::string& name)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->minigamePanel = name;
}

void cGameMinigamePort::ClearGameEventHandler(const std::string& event)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // The handler text is emptied but its key stays; an event that is not in the map is left
    // alone.
    if (auto it = state->gameEvents.find(event); it != state->gameEvents.end())
        it->second.clear();
}

// ---- Menus ------------------------------------------------------------------

cGameMenuPort::cGameMenuPort(cGame& game) : mGame(game)
{
    MenuGameSlot().Set(this);
}

cGameMenuPort::~cGameMenuPort()
{
    MenuGameSlot().Unset(this);
}

void cGameMenuPort::StartGame(cWindow*)
{
    // The menu window argument is ignored.
    mGame.StartGame();
}

void cGameMenuPort::ToMainMenu()
{
    mGame.ToMainMenu();
}

bool cGameMenuPort::RunMinigame(const std::string& type)
{
    // The extras' bonus games of the full game have no class here; the menu
    // tells the player so, which makes it no error.
    if (mGame.GetMinigameCreators().count(cName(type)) == 0) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteBonusMinigameMissing, "Minigame: %s is not in this game; not started\n",
            type.c_str());
        return false;
    }
    // The null location means the minigame is started from the menu rather than from a location.
    return mGame.RunMinigame(nullptr, type);
}

void cGameMenuPort::CallMainScript(const std::string& function)
{
    // Unlike the search port, this uses the game's own main script instead of looking "main" up by
    // name.
    const auto& main = mGame.GetMainScript();
    if (main && main->GetState())
        main->GetState()->Call(function);
}

bool cGameMenuPort::SaveBeforeLeaving()
{
    return mGame.SaveBeforeLeaving();
}

void cGameMenuPort::HidePanel()
{
    // With no panel this does nothing.
    if (cGamePanel* panel = mGame.GetPanel())
        panel->SetVisible(false);
}
