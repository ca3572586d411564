#pragma once
#include <array>
#include <functional>
#include <vector>

// The rules of the rotating-squares board: a grid of up to 5 x 5 cells holds
// pieces of five kinds (1 to 5, 0 for an empty cell). A button on each inner
// crossing point turns the four pieces around it one step anticlockwise;
// row r is complete when it holds every piece of kind r + 1. Rows and
// columns count from 0, row 0 at the top.
class cSquaresPuzzle
{
public:
    static constexpr int kMaxSize = 5;
    static constexpr int kKinds = 5;

    struct Cell
    {
        int row;
        int col;
        bool operator==(const Cell&) const = default;
    };
    // The four cells around a crossing point in the order they turn:
    // top-left, bottom-left, bottom-right, top-right. The piece of each goes
    // to the next one (the last to the first).
    struct Button
    {
        Cell cells[4];
    };
    using Board = std::array<std::array<int, kMaxSize>, kMaxSize>;

    // The start layout on a full board.
    cSquaresPuzzle();
    // Any layout on a board of `rows` x `cols` cells (each 0 to kMaxSize).
    cSquaresPuzzle(const Board& kinds, int rows, int cols);

    static const Board& StartLayout();
    static int TargetKind(int row) { return row + 1; }
    // The buttons of a board with `count` button objects: button i sits at
    // row i / (cols - 1), column i % (cols - 1). A board of fewer than two
    // columns has no crossing points and so no buttons; buttons beyond the
    // last inner crossing are left out too.
    static std::vector<Button> ButtonsFor(int count, int rows, int cols);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    const std::vector<Button>& Buttons() const { return m_buttons; }
    int KindAt(int row, int col) const;
    void SetKind(int row, int col, int kind);

    // One step anticlockwise (false for a button that does not exist), and
    // the step back.
    bool Turn(int button);
    bool TurnBack(int button);
    // Pieces of that kind standing in cells whose row wants that kind.
    int OnTarget(int kind) const;
    // The row of that kind holds all its pieces (a board of cols columns
    // holds cols pieces of each kind).
    bool RowComplete(int kind) const;
    bool IsSolved() const;

    // `moves` steps back on random buttons (`randomBelow(n)` gives 0 to
    // n - 1); returns the buttons in the order they were turned back.
    // Turning them forwards in the reverse order undoes the scramble.
    std::vector<int> Scramble(int moves, const std::function<int(int)>& randomBelow);

private:
    bool Inside(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }

    Board m_kinds {};
    int m_rows = 0;
    int m_cols = 0;
    std::vector<Button> m_buttons;
};
