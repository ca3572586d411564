// The game's steps that the panel, the inventory strip and the dialogues
// carry out for the locations and the game flow.
#include "PanelSteps.h"
#include "cGame.h"
#include "cWindowHolder.h"

// Every step here passes mPanel as it is now, which is null until the panel holder has built it;
// the null goes to PanelSteps rather than the step being skipped here.
void cGame::SetPanelCursor(const std::string& cursor)
{
    PanelSteps::SetCursor(mPanel, cursor);
}
bool cGame::IsMouseOverPanel() const
{
    return PanelSteps::IsMouseOver(mPanel);
}
bool cGame::IsMouseInPanelClip() const
{
    return PanelSteps::IsMouseInClip(mPanel);
}
bool cGame::IsMouseOverPanelTree() const
{
    return PanelSteps::IsMouseOverTree(mPanel);
}
bool cGame::IsMouseOverPanelExit() const
{
    return PanelSteps::IsMouseOverExit(mPanel);
}
void cGame::ShowPanelMarker(float x, float y, float z)
{
    PanelSteps::ShowMarker(mPanel, x, y, z);
}
void cGame::HidePanelMarker()
{
    PanelSteps::HideMarker(mPanel);
}
// Lets callers find out whether a panel exists before they add fades.
bool cGame::HasPanelForFades() const
{
    return mPanel != nullptr;
}
void cGame::AddPanelFade(cGameObject* object, bool fadeOut)
{
    PanelSteps::AddFade(mPanel, object, fadeOut);
}
void cGame::FinishPanelFadesWithin(cGameObject* root)
{
    PanelSteps::FinishFadesWithin(mPanel, root);
}
void cGame::DropPanelFadesWithin(cGameObject* root)
{
    PanelSteps::DropFadesWithin(mPanel, root);
}
void cGame::EnablePanelNote()
{
    PanelSteps::EnableNote(mPanel);
}
void cGame::ResetPanelInventory()
{
    // StartGame performs the same reset for a new game or a restart by calling PanelSteps
    // directly.
    PanelSteps::ResetInventory(mPanel);
}
void cGame::DeliverPanelFliers()
{
    PanelSteps::DeliverFliers(mPanel);
}
std::string cGame::GetInventoryHeldName() const
{
    return PanelSteps::HeldName(mPanel);
}
void cGame::SetInventoryHeldName(const std::string& path)
{
    PanelSteps::SetHeldName(mPanel, path);
}
bool cGame::GetInventoryHeldCount(int32_t& count) const
{
    return PanelSteps::HeldCount(mPanel, count);
}
void cGame::DropInventoryHeld()
{
    PanelSteps::DropHeld(mPanel);
}
bool cGame::IsFoundItemsWindowOpen() const
{
    return PanelSteps::IsFoundItemsWindowOpen();
}
void cGame::DialogueClick()
{
    // Dialogue steps take the dialogue manager, not the panel.
    PanelSteps::DialogueClick(mDialogManager);
}
void cGame::StopDialogueForMenu()
{
    // ToMainMenu performs the same stop by calling PanelSteps::StopDialogue itself.
    PanelSteps::StopDialogue(mDialogManager);
}

void cGame::QueueWrongItemRemark(const std::string& item, const std::string& object)
{
    PanelSteps::QueueWrongItemRemark(mDialogManager, item, object);
}

// The same panel steps that OnLocationReady takes once no loading screen is open, but without
// firing on_location_loaded.
void cGame::ShowPanelForLocation()
{
    // The holder builds the panel the first time and shows it afterwards.
    if (mPanelHolder)
        mPanelHolder->Show();
    PanelSteps::PlayShow(mPanel);
}
