#pragma once
// Searches over the puzzle models: the shortest list of moves from a
// position to a solved one. One search serves every puzzle; a puzzle gives
// its positions, its moves and its goal.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "minigames/eyes/cEyesPuzzle.h"
#include "minigames/faces/cFacesPuzzle.h"

namespace puzzle_search {

struct Limits
{
    // Paths of this many moves are not followed further.
    size_t maxMoves = SIZE_MAX;
    // The search gives up once it has met this many positions.
    size_t maxPositions = SIZE_MAX;
};

namespace detail {

// Breadth first, or with `bestFirst` the cheapest (moves made plus the
// estimate) first, equal costs in the order the heap leaves them.
template <class Move, class State, class Key, class Moves, class Solved, class Estimate>
std::optional<std::vector<Move>> Search(const State& start, Key key, Moves moves, Solved solved, Estimate estimate,
                                        bool bestFirst, Limits limits)
{
    struct Node
    {
        State state;
        std::vector<Move> path;
        int cost = 0;
    };
    auto later = [](const Node& a, const Node& b) { return a.cost > b.cost; };
    std::set<decltype(key(start))> seen{key(start)};
    std::deque<Node> open;
    open.push_back({start, {}, estimate(start)});
    while (!open.empty() && seen.size() < limits.maxPositions) {
        if (bestFirst)
            std::pop_heap(open.begin(), open.end(), later);
        Node node = std::move(bestFirst ? open.back() : open.front());
        if (bestFirst)
            open.pop_back();
        else
            open.pop_front();
        if (solved(node.state))
            return std::move(node.path);
        if (node.path.size() >= limits.maxMoves)
            continue;
        moves(node.state, [&](const Move& move, State after) {
            if (!seen.insert(key(after)).second)
                return;
            Node next{std::move(after), node.path, 0};
            next.path.push_back(move);
            next.cost = static_cast<int>(next.path.size()) + estimate(next.state);
            open.push_back(std::move(next));
            if (bestFirst)
                std::push_heap(open.begin(), open.end(), later);
        });
    }
    return std::nullopt;
}

} // namespace detail

// From `start`, the fewest moves to a position `solved` accepts; none
// when it is not reached within the limits. `key(state)` tells positions
// apart; `moves(state, add)` calls add(move, after) for each move that
// changes something, in order: a position keeps the first path that
// reaches it, so that order picks among equally short answers.
template <class Move, class State, class Key, class Moves, class Solved>
std::optional<std::vector<Move>> BreadthFirst(const State& start, Key key, Moves moves, Solved solved,
                                              Limits limits = {})
{
    return detail::Search<Move>(start, key, moves, solved, [](const State&) { return 0; }, false, limits);
}

// The same, best first: the position with the fewest moves made plus
// `estimate(state)` first. Short answers, found quickly far from the goal.
template <class Move, class State, class Key, class Moves, class Solved, class Estimate>
std::optional<std::vector<Move>> BestFirst(const State& start, Key key, Moves moves, Solved solved, Estimate estimate,
                                           Limits limits = {})
{
    return detail::Search<Move>(start, key, moves, solved, estimate, true, limits);
}

// ---- the eyes and the faces: a click on a place ----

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

// The places clicked, in order; empty when none solves.
template <class Puzzle>
std::vector<int> Solve(const Puzzle& start, int choices)
{
    auto clicks = [choices](const Puzzle& p, auto&& add) {
        for (int c = 0; c < choices; ++c) {
            Puzzle next = p;
            if (Step(next, c))
                add(c, std::move(next));
        }
    };
    return BreadthFirst<int>(
               start, [](const Puzzle& p) { return Key(p); }, clicks, [](const Puzzle& p) { return p.IsSolved(); })
        .value_or(std::vector<int>{});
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
