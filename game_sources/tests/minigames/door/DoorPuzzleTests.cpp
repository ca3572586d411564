/*
 * Tests for a puzzle that deals tiles onto shuffled places using a supplied generator and redeals
 * any shuffle that comes out solved. Clicks lift, drop or pair tiles, and a pair is then animated
 * by Step until the swap ends. Check marks a tile home when it lies within 1 of its home, and
 * TakeChanges hands over the tiles that became home since the last call. Tiles that are home stay
 * locked against picks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Random.h"
#include "minigames/door/cDoorPuzzle.h"

namespace DoorPuzzleTests {

namespace {

// A grid of places 100 apart, row by row, at depth 20.
std::vector<cVector3> Grid(int rows, int columns)
{
    // Homes are listed row by row, with y falling by 100 per row, so Grid(2, 3) puts index 4 (row
    // 1, column 1) at (100, -100, 20).
    std::vector<cVector3> homes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            homes.push_back({100.0f * float(c), -100.0f * float(r), 20.0f});
    return homes;
}

// The engine's generator, seeded.
std::function<int()> Seeded(uint32_t seed)
{
    // The engine generator's state is global and is seeded here, when Seeded is called, not at the
    // first draw. Each puzzle therefore has to deal before the next Seeded call, or it would
    // continue another puzzle's sequence.
    SRand(seed);
    return [] { return Rand(); };
}

// Draws from a list, then zeros.
std::function<int()> Scripted(std::vector<int> values, size_t* used = nullptr)
{
    // The index lives in a shared pointer so every copy of the returned function advances one
    // counter.
    auto index = std::make_shared<size_t>(0);
    return [values, index, used] {
        const int v = *index < values.size() ? values[*index] : 0;
        ++*index;
        // This counts every draw, including the zeros drawn after the list runs out.
        if (used)
            *used = *index;
        return v;
    };
}

std::vector<cVector3> Positions(const cDoorPuzzle& puzzle)
{
    std::vector<cVector3> out;
    for (const auto& t : puzzle.Tiles())
        out.push_back(t.position);
    return out;
}

void FinishSwap(cDoorPuzzle& puzzle)
{
    // The loop stops after 120 frames, two seconds at 1/60 s each, so a swap that never ends
    // cannot hang the test.
    for (int frame = 0; frame < 120 && puzzle.GetMode() == cDoorPuzzle::kSwapping; ++frame)
        puzzle.Step(1.0f / 60);
}

// Only x and y are compared, because a lifted or swapping tile sits at another depth. When no tile
// stands on the place, the result is tiles.size().
size_t TileAt(const cDoorPuzzle& puzzle, const cVector3& place)
{
    const auto& tiles = puzzle.Tiles();
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].position.x == place.x && tiles[i].position.y == place.y)
            return i;
    return tiles.size();
}

TEST(DoorPuzzle, ASeededDealIsTheSameEveryTimeAndNeverStartsSolved)
{
    // A 1 x 2 grid has only one unsolved arrangement, the two tiles swapped, so any seed must
    // produce it.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        cDoorPuzzle a(Grid(1, 2), Seeded(seed));
        a.Deal();
        cDoorPuzzle b(Grid(1, 2), Seeded(seed));
        b.Deal();
        ASSERT_FALSE(a.IsSolved()) << "seed " << seed;
        ASSERT_EQ(a.GetMode(), cDoorPuzzle::kWaiting);
        const auto pa = Positions(a), pb = Positions(b);
        for (size_t i = 0; i < pa.size(); ++i)
            ASSERT_TRUE(pa[i].x == pb[i].x && pa[i].y == pb[i].y) << "seed " << seed;
    }
    cDoorPuzzle a(Grid(3, 3), Seeded(7)), b(Grid(3, 3), Seeded(8));
    a.Deal();
    b.Deal();
    std::vector<float> xa, xb;
    for (const auto& p : Positions(a))
        xa.push_back(p.x - p.y);
    for (const auto& p : Positions(b))
        xb.push_back(p.x - p.y);
    EXPECT_NE(xa, xb) << "another seed deals otherwise";
}

TEST(DoorPuzzle, AShuffleThatComesOutSolvedIsDealtAgain)
{
    // Three tiles draw twice a deal: 1, 2 keep every tile home; 0, 0 do not.
    size_t used = 0;
    cDoorPuzzle puzzle(Grid(1, 3), Scripted({1, 2, 0, 0}, &used));
    puzzle.Deal();
    EXPECT_FALSE(puzzle.IsSolved());
    // Four draws means the first shuffle, which came out solved, was thrown away and a second was
    // drawn.
    EXPECT_EQ(used, 4u);
    EXPECT_TRUE(puzzle.TakeChanges().empty()) << "no tile was home after the second deal";
}

TEST(DoorPuzzle, SwappingEachWrongTileWithTheTileOnItsHomeCompletesAndHomeTilesStayLocked)
{
    for (uint32_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        cDoorPuzzle puzzle(Grid(3, 4), Seeded(seed));
        puzzle.Deal();
        std::set<size_t> locked;
        for (const auto& change : puzzle.TakeChanges())
            locked.insert(change.tile);
        int swaps = 0;
        // Each swap puts the wrong tile on its home, so at most 12 swaps finish 12 tiles.
        while (!puzzle.IsSolved()) {
            ASSERT_LT(swaps++, 12);
            const auto& tiles = puzzle.Tiles();
            size_t wrong = 0;
            // The loop always stops on a tile, because the puzzle is unsolved and some tile is
            // therefore not in place.
            while (tiles[wrong].inPlace)
                ++wrong;
            const size_t onHome = TileAt(puzzle, tiles[wrong].home);
            ASSERT_LT(onHome, tiles.size());
            ASSERT_EQ(puzzle.Click(wrong), cDoorPuzzle::Pick::kLifted);
            ASSERT_EQ(puzzle.Click(onHome), cDoorPuzzle::Pick::kSwap);
            FinishSwap(puzzle);
            for (const auto& change : puzzle.TakeChanges()) {
                ASSERT_TRUE(change.inPlace) << "a home tile never leaves";
                locked.insert(change.tile);
            }
            for (size_t i : locked) {
                ASSERT_TRUE(puzzle.Tiles()[i].inPlace);
                EXPECT_EQ(puzzle.Click(i), cDoorPuzzle::Pick::kNone) << "a locked tile takes no pick";
            }
        }
        EXPECT_EQ(locked.size(), 12u);
        EXPECT_EQ(puzzle.GetMode(), cDoorPuzzle::kIdle);
    }
}

TEST(DoorPuzzle, ATileIsHomeOnlyCloserThanOne)
{
    struct Row
    {
        float dx, dy;
        bool home;
    };
    // The test is a strict distance below 1: (0.6, 0.8) lies exactly 1 away and is not home, while
    // (0.5, 0.5) lies about 0.707 away and is.
    const Row rows[] = {{0.0f, 0.0f, true}, {0.999f, 0.0f, true}, {1.0f, 0.0f, false}, {0.0f, -1.0f, false},
                        {0.6f, 0.8f, false}, {0.5f, 0.5f, true}, {3.0f, 0.0f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dx << ", " << row.dy);
        cDoorPuzzle puzzle(Grid(1, 2), Scripted({0}));
        puzzle.Deal(); // the two tiles swapped: neither home
        ASSERT_FALSE(puzzle.Tiles()[0].inPlace);
        puzzle.SetPosition(0, {0.0f + row.dx, 0.0f + row.dy, 20.0f});
        puzzle.Check();
        EXPECT_EQ(puzzle.Tiles()[0].inPlace, row.home);
    }
}

TEST(DoorPuzzle, PicksLiftDropAndAreIgnoredDuringASwap)
{
    // With three tiles and zeros drawn, the first two tiles are not both home, so tile 0 can be
    // lifted.
    cDoorPuzzle puzzle(Grid(1, 3), Scripted({0, 0}));
    puzzle.Deal();
    ASSERT_EQ(puzzle.GetMode(), cDoorPuzzle::kWaiting);
    const cVector3 from = puzzle.Tiles()[0].position;

    EXPECT_EQ(puzzle.Click(0), cDoorPuzzle::Pick::kLifted);
    // A lifted tile is enlarged to 1.1, moved 10 towards the viewer and drawn bright.
    cDoorPuzzle::Pose lifted = puzzle.TilePose(0);
    EXPECT_FLOAT_EQ(lifted.scale, 1.1f);
    EXPECT_FLOAT_EQ(lifted.position.z, from.z - 10.0f) << "towards the viewer";
    EXPECT_TRUE(lifted.bright);
    EXPECT_EQ(puzzle.Click(0), cDoorPuzzle::Pick::kDropped);
    EXPECT_FLOAT_EQ(puzzle.TilePose(0).scale, 1.0f);
    EXPECT_FALSE(puzzle.TilePose(0).bright);

    EXPECT_EQ(puzzle.Click(0), cDoorPuzzle::Pick::kLifted);
    EXPECT_EQ(puzzle.Click(1), cDoorPuzzle::Pick::kSwap);
    // Each tile's liftedFrom holds the place its swap started from, taken as the animation's
    // endpoints.
    const cVector3 a = puzzle.Tiles()[0].liftedFrom, b = puzzle.Tiles()[1].liftedFrom;
    for (size_t tile : {0u, 1u, 2u})
        EXPECT_EQ(puzzle.Click(tile), cDoorPuzzle::Pick::kNone) << "during the swap";
    // Half way (0.25 of 0.5 s): both in the middle; the first passes above.
    for (int frame = 0; frame < 15; ++frame)
        puzzle.Step(1.0f / 60);
    EXPECT_NEAR(puzzle.TilePose(0).position.x, (a.x + b.x) / 2, 0.5f);
    EXPECT_NEAR(puzzle.TilePose(1).position.x, (a.x + b.x) / 2, 0.5f);
    EXPECT_FLOAT_EQ(puzzle.TilePose(0).position.z, a.z - 10.0f);
    EXPECT_FLOAT_EQ(puzzle.TilePose(1).position.z, b.z - 5.0f);
    FinishSwap(puzzle);
    // When the swap ends, each tile stands exactly on the other's start, depth included, and is no
    // longer raised.
    EXPECT_FLOAT_EQ(puzzle.Tiles()[0].position.x, b.x);
    EXPECT_FLOAT_EQ(puzzle.Tiles()[1].position.x, a.x);
    EXPECT_FLOAT_EQ(puzzle.Tiles()[0].position.z, b.z);
}

} // namespace

} // namespace DoorPuzzleTests
