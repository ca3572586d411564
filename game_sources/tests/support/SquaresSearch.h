#pragma once
// A solver for the rotating-squares board, for tests that must play it by
// clicks: rows are filled from the top, each by a breadth-first search that
// only uses the buttons at or below that row (so rows above stay as they
// are) and only looks at which cells hold the row's kind. The last row then
// holds what is left, which is its own kind.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "minigames/squares/cSquaresPuzzle.h"

namespace squares_search {

// Buttons to turn, in order; empty when the board is solved already or
// cannot be solved.
inline std::vector<int> Solve(cSquaresPuzzle puzzle)
{
    std::vector<int> path;
    const int rows = puzzle.Rows(), cols = puzzle.Cols();
    const auto& buttons = puzzle.Buttons();
    auto bit = [cols](const cSquaresPuzzle::Cell& c) { return uint32_t(1) << (c.row * cols + c.col); };
    for (int row = 0; row + 1 < rows; ++row) {
        const int kind = cSquaresPuzzle::TargetKind(row);
        uint32_t start = 0, goal = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (puzzle.KindAt(r, c) == kind)
                    start |= bit({r, c});
        for (int c = 0; c < cols; ++c)
            goal |= bit({row, c});
        if ((start & goal) == goal)
            continue;
        std::vector<int> usable;
        for (int b = 0; b < static_cast<int>(buttons.size()); ++b)
            if (buttons[b].cells[0].row >= row)
                usable.push_back(b);
        // state -> (previous state, button)
        std::unordered_map<uint32_t, std::pair<uint32_t, int>> seen{{start, {start, -1}}};
        std::deque<uint32_t> queue{start};
        bool found = false;
        while (!queue.empty() && !found) {
            const uint32_t state = queue.front();
            queue.pop_front();
            for (int b : usable) {
                const cSquaresPuzzle::Cell* cells = buttons[b].cells;
                uint32_t next = state;
                for (int i = 0; i < 4; ++i)
                    next &= ~bit(cells[i]);
                for (int i = 0; i < 4; ++i)
                    if (state & bit(cells[i]))
                        next |= bit(cells[(i + 1) % 4]);
                if (!seen.emplace(next, std::make_pair(state, b)).second)
                    continue;
                if ((next & goal) == goal) {
                    std::vector<int> steps;
                    for (uint32_t s = next; s != start; s = seen[s].first)
                        steps.insert(steps.begin(), seen[s].second);
                    for (int step : steps) {
                        puzzle.Turn(step);
                        path.push_back(step);
                    }
                    found = true;
                    break;
                }
                queue.push_back(next);
            }
        }
        if (!found)
            return {};
    }
    return puzzle.IsSolved() ? path : std::vector<int>{};
}

} // namespace squares_search
