/*
 * Checks the eyes and faces puzzle models directly, with no window or scene. Each test builds a
 * fresh puzzle, drives it through Click (and for faces, Advance), and compares the result with
 * puzzle_search::Key strings. Key gives one character per position: eyes then teeth for the eyes
 * puzzle, or a face digit or '.' per place for the faces puzzle. The searched solutions from
 * puzzle_search are replayed to show both starts can be won.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "support/PuzzleSearch.h"
#include "minigames/eyes/cEyesPuzzle.h"
#include "minigames/faces/cFacesPuzzle.h"

namespace PuzzleModelTests {

namespace {

using Flip = cEyesPuzzle::Flip;

// Splits the key after the eye characters, so "10001110000011" reads "10001 110000011".
std::string OnString(const cEyesPuzzle& p)
{
    return puzzle_search::Key(p).insert(cEyesPuzzle::kEyes, " ");
}

} // namespace

// Each eye's click, from the start: what it flips, in order, and what is on
// afterwards (eyes 1-5, a space, teeth 1-9). Links are followed one level:
// eye 3 reaches eyes 2 and 5, not eye 2's eye 1 nor eye 5's eye 4.
TEST(EyesPuzzle, AClickFlipsTheEyeItsTeethAndTheLinkedEyesWithTheirTeeth)
{
    struct Case
    {
        int eye;
        std::vector<Flip> flips;
        const char* on;
    };
    // Worked case for eye 0: it flips itself with teeth 0 and 1, then linked eye 4 with teeth 7
    // and 8. That leaves eyes 0 and 4 and teeth 0, 1, 7, 8 on.
    const Case cases[] = {
        {0, {{true, 0}, {false, 0}, {false, 1}, {true, 4}, {false, 7}, {false, 8}}, "10001 110000011"},
        {1, {{true, 1}, {false, 2}, {false, 3}, {true, 0}, {false, 0}, {false, 1}}, "11000 111100000"},
        {2,
         {{true, 2}, {false, 4}, {true, 1}, {false, 2}, {false, 3}, {true, 4}, {false, 7}, {false, 8}},
         "01101 001110011"},
        {3, {{true, 3}, {false, 5}, {false, 6}}, "00010 000001100"},
        {4, {{true, 4}, {false, 7}, {false, 8}, {true, 3}, {false, 5}, {false, 6}}, "00011 000001111"},
    };
    for (const Case& c : cases) {
        // A fresh puzzle per case, so every click starts from all off.
        cEyesPuzzle p;
        EXPECT_EQ(p.Click(c.eye), c.flips) << "eye " << c.eye + 1;
        EXPECT_EQ(OnString(p), c.on) << "eye " << c.eye + 1;
    }
}

TEST(EyesPuzzle, ASecondClickOnTheSameEyeUndoesTheFirstAndBadEyesFlipNothing)
{
    cEyesPuzzle p;
    // Flips toggle, so the same click twice returns to all off.
    p.Click(2);
    p.Click(2);
    EXPECT_EQ(OnString(p), "00000 000000000");
    // -1 and kEyes sit just outside the valid range 0 to kEyes-1.
    EXPECT_TRUE(p.Click(-1).empty());
    EXPECT_TRUE(p.Click(cEyesPuzzle::kEyes).empty());
    EXPECT_EQ(OnString(p), "00000 000000000");
}

// The window waits for the animations of every eye reachable through links.
TEST(EyesPuzzle, TheLinkClosureFollowsLinksToAnyDepth)
{
    cEyesPuzzle p;
    // Unlike Click, the closure keeps following links. From eye 2 it reaches 1 and 4, then 1's eye
    // 0 and 4's eye 3. Eye 3 has no links, so it reaches only itself.
    EXPECT_EQ(p.LinkClosure(2), (std::vector<int> {2, 1, 4, 0, 3}));
    EXPECT_EQ(p.LinkClosure(3), (std::vector<int> {3}));
    EXPECT_EQ(p.LinkClosure(0), (std::vector<int> {0, 4, 3}));
}

// An eye flips with its own teeth, so from the start an eye always shows
// what its teeth show; the win is still the teeth's alone, as positions
// with eyes and teeth apart show.
TEST(EyesPuzzle, OnlyTheNineTeethDecideTheWin)
{
    struct Case
    {
        std::array<bool, cEyesPuzzle::kEyes> eyes;
        std::array<bool, cEyesPuzzle::kTeeth> teeth;
        bool solved;
    };
    constexpr std::array<bool, cEyesPuzzle::kEyes> kAllEyes {1, 1, 1, 1, 1};
    constexpr std::array<bool, cEyesPuzzle::kEyes> kNoEyes {};
    constexpr std::array<bool, cEyesPuzzle::kTeeth> kAllTeeth {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The last rows show that one dark tooth at either end, or no teeth at all, loses even with
    // every eye on.
    const Case cases[] = {
        {kAllEyes, kAllTeeth, true},
        {kNoEyes, kAllTeeth, true},
        {{0, 1, 0, 1, 0}, kAllTeeth, true},
        {kAllEyes, {1, 1, 1, 1, 1, 1, 1, 1, 0}, false},
        {kAllEyes, {0, 1, 1, 1, 1, 1, 1, 1, 1}, false},
        {kAllEyes, {}, false},
    };
    for (const Case& c : cases) {
        // This constructor sets eyes and teeth apart, a position no sequence of clicks from the
        // start can reach.
        EXPECT_EQ(cEyesPuzzle(c.eyes, c.teeth).IsSolved(), c.solved) << OnString(cEyesPuzzle(c.eyes, c.teeth));
    }
}

TEST(EyesPuzzle, ASearchedSequenceSolvesFromTheStart)
{
    const std::vector<int> clicks = puzzle_search::SolveEyes();
    ASSERT_FALSE(clicks.empty()) << "the start must be solvable";
    cEyesPuzzle p;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        // Checked before each click, so the win may only come with the last click.
        EXPECT_FALSE(p.IsSolved()) << "solved before click " << i;
        p.Click(clicks[i]);
    }
    EXPECT_TRUE(p.IsSolved());
}

TEST(FacesPuzzle, TheStartLayoutAndTheLinksAreTheBoards)
{
    cFacesPuzzle p;
    // Place 0 is empty ('.'), and places 1 to 5 hold faces 3, 4, 1, 5, 2.
    EXPECT_EQ(puzzle_search::Key(p), ".34152");
    // Order matters, since a click moves the face to the first empty place in this list.
    const std::vector<int> links[] = {{1, 2, 4, 5}, {0, 2, 4}, {1, 3, 4, 5, 0}, {2, 4}, {3, 5, 0, 1, 2}, {0, 2, 4}};
    for (int i = 0; i < cFacesPuzzle::kPlaces; ++i) {
        EXPECT_EQ(p.Links(i), links[i]) << "place " << i;
    }
    EXPECT_FALSE(p.IsSolved());
}

// From the start only place 0 is empty: places linked to it move, place 3
// (linked to 2 and 4 only) and the empty place itself do not.
TEST(FacesPuzzle, AClickMovesTheFaceToTheFirstEmptyLinkedPlaceOrDoesNothing)
{
    struct Case
    {
        int place;
        bool moves;
        const char* after;
    };
    // From place 4, face 5 moves to empty place 0, giving "5341.2". Place 3 links only to places 2
    // and 4, both full, so it does not move.
    const Case cases[] = {
        {0, false, ".34152"}, {1, true, "3.4152"}, {2, true, "43.152"},
        {3, false, ".34152"}, {4, true, "5341.2"}, {5, true, "23415."},
        {-1, false, ".34152"}, {6, false, ".34152"},
    };
    for (const Case& c : cases) {
        cFacesPuzzle p;
        const auto move = p.Click(c.place);
        EXPECT_EQ(move.has_value(), c.moves) << "place " << c.place;
        EXPECT_EQ(p.IsMoving(), c.moves) << "place " << c.place;
        EXPECT_EQ(puzzle_search::Key(p), c.after) << "place " << c.place;
        if (move) {
            EXPECT_EQ(move->from, c.place);
            EXPECT_EQ(move->to, 0);
            EXPECT_EQ(move->face, puzzle_search::Key(p)[0]);
        }
    }
}

TEST(FacesPuzzle, ClicksDuringAMoveAreIgnoredUntilItsTimeHasPassed)
{
    cFacesPuzzle p;
    ASSERT_TRUE(p.Click(1));
    EXPECT_FLOAT_EQ(p.Progress(), 0.0f);
    EXPECT_FALSE(p.Advance(0.2f));
    // 0.2 s of the 0.5 s move gives a progress of 0.4.
    EXPECT_FLOAT_EQ(p.Progress(), 0.4f);
    EXPECT_FALSE(p.Click(0)) << "place 0 now holds face 3 and place 1 is empty, but a face moves";
    EXPECT_EQ(puzzle_search::Key(p), "3.4152");
    // 0.2 s plus 0.29 s is 0.49 s, still short. The next 0.01 s ends the move, and only that call
    // returns true.
    EXPECT_FALSE(p.Advance(0.29f));
    EXPECT_TRUE(p.Advance(0.01f)) << "the move ends when its 0.5 s have passed";
    EXPECT_FALSE(p.IsMoving());
    EXPECT_FALSE(p.Advance(1.0f));
    EXPECT_TRUE(p.Click(0));
    EXPECT_EQ(puzzle_search::Key(p), ".34152");
}

TEST(FacesPuzzle, ASearchedSequenceSolvesFromTheStart)
{
    const std::vector<int> clicks = puzzle_search::SolveFaces();
    ASSERT_FALSE(clicks.empty()) << "the start must be solvable";
    cFacesPuzzle p;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_FALSE(p.IsSolved()) << "solved before click " << i;
        ASSERT_TRUE(p.Click(clicks[i])) << "click " << i << " on place " << clicks[i];
        EXPECT_FALSE(p.IsSolved()) << "the win waits for the end of the move";
        // Advancing by kMoveTime ends each move before the next click, which would otherwise be
        // ignored.
        p.Advance(cFacesPuzzle::kMoveTime);
    }
    EXPECT_TRUE(p.IsSolved());
    EXPECT_EQ(puzzle_search::Key(p), ".12345");
}

} // namespace PuzzleModelTests
