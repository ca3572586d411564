#pragma once
#include "PanelScriptArgs.h"

// The bodies of the panel's, the inventory's and the dialogues' script
// functions (the cGame members of the same names forward here).
namespace PanelScripts {
void UpdateInventory(cScriptCall* call); // game_update_inventory
void InInventory(cScriptCall* call); // game_in_inventory
void ReleaseInventory(cScriptCall* call); // game_release_inventory
void ItemsFound(cScriptCall* call); // game_items_found
void SetItemCount(cScriptCall* call); // game_set_item_count
void Panel(cScriptCall* call); // game_panel
void InvPanel(cScriptCall* call); // game_inv_panel
void PanelSpecial(cScriptCall* call); // game_panel_special
void SpecialHandlers(cScriptCall* call); // game_special_handlers
void MinigamePanel(cScriptCall* call); // game_minigame_panel
void Diary(cScriptCall* call); // game_diary
void AddDialog(cScriptCall* call); // game_add_dialog
} // namespace PanelScripts
