/*
 * Every solver here ignores its harness and returns a failed gtest assertion saying it is not yet
 * solvable by moves. PlayBricksToTheEnd fails the same way, with a message that it is not yet
 * playable, so a test using any of them fails immediately.
 */
#include "PlaySolvers.h"

#include "GameHarness.h"

namespace play {

::testing::AssertionResult SolveFaces(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveLock(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveFlip(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveDiscs(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveSquares(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveHop(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult PlayBricksToTheEnd(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet playable";
}

} // namespace play
