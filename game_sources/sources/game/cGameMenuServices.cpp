/*
 * Connects the menus to the running game. Constructing the services makes them the current
 * cMenuServices and remembers the previous ones, which destruction restores; each request goes to
 * the game.
 */
#include "game/cGameMenuServices.h"

#include "cScriptResource.h"
#include "cScriptState.h"
#include "game/cGame.h"
#include "panel/cGamePanel.h"

cGameMenuServices::cGameMenuServices(cGame& game)
    : mGame(game)
    , mPrevious(cMenuServices::Set(this))
{}

cGameMenuServices::~cGameMenuServices()
{
    cMenuServices::Remove(this, mPrevious);
}

void cGameMenuServices::StartGame(cWindow*)
{
    mGame.StartGame();
}

void cGameMenuServices::ToMainMenu()
{
    mGame.ToMainMenu();
}

void cGameMenuServices::FireGameEvent(const std::string& event)
{
    mGame.FireEvent(event);
}

void cGameMenuServices::HidePanel()
{
    if (cGamePanel* panel = mGame.GetPanel())
        panel->SetVisible(false);
}

void cGameMenuServices::RunMinigame(const std::string& type)
{
    mGame.RunMinigame(nullptr, type);
}

void cGameMenuServices::CallMainScript(const std::string& function)
{
    // Nothing is called when the game has no main script or the script has no state.
    const auto& main = mGame.GetMainScript();
    if (main && main->GetState())
        main->GetState()->Call(function);
}
