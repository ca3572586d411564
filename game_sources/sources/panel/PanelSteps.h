#pragma once
#include <cstdint>
#include <string>

class cDialogManager;
class cGameObject;
class cGamePanel;

// What the game and the location being played ask of the panel, the
// inventory strip and the dialogues. A null panel or manager acts as none
// (before the first game starts, tools): no panel under the mouse, fades end
// at once, nothing held.
namespace PanelSteps {
// The pointer over a location; without a panel the plain cursor takes it.
void SetCursor(cGamePanel* panel, const std::string& cursor);
bool IsMouseOver(cGamePanel* panel);
bool IsMouseInClip(cGamePanel* panel);
bool IsMouseOverTree(cGamePanel* panel);
bool IsMouseOverExit(cGamePanel* panel);
void ShowMarker(cGamePanel* panel, float x, float y, float z);
void HideMarker(cGamePanel* panel);
void AddFade(cGamePanel* panel, cGameObject* object, bool fadeOut);
// No root: every fade, as when the game goes back to the main menu.
void FinishFadesWithin(cGamePanel* panel, cGameObject* root);
void DropFadesWithin(cGamePanel* panel, cGameObject* root);
void EnableNote(cGamePanel* panel);
// Plays "show_panel" as a location comes up.
void PlayShow(cGamePanel* panel);
void ResetInventory(cGamePanel* panel);
void DeliverFliers(cGamePanel* panel);
void HideForMovie(cGamePanel* panel);
void ShowAfterMovie(cGamePanel* panel);
void HideForMenu(cGamePanel* panel);
// At shutdown: hidden, with its fades finished.
void Close(cGamePanel* panel);

// The held item: the inventory strip's, or kept here while no panel exists.
std::string HeldName(cGamePanel* panel);
void SetHeldName(cGamePanel* panel, const std::string& path);
// False without a held cell; `count` gets the held cell's count.
bool HeldCount(cGamePanel* panel, int32_t& count);
void DropHeld(cGamePanel* panel);
bool IsFoundItemsWindowOpen();

void StepDialogues(cDialogManager* dialogues, float dt);
bool IsDialogueBlocking(const cDialogManager* dialogues);
void DialogueClick(cDialogManager* dialogues);
// Queued in the current player state; nothing without one.
void QueueWrongItemRemark(cDialogManager* dialogues, const std::string& item, const std::string& object);
void StopDialogue(cDialogManager* dialogues);
} // namespace PanelSteps
