/*
 * Waits on the game and dispatch to the puzzle solvers, all through the harness's game-time
 * stepping. Waiting for a puzzle means stepping until the current minigame has the wanted name and
 * is in the shown state; waiting for it to go means stepping until no minigame is current.
 * SolveShownMinigame looks the type up in a fixed table of solver functions, waits for that puzzle
 * to show, then hands it to its solver. MakeOneMove waits the same way, calls MakeOneMoveB, lets
 * half a second pass and then demands the puzzle still be there and unsolved.
 */
#include "support/PlaySolvers.h"

#include <map>

#include "support/GameHarness.h"
#include "minigames/cMinigame.h"
#include "windows/cWindow.h"

namespace play {

::testing::AssertionResult WaitUntilMinigameShown(GameHarness& game, const std::string& type, float seconds)
{
    const bool shown = game.StepUntil(
        [&] {
            cMinigame* m = cMinigame::Current();
            // Both name and state must match, so a puzzle still opening, or a different puzzle,
            // keeps the wait going.
            return m && m->GetName().GetString() == type && m->GetState() == cWindow::kShown;
        },
        seconds);
    if (shown)
        return ::testing::AssertionSuccess();
    // Read again after the wait so the failure names whichever minigame, if any, was current when
    // time ran out.
    cMinigame* m = cMinigame::Current();
    return ::testing::AssertionFailure() << type << " not shown within " << seconds << " s (current: "
                                         << (m ? m->GetName().GetString() : std::string("none")) << ")";
}

::testing::AssertionResult WaitUntilMinigameGone(GameHarness& game, float seconds)
{
    if (game.StepUntil([] { return cMinigame::Current() == nullptr; }, seconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cMinigame::Current()->GetName().GetString() << " still there after "
                                         << seconds << " s";
}

::testing::AssertionResult SolveShownMinigame(GameHarness& game, const std::string& type)
{
    using Solver = ::testing::AssertionResult (*)(GameHarness&);
    // Built once on the first call; any type missing from this table fails at once with "no way to
    // solve".
    static const std::map<std::string, Solver> solvers = {
        {"mgame_l05_door", SolveDoor},      {"mgame_l09", SolveRings},          {"mgame_l11", SolveLines},
        {"mgame_l12_eyes", SolveEyes},      {"mgame_l13", SolveSlide},          {"mgame_l16_journal", SolveDial},
        {"mgame_l18", SolveFaces},          {"mgame_l21_lock", SolveLock},      {"mgame_l22", SolveFlip},
        {"mgame_l22_pic", SolveDiscs},      {"mgame_l26_laba", SolveSquares},   {"mgame_l27_death", SolveHop},
    };
    auto found = solvers.find(type);
    if (found == solvers.end())
        return ::testing::AssertionFailure() << "no way to solve " << type;
    // The table lookup comes before this wait, so an unknown type fails without spending up to ten
    // seconds of game time.
    if (auto shown = WaitUntilMinigameShown(game, type); !shown)
        return shown;
    return found->second(game);
}

::testing::AssertionResult MakeOneMove(GameHarness& game, const std::string& type)
{
    if (auto shown = WaitUntilMinigameShown(game, type); !shown)
        return shown;
    if (auto moved = MakeOneMoveB(game, type); !moved)
        return moved << " (the one move in " << type << ")";
    // Half a second of game time passes before the check, so a move that ends the puzzle shows as
    // solved or as the minigame gone.
    game.Wait(0.5f);
    cMinigame* m = cMinigame::Current();
    // A minigame that is no longer current counts as a failure too, since the one move may have
    // finished it.
    if (!m || m->IsSolved())
        return ::testing::AssertionFailure() << "one move solved " << type;
    return ::testing::AssertionSuccess();
}

} // namespace play
