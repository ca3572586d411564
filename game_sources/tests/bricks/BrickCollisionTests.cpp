/*
 * Checks how cArcanoidBrickField::Collide pushes a ball out of bricks and turns its velocity, and
 * how CellOf maps a point to a grid cell. Each test builds a field through BrickRig from a Layout
 * of cells, places a LooseBall with a given position and velocity, then reads back the corrected
 * point and velocity. A table of cases covers corners, joints, grid edges, portals and misses. A
 * further test checks CellOf's truncation just past each cell edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bricks/BrickRig.h"

namespace BrickCollisionTests {

using namespace brick_test;

namespace {

// Stones never break, so every meeting bounces and the field stays as built.
std::vector<uint8_t> FullRowOfStones(int row)
{
    std::vector<Cell> cells = {{0, 0, 1}};   // a flower keeps the layout in place
    for (int c = 0; c < kColumns; ++c)
        cells.emplace_back(row, c, 9);
    return Layout(cells);
}

// The xs 87, 172, 257, 512, 852 and 937 lie exactly on joints (2 + 85·k, with cells 85 wide), so
// the ball straddles two stones; a joint must still give a bottom side, never a left or right one.
TEST(BrickCollision, ABallSlidingAlongTheUndersideOfAFullRowMeetsOnlyBottomSides)
{
    BrickRig rig;
    rig.Start(FullRowOfStones(2));
    const sRectF row = CellBox(2, 0);
    // Across whole bricks and right on the joints between them, rising
    // shallowly in either direction.
    const float xs[] = {40.0f, 87.0f, 88.5f, 172.0f, 173.0f, 257.0f, 512.0f, 852.0f, 937.0f, 1000.0f};
    // Two shallow rises, one leftward and one rightward, and a steeper one; each must lose only
    // the sign of y.
    const sVec2 velocities[] = {{580.0f, 150.0f}, {-580.0f, 150.0f}, {300.0f, 520.0f}};
    for (float x : xs)
        for (sVec2 v : velocities) {
            SCOPED_TRACE(testing::Message() << "x " << x << " v " << v.x << "," << v.y);
            cArcanoidBallModel ball = LooseBall(v);
            // The ball starts 2 units inside the row's bottom edge. Collide must push it back to
            // exactly bottom − radius without moving x.
            sVec2 q{x, row.bottom - ball.radius + 2.0f};
            ball.position = q;
            // ASSERT rather than EXPECT, so a miss ends this trace before q and velocity are read.
            ASSERT_TRUE(rig.Field().Collide(ball, q));
            EXPECT_FLOAT_EQ(q.y, row.bottom - ball.radius) << "pushed below the row";
            EXPECT_FLOAT_EQ(q.x, x) << "never turned sideways";
            EXPECT_LT(ball.velocity.y, 0.0f);
            EXPECT_FLOAT_EQ(ball.velocity.x, v.x);
        }
}

// One row of the side table: the bricks to lay out, the ball's point and velocity, and whether and
// on which side Collide should meet a brick.
struct CollisionCase
{
    const char* what;
    std::vector<Cell> bricks;
    sVec2 q;
    sVec2 v;
    bool met;
    int side;   // the side met, 0 when none
};

// gtest calls this to print a parameter, so a failure names its case by `what` instead of dumping
// bytes.
void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.what; }

class BrickCollisionTable : public testing::TestWithParam<CollisionCase>
{
};

TEST_P(BrickCollisionTable, TheBallMeetsTheSideTheRulesGive)
{
    const CollisionCase& c = GetParam();
    BrickRig rig;
    std::vector<uint8_t> codes = Layout(c.bricks);
    // A non-zero code the case put at this cell is kept; only an empty cell is filled.
    codes[71] = codes[71] ? codes[71] : 1;   // a flower keeps the layout in place
    rig.Start(codes);
    cArcanoidBallModel ball = LooseBall(c.v);
    sVec2 q = c.q;
    ball.position = q;
    EXPECT_EQ(rig.Field().Collide(ball, q), c.met);
    const sVec2 v = ball.velocity;
    // Meeting a side flips exactly one velocity component and leaves the other as given: left and
    // right flip x, top and bottom flip y. With side 0, both stay unchanged.
    switch (c.side) {
    case 0: EXPECT_FLOAT_EQ(v.x, c.v.x); EXPECT_FLOAT_EQ(v.y, c.v.y); break;
    case kSideLeft: EXPECT_LT(v.x, 0.0f); EXPECT_FLOAT_EQ(v.y, c.v.y); break;
    case kSideRight: EXPECT_GT(v.x, 0.0f); EXPECT_FLOAT_EQ(v.y, c.v.y); break;
    case kSideTop: EXPECT_GT(v.y, 0.0f); EXPECT_FLOAT_EQ(v.x, c.v.x); break;
    case kSideBottom: EXPECT_LT(v.y, 0.0f); EXPECT_FLOAT_EQ(v.x, c.v.x); break;
    }
    EXPECT_EQ(rig.Field().BallUnderTest(), nullptr) << "the ball under test is only set during the test";
}

// Cell (2, 5) spans x 427..512, y 640..682; (3, 5) y 598..640; (2, 4) x 342..427.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrickCollisionTable,
    testing::Values(
        CollisionCase{"corner gap, nearer the left brick's right side",
                      {{2, 4, 9}, {3, 5, 9}}, {433.0f, 660.0f}, {-400.0f, -400.0f}, true, kSideRight},
        CollisionCase{"corner gap, nearer the lower brick's top side",
                      {{2, 4, 9}, {3, 5, 9}}, {470.0f, 646.0f}, {-400.0f, -400.0f}, true, kSideTop},
        CollisionCase{"over the joint of two bricks: the covered side is never met",
                      {{3, 4, 9}, {3, 5, 9}}, {428.0f, 645.0f}, {-300.0f, -500.0f}, true, kSideTop},
        CollisionCase{"from the grid's last row, the brick above is met on its bottom",
                      {{5, 5, 9}}, {470.0f, 505.0f}, {100.0f, 590.0f}, true, kSideBottom},
        CollisionCase{"a ball inside a brick's cell always gets a side",
                      {{5, 5, 9}}, {470.0f, 520.0f}, {100.0f, 590.0f}, true, kSideBottom},
        CollisionCase{"a column-0 brick met on its right from the empty cell beside it",
                      {{1, 0, 9}}, {95.0f, 700.0f}, {-500.0f, 100.0f}, true, kSideRight},
        CollisionCase{"a column-11 brick met on its left from the empty cell beside it",
                      {{1, 11, 9}}, {929.0f, 700.0f}, {500.0f, 100.0f}, true, kSideLeft},
        CollisionCase{"nothing within reach", {{1, 0, 9}}, {600.0f, 600.0f}, {300.0f, 300.0f}, false, 0},
        CollisionCase{"outside the field rectangle", {{0, 0, 9}}, {500.0f, 300.0f}, {0.0f, 600.0f}, false, 0},
        CollisionCase{"a portal without a partner is passed through",
                      {{2, 5, 7}}, {470.0f, 660.0f}, {0.0f, 600.0f}, false, 0},
        CollisionCase{"the bricks around a lone portal count it as an open gap",
                      {{2, 5, 7}, {2, 4, 9}}, {433.0f, 660.0f}, {-600.0f, 10.0f}, true, kSideRight}));

// With the grid's left edge at x 2 and its top at y 766, cells are 85 wide and 42 high. For
// example, (87, 724) gives (87−2)/85 = 1 and (766−724)/42 = 1, so the cell is (1, 1). For (−40,
// 750), −42/85 = −0.49 truncates to column 0, not −1.
TEST(BrickCollision, TheCellOfAPointTruncatesTowardsZero)
{
    struct
    {
        sVec2 p;
        int row, column;
    } cases[] = {
        {{2.5f, 765.5f}, 0, 0},
        {{-40.0f, 750.0f}, 0, 0},      // left of the grid, inside the field rectangle: still column 0
        {{-82.9f, 700.0f}, 1, 0},
        {{-83.5f, 700.0f}, 1, -1},     // a whole cell left: outside the grid
        {{86.9f, 724.1f}, 0, 0},
        {{87.0f, 724.0f}, 1, 1},
        {{1021.9f, 480.0f}, 6, 11},
        {{1022.0f, 480.0f}, 6, 12},    // past the last column: outside the grid
        {{500.0f, 430.0f}, 8, 5},      // the field rectangle's extra row is no grid row
        {{500.0f, 800.0f}, 0, 5},      // above the grid truncates to row 0
    };
    for (const auto& c : cases) {
        int r = -1, col = -1;
        // CellOf writes row and column through its out parameters. r and col start at −1, so a
        // call that writes nothing fails the checks.
        cArcanoidBrickField::CellOf(c.p, 2.0f, 766.0f, r, col);
        EXPECT_EQ(r, c.row) << c.p.x << "," << c.p.y;
        EXPECT_EQ(col, c.column) << c.p.x << "," << c.p.y;
    }
}

} // namespace

} // namespace BrickCollisionTests
