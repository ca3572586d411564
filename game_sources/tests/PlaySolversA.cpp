/*
 * Every solver here ignores the harness it is given and returns a failed gtest assertion with the
 * same message. A test that calls one therefore fails at once, without moving anything.
 */
#include "PlaySolvers.h"

#include "GameHarness.h"

namespace play {

::testing::AssertionResult SolveDoor(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveRings(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveLines(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveEyes(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveSlide(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

::testing::AssertionResult SolveDial(GameHarness&)
{
    return ::testing::AssertionFailure() << "not yet solvable by moves";
}

} // namespace play
