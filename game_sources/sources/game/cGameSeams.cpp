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

// Menus, diary, minigames.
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
