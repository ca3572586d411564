#pragma once

class cScriptFunctionSet;
class iGamePlay;
class iSearchGame;

// The script functions of the hidden-object lists, the brick-breaker's
// field and bonus table, the stored object states of any location, the
// hints and the bonus items. The game's ports must outlive the set and
// whatever it is registered with.
void AddSearchScriptFunctions(cScriptFunctionSet& set, iSearchGame& game, iGamePlay& play);
