/*
 * Script functions for the inventory, the panel, the diary and dialogues. Each reads its arguments
 * through PanelScriptArgs, so missing ones read as empty, 0 or false. Each acts on the current
 * game panel when there is one and, for several functions, falls back to the player state when
 * there is none. AddPanelScriptFunctions registers them under their script names.
 */
#include "panel/PanelScripts.h"

#include <algorithm>

#include "cGameScene.h"
#include "cWin32Data.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "panel/iPanelGame.h"
#include "state/cPlayerState.h"
#include "state/cScriptFunctionSet.h"
#include "state/iGamePlay.h"

using namespace PanelScriptArgs;

namespace PanelScripts {

// Arguments are item name and count. With a panel the bar adds or updates the item; otherwise the
// player state is updated directly.
void UpdateInventory(cScriptCall* call)
{
    const std::string item = Text(call, 1);
    const int32_t count = Int(call, 2);
    if (cGamePanel* panel = cGamePanel::Current())
        panel->GetInventoryBar().AddOrUpdate(item, count);
    else if (cPlayerState* state = cPlayerState::Current())
        state->UpdateInventory(item, count, false);
}

void InInventory(cScriptCall* call)
{
    cGamePanel* panel = cGamePanel::Current();
    // Returns false whenever there is no panel, whatever the player state holds.
    ReturnBool(call, panel && panel->GetInventoryBar().Contains(Text(call, 1), Int(call, 2)));
}

void ReleaseInventory(cScriptCall*)
{
    if (cGamePanel* panel = cGamePanel::Current())
        panel->GetInventoryBar().SetHeld(nullptr);
}

// The highest "sort" among the visible objects of a subtree.
int32_t HighestSort(const cGameObject* object)
{
    int32_t highest = object->GetSort();
    for (const cGameObject* child : object->GetChildren())
        if (child->IsVisible())
            highest = std::max(highest, HighestSort(child));
    return highest;
}

void ItemsFound(cScriptCall* call)
{
    static const cName name("item_found");
    // Each call makes a new window holding every argument as an item, and shows it before it is
    // placed.
    auto* window = new cFoundItemsWindow(name, nullptr);
    for (int i = 1; i <= Count(call); ++i)
        window->AddItem(Text(call, i));
    window->Show();
    // An open in-game menu stays above the new window: it keeps the input
    // until it closes, then the window has it.
    if (cGameObject* menu = PanelGame().GameMenuWindow()) {
        menu->SetModal(false);
        menu->SetModal(true);
    }
    cGameObject* location = GamePlay().CurrentLocation();
    const cWin32Data* data = cWin32Data::Existing();
    if (location && !(data && data->IsQuitting())) {
        // Above every object of the location, an open close-up's included.
        window->DrawAbove(HighestSort(location));
        // Attachment to the location is handed to the scene rather than done in place.
        cGameScene::Instance()->AttachLater(window, location);
    }
    else
        delete window; // its items still reach the inventory
}

void SetItemCount(cScriptCall* call)
{
    const std::string item = Text(call, 1);
    // The count is clamped to 0 to kMaxCount; for example, -3 becomes 0.
    const int32_t needed = std::clamp(Int(call, 2), 0, cPlayerState::kMaxCount);
    if (cPlayerState* state = cPlayerState::Current())
        state->itemCounts[item] = needed;
    // A cell made before the count was known shows it now.
    if (cGamePanel* panel = cGamePanel::Current())
        for (cInventoryCell* cell : panel->GetInventoryBar().GetUsedCells())
            if (cell->GetItem() == item)
                cell->SetNeeded(needed);
}

void Panel(cScriptCall* call)
{
    // The flag is stored in the player state even without a panel; the panel is shown or hidden
    // only when its visibility differs.
    const bool shown = Bool(call, 1);
    if (cPlayerState* state = cPlayerState::Current())
        state->panelShown = shown;
    cGamePanel* panel = cGamePanel::Current();
    if (panel && panel->IsVisible() != shown) {
        if (shown)
            panel->Show();
        else
            panel->Hide();
    }
}

void InvPanel(cScriptCall* call)
{
    if (cGamePanel* panel = cGamePanel::Current())
        panel->ShowInventoryBar(Bool(call, 1), 10000.0f);
}

void PanelSpecial(cScriptCall* call)
{
    const std::string name = Text(call, 1);
    // The action defaults to "add". Without a panel only "add" (stored as 1) and "remove" change
    // the player state; any other action is ignored there.
    const std::string action = Count(call) > 1 ? Text(call, 2) : std::string("add");
    if (cGamePanel* panel = cGamePanel::Current()) {
        panel->SetSpecial(action, name);
        return;
    }
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    if (action == "add")
        state->specialPanels[name] = 1;
    else if (action == "remove")
        state->specialPanels.erase(name);
}

void SpecialHandlers(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    bool added = false;
    // Each name is added once, and names already listed are skipped. The panel refreshes only if
    // something was added, and nothing happens without a player state.
    for (int i = 1; i <= Count(call); ++i) {
        const std::string name = Text(call, i);
        auto& list = state->specialHandlers;
        if (std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
            added = true;
        }
    }
    if (added)
        if (cGamePanel* panel = cGamePanel::Current())
            panel->RefreshSpecialHandlers();
}

void MinigamePanel(cScriptCall* call)
{
    // With no argument the stored name becomes empty.
    if (cPlayerState* state = cPlayerState::Current())
        state->minigamePanel = Text(call, 1);
}

void Diary(cScriptCall* call)
{
    cGamePanel* panel = cGamePanel::Current();
    if (!panel)
        return;
    static const cName note("note"), shake("shake");
    // The button found by the "note" marker is enabled by argument 1, so a call without it
    // disables the button. A second argument "shake" also plays the panel's shake animation.
    if (cGameObject* button = panel->FindByMarker(note))
        button->SetEnabled(Bool(call, 1));
    if (Count(call) > 1 && Text(call, 2) == "shake")
        panel->GetAnimations().Play(shake);
}

// game_add_dialog(dialogue) queues a dialogue of the current location;
// game_add_dialog(location, dialogue) one of that group.
void AddDialog(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    if (Count(call) < 2) {
        // With no current location the dialogue is queued under an empty location name.
        cGameObject* location = GamePlay().CurrentLocation();
        cDialogManager::Queue(*state, location ? location->GetName().GetString() : std::string(), Text(call, 1));
    } else {
        cDialogManager::Queue(*state, Text(call, 1), Text(call, 2));
    }
}

} // namespace PanelScripts

// Each script name maps to one function in PanelScripts.
void AddPanelScriptFunctions(cScriptFunctionSet& set)
{
    set.Add("game_add_dialog", &PanelScripts::AddDialog);
    set.Add("game_items_found", &PanelScripts::ItemsFound);
    set.Add("game_update_inventory", &PanelScripts::UpdateInventory);
    set.Add("game_in_inventory", &PanelScripts::InInventory);
    set.Add("game_release_inventory", &PanelScripts::ReleaseInventory);
    set.Add("game_set_item_count", &PanelScripts::SetItemCount);
    set.Add("game_panel", &PanelScripts::Panel);
    set.Add("game_inv_panel", &PanelScripts::InvPanel);
    set.Add("game_panel_special", &PanelScripts::PanelSpecial);
    set.Add("game_special_handlers", &PanelScripts::SpecialHandlers);
    set.Add("game_minigame_panel", &PanelScripts::MinigamePanel);
    set.Add("game_diary", &PanelScripts::Diary);
}
