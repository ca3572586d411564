#pragma once
// Searches over the rings and lines models: a sequence of turns or shifts
// from a position to a solved one, or empty when there is none.

#include <queue>
#include <set>
#include <string>
#include <vector>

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
    struct Node
    {
        cRingsPuzzle puzzle;
        std::vector<int> turns;
    };
    std::set<std::string> seen{Key(start)};
    std::queue<Node> open;
    open.push({start, {}});
    while (!open.empty()) {
        Node node = std::move(open.front());
        open.pop();
        if (node.puzzle.IsSolved())
            return node.turns;
        for (int r = 0; r < cRingsPuzzle::kRings; ++r) {
            Node next = node;
            next.puzzle.Turn(r);
            if (!seen.insert(Key(next.puzzle)).second)
                continue;
            next.turns.push_back(r);
            open.push(std::move(next));
        }
    }
    return {};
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
    struct Node
    {
        int cost;
        cLinesPuzzle puzzle;
        std::vector<LineShift> shifts;
        bool operator<(const Node& other) const { return cost > other.cost; }
    };
    auto missing = [](const cLinesPuzzle& p) {
        int count = 0;
        for (const cLinesPuzzle::Cell& c : cLinesPuzzle::Targets())
            count += p.At(c.row, c.column) != cLinesPuzzle::Piece::kRed;
        return count;
    };
    std::set<std::string> seen{Key(start)};
    std::priority_queue<Node> open;
    open.push({missing(start), start, {}});
    while (!open.empty() && seen.size() < maxPositions) {
        Node node = open.top();
        open.pop();
        if (node.puzzle.IsSolved())
            return node.shifts;
        for (int d = 0; d < 4; ++d) {
            for (int line = 0; line < cLinesPuzzle::kSize; ++line) {
                Node next = node;
                const auto direction = static_cast<cLinesPuzzle::Direction>(d);
                next.puzzle.ShiftLine(direction, line);
                if (!seen.insert(Key(next.puzzle)).second)
                    continue;
                next.shifts.push_back({direction, line});
                next.cost = static_cast<int>(next.shifts.size()) + missing(next.puzzle);
                open.push(std::move(next));
            }
        }
    }
    return {};
}

} // namespace rings_lines_search
