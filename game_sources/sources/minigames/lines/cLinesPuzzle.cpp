/*
 * Stores the 9 x 9 board. ShiftLine maps positions along a line to cells through LineCell, with
 * position 0 at the leading end. It takes the leading red out when the line has room, slides each
 * red into an empty cell in front of it, and drops the taken piece at the far end. The returned
 * Shift lists those steps in order for the caller to replay.
 */
#include "minigames/lines/cLinesPuzzle.h"

cLinesPuzzle::cLinesPuzzle(const std::array<std::string, kSize>& rows)
{
    for (int r = 0; r < kSize; ++r) {
        // A short row leaves its remaining cells empty, because the board is zero-initialised and
        // kEmpty is 0. Extra characters are ignored, and any character other than 'r' or 'b' means
        // empty.
        for (int c = 0; c < kSize && c < static_cast<int>(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            m_cells[r][c] = ch == 'r' ? Piece::kRed : ch == 'b' ? Piece::kBlack : Piece::kEmpty;
        }
    }
}

std::string cLinesPuzzle::Row(int row) const
{
    std::string text;
    // at throws for a row outside 0 to 8.
    for (Piece p : m_cells.at(row)) {
        text += p == Piece::kRed ? 'r' : p == Piece::kBlack ? 'b' : '.';
    }
    return text;
}

cLinesPuzzle::Cell cLinesPuzzle::LineCell(Direction direction, int line, int fromLeading) const
{
    switch (direction) {
    case Direction::kUp:
        return {fromLeading, line};
    case Direction::kDown:
        return {kSize - 1 - fromLeading, line};
    case Direction::kLeft:
        return {line, fromLeading};
    case Direction::kRight:
        break;
    }
    return {line, kSize - 1 - fromLeading};
}

cLinesPuzzle::Shift cLinesPuzzle::ShiftLine(Direction direction, int line)
{
    Shift shift;
    if (line < 0 || line >= kSize) {
        return shift;
    }
    auto cell = [&](int k) { return LineCell(direction, line, k); };
    constexpr int kFar = kSize - 1;
    shift.farEnd = cell(kFar);

    // Room: from the far end an empty cell comes before any black piece.
    bool room = false;
    // The scan runs from the far end back towards the leading end.
    for (int k = kFar; k >= 0; --k) {
        const Piece p = At(cell(k));
        if (p == Piece::kEmpty) {
            room = true;
            break;
        }
        if (p == Piece::kBlack) {
            break;
        }
    }
    if (room && At(cell(0)) == Piece::kRed) {
        shift.takenOut = cell(0);
        At(cell(0)) = Piece::kEmpty;
    }
    // Each red pulled forward leaves an empty cell at k + 1, so in one pass a run advances one
    // cell. With room, "r r . r" loses its leading red to become ". r . r", then turns into "r . .
    // r", then "r . r .", and the far end makes it "r . r r". Without room the pass starts at
    // position 1, and position 0 stays as it is.
    for (int k = room ? 0 : 1; k < kFar; ++k) {
        if (At(cell(k)) == Piece::kEmpty && At(cell(k + 1)) == Piece::kRed) {
            At(cell(k)) = Piece::kRed;
            At(cell(k + 1)) = Piece::kEmpty;
            shift.moves.emplace_back(cell(k + 1), cell(k));
        }
    }
    // With room the run behind the first gap reaches the far end, so it is
    // free again here.
    if (shift.takenOut) {
        At(shift.farEnd) = Piece::kRed;
    }
    return shift;
}

bool cLinesPuzzle::IsSolved() const
{
    for (const Cell& c : Targets()) {
        // The board is solved as soon as every target cell is red, whatever other cells hold.
        if (m_cells[c.row][c.column] != Piece::kRed) {
            return false;
        }
    }
    return true;
}

const std::vector<cLinesPuzzle::Cell>& cLinesPuzzle::Targets()
{
    // Rows and columns of the figure, from 1 as the board is drawn.
    static const std::vector<Cell> targets = [] {
        // The row counts, 1 + 4 + 5 + 4 + 5 + 4 + 1, give the 24 cells. This list is built once,
        // on the first call.
        const std::vector<std::pair<int, std::vector<int>>> rows = {
            {2, {5}},
            {3, {3, 4, 6, 7}},
            {4, {3, 4, 5, 6, 7}},
            {5, {2, 4, 6, 8}},
            {6, {3, 4, 5, 6, 7}},
            {7, {3, 4, 6, 7}},
            {8, {5}},
        };
        std::vector<Cell> cells;
        for (const auto& [row, columns] : rows) {
            for (int c : columns) {
                // Here the 1-based figure numbers become the board's 0-based indices.
                cells.push_back({row - 1, c - 1});
            }
        }
        return cells;
    }();
    return targets;
}
