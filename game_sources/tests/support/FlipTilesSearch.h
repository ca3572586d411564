#pragma once
// The fewest clicks that turn every tile of a flip-tiles grid, found by
// trying every set of tiles (a tile clicked twice turns nothing): small
// grids only. Empty when none solves (or none is needed).
#include <cstdint>
#include <vector>

#include "minigames/flip_tiles/cFlipTilesPuzzle.h"

namespace flip_search {

// From the tiles as they stand now.
inline std::vector<cFlipTilesPuzzle::Tile> Solve(const cFlipTilesPuzzle& from)
{
    std::vector<cFlipTilesPuzzle::Tile> tiles;
    for (int r = 0; r < from.RowCount(); ++r)
        for (int c = 0; c < from.RowLength(r); ++c)
            tiles.push_back({r, c});
    std::vector<cFlipTilesPuzzle::Tile> best;
    bool found = false;
    for (uint32_t set = 1; set < (1u << tiles.size()); ++set) {
        cFlipTilesPuzzle p = from;
        std::vector<cFlipTilesPuzzle::Tile> clicks;
        for (size_t i = 0; i < tiles.size(); ++i)
            if (set & (1u << i)) {
                p.Click(tiles[i].row, tiles[i].column);
                clicks.push_back(tiles[i]);
            }
        if (p.IsSolved() && (!found || clicks.size() < best.size())) {
            best = clicks;
            found = true;
        }
    }
    return best;
}

inline std::vector<cFlipTilesPuzzle::Tile> Solve(const std::vector<int>& rowLengths)
{
    return Solve(cFlipTilesPuzzle(rowLengths));
}

} // namespace flip_search
