// Script functions for the hint list and charge and the bonus items.
#include <algorithm>

#include "EngineNames.h"
#include "LocationScriptArgs.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cGamePanel.h"
#include "cGameScene.h"
#include "cPanelSearch.h"
#include "cPlayerState.h"
#include "cSceneResource.h"

using namespace script_args;

void cGame::game_hints_show(cScriptCall* call)
{
    // The flag is stored in the player state in any case. The hint button is told only when the
    // panel is open and a search exists.
    const bool shown = Bool(call, 1);
    if (cPlayerState* state = cPlayerState::Current())
        state->hintsShown = shown;
    cGamePanel* panel = cGamePanel::Current();
    cPanelSearch* search = cPanelSearch::Current();
    if (panel && panel->IsOpen() && search)
        search->hints.SetShown(shown);
}

void cGame::game_set_hint(cScriptCall* call)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->hintCharge = Float(call, 1);
}

void cGame::game_add_hint(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // Arguments 5 and 6 are optional; when missing, the target is empty and the value is 0.
    // AddHint receives argument 3 before argument 2.
    const std::string target = Count(call) > 4 ? Text(call, 5) : std::string();
    const int32_t value = Count(call) > 5 ? Int(call, 6) : 0;
    state->AddHint(Text(call, 1), Text(call, 3), Int(call, 2), Text(call, 4), target, value);
}

void cGame::game_remove_hint(cScriptCall* call)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->RemoveHint(Text(call, 1), Int(call, 2));
}

void cGame::game_bonus_max(cScriptCall* call)
{
    // The total is stored as given, with no bounds.
    if (cPlayerState* state = cPlayerState::Current())
        state->bonusTotal = Int(call, 1);
}

void cGame::game_bonus_found(cScriptCall*)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // Each call counts one find and opens the window only when none is open.
    ++state->bonusFound;
    if (!IsBonusPanelOpen())
        OpenBonusPanel();
}

// ---- The bonus-items panel (first bodies) ---------------------------------

namespace {
// Slot for the open bonus window. It is emptied when that window fires its delete event, through
// the handler set in OpenBonusPanel.
cWindow*& BonusPanel()
{
    static cWindow* panel = nullptr;
    return panel;
}
} // namespace

bool cGame::IsBonusPanelOpen() const
{
    cWindow* panel = BonusPanel();
    return panel && panel->IsOpen();
}

void cGame::OpenBonusPanel()
{
    static const cName name("bonus_items");
    auto* panel = new cWindow(name, nullptr);
    cResourcePtr<cSceneResource> scene;
    // Without the scene resource or its root, the window is still built and shown, only empty.
    SetSceneResource(scene, name);
    if (scene && scene->GetRoot())
        panel->LoadFromDesc(*scene->GetRoot());
    panel->SetEventHandler(kNameOnDelete.Get(), MakeFunctionCallback<void(cGameObject*)>([](cGameObject* dying) {
                               if (BonusPanel() == dying)
                                   BonusPanel() = nullptr;
                           }));
    panel->Show();
    // Without a location to hang it under the panel is dropped at once
    // rather than left without an owner.
    if (cGameLocation* location = GetCurrentLocation()) {
        // The slot is filled only for a window that will be attached, so a window that gets
        // deleted is never remembered.
        BonusPanel() = panel;
        cGameScene::Instance()->AttachLater(panel, location);
    } else {
        delete panel;
    }
}
