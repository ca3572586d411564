#pragma once
// Searches over the puzzle models: the shortest list of moves from a
// position to a solved one. One search serves every puzzle; a puzzle gives
// its positions, its moves and its goal.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <queue>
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

template <class State, class Move>
struct Node
{
    State state;
    std::vector<Move> path;
    int cost = 0;
};

template <class N>
class Fifo
{
public:
    bool Empty() const { return mNodes.empty(); }
    void Push(N node) { mNodes.push(std::move(node)); }
    N Pop()
    {
        N node = std::move(mNodes.front());
        mNodes.pop();
        return node;
    }

private:
    std::queue<N> mNodes;
};

// The cheapest first; equal costs in the order the heap leaves them.
template <class N>
class Cheapest
{
public:
    bool Empty() const { return mNodes.empty(); }
    void Push(N node)
    {
        mNodes.push_back(std::move(node));
        std::push_heap(mNodes.begin(), mNodes.end(), Later);
    }
    N Pop()
    {
        std::pop_heap(mNodes.begin(), mNodes.end(), Later);
        N node = std::move(mNodes.back());
        mNodes.pop_back();
        return node;
    }

private:
    static bool Later(const N& a, const N& b) { return a.cost > b.cost; }
    std::vector<N> mNodes;
};

template <class Frontier, class Move, class State, class Key, class Moves, class Solved, class Estimate>
std::optional<std::vector<Move>> Search(const State& start, Key key, Moves moves, Solved solved, Estimate estimate,
                                        Limits limits)
{
    using N = Node<State, Move>;
    std::set<decltype(key(start))> seen{key(start)};
    Frontier open;
    open.Push(N{start, {}, estimate(start)});
    while (!open.Empty() && seen.size() < limits.maxPositions) {
        N node = open.Pop();
        if (solved(node.state))
            return std::move(node.path);
        if (node.path.size() >= limits.maxMoves)
            continue;
        moves(node.state, [&](const Move& move, State after) {
            if (!seen.insert(key(after)).second)
                return;
            N next{std::move(after), node.path, 0};
            next.path.push_back(move);
            next.cost = static_cast<int>(next.path.size()) + estimate(next.state);
            open.Push(std::move(next));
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
    return detail::Search<detail::Fifo<detail::Node<State, Move>>, Move>(
        start, key, moves, solved, [](const State&) { return 0; }, limits);
}

// The same, best first: the position with the fewest moves made plus
// `estimate(state)` first. Short answers, found quickly far from the goal.
template <class Move, class State, class Key, class Moves, class Solved, class Estimate>
std::optional<std::vector<Move>> BestFirst(const State& start, Key key, Moves moves, Solved solved, Estimate estimate,
                                           Limits limits = {})
{
    return detail::Search<detail::Cheapest<detail::Node<State, Move>>, Move>(start, key, moves, solved, estimate,
                                                                            limits);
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
