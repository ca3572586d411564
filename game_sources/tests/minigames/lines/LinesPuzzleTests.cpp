#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "minigames/lines/cLinesPuzzle.h"

namespace LinesPuzzleTests {

namespace {

using Direction = cLinesPuzzle::Direction;
using Cell = cLinesPuzzle::Cell;
constexpr int kN = cLinesPuzzle::kSize;
constexpr int kLine = 4;

// Every cell off the shifted line holds something, so a shift that
// touches another line shows.
char Filler(int row, int column)
{
    return (row * 3 + column) % 4 == 0 ? 'b' : (row + column) % 2 ? 'r' : '.';
}

// The board with `line` (leading end first) laid into row or column 5 so
// that `direction` moves it towards its first character.
cLinesPuzzle Board(Direction direction, const std::string& line)
{
    std::array<std::string, kN> rows;
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c)
            rows[r] += Filler(r, c);
    for (int k = 0; k < kN; ++k) {
        const char ch = line[k];
        switch (direction) {
        case Direction::kUp:
            rows[k][kLine] = ch;
            break;
        case Direction::kDown:
            rows[kN - 1 - k][kLine] = ch;
            break;
        case Direction::kLeft:
            rows[kLine][k] = ch;
            break;
        case Direction::kRight:
            rows[kLine][kN - 1 - k] = ch;
            break;
        }
    }
    return cLinesPuzzle(rows);
}

// The line back, leading end first; '!' when another cell changed.
std::string Line(const cLinesPuzzle& p, Direction direction)
{
    const bool column = direction == Direction::kUp || direction == Direction::kDown;
    const bool backwards = direction == Direction::kDown || direction == Direction::kRight;
    std::string line;
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c) {
            const std::string row = p.Row(r);
            if ((column ? c : r) == kLine)
                line += row[c];
            else if (row[c] != Filler(r, c))
                return "!";
        }
    }
    if (backwards)
        std::reverse(line.begin(), line.end());
    return line;
}

} // namespace

// One line, shifted towards its first cell, in each of the four
// directions: room, the wrap of the leading piece to the far end, and the
// red pieces that close up by one cell behind a gap.
TEST(LinesPuzzle, AShiftClosesGapsAndWrapsTheLeadingPieceWhenThereIsRoom)
{
    struct Case
    {
        const char* before;
        const char* after;
        bool wraps;
        const char* what;
    };
    const Case cases[] = {
        {"r.r......", ".r......r", true, "a line with room turns by one"},
        {"r.......r", ".......rr", true, "the far piece closes up before the wrapped one arrives"},
        {"rrrr.rrrr", "rrr.rrrrr", true, "one gap is room enough"},
        {".rr......", "rr.......", false, "an empty leading cell is filled; nothing wraps"},
        {"rrrrrrrrr", "rrrrrrrrr", false, "a full line has no room"},
        {"r.r.....b", "rr......b", false, "a black far end: no room"},
        {".rr.r.brr", ".rrr..brr", false,
            "reds packed up to a black at the far end: no room, the leading cell stays empty"},
        {"b.r.r....", "br.r.....", false, "a black leading piece never wraps; the reds close up towards it"},
        {"r.b.r....", "..br....r", true, "the wrapped piece passes a black one"},
        {"r.rbr.r..", ".r.brr..r", true, "a red right behind a black stays"},
        {".........", ".........", false, "an empty line"},
    };
    for (const Case& c : cases) {
        for (Direction d : {Direction::kUp, Direction::kDown, Direction::kLeft, Direction::kRight}) {
            SCOPED_TRACE(std::string(c.what) + ", direction " + std::to_string(static_cast<int>(d)));
            cLinesPuzzle p = Board(d, c.before);
            const cLinesPuzzle::Shift shift = p.ShiftLine(d, kLine);
            EXPECT_EQ(Line(p, d), c.after);
            EXPECT_EQ(shift.takenOut.has_value(), c.wraps);
        }
    }
}

// The window moves its piece objects by the shift's record; replayed on
// named pieces it must leave one piece in every red cell and none
// elsewhere, and a wrapped piece is the one that led.
TEST(LinesPuzzle, TheShiftsRecordCarriesEveryPieceToItsNewCell)
{
    const Direction d = Direction::kLeft;
    for (const char* before : {"r.r......", "rrrr.rrrr", "r.b.r....", "..r.r.brr", "r.rbr.r.."}) {
        SCOPED_TRACE(before);
        cLinesPuzzle p = Board(d, before);
        std::map<int, char> names; // column -> name
        for (int c = 0; c < kN; ++c)
            if (p.At(kLine, c) != cLinesPuzzle::Piece::kEmpty)
                names[c] = static_cast<char>('A' + c);
        const cLinesPuzzle::Shift shift = p.ShiftLine(d, kLine);
        char taken = 0;
        if (shift.takenOut) {
            EXPECT_EQ(*shift.takenOut, (Cell{kLine, 0}));
            taken = names.at(0);
            names.erase(0);
        }
        for (const auto& [from, to] : shift.moves) {
            ASSERT_EQ(from.row, kLine);
            ASSERT_EQ(to.row, kLine);
            ASSERT_EQ(names.count(to.column), 0u) << "into a full cell";
            ASSERT_EQ(names.count(from.column), 1u) << "from an empty cell";
            names[to.column] = names[from.column];
            names.erase(from.column);
        }
        if (taken) {
            EXPECT_EQ(shift.farEnd, (Cell{kLine, kN - 1}));
            ASSERT_EQ(names.count(kN - 1), 0u);
            names[kN - 1] = taken;
        }
        for (int c = 0; c < kN; ++c)
            EXPECT_EQ(names.count(c) == 1, p.At(kLine, c) != cLinesPuzzle::Piece::kEmpty) << "column " << c;
    }
    cLinesPuzzle p = Board(d, "r.r......");
    EXPECT_TRUE(p.ShiftLine(d, -1).moves.empty());
    EXPECT_TRUE(p.ShiftLine(d, kN).moves.empty());
    EXPECT_EQ(Line(p, d), "r.r......");
}

// Solved when the 24 cells of the figure hold red pieces, whatever else
// the board holds.
TEST(LinesPuzzle, TheFigureOfRedPiecesIsSolved)
{
    const std::array<std::string, kN> figure = {
        ".........",
        "....r....",
        "..rr.rr..",
        "..rrrrr..",
        ".r.r.r.r.",
        "..rrrrr..",
        "..rr.rr..",
        "....r....",
        ".........",
    };
    struct Case
    {
        int row, column; // from 1; 0: no change
        char piece;
        bool solved;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, '.', true, "the figure"},
        {1, 1, 'r', true, "an extra red piece elsewhere"},
        {5, 5, 'b', true, "a black piece in the figure's middle"},
        {2, 5, '.', false, "the top cell empty"},
        {5, 8, 'b', false, "a black piece on a figure cell"},
        {7, 7, '.', false, "a lower corner empty"},
    };
    for (const Case& c : cases) {
        std::array<std::string, kN> rows = figure;
        if (c.row)
            rows[c.row - 1][c.column - 1] = c.piece;
        EXPECT_EQ(cLinesPuzzle(rows).IsSolved(), c.solved) << c.what;
    }
    EXPECT_EQ(cLinesPuzzle::Targets().size(), 24u);
    EXPECT_FALSE(cLinesPuzzle().IsSolved());
}

} // namespace LinesPuzzleTests
