// The script functions of the inventory and the panel.
#include "PanelScripts.h"
#include "cGame.h"

// Each script function here hands its call, untouched, to the PanelScripts function of matching
// name; argument reading and any result left on the call happen there, not on the cGame object.
void cGame::game_update_inventory(cScriptCall* call)
{
    PanelScripts::UpdateInventory(call);
}

void cGame::game_in_inventory(cScriptCall* call)
{
    PanelScripts::InInventory(call);
}

void cGame::game_release_inventory(cScriptCall* call)
{
    PanelScripts::ReleaseInventory(call);
}

void cGame::game_items_found(cScriptCall* call)
{
    PanelScripts::ItemsFound(call);
}

void cGame::game_set_item_count(cScriptCall* call)
{
    PanelScripts::SetItemCount(call);
}

// The panel functions below forward the same way, so a change to what a script may pass belongs in
// PanelScripts.
void cGame::game_panel(cScriptCall* call)
{
    PanelScripts::Panel(call);
}

void cGame::game_inv_panel(cScriptCall* call)
{
    PanelScripts::InvPanel(call);
}

void cGame::game_panel_special(cScriptCall* call)
{
    PanelScripts::PanelSpecial(call);
}

void cGame::game_special_handlers(cScriptCall* call)
{
    PanelScripts::SpecialHandlers(call);
}

void cGame::game_minigame_panel(cScriptCall* call)
{
    PanelScripts::MinigamePanel(call);
}

void cGame::game_diary(cScriptCall* call)
{
    PanelScripts::Diary(call);
}
