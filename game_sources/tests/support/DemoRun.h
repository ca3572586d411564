#pragma once
// A new player's game on the demo content through the play harness, as far
// as many harness tests need it: profile "X", a new game on the difficulty
// the window offers, the hall, and up its hatch into the attic. Frames of
// 1/30 s keep the runs short.
#include <memory>

#include "support/GameHarness.h"

class cGame;

struct DemoRun
{
    // The options of its game, for a game made elsewhere (PlayInChildProcess).
    static GameHarnessOptions Options();

    DemoRun();
    // On a game made elsewhere, which outlives this.
    explicit DemoRun(GameHarness& other);

    std::unique_ptr<GameHarness> own;
    GameHarness& game;
    cGame* g = nullptr;

    // The location runs and is shown, with no loading screen over it.
    bool LocationShown(const char* name) const;
    // Profile "X", a new game, into the hall.
    bool NewGame();
    // Up the hall's hatch; true once the attic runs with its list up and
    // the hall has faded out (a location going takes the clicks until then).
    bool ClimbToAttic();
};
