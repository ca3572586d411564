#pragma once
// The fewest clicks that turn every tile of a flip-tiles grid (a tile
// clicked twice turns nothing, so each is clicked once at most): small
// grids only. Empty when none solves (or none is needed).
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "support/PuzzleSearch.h"
#include "minigames/flip_tiles/cFlipTilesPuzzle.h"

namespace flip_search {

// From the tiles as they stand now. Of several sets of the fewest tiles,
// the one whose last tile comes first wins (then the one before it, and so
// on); the tiles are clicked in reading order.
inline std::vector<cFlipTilesPuzzle::Tile> Solve(const cFlipTilesPuzzle& from)
{
    using Tile = cFlipTilesPuzzle::Tile;
    std::vector<Tile> tiles;
    for (int r = 0; r < from.RowCount(); ++r)
        for (int c = 0; c < from.RowLength(r); ++c)
            tiles.push_back({r, c});
    // Tiles are taken from the last one back, each before those taken: a
    // set is met once, and in the order that picks the winner.
    struct Position
    {
        cFlipTilesPuzzle puzzle;
        size_t before;
    };
    auto key = [&tiles](const Position& p) {
        std::string text = std::to_string(p.before) + ":";
        for (const Tile& t : tiles)
            text += p.puzzle.IsTurned(t.row, t.column) ? '1' : '0';
        return text;
    };
    auto clicks = [&tiles](const Position& p, auto&& add) {
        for (size_t i = 0; i < p.before; ++i) {
            Position next{p.puzzle, i};
            next.puzzle.Click(tiles[i].row, tiles[i].column);
            add(tiles[i], std::move(next));
        }
    };
    std::vector<Tile> best = puzzle_search::BreadthFirst<Tile>(Position{from, tiles.size()}, key, clicks,
                                                               [](const Position& p) { return p.puzzle.IsSolved(); })
                                 .value_or(std::vector<Tile>{});
    std::reverse(best.begin(), best.end());
    return best;
}

inline std::vector<cFlipTilesPuzzle::Tile> Solve(const std::vector<int>& rowLengths)
{
    return Solve(cFlipTilesPuzzle(rowLengths));
}

} // namespace flip_search
