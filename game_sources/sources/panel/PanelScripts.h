#pragma once
#include "panel/PanelScriptArgs.h"

class cScriptFunctionSet;

// The panel's, the inventory's and the dialogues' script functions. They
// act through the panel while it exists and on the player state before it.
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

// Offers the functions above under their script names.
void AddPanelScriptFunctions(cScriptFunctionSet& set);
