#pragma once
#include <span>

class cDeferredScriptCalls;
class cScriptFunctionSet;
class cScriptServer;

// Where a game script function may run. Location scripts run
// "onLoadLocation" on a loader thread while the game thread plays on.
enum class eScriptThread
{
    kAny,      // player state under its lock, the location being built, the log
    kGameOnly, // changes the live scene, sound, windows or game flow: refused elsewhere
    kDeferred, // changes the live panel or game, and load scripts call it: runs at the next frame
};

struct cGameScriptRow
{
    const char* name;
    eScriptThread thread;
};

// The game's script functions in their registration order.
std::span<const cGameScriptRow> GameScriptTable();

// Registers what the areas offer in the table's order, each under its
// thread rule; names no area offers yet are left out.
void RegisterGameScriptFunctions(cScriptServer* server, const cScriptFunctionSet& offered,
                                 cDeferredScriptCalls& deferred);
