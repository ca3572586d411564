#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "minigames/hop/cHopPuzzle.h"

namespace HopPuzzleTests {

namespace {

using Move = cHopPuzzle::Move;

// Places as 'R', 'B' and '.', left to right.
std::string Row(const cHopPuzzle& p)
{
    std::string s;
    for (int i = 0; i < p.Places(); ++i)
        s += ".RB"[p.KindAt(i)];
    return s;
}

// The clicked places of a 35-move solution (five of each colour).
const int kSolution[] = {4, 6, 7, 5, 3, 2, 4, 6, 8, 9, 7, 5, 3, 1, 0, 2, 4,  6,
                         8, 10, 9, 7, 5, 3, 1, 2, 4, 6, 8, 7, 5, 3, 4, 6, 5};

} // namespace

TEST(HopPuzzle, TheThirtyFiveMoveSolutionSolves)
{
    cHopPuzzle p;
    ASSERT_EQ(Row(p), "RRRRR.BBBBB");
    EXPECT_EQ(p.Matches(), 1) << "no piece starts on its target";
    ASSERT_EQ(std::size(kSolution), 35u);
    for (int place : kSolution) {
        EXPECT_FALSE(p.IsSolved());
        ASSERT_TRUE(p.Click(place)) << "place " << place << " in " << Row(p);
    }
    EXPECT_EQ(Row(p), "BBBBB.RRRRR");
    EXPECT_TRUE(p.IsSolved());
    EXPECT_EQ(p.Matches(), 11);
}

// What a click on each place of the start does: the two reds left of the
// gap step or jump right, the two blues right of it step or jump left,
// anything else moves nothing.
TEST(HopPuzzle, AClickMovesRedRightAndBlueLeftByOneOrByAJump)
{
    using S = cHopPuzzle::Step;
    struct Case
    {
        int place;
        std::optional<Move> move;
    };
    const Case cases[] = {
        {4, Move{4, 5, S::kRightShort, 0}}, {3, Move{3, 5, S::kRight, 0}}, {6, Move{6, 5, S::kLeftShort, 0}},
        {7, Move{7, 5, S::kLeft, 0}},       {2, std::nullopt},             {5, std::nullopt},
        {8, std::nullopt},                  {0, std::nullopt},             {10, std::nullopt},
        {-1, std::nullopt},                 {11, std::nullopt},
    };
    for (const Case& c : cases) {
        cHopPuzzle p;
        EXPECT_EQ(p.MoveFor(c.place), c.move) << "place " << c.place;
        p.Click(c.place);
        if (c.move) {
            EXPECT_EQ(p.KindAt(c.move->to), p.StartKind(c.move->from)) << "place " << c.place;
            EXPECT_EQ(p.KindAt(c.move->from), cHopPuzzle::kEmpty) << "place " << c.place;
            EXPECT_EQ(p.EmptyPlaces(), std::vector<int>{c.move->from}) << "place " << c.place;
        } else {
            EXPECT_EQ(Row(p), "RRRRR.BBBBB") << "place " << c.place;
        }
    }
}

// A jump does not look at the piece it passes, and no piece goes back:
// a red right of the gap and a blue left of it stay where they are.
TEST(HopPuzzle, AJumpPassesEitherColourAndNoPieceGoesBack)
{
    cHopPuzzle p;
    p.Click(4); // RRRR.RBBBBB
    ASSERT_TRUE(p.Click(6)) << "a blue jumps over a red";
    EXPECT_EQ(Row(p), "RRRRBR.BBBB");
    ASSERT_TRUE(p.Click(5));
    EXPECT_EQ(Row(p), "RRRRB.RBBBB");
    EXPECT_FALSE(p.MoveFor(6)) << "a red never moves left";
    EXPECT_FALSE(p.MoveFor(4)) << "a blue never moves right";
    ASSERT_TRUE(p.Click(7)) << "a blue jumps over a red";
    EXPECT_EQ(Row(p), "RRRRBBR.BBB");
}

// Play can run into a dead end that no click leaves; Restart puts the
// start back, from where the solution still solves.
TEST(HopPuzzle, ADeadEndNeedsTheRestartWhichResetsTheBoard)
{
    cHopPuzzle p;
    for (int place : {4, 3, 2, 1, 0})
        ASSERT_TRUE(p.Click(place));
    EXPECT_EQ(Row(p), ".RRRRRBBBBB");
    EXPECT_TRUE(p.IsStuck());
    EXPECT_FALSE(p.IsSolved());
    for (int place = 0; place < p.Places(); ++place)
        EXPECT_FALSE(p.Click(place)) << "place " << place;

    p.Restart();
    EXPECT_EQ(Row(p), "RRRRR.BBBBB");
    EXPECT_EQ(p.EmptyPlaces(), std::vector<int>{5});
    EXPECT_FALSE(p.IsStuck());
    for (int place : kSolution)
        ASSERT_TRUE(p.Click(place));
    EXPECT_TRUE(p.IsSolved());
}

} // namespace HopPuzzleTests
