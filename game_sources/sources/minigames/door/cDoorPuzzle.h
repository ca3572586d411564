#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "cVector3.h"

// The rules of the tile-swap door: tiles dealt over the places of a grid;
// the player picks two and they fly to each other's places over 0.5 s. A
// tile that reaches its own place is locked there. Solved when every tile
// is home. Positions are in the tiles' parent space; the random source is
// handed in (the engine's 15-bit generator in the game).
class cDoorPuzzle
{
public:
    enum Mode
    {
        kIdle = 0,     // before the deal, after the solve or a close
        kChecking = 1, // passes at once
        kSwapping = 2,
        kWaiting = 3,  // for a pick
    };
    enum class Pick
    {
        kNone,    // nothing took it
        kLifted,  // the first tile is selected
        kDropped, // the first tile picked again: the selection cleared
        kSwap,    // the second tile: the swap starts
    };

    struct Tile
    {
        cVector3 home;
        cVector3 position;
        cVector3 liftedFrom;
        bool inPlace = false;
        bool lifted = false;
    };
    // How a tile is drawn now.
    struct Pose
    {
        cVector3 position;
        float scale = 1.0f;
        bool bright = false;
    };
    // A tile that came home (or left it) in the last check.
    struct Change
    {
        size_t tile;
        bool inPlace;
    };

    static constexpr float kSwapTime = 0.5f;
    static constexpr float kLiftScale = 1.1f;
    static constexpr float kLiftDepth = 10.0f;

    cDoorPuzzle(std::vector<cVector3> homes, std::function<int()> random);

    // Shuffles the tiles over the homes (again when the shuffle came out
    // solved, so a deal never starts solved) and checks.
    void Deal();
    // A pick on the tile; only a free tile while waiting takes one.
    Pick Click(size_t tile);
    // Moves a swap on; its end checks.
    void Step(float dt);
    // Nothing more happens (solved from outside, or closed).
    void Stop() { mMode = kIdle; }

    // The tiles that changed in the checks since the last call.
    std::vector<Change> TakeChanges() { return std::exchange(mChanges, {}); }
    bool IsSolved() const { return mSolved; }
    Mode GetMode() const { return mMode; }
    const std::vector<Tile>& Tiles() const { return mTiles; }
    Pose TilePose(size_t tile) const;
    // Places a tile by hand (tests; a scene that moves it).
    void SetPosition(size_t tile, const cVector3& position) { mTiles[tile].position = position; }
    // The check that follows a deal or a swap.
    void Check();

private:
    void Lift(Tile& tile);
    void Shuffle();

    std::vector<Tile> mTiles;
    std::function<int()> mRandom;
    std::vector<Change> mChanges;
    Mode mMode = kIdle;
    float mSwapTime = 0.0f;
    Tile* mFirst = nullptr;
    Tile* mSecond = nullptr;
    bool mSolved = false;
};
