/*
 * Keeps one flag per tile, grouped by row, that is set while the tile has been turned an odd
 * number of times. Click flips the clicked flag and those of its existing orthogonal neighbours,
 * and IsSolved checks that every flag is set.
 */
#include "minigames/flip_tiles/cFlipTilesPuzzle.h"

#include <algorithm>

cFlipTilesPuzzle::cFlipTilesPuzzle(std::vector<int> rowLengths)
{
    for (int length : rowLengths)
        mTurned.emplace_back(static_cast<size_t>(std::max(length, 0)), false);
}

int cFlipTilesPuzzle::RowLength(int row) const
{
    return row >= 0 && row < RowCount() ? static_cast<int>(mTurned[row].size()) : 0;
}

bool cFlipTilesPuzzle::Contains(int row, int column) const
{
    return column >= 0 && column < RowLength(row);
}

bool cFlipTilesPuzzle::IsTurned(int row, int column) const
{
    return Contains(row, column) && mTurned[row][column];
}

std::vector<cFlipTilesPuzzle::Tile> cFlipTilesPuzzle::Click(int row, int column)
{
    std::vector<Tile> turned;
    if (!Contains(row, column))
        return turned;
    // The clicked tile comes first, then up, down, left and right. With rows {3, 2}, clicking (0,
    // 0) turns (0, 0), (1, 0) and (0, 1); Contains drops (-1, 0) and (0, -1).
    const Tile around[] = {{row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const Tile& t : around)
        if (Contains(t.row, t.column)) {
            mTurned[t.row][t.column] = !mTurned[t.row][t.column];
            turned.push_back(t);
        }
    return turned;
}

void cFlipTilesPuzzle::Reset()
{
    for (auto& row : mTurned)
        std::fill(row.begin(), row.end(), false);
}

bool cFlipTilesPuzzle::IsSolved() const
{
    // A grid with no tiles at all counts as solved.
    for (const auto& row : mTurned)
        for (bool turned : row)
            if (!turned)
                return false;
    return true;
}
