#include "PanelScriptArgs.h"
#include "cDialogManager.h"
#include "cGame.h"
#include "cGameObject.h"
#include "cPanelGameLink.h"
#include "cPlayerState.h"

using namespace PanelScriptArgs;

// game_add_dialog(dialogue) queues a dialogue of the current location;
// game_add_dialog(location, dialogue) one of that group.
void cGame::game_add_dialog(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    if (Count(call) < 2) {
        cGameObject* location = PanelGameLink().CurrentLocation();
        cDialogManager::Queue(*state, location ? location->GetName().GetString() : std::string(), Text(call, 1));
    } else {
        cDialogManager::Queue(*state, Text(call, 1), Text(call, 2));
    }
}
