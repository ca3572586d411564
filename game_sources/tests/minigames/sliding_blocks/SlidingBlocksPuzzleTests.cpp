#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "minigames/sliding_blocks/cSlidingBlocksPuzzle.h"

namespace SlidingBlocksPuzzleTests {

namespace {

using Piece = cSlidingBlocksPuzzle::Piece;
using Rect = cSlidingBlocksPuzzle::Rect;

Piece At(float x, float y, float halfWidth, float halfHeight, bool vertical = false)
{
    return {x, y, Rect{-halfWidth, -halfHeight, halfWidth, halfHeight}, vertical};
}

// Blocks: 0 horizontal at (300, 400), 60 x 40; 1 vertical at (560, 300),
// 40 x 100; 2 horizontal at (420, 300), 60 x 40. A thin wall (4 wide)
// stands at x 400 beside block 0; the slider sits under block 1.
cSlidingBlocksPuzzle Board()
{
    return cSlidingBlocksPuzzle(At(560, 100, 20, 20),
                                {At(300, 400, 30, 20), At(560, 300, 20, 50, true), At(420, 300, 30, 20)},
                                {At(400, 400, 2, 30)});
}

// Advances in frames that each give the slider one step.
void Steps(cSlidingBlocksPuzzle& p, int steps)
{
    for (int i = 0; i < steps; ++i)
        p.Advance(0.02f);
}

} // namespace

// A drag moves the block along its own axis towards the mouse, only while
// the mouse is more than 2 and less than 170 units away, and never through
// anything: the thin wall, the slider or another block stop it one unit
// short, where the target itself might have been free.
TEST(SlidingBlocksPuzzle, ADragSlidesAlongItsAxisWithinRangeAndStopsShortOfWhatIsInTheWay)
{
    struct Case
    {
        const char* what;
        std::size_t block;
        float mouseX, mouseY;
        bool inRange;
        float x, y; // where the block ends
    };
    const Case cases[] = {
        {"free to the right, y kept", 0, 350, 450, true, 350, 400},
        {"free to the left", 0, 131, 400, true, 131, 400},
        {"too near", 0, 301, 401, false, 300, 400},
        {"2 away exactly", 0, 302, 400, false, 300, 400},
        {"170 away exactly", 0, 130, 400, false, 300, 400},
        {"beyond the thin wall: stops at it", 0, 440, 400, true, 367, 400},
        {"vertical, x kept", 1, 580, 380, true, 560, 380},
        {"down onto the slider: stops above it", 1, 560, 150, true, 560, 171},
        {"into a block: stops beside it", 2, 580, 300, true, 509, 300},
    };
    for (const Case& c : cases) {
        cSlidingBlocksPuzzle p = Board();
        EXPECT_EQ(p.Drag(c.block, c.mouseX, c.mouseY), c.inRange) << c.what;
        const Piece& b = p.Blocks()[c.block];
        EXPECT_FLOAT_EQ(b.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(b.y, c.y) << c.what;
        for (std::size_t other = 0; other < p.Blocks().size(); ++other) {
            if (other != c.block) {
                EXPECT_FALSE(cSlidingBlocksPuzzle::Overlap(b.Box(), p.Blocks()[other].Box())) << c.what;
            }
        }
        EXPECT_FALSE(cSlidingBlocksPuzzle::Overlap(b.Box(), p.Walls()[0].Box())) << c.what;
        EXPECT_FALSE(cSlidingBlocksPuzzle::Overlap(b.Box(), p.Slider().Box())) << c.what;
    }
}

// Dragged step by step against a block the block creeps no further than
// one unit short of it, however often the mouse pulls.
TEST(SlidingBlocksPuzzle, RepeatedDragsNeverPassABlock)
{
    cSlidingBlocksPuzzle p = Board();
    for (float x = 430; x < 700; x += 7)
        p.Drag(2, std::min(x, p.Blocks()[2].x + 160), 300);
    EXPECT_FLOAT_EQ(p.Blocks()[2].x, 509);
}

// The slider climbs one unit a step, a step once more than 0.01 s has
// gathered and never two in one call. Touching a block counts as meeting
// it: it steps back and rests one unit below the block until a drag in
// range sets it moving again. Walls do not stop it.
TEST(SlidingBlocksPuzzle, TheSliderClimbsAndRestsOneUnitBelowABlockUntilADrag)
{
    cSlidingBlocksPuzzle p(At(100, 100, 20, 20), {At(100, 300, 50, 10), At(400, 300, 30, 20)},
                           {At(100, 180, 60, 5)});
    p.Advance(0.01f);
    EXPECT_FLOAT_EQ(p.Slider().y, 100) << "0.01 s is not yet more";
    p.Advance(0.001f);
    EXPECT_FLOAT_EQ(p.Slider().y, 101);
    p.Advance(5.0f);
    EXPECT_FLOAT_EQ(p.Slider().y, 102) << "one step a call";

    Steps(p, 400);
    EXPECT_FLOAT_EQ(p.Slider().Box().maxY, 289) << "through the wall, one unit below the block";
    EXPECT_FALSE(p.IsSliderMoving());

    EXPECT_FALSE(p.Drag(1, 400, 300)) << "out of range";
    Steps(p, 5);
    EXPECT_FALSE(p.IsSliderMoving());
    EXPECT_TRUE(p.Drag(1, 300, 300)) << "another block, in range";
    EXPECT_TRUE(p.IsSliderMoving());
    Steps(p, 5);
    EXPECT_FLOAT_EQ(p.Slider().Box().maxY, 289) << "stopped again by the same block";

    EXPECT_TRUE(p.Drag(0, 20, 300));
    EXPECT_FLOAT_EQ(p.Blocks()[0].x, 20);
    Steps(p, 20);
    EXPECT_FLOAT_EQ(p.Slider().Box().maxY, 309) << "the way is free again";
}

// The slider escapes once it is above 700, not at 700; then nothing moves.
TEST(SlidingBlocksPuzzle, TheSliderLeavingAbove700Escapes)
{
    cSlidingBlocksPuzzle p(At(100, 690, 20, 20), {At(400, 300, 30, 20)}, {At(100, 720, 60, 5)});
    Steps(p, 10);
    EXPECT_FLOAT_EQ(p.Slider().y, 700);
    EXPECT_FALSE(p.IsEscaped());
    Steps(p, 1);
    EXPECT_TRUE(p.IsEscaped());
    EXPECT_FLOAT_EQ(p.Slider().y, 701);
    Steps(p, 10);
    EXPECT_FLOAT_EQ(p.Slider().y, 701);
    EXPECT_FALSE(p.Drag(0, 350, 300));
    EXPECT_FLOAT_EQ(p.Blocks()[0].x, 400);
}

} // namespace SlidingBlocksPuzzleTests
