#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/RingsLinesSearch.h"
#include "minigames/rings/cRingsPuzzle.h"

namespace RingsPuzzleTests {

namespace {

using rings_lines_search::Key;

// The pieces by slot as names, blank-separated.
std::string Names(const cRingsPuzzle& p)
{
    std::string names;
    for (int s = 0; s < cRingsPuzzle::kSlots; ++s)
        names += (s ? " " : "") + std::string(cRingsPuzzle::PieceName(p.PieceAt(s)));
    return names;
}

// A position away from the start: every ring turned once, in order.
cRingsPuzzle Mixed()
{
    cRingsPuzzle p;
    for (int r = 0; r < cRingsPuzzle::kRings; ++r)
        p.Turn(r);
    return p;
}

} // namespace

// Each ring from the start: its handle, its animation, and where one turn
// leaves the pieces (each ring slot takes the next slot's piece, the last
// the first's; no other slot changes). Handle "click_4" turns ring 3 and
// "click_3" ring 4.
TEST(RingsPuzzle, ATurnMovesEachPieceOfTheRingOneSlotBack)
{
    struct Case
    {
        const char* handle;
        const char* animation;
        std::array<int, 4> slots; // from 1
        const char* after;
    };
    const Case cases[] = {
        {"click_1", "on1", {1, 2, 3, 4},
            "white_1 red_2 red_1 blue_1 blue_2 red_4 blue_3 white_4 red_3 white_2 blue_4 white_3"},
        {"click_2", "on2", {5, 6, 7, 2},
            "blue_1 blue_2 red_2 red_1 red_4 blue_3 white_1 white_4 red_3 white_2 blue_4 white_3"},
        {"click_4", "on3", {3, 10, 9, 8},
            "blue_1 white_1 white_2 red_1 blue_2 red_4 blue_3 red_2 white_4 red_3 blue_4 white_3"},
        {"click_3", "on4", {7, 12, 11, 10},
            "blue_1 white_1 red_2 red_1 blue_2 red_4 white_3 white_4 red_3 blue_3 white_2 blue_4"},
        {"click_5", "on5", {2, 7, 10, 3},
            "blue_1 blue_3 white_1 red_1 blue_2 red_4 white_2 white_4 red_3 red_2 blue_4 white_3"},
    };
    for (int r = 0; r < cRingsPuzzle::kRings; ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.handle);
        EXPECT_STREQ(cRingsPuzzle::HandleName(r), c.handle);
        EXPECT_STREQ(cRingsPuzzle::RingAnimation(r), c.animation);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cRingsPuzzle::RingSlots(r)[i], c.slots[i] - 1);
        cRingsPuzzle p;
        EXPECT_TRUE(p.Turn(r));
        EXPECT_EQ(Names(p), c.after);
    }
}

// Four turns of any ring are the identity, from the start and from a mixed
// position; fewer are not. A bad ring number turns nothing.
TEST(RingsPuzzle, FourTurnsOfARingAreTheIdentity)
{
    for (const cRingsPuzzle& start : {cRingsPuzzle(), Mixed()}) {
        for (int r = 0; r < cRingsPuzzle::kRings; ++r) {
            cRingsPuzzle p = start;
            for (int turn = 1; turn <= 4; ++turn) {
                p.Turn(r);
                EXPECT_EQ(p.Pieces() == start.Pieces(), turn == 4) << "ring " << r + 1 << ", turn " << turn;
            }
        }
    }
    cRingsPuzzle p;
    EXPECT_FALSE(p.Turn(-1));
    EXPECT_FALSE(p.Turn(cRingsPuzzle::kRings));
    EXPECT_EQ(p.Pieces(), cRingsPuzzle().Pieces());
}

// Slots shared by rings: what ring 1 brought into slot 2 is what ring 5
// then carries on from slot 2, and ring 2 finds ring 5's piece in slot 7.
TEST(RingsPuzzle, APieceMovedByOneRingIsFoundByTheNextThroughItsSlot)
{
    cRingsPuzzle p;
    p.Turn(0); // slot 2 takes red_2 from slot 3
    p.Turn(4); // ring 5: slot 3 takes slot 2's red_2, slot 7 takes slot 10's white_2
    EXPECT_EQ(cRingsPuzzle::PieceName(p.PieceAt(2)), std::string("red_2"));
    p.Turn(1); // ring 2: slot 6 takes slot 7's white_2
    EXPECT_EQ(cRingsPuzzle::PieceName(p.PieceAt(5)), std::string("white_2"));
    EXPECT_EQ(Names(p), "white_1 blue_2 red_2 blue_1 red_4 white_2 blue_3 white_4 red_3 red_1 blue_4 white_3");
}

// Only the colour word at the start of a piece's name counts: any blue
// piece completes any blue slot.
TEST(RingsPuzzle, OnlyTheColourWordOfAPiecesNameCounts)
{
    EXPECT_TRUE(cRingsPuzzle::HasColour("blue_3", "blue"));
    EXPECT_FALSE(cRingsPuzzle::HasColour("white_1", "blue"));
    EXPECT_FALSE(cRingsPuzzle::HasColour("_blue", "blue"));
    // Blue slots 1, 4, 5, 6; white 2, 3, 7, 10; red 8, 9, 11, 12; the
    // pieces by their start slot: blue 0, 4, 6, 10; white 1, 7, 9, 11; red
    // 2, 3, 5, 8.
    const cRingsPuzzle solved({10, 11, 9, 6, 4, 0, 7, 8, 2, 1, 3, 5});
    EXPECT_TRUE(solved.IsSolved()) << Key(solved);
    const cRingsPuzzle oneSwapped({10, 11, 9, 6, 4, 0, 7, 8, 2, 3, 1, 5});
    EXPECT_FALSE(oneSwapped.IsSolved()) << Key(oneSwapped);
    EXPECT_FALSE(oneSwapped.IsRight(9));
    EXPECT_FALSE(oneSwapped.IsRight(10));
    EXPECT_FALSE(cRingsPuzzle().IsSolved());
}

// The start can be solved: the searched turns, replayed on the model,
// solve it, and no position before the last turn is solved.
TEST(RingsPuzzle, AFoundTurnSequenceSolvesTheStart)
{
    const std::vector<int> turns = rings_lines_search::SolveRings();
    ASSERT_FALSE(turns.empty());
    cRingsPuzzle p;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_FALSE(p.IsSolved()) << "solved before turn " << i;
        p.Turn(turns[i]);
    }
    EXPECT_TRUE(p.IsSolved()) << Key(p);
}

} // namespace RingsPuzzleTests
