// The game's steps with the main menu, the difficulty window and the panel
// through their holders, the in-game menu, and the minigame steps a return
// to the menu needs.
#include "PanelSteps.h"
#include "WindowTeardown.h"
#include "cDifficultyWindow.h"
#include "cGame.h"
#include "cGameMenuWindow.h"
#include "cWindowHolder.h"

bool cGame::IsMainMenuOpen() const
{
    cWindow* menu = mMainMenuHolder ? mMainMenuHolder->GetWindow() : nullptr;
    return menu && menu->IsOpen();
}

void cGame::HideMainMenu()
{
    if (cWindow* menu = mMainMenuHolder ? mMainMenuHolder->GetWindow() : nullptr)
        menu->Hide();
}

void cGame::ShowMainMenu()
{
    if (mMainMenuHolder)
        mMainMenuHolder->Show();
}

void cGame::AskDifficulty()
{
    // The window continues the start when the player closes it; a window
    // deleted with the game (teardown) must not start anything.
    auto continueStart = MakeFunctionCallback<void(int32_t)>([](int32_t) {
        if (IsWindowTeardown())
            return;
        if (cGame* game = cGame::Instance())
            game->ContinueStart();
    });
    mDifficultyHolder->SetOnCreated(MakeFunctionCallback<void(cWindow*)>([continueStart](cWindow* window) {
        if (auto* difficulty = dynamic_cast<cDifficultyWindow*>(window))
            difficulty->SetOnClosed(continueStart);
    }));
    mDifficultyHolder->Show();
    // No window to ask with (it could not be built): the game starts as if
    // the player had closed it.
    if (!mDifficultyHolder->GetWindow() && !mDifficultyHolder->IsLoaderPending())
        ContinueStart();
}

void cGame::ShowPanelHolder()
{
    mPanelHolder->Show();
}

bool cGame::IsInGameMenuOpen() const
{
    return cGameMenuWindow::Current() != nullptr;
}

void cGame::HidePanelForMenu()
{
    PanelSteps::HideForMenu(mPanel);
}

// Minigames come with their own classes; until then none is ever shown.
std::string cGame::ShownMinigameType() const
{
    return {};
}
void cGame::CloseMinigameForMenu() {}
