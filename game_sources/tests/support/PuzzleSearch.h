#pragma once
// Breadth-first searches over the puzzle models: the shortest click
// sequence from the start position to a solved one, or empty when none.

#include <map>
#include <queue>
#include <string>
#include <vector>

#include "minigames/eyes/cEyesPuzzle.h"
#include "minigames/faces/cFacesPuzzle.h"

namespace puzzle_search {

inline std::string Key(const cEyesPuzzle& p)
{
    std::string key;
    for (int e = 0; e < cEyesPuzzle::kEyes; ++e) {
        key += p.EyeOn(e) ? '1' : '0';
    }
    for (int t = 0; t < cEyesPuzzle::kTeeth; ++t) {
        key += p.ToothOn(t) ? '1' : '0';
    }
    return key;
}

inline std::string Key(const cFacesPuzzle& p)
{
    std::string key;
    for (int i = 0; i < cFacesPuzzle::kPlaces; ++i) {
        key += p.FaceAt(i) == cFacesPuzzle::kEmpty ? '.' : p.FaceAt(i);
    }
    return key;
}

// A click on the model: true when it changed anything.
inline bool Step(cEyesPuzzle& p, int eye)
{
    return !p.Click(eye).empty();
}

inline bool Step(cFacesPuzzle& p, int place)
{
    if (!p.Click(place)) {
        return false;
    }
    p.Advance(cFacesPuzzle::kMoveTime);
    return true;
}

template <class Puzzle>
std::vector<int> Solve(const Puzzle& start, int choices)
{
    struct Node
    {
        Puzzle puzzle;
        std::vector<int> clicks;
    };
    std::map<std::string, bool> seen {{Key(start), true}};
    std::queue<Node> open;
    open.push({start, {}});
    while (!open.empty()) {
        Node node = std::move(open.front());
        open.pop();
        if (node.puzzle.IsSolved()) {
            return node.clicks;
        }
        for (int c = 0; c < choices; ++c) {
            Node next = node;
            if (!Step(next.puzzle, c) || !seen.emplace(Key(next.puzzle), true).second) {
                continue;
            }
            next.clicks.push_back(c);
            open.push(std::move(next));
        }
    }
    return {};
}

inline std::vector<int> SolveEyes()
{
    return Solve(cEyesPuzzle(), cEyesPuzzle::kEyes);
}

inline std::vector<int> SolveFaces()
{
    return Solve(cFacesPuzzle(), cFacesPuzzle::kPlaces);
}

} // namespace puzzle_search
