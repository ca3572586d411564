#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/SquaresSearch.h"
#include "minigames/squares/cSquaresPuzzle.h"

namespace SquaresPuzzleTests {

namespace {

using squares_search::Rows;

cSquaresPuzzle Solved()
{
    cSquaresPuzzle::Board board{};
    for (int r = 0; r < cSquaresPuzzle::kMaxSize; ++r)
        for (int c = 0; c < cSquaresPuzzle::kMaxSize; ++c)
            board[r][c] = cSquaresPuzzle::TargetKind(r);
    return cSquaresPuzzle(board, cSquaresPuzzle::kMaxSize, cSquaresPuzzle::kMaxSize);
}

const char* const kStart = "34215/24152/53524/54123/31341";

} // namespace

// The start holds five of each kind and completes no row.
TEST(SquaresPuzzle, TheStartHoldsFiveOfEachKindAndNoCompleteRow)
{
    cSquaresPuzzle p;
    EXPECT_EQ(Rows(p), kStart);
    for (int kind = 1; kind <= cSquaresPuzzle::kKinds; ++kind) {
        int count = 0;
        for (int r = 0; r < p.Rows(); ++r)
            for (int c = 0; c < p.Cols(); ++c)
                count += p.KindAt(r, c) == kind;
        EXPECT_EQ(count, 5) << "kind " << kind;
        EXPECT_FALSE(p.RowComplete(kind)) << "kind " << kind;
    }
    EXPECT_FALSE(p.IsSolved());
    EXPECT_TRUE(Solved().IsSolved());
}

// A button turns the four pieces around its crossing one step anticlockwise
// (top-left down, bottom-left right, bottom-right up, top-right left) and
// nothing else; buttons run along the rows, four to a row.
TEST(SquaresPuzzle, AButtonTurnsItsFourPiecesAnticlockwise)
{
    struct Case
    {
        int button;
        const char* after;
    };
    const Case cases[] = {
        {0, "44215/32152/53524/54123/31341"},  // row 0, column 0
        {3, "34252/24115/53524/54123/31341"},  // row 0, column 3
        {4, "34215/43152/25524/54123/31341"},  // row 1, column 0
        {15, "34215/24152/53524/54131/31324"}, // row 3, column 3
    };
    for (const Case& c : cases) {
        cSquaresPuzzle p;
        EXPECT_TRUE(p.Turn(c.button));
        EXPECT_EQ(Rows(p), c.after) << "button " << c.button;
        EXPECT_TRUE(p.TurnBack(c.button));
        EXPECT_EQ(Rows(p), kStart) << "back, button " << c.button;
    }
    cSquaresPuzzle p;
    for (int i = 0; i < 4; ++i)
        p.Turn(6);
    EXPECT_EQ(Rows(p), kStart) << "four steps are a full turn";
    EXPECT_FALSE(p.Turn(-1));
    EXPECT_FALSE(p.Turn(16));
    EXPECT_EQ(Rows(p), kStart);
}

// Buttons are laid out from their count and the board's size. A board of
// fewer than two columns has no crossing points: no button, and no
// division by the columns less one.
TEST(SquaresPuzzle, ButtonsComeFromTheBoardSizeAndANarrowBoardHasNone)
{
    struct Case
    {
        int count, rows, cols;
        size_t buttons;
    };
    const Case cases[] = {
        {16, 5, 5, 16}, {20, 5, 5, 16}, {3, 5, 5, 3}, {4, 5, 1, 0}, {4, 5, 0, 0}, {4, 1, 5, 0}, {6, 3, 4, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cSquaresPuzzle::ButtonsFor(c.count, c.rows, c.cols).size(), c.buttons)
            << c.count << " buttons on " << c.rows << "x" << c.cols;

    const auto buttons = cSquaresPuzzle::ButtonsFor(16, 5, 5);
    const cSquaresPuzzle::Cell b6[4] = {{1, 2}, {2, 2}, {2, 3}, {1, 3}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[6].cells[i], b6[i]);

    // One piece of a kind per row: every row of one column is complete for
    // its kind, and nothing turns.
    cSquaresPuzzle narrow(cSquaresPuzzle::StartLayout(), 5, 1);
    EXPECT_TRUE(narrow.Buttons().empty());
    EXPECT_FALSE(narrow.Turn(0));
    EXPECT_EQ(Rows(narrow), "3/2/5/5/3");
    EXPECT_TRUE(narrow.RowComplete(2));
    EXPECT_FALSE(narrow.RowComplete(1));
}

// Scrambled from the solved board with turns back (random source
// injected), the board is solved again by turning the same buttons
// forwards in the reverse order.
TEST(SquaresPuzzle, AnInverseScrambledBoardReplaysToSolved)
{
    for (unsigned seed : {1u, 7u, 2024u}) {
        std::mt19937 random(seed);
        cSquaresPuzzle p = Solved();
        const std::vector<int> turned = p.Scramble(40, [&](int n) { return int(random() % unsigned(n)); });
        ASSERT_EQ(turned.size(), 40u);
        EXPECT_FALSE(p.IsSolved()) << "seed " << seed;
        for (auto it = turned.rbegin(); it != turned.rend(); ++it) {
            EXPECT_FALSE(p.IsSolved()) << "solved early, seed " << seed;
            p.Turn(*it);
        }
        EXPECT_TRUE(p.IsSolved()) << "seed " << seed << ": " << Rows(p);
    }
}

// The solver the harness plays by: from the start it finds turns that
// solve the board, and it leaves solved rows alone.
TEST(SquaresPuzzle, TheSearchSolvesTheStartRowByRow)
{
    cSquaresPuzzle p;
    const std::vector<int> turns = squares_search::Solve(p);
    ASSERT_FALSE(turns.empty());
    int completeRows = 0;
    for (int b : turns) {
        ASSERT_TRUE(p.Turn(b));
        int rows = 0;
        while (rows < 5 && p.RowComplete(rows + 1))
            ++rows;
        EXPECT_GE(rows, completeRows) << "a solved top row was broken";
        completeRows = rows;
    }
    EXPECT_TRUE(p.IsSolved()) << Rows(p);
}

} // namespace SquaresPuzzleTests
