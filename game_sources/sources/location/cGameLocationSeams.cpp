// First bodies of the steps a location asks of the panel, the search, the
// inventory, the dialogues and the minigames (the menus' own steps are in
// menus/cGameMenuSeams.cpp). Each owner replaces its bodies when its part
// of the game exists; until then a location runs as if that part were
// absent (no panel, no list, nothing held).
#include "cCursor.h"
#include "cGame.h"

void cGame::SetPanelCursor(const std::string& cursor)
{
    if (cCursor* c = cCursor::Existing())
        c->SetCursor(cName(cursor));
}

bool cGame::IsMouseOverPanel() const { return false; }
bool cGame::IsMouseInPanelClip() const { return false; }
bool cGame::IsMouseOverPanelTree() const { return false; }
bool cGame::IsMouseOverPanelExit() const { return false; }
void cGame::ShowPanelMarker(float, float, float) {}
void cGame::HidePanelMarker() {}
bool cGame::HasPanelForFades() const { return false; }
void cGame::AddPanelFade(cGameObject*, bool) {}
void cGame::FinishPanelFadesWithin(cGameObject*) {}
void cGame::DropPanelFadesWithin(cGameObject*) {}
void cGame::EnablePanelNote() {}
void cGame::ShowPanelForLocation() {}
void cGame::ResetPanelInventory() {}

namespace {
// The held item's name while no inventory bar keeps it.
std::string& HeldName()
{
    static std::string name;
    return name;
}
} // namespace

std::string cGame::GetInventoryHeldName() const { return HeldName(); }
void cGame::SetInventoryHeldName(const std::string& path) { HeldName() = path; }
bool cGame::GetInventoryHeldCount(int32_t&) const { return false; }
void cGame::DropInventoryHeld() {}
bool cGame::IsFoundItemsWindowOpen() const { return false; }
void cGame::DialogueClick() {}
bool cGame::HasDialogueLine(const cName&, const std::string&) const { return false; }
void cGame::StopDialogueForMenu() {}

cMinigame* cGame::CreateMinigame(const cName& type, cGameObject* parent)
{
    auto it = mMinigameCreators.find(type);
    return it == mMinigameCreators.end() ? nullptr : it->second(type, parent);
}

void cGame::ShowMinigame(cMinigame*) {}
