#pragma once
// The rings and lines models searched: a sequence of turns or shifts from a
// position to a solved one, or empty when there is none.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "support/PuzzleSearch.h"
#include "minigames/lines/cLinesPuzzle.h"
#include "minigames/rings/cRingsPuzzle.h"

namespace rings_lines_search {

// Only colours count, so positions are told apart by them.
inline std::string Key(const cRingsPuzzle& p)
{
    std::string key;
    for (int s = 0; s < cRingsPuzzle::kSlots; ++s)
        key += cRingsPuzzle::PieceName(p.PieceAt(s))[0];
    return key;
}

inline std::string Key(const cLinesPuzzle& p)
{
    std::string key;
    for (int r = 0; r < cLinesPuzzle::kSize; ++r)
        key += p.Row(r);
    return key;
}

// Rings, numbered from 0.
inline std::vector<int> SolveRings(const cRingsPuzzle& start = cRingsPuzzle())
{
    auto turns = [](const cRingsPuzzle& p, auto&& add) {
        for (int r = 0; r < cRingsPuzzle::kRings; ++r) {
            cRingsPuzzle next = p;
            next.Turn(r);
            add(r, std::move(next));
        }
    };
    return puzzle_search::BreadthFirst<int>(
               start, [](const cRingsPuzzle& p) { return Key(p); }, turns,
               [](const cRingsPuzzle& p) { return p.IsSolved(); })
        .value_or(std::vector<int>{});
}

struct LineShift
{
    cLinesPuzzle::Direction direction;
    int line;
};

// Best first: the shifts made so far plus the figure's cells still without
// a red piece. Few shifts (the fewest from the demo's start), found quickly
// also from a board shifted far from it; empty when solved already or
// nothing is found within `maxPositions` positions.
inline std::vector<LineShift> SolveLines(const cLinesPuzzle& start, size_t maxPositions = 200000)
{
    auto missing = [](const cLinesPuzzle& p) {
        int count = 0;
        for (const cLinesPuzzle::Cell& c : cLinesPuzzle::Targets())
            count += p.At(c.row, c.column) != cLinesPuzzle::Piece::kRed;
        return count;
    };
    auto shifts = [](const cLinesPuzzle& p, auto&& add) {
        for (int d = 0; d < 4; ++d) {
            for (int line = 0; line < cLinesPuzzle::kSize; ++line) {
                cLinesPuzzle next = p;
                const auto direction = static_cast<cLinesPuzzle::Direction>(d);
                next.ShiftLine(direction, line);
                add(LineShift{direction, line}, std::move(next));
            }
        }
    };
    return puzzle_search::BestFirst<LineShift>(
               start, [](const cLinesPuzzle& p) { return Key(p); }, shifts,
               [](const cLinesPuzzle& p) { return p.IsSolved(); }, missing, {.maxPositions = maxPositions})
        .value_or(std::vector<LineShift>{});
}

} // namespace rings_lines_search
