#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The rules of the shifting-lines board: 9 x 9 cells hold red pieces, which
// move, and black pieces, which never do. An arrow shifts one row or column
// of red pieces one cell towards its leading end; the leading piece wraps to
// the far end when the line has room. Solved when the 24 cells of the figure
// all hold red pieces. Rows and columns are numbered from 0 here, row 0 at
// the top: "up" moves towards row 0, "left" towards column 0.
class cLinesPuzzle
{
public:
    static constexpr int kSize = 9;

    enum class Piece : uint8_t {
        kEmpty,
        kRed,
        kBlack,
    };
    enum class Direction : uint8_t {
        kUp,
        kDown,
        kLeft,
        kRight,
    };
    struct Cell
    {
        int row;
        int column;
        bool operator==(const Cell&) const = default;
    };
    // What a shift did, in the order it did it: the leading piece taken
    // out (when one wrapped), the red pieces that moved one cell, and the
    // far-end cell the taken piece went into.
    struct Shift
    {
        std::optional<Cell> takenOut;
        std::vector<std::pair<Cell, Cell>> moves;
        Cell farEnd{};
    };

    // An empty board.
    cLinesPuzzle() = default;
    // Rows from the top, a character a cell: '.' empty, 'r' red, 'b' black.
    explicit cLinesPuzzle(const std::array<std::string, kSize>& rows);

    // Shifts the line (a column for up and down, a row for left and right);
    // a line out of range shifts nothing.
    Shift ShiftLine(Direction direction, int line);

    Piece At(int row, int column) const { return m_cells.at(row).at(column); }
    void Set(int row, int column, Piece piece) { m_cells.at(row).at(column) = piece; }
    // The row as the constructor takes it.
    std::string Row(int row) const;
    bool IsSolved() const;

    // The figure's 24 cells.
    static const std::vector<Cell>& Targets();

private:
    Cell LineCell(Direction direction, int line, int fromLeading) const;
    Piece& At(const Cell& cell) { return m_cells[cell.row][cell.column]; }

    std::array<std::array<Piece, kSize>, kSize> m_cells{};
};
