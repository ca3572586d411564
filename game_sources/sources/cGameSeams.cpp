#include "cGame.h"

#include <set>

#include "GameReportSites.h"
#include "cComicsWindow.h"
#include "cDifficultyWindow.h"
#include "cGamePanel.h"
#include "cMainMenu.h"
#include "cNamedWindow.h"
#include "cPlayerState.h"
#include "cWindowHolder.h"

// First bodies of the seams: what each step does while its owner does not
// exist yet. Each owner replaces its bodies with the real ones.

// Locations.
cLoadingScreen* cGame::CreateLoadingScreen()
{
    return nullptr;
}

bool cGame::IsLoadingScreenOpen() const
{
    return false;
}

void cGame::StartLocationLoad(const std::string& name)
{
    // Asked every frame while the name stands: said once per name.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        ENGINE_REPORT(REPORT_ERROR, kSiteNoLocations, "Location '%s' cannot be loaded: no locations in this build\n",
                      name.c_str());
}

std::vector<std::string> cGame::CollectLoopedSounds() const
{
    return {};
}

void cGame::HideLocationForMovie() {}

void cGame::ShowLocationAfterMovie() {}

bool cGame::IsCurrentLocationShown() const
{
    return false;
}

bool cGame::IsCurrentLocationAttached() const
{
    return false;
}

void cGame::DeleteCurrentLocation()
{
    mCurrentLocation = nullptr;
}


// Menus, diary, minigames.
bool cGame::IsBrickBreakerRunning() const
{
    return false;
}

void cGame::DeleteShownMinigame()
{
    mShownMinigame = nullptr;
}

void cGame::HideDiaryForMovie() {}

void cGame::ShowDiaryAfterMovie() {}

void cGame::RegisterMinigames() {}

void cGame::InstallHolderCreators()
{
    // The menu and the comics are built behind the loading flag, the rest at
    // once; the diary is a plain named window until its class exists.
    auto window = [](cGameObject* (*create)(const cName&, cGameObject*)) {
        return [create](const cName& name, cGameObject* parent) { return static_cast<cWindow*>(create(name, parent)); };
    };
    mMainMenuHolder->SetCreator(window(&cMainMenu::Create), true);
    mComicsHolder->SetCreator(window(&cComicsWindow::Create), true);
    mPanelHolder->SetCreator(&CreateGamePanel, false);
    mDiaryHolder->SetCreator(&cNamedWindow::Create, false);
    mDifficultyHolder->SetCreator(window(&cDifficultyWindow::Create), false);
}

// Game flow: events (the location part of the search comes with the
// locations).
void cGame::FireEvent(const std::string& event)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    auto it = state->gameEvents.find(event);
    if (it == state->gameEvents.end())
        return;
    std::string handler = it->second;
    it->second.clear();
    if (handler.empty())
        return;
    size_t dot = handler.find('.');
    std::string script = dot == std::string::npos ? handler : handler.substr(0, dot);
    std::string function = dot == std::string::npos ? handler : handler.substr(dot + 1);
    cResourcePtr<cScriptResource> resource;
    SetScriptByName(resource, script);
    if (resource && resource->GetState())
        resource->GetState()->Call(function);
}
