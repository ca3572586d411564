#pragma once
// A solver for the rotating-squares board, for tests that must play it by
// clicks: rows are filled from the top, each by a breadth-first search that
// only uses the buttons at or below that row (so rows above stay as they
// are) and only looks at which cells hold the row's kind. The last row then
// holds what is left, which is its own kind.
#include <cstdint>
#include <string>
#include <vector>

#include "support/PuzzleSearch.h"
#include "minigames/squares/cSquaresPuzzle.h"

namespace squares_search {

// The board as rows of kinds separated by '/', top row first.
inline std::string Rows(const cSquaresPuzzle& p)
{
    std::string s;
    for (int r = 0; r < p.Rows(); ++r) {
        if (r)
            s += '/';
        for (int c = 0; c < p.Cols(); ++c)
            s += char('0' + p.KindAt(r, c));
    }
    return s;
}

// Buttons to turn, in order; empty when the board is solved already or
// cannot be solved.
inline std::vector<int> Solve(cSquaresPuzzle puzzle)
{
    std::vector<int> path;
    const int rows = puzzle.Rows(), cols = puzzle.Cols();
    const auto& buttons = puzzle.Buttons();
    auto bit = [cols](const cSquaresPuzzle::Cell& c) { return uint32_t(1) << (c.row * cols + c.col); };
    // A position: the cells holding the row's kind, a bit each.
    auto turned = [&](uint32_t state, int b) {
        const cSquaresPuzzle::Cell* cells = buttons[b].cells;
        uint32_t next = state;
        for (int i = 0; i < 4; ++i)
            next &= ~bit(cells[i]);
        for (int i = 0; i < 4; ++i)
            if (state & bit(cells[i]))
                next |= bit(cells[(i + 1) % 4]);
        return next;
    };
    for (int row = 0; row + 1 < rows; ++row) {
        const int kind = cSquaresPuzzle::TargetKind(row);
        uint32_t start = 0, goal = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (puzzle.KindAt(r, c) == kind)
                    start |= bit({r, c});
        for (int c = 0; c < cols; ++c)
            goal |= bit({row, c});
        std::vector<int> usable;
        for (int b = 0; b < static_cast<int>(buttons.size()); ++b)
            if (buttons[b].cells[0].row >= row)
                usable.push_back(b);
        const auto steps = puzzle_search::BreadthFirst<int>(
            start, [](uint32_t state) { return state; },
            [&](uint32_t state, auto&& add) {
                for (int b : usable)
                    add(b, turned(state, b));
            },
            [goal](uint32_t state) { return (state & goal) == goal; });
        if (!steps)
            return {};
        for (int step : *steps) {
            puzzle.Turn(step);
            path.push_back(step);
        }
    }
    return puzzle.IsSolved() ? path : std::vector<int>{};
}

} // namespace squares_search
