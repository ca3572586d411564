#pragma once
#include "state/cScriptFunctionSet.h"

class cGame;

// The game object's own script functions (game flow, events, variables,
// movies, music, messages).
void AddGameFlowScriptFunctions(cScriptFunctionSet& set, cGame& game);
