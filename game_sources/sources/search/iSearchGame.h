#pragma once
#include <string>

#include "state/cPortSlot.h"

class cLocationState;

// What the hidden-object search, the hint button and the search's script
// functions ask of the game besides the questions of iGamePlay. The game
// answers it; cNoGameSearch answers for a search in a game with no location
// (tests, tools).
class iSearchGame
{
public:
    virtual ~iSearchGame() = default;

    virtual bool IsMinigameShown() const = 0;
    // The record of a location with its object image: a location never
    // built is built once and deleted again, which stores its objects'
    // states. Null without a player state.
    virtual cLocationState* PrepareLocationRecord(const std::string& name) = 0;
    // Calls a function of the game's main script (no arguments).
    virtual void CallMainScript(const std::string& function) = 0;
};

class cNoGameSearch : public iSearchGame
{
public:
    bool IsMinigameShown() const override { return false; }
    cLocationState* PrepareLocationRecord(const std::string&) override { return nullptr; }
    void CallMainScript(const std::string&) override {}
};

// Process-wide: the search is one object every panel shares and its windows
// (hint button, bonus panel) are built from content by name; none has a
// builder to hand it in.
cPortSlot<iSearchGame>& SearchGameSlot();
// The one set, else the answer of no game.
inline iSearchGame& SearchGame()
{
    return SearchGameSlot().Get();
}
