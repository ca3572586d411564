#pragma once
// The demo's puzzles solved the way a player solves them: clicks, drags
// and waits through the harness, never a skip or a call into the model.
// Each starts with its puzzle shown (opened from its location or by
// "-minigame") and returns once the puzzle counts as solved; the win's
// animation and the way back to the location are the caller's to wait for
// (WaitUntilMinigameGone). Failures say which move went wrong.
//
//   GameHarness game({.words = {"-location", "hall"}});
//   ASSERT_TRUE(game.StartInLocation());
//   ASSERT_TRUE(game.Click("hall/rings_cabinet"));
//   ASSERT_TRUE(play::SolveShownMinigame(game, "mgame_l09"));
//   ASSERT_TRUE(play::WaitUntilMinigameGone(game));
#include <gtest/gtest.h>

#include <string>

#include "minigames/cMinigame.h"

class GameHarness;
class cMinigameL16Journal;
class cMinigameL21Lock;
class cMinigameL22Pic;

namespace play {

// Steps until a minigame of this type is current and shown (at most
// `seconds` of game time).
::testing::AssertionResult WaitUntilMinigameShown(GameHarness& game, const std::string& type, float seconds = 10.0f);
// The same for T's type: the minigame as T once it is shown; null when it
// is not.
template <class T>
T* Shown(GameHarness& game)
{
    if (!WaitUntilMinigameShown(game, T::MinigameType().GetString()))
        return nullptr;
    return dynamic_cast<T*>(cMinigame::Current());
}
// Steps until no minigame is current any more (its win played out and the
// location back), at most `seconds` of game time.
::testing::AssertionResult WaitUntilMinigameGone(GameHarness& game, float seconds = 20.0f);

// By registered type; fails for a type nobody solves.
::testing::AssertionResult SolveShownMinigame(GameHarness& game, const std::string& type);

// One move of the shown puzzle of this type as a player makes it (mostly
// its solver's first click or drag); the puzzle stays unsolved.
::testing::AssertionResult MakeOneMove(GameHarness& game, const std::string& type);
// Its halves, by the file that has the type's solver.
::testing::AssertionResult MakeOneMoveA(GameHarness& game, const std::string& type);
::testing::AssertionResult MakeOneMoveB(GameHarness& game, const std::string& type);

::testing::AssertionResult SolveDoor(GameHarness& game);    // "mgame_l05_door"
::testing::AssertionResult SolveRings(GameHarness& game);   // "mgame_l09"
::testing::AssertionResult SolveLines(GameHarness& game);   // "mgame_l11"
::testing::AssertionResult SolveEyes(GameHarness& game);    // "mgame_l12_eyes"
::testing::AssertionResult SolveSlide(GameHarness& game);   // "mgame_l13"
::testing::AssertionResult SolveDial(GameHarness& game);    // "mgame_l16_journal"
::testing::AssertionResult SolveFaces(GameHarness& game);   // "mgame_l18"
::testing::AssertionResult SolveLock(GameHarness& game);    // "mgame_l21_lock"
::testing::AssertionResult SolveFlip(GameHarness& game);    // "mgame_l22"
::testing::AssertionResult SolveDiscs(GameHarness& game);   // "mgame_l22_pic"
::testing::AssertionResult SolveSquares(GameHarness& game); // "mgame_l26_laba"
::testing::AssertionResult SolveHop(GameHarness& game);     // "mgame_l27_death"

// The dial turned by a drag round its middle until `degrees` (the pointer
// at that angle from the grab), then let go over it: the release is the
// click. A dial already there is pulled 3 degrees on, so the click still
// counts. False when the dial is not on screen.
bool TurnDialAndClick(GameHarness& game, cMinigameL16Journal& dial, float degrees);

// Glides the lock's pick under the spring and clicks there once it has
// arrived; fails unless the spring is pushed (or the lock solved).
::testing::AssertionResult PushSpring(GameHarness& game, cMinigameL21Lock& lock, int spring);

// Grabs the disc 80 pixels above its centre and drags it round by
// `degrees` (clockwise when positive) in steps of at most 20 degrees.
::testing::AssertionResult TurnDisc(GameHarness& game, cMinigameL22Pic& discs, int disc, float degrees);

// The attic's list played as the brick-breaker: from the location with the
// list open, the panel's switch turns it into the field; the paddle follows
// the ball and launches it until every line of the list is struck and the
// field has closed.
::testing::AssertionResult PlayBricksToTheEnd(GameHarness& game);

} // namespace play
