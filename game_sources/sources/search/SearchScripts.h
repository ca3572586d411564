#pragma once

class cScriptFunctionSet;
class cSearchHost;

// The script functions of the hidden-object lists, the brick-breaker's
// field and bonus table, the stored object states of any location, the
// hints and the bonus items. The host must outlive the set and whatever it
// is registered with.
void AddSearchScriptFunctions(cScriptFunctionSet& set, cSearchHost& host);
