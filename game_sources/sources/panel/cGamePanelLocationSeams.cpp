// The steps a location asks of the panel, the inventory bar, the found-items
// window and the dialogues. Without a panel (before the first game starts,
// tools) a location runs as if there were none: no panel under the mouse,
// fades end at once, nothing held.
#include "cCursor.h"
#include "cDialogManager.h"
#include "cFoundItemsWindow.h"
#include "cGame.h"
#include "cGamePanel.h"
#include "cPlayerState.h"
#include "cWindowHolder.h"

void cGame::SetPanelCursor(const std::string& cursor)
{
    if (mPanel)
        mPanel->SetCursor(cursor);
    else if (cCursor* c = cCursor::Existing())
        c->SetCursor(cName(cursor));
}

bool cGame::IsMouseOverPanel() const
{
    return mPanel && mPanel->IsVisible() && mPanel->IsMouseOver();
}

bool cGame::IsMouseInPanelClip() const
{
    cGameObject* clip = mPanel && mPanel->IsVisible() ? mPanel->GetClipArea() : nullptr;
    return clip && clip->HitTestBox();
}

bool cGame::IsMouseOverPanelTree() const
{
    return mPanel && mPanel->IsVisible() && mPanel->IsMouseOverTree();
}

bool cGame::IsMouseOverPanelExit() const
{
    return mPanel && mPanel->IsVisible() && mPanel->IsMouseOverExit();
}

void cGame::ShowPanelMarker(float x, float y, float z)
{
    if (!mPanel)
        return;
    cMatrix4 world;
    world.SetTranslation({x, y, z});
    mPanel->ShowActiveMarker(world);
}

void cGame::HidePanelMarker()
{
    if (mPanel)
        mPanel->HideActiveMarker();
}

bool cGame::HasPanelForFades() const { return mPanel != nullptr; }

void cGame::AddPanelFade(cGameObject* object, bool fadeOut)
{
    if (mPanel && object)
        mPanel->AddFade(object, fadeOut);
}

void cGame::FinishPanelFadesWithin(cGameObject* root)
{
    // No root: every fade, as when the game goes back to the main menu.
    if (!mPanel)
        return;
    if (root)
        mPanel->FinishFadesIn(root);
    else
        mPanel->FinishFades();
}

void cGame::DropPanelFadesWithin(cGameObject* root)
{
    if (mPanel && root)
        mPanel->DropFadesIn(root);
}

void cGame::EnablePanelNote()
{
    if (mPanel)
        if (cGameObject* note = mPanel->GetNoteButton())
            note->SetEnabled(true);
}

void cGame::ShowPanelForLocation()
{
    // The holder builds the panel the first time and shows it afterwards.
    if (mPanelHolder)
        mPanelHolder->Show();
    if (mPanel) {
        static const cName showPanel("show_panel");
        mPanel->GetAnimations().Play(showPanel);
    }
}

void cGame::ResetPanelInventory()
{
    if (mPanel)
        mPanel->GetInventoryBar().Rebuild();
}

namespace {
// The held item's name while no panel keeps it.
std::string& HeldName()
{
    static std::string name;
    return name;
}
} // namespace

std::string cGame::GetInventoryHeldName() const
{
    return mPanel ? mPanel->GetInventoryBar().GetHeldItem() : HeldName();
}

void cGame::SetInventoryHeldName(const std::string& path)
{
    if (mPanel)
        mPanel->GetInventoryBar().SetHeldItem(path);
    else
        HeldName() = path;
}

bool cGame::GetInventoryHeldCount(int32_t& count) const
{
    if (!mPanel || !mPanel->GetInventoryBar().GetHeld())
        return false;
    count = mPanel->GetInventoryBar().HeldCount();
    return true;
}

void cGame::DropInventoryHeld()
{
    if (mPanel)
        mPanel->GetInventoryBar().SetHeld(nullptr);
}

bool cGame::IsFoundItemsWindowOpen() const { return cFoundItemsWindow::Current() != nullptr; }

void cGame::DialogueClick()
{
    if (mDialogManager)
        mDialogManager->OnClick();
}

void cGame::QueueWrongItemRemark(const std::string& item, const std::string& object)
{
    cPlayerState* player = cPlayerState::Current();
    if (mDialogManager && player)
        mDialogManager->QueueWrongItemRemark(*player, item, object);
}

void cGame::StopDialogueForMenu()
{
    if (mDialogManager)
        mDialogManager->Stop();
}
