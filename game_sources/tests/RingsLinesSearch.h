#pragma once
// Breadth-first searches over the rings and lines models: the shortest
// sequence of turns or shifts from a position to a solved one, or empty
// when there is none (within `maxMoves` for the board).

#include <queue>
#include <set>
#include <string>
#include <vector>

#include "cLinesPuzzle.h"
#include "cRingsPuzzle.h"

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

inline std::vector<LineShift> SolveLines(const cLinesPuzzle& start, int maxMoves)
{
    struct Node
    {
        cLinesPuzzle puzzle;
        std::vector<LineShift> shifts;
    };
    std::set<std::string> seen{Key(start)};
    std::queue<Node> open;
    open.push({start, {}});
    while (!open.empty()) {
        Node node = std::move(open.front());
        open.pop();
        if (node.puzzle.IsSolved())
            return node.shifts;
        if (static_cast<int>(node.shifts.size()) >= maxMoves)
            continue;
        for (int d = 0; d < 4; ++d) {
            for (int line = 0; line < cLinesPuzzle::kSize; ++line) {
                Node next = node;
                const auto direction = static_cast<cLinesPuzzle::Direction>(d);
                next.puzzle.ShiftLine(direction, line);
                if (!seen.insert(Key(next.puzzle)).second)
                    continue;
                next.shifts.push_back({direction, line});
                open.push(std::move(next));
            }
        }
    }
    return {};
}

} // namespace rings_lines_search
