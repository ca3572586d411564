// The game object's steps that belong to the panel and the dialogues.
#include "cDialogManager.h"
#include "cGame.h"
#include "cGamePanel.h"
#include "cPanelGameLink.h"

cDialogManager* cGame::CreateDialogManager()
{
    // The panel, the found-items window and the dialogues reach the game
    // through the link; the location, menu and message-box hooks are filled
    // by their own code.
    cPanelGameLink& link = PanelGameLink();
    link.isInputFree = [this] { return IsInputFree(); };
    link.fireEvent = [this](const std::string& event) { FireEvent(event); };
    link.setPanel = [this](cGamePanel* panel) { SetPanel(panel); };
    link.openDiary = [this] { OpenDiary(); };
    link.isDiaryShown = [this] { return IsDiaryShown(); };
    link.hasGuidePack = [this] { return HasGuidePack(); };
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
    // The search's pending page is turned by the search itself once it exists.
    mPanel->Hide();
    mPanel->FinishFades();
}

void cGame::DeletePanel()
{
    // The holder forgets the panel through its "on_delete".
    delete mPanel;
    mPanel = nullptr;
}
