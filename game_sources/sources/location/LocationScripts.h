#pragma once

class cLocationHost;
class cScriptFunctionSet;

// The location's own script functions ("loc_*"). Argument 1 is always a
// location handle; a handle of no live location makes a function do nothing
// and return nothing. Off the game thread a handle reaches only the location
// being built there.
void AddLocationScriptFunctions(cScriptFunctionSet& set, cLocationHost& host);
