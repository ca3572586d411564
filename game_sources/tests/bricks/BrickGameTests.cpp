/*
 * Drives the brick-breaker's game model through BrickRig: the help wait before the first launch,
 * launching, stopping and resuming, losing the last ball, sound muting, long frames and replay.
 * Tests call Show or StartPlaying first, then advance time with Update and read GameState, Balls
 * and the rig's recorded events. FinishAnimations lets fading balls finish so the next Update can
 * remove them. Replay runs a scripted game twice to show that the same frame times give the same
 * positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bricks/BrickRig.h"

namespace BrickGameTests {

using namespace brick_test;

namespace {

TEST(BrickGame, TheFirstShowOpensTheHelpAfterAMomentAndNoLaunchHappensUntilItCloses)
{
    BrickRig rig;
    rig.record.cellCodes = Layout({{0, 0, 1}});
    rig.game.Show(rig.record, false);
    EXPECT_EQ(rig.game.GameState(), kGameHelpWait);
    // During the help wait a launch adds no ball.
    rig.game.Launch();
    EXPECT_TRUE(rig.game.Balls().empty());
    // 0.5 s leaves the help unopened; 0.31 s more (0.81 s in all) passes the wait and opens it
    // once.
    rig.game.Update(0.5f);
    EXPECT_EQ(rig.events.helps, 0);
    rig.game.Update(0.31f);
    EXPECT_EQ(rig.events.helps, 1);
    rig.game.Update(1.0f);
    EXPECT_EQ(rig.events.helps, 1) << "once while it is open";
    rig.game.Launch();
    EXPECT_TRUE(rig.game.Balls().empty());
    rig.game.HelpClosed();
    EXPECT_EQ(rig.game.GameState(), kGameReady);
    EXPECT_EQ(rig.game.LaunchCount(), 1);
    rig.game.Launch();
    EXPECT_EQ(rig.game.Balls().size(), 1u);
    EXPECT_EQ(rig.game.GameState(), kGamePlaying);
    rig.game.Launch();
    EXPECT_EQ(rig.game.Balls().size(), 1u) << "a launch waits for the ball in play to go";

    // Asked for during play, the help fades the balls out; after it the
    // player launches one ball again.
    rig.game.ShowHelp();
    // Each open counts, so asking for help during play is the second.
    EXPECT_EQ(rig.events.helps, 2);
    EXPECT_FALSE(rig.FirstBall().alive);
    // Balls faded by the help are removed only after their animations finish and one more Update
    // runs.
    rig.FinishAnimations();
    rig.game.Update(0.016f);
    EXPECT_TRUE(rig.game.Balls().empty());
    rig.game.HelpClosed();
    rig.game.Launch();
    EXPECT_EQ(rig.game.Balls().size(), 1u);
}

TEST(BrickGame, StopRemovesTheBallsAndResumeReturnsToReadyWithTheFieldUnchanged)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {2, 2, 4}, {3, 3, 9}}));
    // Keys are read before the stop. Equal keys after Resume show the same brick objects were
    // kept, not rebuilt.
    const uint64_t a = rig.At(2, 2)->Key();
    const uint64_t b = rig.At(3, 3)->Key();
    rig.game.Update(0.1f);
    rig.game.Stop();
    EXPECT_EQ(rig.game.GameState(), kGameStopped);
    EXPECT_TRUE(rig.game.Balls().empty());
    EXPECT_EQ(rig.Field().State(), kFieldPaused);
    rig.events.sounds.clear();
    rig.game.PlaySound(kSoundBounce, false);
    EXPECT_TRUE(rig.events.sounds.empty()) << "a stopped game is silent";
    rig.game.Resume();
    EXPECT_EQ(rig.game.GameState(), kGameReady);
    EXPECT_EQ(rig.game.LaunchCount(), 1);
    EXPECT_EQ(rig.At(2, 2)->Key(), a);
    EXPECT_EQ(rig.At(3, 3)->Key(), b);
}

TEST(BrickGame, LosingTheLastBallReturnsToReadyWithOneBallToLaunch)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}}));
    // The paddle is moved to x 900, far from the ball at x 200. Falling at 600 per second, the
    // ball drops 10 units a frame, so it leaves the field from y 70 within 10 frames.
    rig.game.FollowMouse(900.0f);
    cArcanoidBallModel& ball = rig.FirstBall();
    ball.position = {200.0f, 70.0f};
    ball.velocity = {0.0f, -600.0f};
    for (int i = 0; i < 10 && !rig.game.Balls().empty(); ++i)
        rig.game.Update(1.0f / 60.0f);
    EXPECT_TRUE(rig.game.Balls().empty());
    EXPECT_EQ(rig.game.GameState(), kGameReady);
    EXPECT_EQ(rig.game.LaunchCount(), 1);
}

TEST(BrickGame, AnExplosionSoundMutesFurtherExplosionsAndBreakingSounds)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}}));
    // With an explosion marked as playing, the break and a second explosion are dropped; only the
    // bounce reaches the recorded sounds.
    rig.events.soundsPlaying.insert(kSoundBombExplode);
    rig.events.sounds.clear();
    rig.game.PlaySound(kSoundBreak, false);
    rig.game.PlaySound(kSoundBombExplode, false);
    rig.game.PlaySound(kSoundBounce, false);
    EXPECT_EQ(rig.events.sounds, (std::vector<std::pair<int, bool>>{{kSoundBounce, false}}));
}

// A long frame is stepped in pieces: the ball meets the paddle and the
// bricks it would have jumped over, and stays on the screen.
TEST(BrickGame, AHitchNeverCarriesTheBallThroughThePaddleOrOutOfTheField)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}}));
    cArcanoidBallModel& ball = rig.FirstBall();
    ball.position = {512.0f, 150.0f};
    ball.velocity = {0.0f, -600.0f};
    // In one 0.25 s step at 600 per second the ball would move 150 units, past the paddle from y
    // 150. Only stepping the frame in pieces lets it bounce.
    rig.game.Update(0.25f);
    ASSERT_EQ(rig.game.Balls().size(), 1u) << "not lost through the paddle";
    EXPECT_GT(ball.velocity.y, 0.0f);

    // A ball that would jump a whole brick row in one step.
    BrickRig rows;
    std::vector<Cell> cells = {{0, 0, 1}};
    for (int c = 0; c < kColumns; ++c)
        cells.emplace_back(4, c, 9);
    rows.StartPlaying(Layout(cells));
    cArcanoidBallModel& up = rows.FirstBall();
    up.position = {300.0f, 520.0f};   // the row's bottom is at 556
    // Row 4 spans y 556..598. From y 520, one 150-unit step would land at 670, above the row,
    // unless the frame is cut into smaller steps.
    up.velocity = {0.0f, 600.0f};
    rows.game.Update(0.25f);
    EXPECT_LT(up.velocity.y, 0.0f);
    EXPECT_LT(up.position.y, 556.0f);

    // Many balls, frames of every length: the balls stay on the screen.
    BrickRig many;
    many.StartPlaying({});   // the default layouts
    for (int i = 0; i < 4; ++i) {
        many.random.script.push_back(2 * i + 1);
        const sVec2 at{200.0f + 150.0f * i, 300.0f};
        many.game.SpawnBall(&at);
    }
    const float frames[] = {0.25f, 0.016f, 0.1f, 0.033f, 0.25f, 0.007f};
    // Capped at 600 frames. The mouse x sweeps the screen as (i·37) mod 1024, and frame lengths
    // cycle through six values.
    for (int i = 0; i < 600 && !many.game.Balls().empty(); ++i) {
        many.game.FollowMouse(static_cast<float>((i * 37) % 1024));
        many.game.Update(frames[i % 6]);
        many.FinishAnimations();
        for (const auto& b : many.game.Balls()) {
            EXPECT_GE(b->position.x, 0.0f);
            EXPECT_LE(b->position.x, 1024.0f);
            EXPECT_GT(b->position.y, -50.0f);
            // The top allowance is two radii above the 768 screen height, and the bottom allows 50
            // units below 0.
            EXPECT_LE(b->position.y, 768.0f + 2 * b->radius);
        }
    }
}

TEST(BrickGame, AFindThatEndsThePageMayHideTheGameFromInsideTheBallsStep)
{
    BrickRig rig;
    rig.list.listed = 1;
    rig.StartPlaying(Layout({{3, 5, 1}, {3, 6, 6}}));
    // The callback runs inside Update's ball step. Hide must then empty the field and the balls
    // without breaking the step still under way.
    rig.events.onFlower = [&](uint64_t) {
        rig.list.listed = 0;   // the list is empty: the page ends
        rig.game.Hide();
    };
    cArcanoidBallModel& ball = rig.FirstBall();
    ball.position = {470.0f, 590.0f};
    ball.velocity = {0.0f, 600.0f};
    for (int i = 0; i < 10 && rig.events.flowers.empty(); ++i)
        rig.game.Update(1.0f / 60.0f);
    ASSERT_EQ(rig.events.flowers.size(), 1u);
    EXPECT_EQ(rig.Field().State(), kFieldEmpty);
    EXPECT_TRUE(rig.Field().Bricks().empty());
    EXPECT_TRUE(rig.game.Balls().empty());
    EXPECT_EQ(rig.game.GameState(), kGameReady);
}

// Each run spawns one ball at the same point with the same scripted random value, and moves the
// mouse to (i·53) mod 1024. It records every ball's position after each frame.
std::vector<sVec2> Replay(const std::vector<float>& frames)
{
    BrickRig rig;
    rig.StartPlaying({});
    const sVec2 at{700.0f, 200.0f};
    rig.random.script.push_back(6);
    rig.game.SpawnBall(&at);
    std::vector<sVec2> path;
    for (size_t i = 0; i < frames.size(); ++i) {
        rig.game.FollowMouse(static_cast<float>((i * 53) % 1024));
        rig.game.Update(frames[i]);
        rig.FinishAnimations();
        for (const auto& b : rig.game.Balls())
            path.push_back(b->position);
    }
    return path;
}

TEST(BrickGame, TheSameFrameTimesReplayTheSameGame)
{
    std::vector<float> frames;
    for (int i = 0; i < 400; ++i)
        frames.push_back(i % 50 == 49 ? 0.25f : 1.0f / (50.0f + static_cast<float>(i % 20)));
    const std::vector<sVec2> a = Replay(frames);
    const std::vector<sVec2> b = Replay(frames);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality, not FLOAT_EQ: the two runs must match bit for bit.
        ASSERT_EQ(a[i].x, b[i].x) << i;
        ASSERT_EQ(a[i].y, b[i].y) << i;
    }
}

} // namespace

} // namespace BrickGameTests
