#pragma once
// A new player's game on the demo content through the play harness, as far
// as many harness tests need it: profile "X", a new game on the difficulty
// the window offers, the hall, and up its hatch into the attic. Frames of
// 1/30 s keep the runs short.
#include "support/GameHarness.h"

class cGame;

struct DemoRun
{
    GameHarness game{{.words = {"-form", "window_ok"}, .frameTime = 1.0f / 30.0f}};
    cGame* g = nullptr;

    // The location runs and is shown, with no loading screen over it.
    bool LocationShown(const char* name) const;
    // Profile "X", a new game, into the hall.
    bool NewGame();
    // Up the hall's hatch; true once the attic runs with its list up and
    // the hall has faded out (a location going takes the clicks until then).
    bool ClimbToAttic();
};
