/*
 * Implements the board rules: a fixed 5 x 5 start layout, button cell lists derived from the grid
 * width, quarter turns of four cells, row checks and a scramble made of backward turns. Turn moves
 * each kind one place along its button's cell order, and TurnBack is three forward turns.
 */
#include "minigames/squares/cSquaresPuzzle.h"

#include <algorithm>

namespace {
constexpr cSquaresPuzzle::Board kStart = {{
    {3, 4, 2, 1, 5},
    {2, 4, 1, 5, 2},
    {5, 3, 5, 2, 4},
    {5, 4, 1, 2, 3},
    {3, 1, 3, 4, 1},
}};
} // namespace

cSquaresPuzzle::cSquaresPuzzle() : cSquaresPuzzle(kStart, kMaxSize, kMaxSize) {}

// Rows and columns are clamped so board access stays inside the array. Every inner crossing gets a
// button, so a 5 x 5 board has 4 x 4 = 16; a board with fewer than 2 rows or columns has none.
cSquaresPuzzle::cSquaresPuzzle(const Board& kinds, int rows, int cols)
    : m_kinds(kinds)
    , m_rows(std::clamp(rows, 0, kMaxSize))
    , m_cols(std::clamp(cols, 0, kMaxSize))
    , m_buttons(ButtonsFor((m_rows - 1) * (m_cols - 1), m_rows, m_cols))
{
}

const cSquaresPuzzle::Board& cSquaresPuzzle::StartLayout()
{
    return kStart;
}

std::vector<cSquaresPuzzle::Button> cSquaresPuzzle::ButtonsFor(int count, int rows, int cols)
{
    std::vector<Button> buttons;
    if (cols < 2 || rows < 2)
        return buttons;
    for (int i = 0; i < count; ++i) {
        // Buttons run row by row over the inner crossings; for example, with 5 columns, i = 6
        // gives r = 1 and c = 2, so cells (1,2), (2,2), (2,3) and (1,3).
        const int r = i / (cols - 1);
        const int c = i % (cols - 1);
        // The first index past the last inner row ends the list.
        if (r + 1 >= rows)
            break;
        buttons.push_back({{{r, c}, {r + 1, c}, {r + 1, c + 1}, {r, c + 1}}});
    }
    return buttons;
}

int cSquaresPuzzle::KindAt(int row, int col) const
{
    return Inside(row, col) ? m_kinds[row][col] : 0;
}

void cSquaresPuzzle::SetKind(int row, int col, int kind)
{
    if (Inside(row, col))
        m_kinds[row][col] = kind;
}

bool cSquaresPuzzle::Turn(int button)
{
    if (button < 0 || button >= static_cast<int>(m_buttons.size()))
        return false;
    const Cell* cells = m_buttons[button].cells;
    // The top-right kind is saved before the shift; each cell then takes the kind of the cell
    // before it, and the saved kind goes to the top-left.
    const int last = m_kinds[cells[3].row][cells[3].col];
    for (int i = 3; i > 0; --i)
        m_kinds[cells[i].row][cells[i].col] = m_kinds[cells[i - 1].row][cells[i - 1].col];
    m_kinds[cells[0].row][cells[0].col] = last;
    return true;
}

bool cSquaresPuzzle::TurnBack(int button)
{
    // Three quarter turns one way equal one quarter turn back.
    return Turn(button) && Turn(button) && Turn(button);
}

int cSquaresPuzzle::OnTarget(int kind) const
{
    const int row = kind - 1;
    if (row < 0 || row >= m_rows)
        return 0;
    // Only the first m_cols cells of the row are counted.
    return static_cast<int>(std::count(m_kinds[row].begin(), m_kinds[row].begin() + m_cols, kind));
}

bool cSquaresPuzzle::RowComplete(int kind) const
{
    // The m_cols > 0 test keeps a board with no columns from counting as complete.
    return m_cols > 0 && OnTarget(kind) == m_cols;
}

bool cSquaresPuzzle::IsSolved() const
{
    for (int kind = 1; kind <= m_rows; ++kind)
        if (!RowComplete(kind))
            return false;
    // Only kinds 1 to m_rows are checked, and a board with no rows is never solved.
    return m_rows > 0;
}

std::vector<int> cSquaresPuzzle::Scramble(int moves, const std::function<int(int)>& randomBelow)
{
    std::vector<int> turned;
    if (m_buttons.empty())
        return turned;
    const int count = static_cast<int>(m_buttons.size());
    for (int i = 0; i < moves; ++i) {
        // The clamp keeps an out-of-range random result on a real button.
        const int b = std::clamp(randomBelow(count), 0, count - 1);
        TurnBack(b);
        turned.push_back(b);
    }
    return turned;
}
