#pragma once
#include <vector>

// The rules of the flip tiles: a grid of two-sided tiles, rows counted
// from 0 and possibly of different lengths. Clicking a tile turns it and
// its four orthogonal neighbours that exist. Solved when every tile shows
// its other side.
class cFlipTilesPuzzle
{
public:
    struct Tile
    {
        int row;
        int column;
        bool operator==(const Tile&) const = default;
    };

    explicit cFlipTilesPuzzle(std::vector<int> rowLengths);

    int RowCount() const { return static_cast<int>(mTurned.size()); }
    int RowLength(int row) const;
    bool Contains(int row, int column) const;
    // True once the tile was turned an odd number of times.
    bool IsTurned(int row, int column) const;
    // Turns the tile and its neighbours and returns those turned, the
    // clicked one first; a click outside the grid turns nothing.
    std::vector<Tile> Click(int row, int column);
    // Every tile back on its start side.
    void Reset();
    bool IsSolved() const;

private:
    std::vector<std::vector<bool>> mTurned;
};
