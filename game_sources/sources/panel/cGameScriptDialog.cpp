// The dialogue script functions.
#include "PanelScripts.h"
#include "cGame.h"

void cGame::game_add_dialog(cScriptCall* call)
{
    PanelScripts::AddDialog(call);
}
