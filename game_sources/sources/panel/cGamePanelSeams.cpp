// The game object's steps that belong to the panel and the dialogues.
#include "GameReportSites.h"
#include "MessageBoxes.h"
#include "cDialogManager.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cGameMenuWindow.h"
#include "cGamePanel.h"
#include "cPanelGameLink.h"
#include "cPanelSearch.h"
#include "cScriptResource.h"

namespace {
void CallSpecialHandler(const std::string& button)
{
    cResourcePtr<cScriptResource> main;
    SetScriptByName(main, "main");
    if (main && main->GetState()) {
        main->GetState()->QueueStringArg(button);
        main->GetState()->Call("onGameSpecial");
    }
}

void ShowGuide()
{
    // This build has no strategy guide window; the button says so once.
    static bool told = false;
    if (!told) {
        told = true;
        ENGINE_REPORT(REPORT_ERROR, kSiteGuideMissing, "No strategy guide window in this build\n");
    }
}
} // namespace

cDialogManager* cGame::CreateDialogManager()
{
    // The panel, the found-items window and the dialogues reach the game
    // through the link.
    cPanelGameLink& link = PanelGameLink();
    link.isInputFree = [this] { return IsInputFree(); };
    link.fireEvent = [this](const std::string& event) { FireEvent(event); };
    link.setPanel = [this](cGamePanel* panel) { SetPanel(panel); };
    link.openDiary = [this] { OpenDiary(); };
    link.isDiaryShown = [this] { return IsDiaryShown(); };
    link.hasGuidePack = [this] { return HasGuidePack(); };
    link.currentLocation = [this]() -> cGameObject* { return GetCurrentLocation(); };
    link.closeMessageBox = [] { CloseCurrentMessageBox(); };
    link.gameMenuWindow = []() -> cGameObject* { return cGameMenuWindow::Current(); };
    link.callSpecialHandler = &CallSpecialHandler;
    link.showGuide = &ShowGuide;
    mDialogManager = new cDialogManager;
    return mDialogManager;
}

void cGame::DestroyDialogManager()
{
    delete mDialogManager;
    mDialogManager = nullptr;
    cPanelGameLink& link = PanelGameLink();
    link.isInputFree = nullptr;
    link.fireEvent = nullptr;
    link.setPanel = nullptr;
    link.openDiary = nullptr;
    link.isDiaryShown = nullptr;
    link.hasGuidePack = nullptr;
    link.currentLocation = nullptr;
    link.closeMessageBox = nullptr;
    link.gameMenuWindow = nullptr;
    link.callSpecialHandler = nullptr;
    link.showGuide = nullptr;
    link.openGameMenu = nullptr;
    link.isGameMenuOpen = nullptr;
}

void cGame::StepDialogues(float dt)
{
    if (!mDialogManager)
        return;
    mDialogManager->OnClick();
    mDialogManager->Step(dt);
}

bool cGame::IsDialogueBlocking() const
{
    return mDialogManager && mDialogManager->IsBlocking();
}

void cGame::DeliverPanelFliers()
{
    if (mPanel)
        mPanel->DeliverFliers();
}

void cGame::HidePanelForMovie()
{
    if (mPanel && mPanel->IsVisible())
        mPanel->SetVisible(false);
}

void cGame::ShowPanelAfterMovie()
{
    if (mPanel && !mPanel->IsVisible())
        mPanel->SetVisible(true);
}

void cGame::ShutdownPanel()
{
    // A found page still waiting to turn is turned now, so the save holds it.
    cPanelSearch::FinishPendingIspyPage();
    mPanel->Hide();
    mPanel->FinishFades();
}

void cGame::DeletePanel()
{
    // The holder forgets the panel through its "on_delete".
    delete mPanel;
    mPanel = nullptr;
}
