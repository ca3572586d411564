/*
 * Tests the frame pacing in cWin32Data's main loop, using a headless window and a fake clock. The
 * clock runs at 6000 ticks per second, so 1/60 s is exactly 100 ticks. Each test quits from the
 * app's update callback after a set number of frames, then checks the waits the loop asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlatClock.h"
#include "PlatHeadlessWindow.h"
#include "cWin32Data.h"

namespace {

// A clock whose time moves only by waiting, so every wait the loop asks for
// is seen and nothing else passes.
class WaitingClock final : public plat::Clock
{
public:
    int64_t Counter() override { return mCounter; }
    int64_t Frequency() override { return 6000; }
    void WaitUntil(int64_t counter) override
    {
        // Every requested wait is recorded, even a zero or negative one, but time never moves
        // back.
        waits.push_back(counter - mCounter);
        if (counter > mCounter)
            mCounter = counter;
    }
    void Advance(int64_t ticks) { mCounter += ticks; }
    std::vector<int64_t> waits;

private:
    int64_t mCounter = 1000;
};

struct CountingApp : cApplication
{
    std::function<void(size_t)> onUpdate;
    std::vector<float> updates;
    bool IsDeviceReady() override { return true; }
    bool Update(float dt) override
    {
        updates.push_back(dt);
        if (onUpdate)
            onUpdate(updates.size());
        return true;
    }
    void IdleUpdate(float) override {}
    void Render() override {}
};

struct PacedWindow
{
    WaitingClock clock;
    cWin32Data data;
    PacedWindow()
    {
        data.SetWindowBackend(std::make_unique<plat::HeadlessWindow>());
        data.SetClock(&clock);
        EXPECT_TRUE(data.Create(cStartupInfo{}, "PacingTestWindow", false));
    }
};

} // namespace

TEST(FramePacing, IdleFramesWaitForTheNextSixtiethOfASecond)
{
    PacedWindow w;
    CountingApp app;
    app.onUpdate = [&](size_t n) {
        // Quitting from inside the 20th update ends Run after that frame.
        if (n == 20)
            w.data.Quit();
    };
    w.data.Run(&app);
    ASSERT_EQ(app.updates.size(), 20u);
    // The first frame comes at once; each later one a whole 1/60 s on.
    EXPECT_EQ(w.clock.waits.size(), 19u);
    for (size_t i = 1; i < app.updates.size(); ++i)
        EXPECT_NEAR(app.updates[i], 1.0f / 60.0f, 1e-6f) << i;
}

TEST(FramePacing, SlowFramesAreNotHeldBackAndTheLimitCanBeLifted)
{
    PacedWindow w;
    CountingApp app;
    app.onUpdate = [&](size_t n) {
        // 300 ticks is longer than the 100-tick frame budget, so the loop never needs to wait.
        w.clock.Advance(300); // each frame takes 1/20 s by itself
        if (n == 5)
            w.data.Quit();
    };
    w.data.Run(&app);
    EXPECT_TRUE(w.clock.waits.empty());

    PacedWindow unlimited;
    // A limit of 0 turns pacing off, so even instant frames get no wait.
    unlimited.data.SetFrameRateLimit(0);
    CountingApp fast;
    fast.onUpdate = [&](size_t n) {
        if (n == 5)
            unlimited.data.Quit();
    };
    unlimited.data.Run(&fast);
    EXPECT_TRUE(unlimited.clock.waits.empty());
}
