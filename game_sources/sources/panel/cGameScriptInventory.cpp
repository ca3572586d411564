#include "PanelScriptArgs.h"
#include "cFoundItemsWindow.h"
#include "cGame.h"
#include "cGamePanel.h"
#include "cGameScene.h"
#include "cInventoryBar.h"
#include "cPanelGameLink.h"
#include "cPlayerState.h"

using namespace PanelScriptArgs;

void cGame::game_update_inventory(cScriptCall* call)
{
    const std::string item = Text(call, 1);
    const int32_t count = Int(call, 2);
    if (cGamePanel* panel = cGamePanel::Current())
        panel->GetInventoryBar().AddOrUpdate(item, count);
    else if (cPlayerState* state = cPlayerState::Current())
        state->UpdateInventory(item, count, false);
}

void cGame::game_in_inventory(cScriptCall* call)
{
    cGamePanel* panel = cGamePanel::Current();
    ReturnBool(call, panel && panel->GetInventoryBar().Contains(Text(call, 1), Int(call, 2)));
}

void cGame::game_release_inventory(cScriptCall*)
{
    if (cGamePanel* panel = cGamePanel::Current())
        panel->GetInventoryBar().SetHeld(nullptr);
}

void cGame::game_items_found(cScriptCall* call)
{
    static const cName name("item_found");
    auto* window = new cFoundItemsWindow(name, nullptr);
    for (int i = 1; i <= Count(call); ++i)
        window->AddItem(Text(call, i));
    window->Show();
    cGameObject* location = PanelGameLink().CurrentLocation();
    if (location)
        cGameScene::Instance()->AttachLater(window, location);
    else
        delete window; // its items still reach the inventory
}

void cGame::game_set_item_count(cScriptCall* call)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->itemCounts[Text(call, 1)] = Int(call, 2);
}

void cGame::game_panel(cScriptCall* call)
{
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

void cGame::game_inv_panel(cScriptCall* call)
{
    if (cGamePanel* panel = cGamePanel::Current())
        panel->ShowInventoryBar(Bool(call, 1), 10000.0f);
}
