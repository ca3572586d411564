// The demo's hall standing still, drawn by the software device's span
// routines: every pixel of the frame through one of them, and the very
// bytes the per-pixel reference path draws.
//
// Like is compared with like: the same frame (no game time between) drawn
// twice through the game's own render step, fast paths on, then off.
// Consecutive frames of the running game are not the same picture: the
// panel's hint gauge fills a row of pixels now and then.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/GameHarness.h"
#include "GfxDevice.h"
#include "GraphicsState.h"
#include "game/cGame.h"

namespace FastPathHarnessTests {

namespace {

struct Drawn {
    std::vector<uint32_t> frame;
    uint64_t fast = 0, generic = 0, texelRow = 0;
};

// The current frame drawn once more, and the pixels each path took for it.
Drawn DrawAgain(GameHarness& game, plat::GfxDevice& device)
{
    const uint64_t fast = device.FastPixels(), generic = device.GenericPixels(), texelRow = device.TexelRowPixels();
    game.Game()->Render();
    Drawn d;
    d.frame = game.Frame();
    d.fast = device.FastPixels() - fast;
    d.generic = device.GenericPixels() - generic;
    d.texelRow = device.TexelRowPixels() - texelRow;
    return d;
}

} // namespace

TEST(FastPathHarness, TheStillHallIsDrawnBySpanRoutinesToTheReferenceBytes)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Wait(1.0f));
    plat::GfxDevice* device = GetGraphicsDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<uint32_t> stepped = game.Frame();
    const uint64_t screen = uint64_t(game.FrameWidth()) * game.FrameHeight();

    const Drawn fast = DrawAgain(game, *device);
    device->SetFastPaths(false);
    const Drawn reference = DrawAgain(game, *device);
    device->SetFastPaths(true);

    EXPECT_TRUE(fast.frame == stepped) << "drawing a frame again without game time shows the same picture";
    // The backdrop covers the screen; sprites, the panel and the cursor lie over it.
    EXPECT_GE(fast.fast, screen);
    EXPECT_EQ(fast.generic, 0u) << "a pixel of the hall left the span routines";
    EXPECT_GT(fast.texelRow, 0u) << "the cursor is drawn texel for texel";
    EXPECT_EQ(reference.fast, 0u);
    EXPECT_EQ(reference.generic, fast.fast) << "both paths cover the same pixels";
    ASSERT_EQ(reference.frame.size(), fast.frame.size());
    size_t differing = 0;
    for (size_t i = 0; i < fast.frame.size(); ++i)
        differing += fast.frame[i] != reference.frame[i];
    EXPECT_EQ(differing, 0u);
}

} // namespace FastPathHarnessTests
