/*
 * Null-tolerant wrappers around the game panel and the dialogue manager. Each step does nothing,
 * or returns false or a default, when the panel or manager is null, so the same calls can be made
 * before the panel exists. Mouse queries also treat a hidden panel as absent. While there is no
 * panel, the held item's name lives in a function-local static, and SetCursor falls back to the
 * global cursor.
 */
#include "panel/PanelSteps.h"

#include "cCursor.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "state/cPlayerState.h"

namespace {
bool IsShown(const cGamePanel* panel)
{
    return panel && panel->IsVisible();
}

// The held item's name while no panel keeps it.
std::string& LooseHeldName()
{
    static std::string name;
    return name;
}
} // namespace

namespace PanelSteps {

void SetCursor(cGamePanel* panel, const std::string& cursor)
{
    if (panel)
        panel->SetCursor(cursor);
    else if (cCursor* c = cCursor::Existing())
        c->SetCursor(cName(cursor));
}

bool IsMouseOver(cGamePanel* panel)
{
    return IsShown(panel) && panel->IsMouseOver();
}

bool IsMouseInClip(cGamePanel* panel)
{
    // The clip area is hit-tested by its box, and only on a shown panel.
    cGameObject* clip = IsShown(panel) ? panel->GetClipArea() : nullptr;
    return clip && clip->HitTestBox();
}

bool IsMouseOverTree(cGamePanel* panel)
{
    return IsShown(panel) && panel->IsMouseOverTree();
}

bool IsMouseOverExit(cGamePanel* panel)
{
    return IsShown(panel) && panel->IsMouseOverExit();
}

void ShowMarker(cGamePanel* panel, float x, float y, float z)
{
    if (!panel)
        return;
    // Only the translation is set, so the marker's rotation and scale are left at the matrix
    // defaults.
    cMatrix4 world;
    world.SetTranslation({x, y, z});
    panel->ShowActiveMarker(world);
}

void HideMarker(cGamePanel* panel)
{
    if (panel)
        panel->HideActiveMarker();
}

void AddFade(cGamePanel* panel, cGameObject* object, bool fadeOut)
{
    if (panel && object)
        panel->AddFade(object, fadeOut);
}

void FinishFadesWithin(cGamePanel* panel, cGameObject* root)
{
    if (!panel)
        return;
    // A null root finishes every fade, whereas DropFadesWithin with a null root does nothing.
    if (root)
        panel->FinishFadesIn(root);
    else
        panel->FinishFades();
}

void DropFadesWithin(cGamePanel* panel, cGameObject* root)
{
    if (panel && root)
        panel->DropFadesIn(root);
}

void EnableNote(cGamePanel* panel)
{
    if (panel)
        if (cGameObject* note = panel->GetNoteButton())
            note->SetEnabled(true);
}

void PlayShow(cGamePanel* panel)
{
    static const cName showPanel("show_panel");
    if (panel)
        panel->GetAnimations().Play(showPanel);
}

void ResetInventory(cGamePanel* panel)
{
    if (panel)
        panel->GetInventoryBar().Rebuild();
}

void DeliverFliers(cGamePanel* panel)
{
    if (panel)
        panel->DeliverFliers();
}

void HideForMovie(cGamePanel* panel)
{
    // Visibility is changed only when it differs.
    if (panel && panel->IsVisible())
        panel->SetVisible(false);
}

void ShowAfterMovie(cGamePanel* panel)
{
    if (panel && !panel->IsVisible())
        panel->SetVisible(true);
}

void HideForMenu(cGamePanel* panel)
{
    // Only a panel in the kShown state is hidden.
    if (panel && panel->GetState() == cWindow::kShown)
        panel->Hide();
}

void Close(cGamePanel* panel)
{
    if (!panel)
        return;
    // The fades are finished right after the hide.
    panel->Hide();
    panel->FinishFades();
}

std::string HeldName(cGamePanel* panel)
{
    return panel ? panel->GetInventoryBar().GetHeldItem() : LooseHeldName();
}

void SetHeldName(cGamePanel* panel, const std::string& path)
{
    if (panel)
        panel->GetInventoryBar().SetHeldItem(path);
    else
        LooseHeldName() = path;
}

bool HeldCount(cGamePanel* panel, int32_t& count)
{
    // count is written only when true is returned, that is when a panel holds an item.
    if (!panel || !panel->GetInventoryBar().GetHeld())
        return false;
    count = panel->GetInventoryBar().HeldCount();
    return true;
}

void DropHeld(cGamePanel* panel)
{
    if (panel)
        panel->GetInventoryBar().SetHeld(nullptr);
}

bool IsFoundItemsWindowOpen()
{
    return cFoundItemsWindow::Current() != nullptr;
}

void StepDialogues(cDialogManager* dialogues, float dt)
{
    if (!dialogues)
        return;
    // Every step delivers OnClick to the manager before advancing it by dt.
    dialogues->OnClick();
    dialogues->Step(dt);
}

bool IsDialogueBlocking(const cDialogManager* dialogues)
{
    return dialogues && dialogues->IsBlocking();
}

void DialogueClick(cDialogManager* dialogues)
{
    if (dialogues)
        dialogues->OnClick();
}

void QueueWrongItemRemark(cDialogManager* dialogues, const std::string& item, const std::string& object)
{
    cPlayerState* player = cPlayerState::Current();
    // Needs both a manager and a current player state; otherwise nothing is queued.
    if (dialogues && player)
        dialogues->QueueWrongItemRemark(*player, item, object);
}

void StopDialogue(cDialogManager* dialogues)
{
    if (dialogues)
        dialogues->Stop();
}

} // namespace PanelSteps
