/*
 * Keeps each tile's position against its home. It deals tiles by a random permutation and runs a
 * two-pick selection that starts a timed swap. When the swap ends it exchanges their positions and
 * records which tiles came home or left. The mode goes kChecking to kWaiting after a deal or swap,
 * kWaiting to kSwapping on the second pick, and to kIdle once solved. mFirst and mSecond point
 * into mTiles, so the vector is never resized after construction. Changes pile up until
 * TakeChanges.
 */
#include "minigames/door/cDoorPuzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kFirstSwapDepth = 10.0f;
constexpr float kSecondSwapDepth = 5.0f;
constexpr int kMaxDeals = 64;

float Distance(const cVector3& a, const cVector3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

cDoorPuzzle::cDoorPuzzle(std::vector<cVector3> homes, std::function<int()> random) : mRandom(std::move(random))
{
    mTiles.resize(homes.size());
    for (size_t i = 0; i < homes.size(); ++i)
        mTiles[i].home = mTiles[i].position = homes[i];
}

void cDoorPuzzle::Shuffle()
{
    std::vector<size_t> order(mTiles.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (size_t i = 1; i < order.size(); ++i)
        std::swap(order[i], order[size_t(mRandom()) % (i + 1)]);
    for (size_t k = 0; k < order.size(); ++k)
        mTiles[order[k]].position = mTiles[k].home;
}

void cDoorPuzzle::Deal()
{
    mSolved = false;
    mFirst = mSecond = nullptr;
    for (Tile& tile : mTiles)
        tile.lifted = false;
    // A deal that came out solved would end the puzzle before it starts.
    for (int deal = 0; deal < kMaxDeals; ++deal) {
        Shuffle();
        const bool solved = std::all_of(mTiles.begin(), mTiles.end(),
                                        [](const Tile& t) { return Distance(t.home, t.position) < 1.0f; });
        // An unsolved deal ends the loop. With fewer than two tiles every deal is solved, so it
        // stops at once. After 64 solved deals it keeps the last one.
        if (!solved || mTiles.size() < 2)
            break;
    }
    mMode = kChecking;
    // No tiles are picked, so the check only sets inPlace and records tiles that happened to land
    // home.
    Check();
}

void cDoorPuzzle::Lift(Tile& tile)
{
    if (tile.lifted)
        return;
    tile.lifted = true;
    tile.liftedFrom = tile.position;
}

cDoorPuzzle::Pick cDoorPuzzle::Click(size_t index)
{
    // A tile already home is locked and refuses picks.
    if (mMode != kWaiting || mSolved || index >= mTiles.size() || mTiles[index].inPlace)
        return Pick::kNone;
    Tile& tile = mTiles[index];
    if (!mFirst) {
        mFirst = &tile;
        Lift(tile);
        return Pick::kLifted;
    }
    if (mFirst == &tile) {
        mFirst->lifted = false;
        if (mSecond)
            mSecond->lifted = false;
        mFirst = mSecond = nullptr;
        return Pick::kDropped;
    }
    if (mSecond)
        return Pick::kNone;
    mSecond = &tile;
    Lift(tile);
    mMode = kSwapping;
    // Step counts this down from 0.5 s. The lifted flags are cleared because TilePose draws both
    // tiles from the swap path, and liftedFrom is kept for Check.
    mSwapTime = kSwapTime;
    mFirst->lifted = mSecond->lifted = false;
    return Pick::kSwap;
}

void cDoorPuzzle::Step(float dt)
{
    if (mMode != kSwapping || mSolved)
        return;
    // The check runs on the first step that finds the time spent. With dt 0.2 the time goes 0.5,
    // 0.3, 0.1, -0.1, and the fourth step checks.
    if (mSwapTime > 0.0f) {
        mSwapTime -= dt;
        return;
    }
    mMode = kChecking;
    Check();
}

void cDoorPuzzle::Check()
{
    if (mFirst && mSecond) {
        // Each tile takes the other's position from when it was lifted.
        mFirst->position = mSecond->liftedFrom;
        mSecond->position = mFirst->liftedFrom;
    }
    bool all = true;
    for (size_t i = 0; i < mTiles.size(); ++i) {
        Tile& tile = mTiles[i];
        // Anything within 1 unit of home counts as home.
        const bool home = Distance(tile.home, tile.position) < 1.0f;
        if (home != tile.inPlace) {
            tile.inPlace = home;
            // Only transitions are recorded, so a tile that stays home adds nothing.
            mChanges.push_back({i, home});
        }
        all = all && home;
    }
    mFirst = mSecond = nullptr;
    if (all) {
        mSolved = true;
        mMode = kIdle;
    } else {
        mMode = kWaiting;
    }
}

cDoorPuzzle::Pose cDoorPuzzle::TilePose(size_t index) const
{
    const Tile& tile = mTiles[index];
    Pose pose;
    pose.position = tile.position;
    if (mMode == kSwapping && (&tile == mFirst || &tile == mSecond)) {
        // Both fly in a straight line; the first passes above the second.
        const float u = std::clamp(2.0f * mSwapTime, 0.0f, 1.0f);
        const cVector3& a = mFirst->liftedFrom;
        const cVector3& b = mSecond->liftedFrom;
        const float mine = &tile == mFirst ? u : 1.0f - u;
        pose.position.x = mine * a.x + (1.0f - mine) * b.x;
        pose.position.y = mine * a.y + (1.0f - mine) * b.y;
        pose.position.z = tile.liftedFrom.z - (&tile == mFirst ? kFirstSwapDepth : kSecondSwapDepth);
        return pose;
    }
    if (tile.lifted) {
        // A selected tile is scaled by 1.1, brought kLiftDepth lower in z and drawn bright.
        pose.scale = kLiftScale;
        pose.position.z -= kLiftDepth;
        pose.bright = true;
    }
    return pose;
}
