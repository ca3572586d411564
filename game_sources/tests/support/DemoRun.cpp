/*
 * Drives a new player's game on the demo content through the play harness. A DemoRun either owns a
 * harness built from Options or borrows one made elsewhere; `game` refers to whichever is used.
 * NewGame must run first: it starts the harness, stores the cGame in `g`, and creates and selects
 * profile "X". ClimbToAttic relies on `g` and on the current player state that NewGame set up.
 */
#include "support/DemoRun.h"

#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "search/cIspyManager.h"
#include "search/cPanelSearch.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/cWindow.h"

GameHarnessOptions DemoRun::Options()
{
    return {.words = {"-form", "window_ok"}, .frameTime = 1.0f / 30.0f};
}

// `own` is declared before `game` in the struct, so `own` is already built when the reference
// binds to *own.
DemoRun::DemoRun() : own(std::make_unique<GameHarness>(Options())), game(*own) {}

// `own` stays empty here, so nothing is destroyed with this object except the reference.
DemoRun::DemoRun(GameHarness& other) : game(other) {}

bool DemoRun::LocationShown(const char* name) const
{
    // All the conditions must hold at once. A location that is current but still fading in,
    // hidden, or under a loading screen does not count yet.
    cGameLocation* location = g->GetCurrentLocation();
    return location && location->GetName().GetString() == name && g->IsCurrentLocationShown() &&
           location->IsVisible() && !g->IsLoadingScreenOpen();
}

bool DemoRun::NewGame()
{
    if (!game.Start() || !game.Step())
        return false;
    // The window is hidden only when it is found; if it is absent, the run goes on.
    if (auto* form = dynamic_cast<cWindow*>(game.Find("camera/window_ok")))
        form->Hide(); // the box that stood in for the logos
    g = game.Game();
    // If there is no game or profile creation fails, the run stops before any Select.
    if (!g || !cProfileManager::Instance()->Create(u"X"))
        return false;
    cProfileManager::Instance()->Select(u"X");
    // Select must have produced a current player state; without one, StartGame would run with no
    // progress to write into.
    if (!cPlayerState::Current())
        return false;
    g->StartGame();
    auto difficultyOpen = [&] {
        auto* window = dynamic_cast<cWindow*>(game.Find("camera/window_difficulty"));
        return window && window->GetState() == cWindow::kShown;
    };
    // Waits for the difficulty window to be fully shown, accepts it, then gives the hall up to 20
    // s of game time to appear.
    return game.StepUntil(difficultyOpen) && game.Click("camera/window_difficulty/ok") &&
           game.StepUntil([&] { return LocationShown("hall"); }, 20.0f);
}

bool DemoRun::ClimbToAttic()
{
    auto othersGone = [&] {
        // Every location other than the current one must have reached the hidden state, not just
        // started hiding.
        for (const auto& [handle, location] : g->GetLocations())
            if (location != g->GetCurrentLocation() && location->GetState() != cWindow::kHidden)
                return false;
        return true;
    };
    auto listShown = [] { return cPanelSearch::Current() && cPanelSearch::Current()->ispy.IsListShown(); };
    // A new game's hatch is dark until the oil lamp lights it: these runs
    // start as if that was done.
    cPlayerState::Current()->variables[cName("hall")]["hatch"] = "lit";
    // The hatch variable is set just before the click, so the hall reads it as lit. Click fails
    // when the hatch has no on-screen point.
    return game.Click(g->GetCurrentLocation()->FindChild(cName("hatch"))) &&
           game.StepUntil([&] { return LocationShown("demo_attic") && listShown(); }, 20.0f) &&
           game.StepUntil(othersGone);
}
