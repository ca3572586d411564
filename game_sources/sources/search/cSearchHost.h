#pragma once
#include <string>

class cGameLocation;
class cLocationState;

// What the hidden-object search, the hint button and the search's script
// functions ask of the game. The game sets its host while it exists; with
// none the search acts as in a game with no location (tests, tools) and
// asks the panel's link for events and whether the player may act.
class cSearchHost
{
public:
    virtual ~cSearchHost() = default;

    // The current main location; null without one.
    virtual cGameLocation* CurrentLocation() const = 0;
    virtual void FireEvent(const std::string& event) = 0;
    // The player may act (no movie, comics page, blocking dialogue or
    // running brick-breaker).
    virtual bool IsInputFree() const = 0;
    virtual bool IsMinigameShown() const = 0;
    // The record of a location with its object image: a location never
    // built is built once and deleted again, which stores its objects'
    // states. Null without a player state.
    virtual cLocationState* PrepareLocationRecord(const std::string& name) = 0;
    // Calls a function of the game's main script (no arguments).
    virtual void CallMainScript(const std::string& function) = 0;
};

// The game's host, set by the game for its lifetime; null otherwise.
void SetSearchHost(cSearchHost* host);
cSearchHost* GetSearchHost();
