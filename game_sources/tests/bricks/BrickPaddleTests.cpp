/*
 * Checks the paddle and the back wall: bounce angles off the paddle's top, side hits, fire mode,
 * the wide timer and the wall's timed states. Game-level tests run through BrickRig on a field
 * with one flower, so no wave change intervenes; the paddle and the wall are also driven alone
 * with a Recorder, calling Update and AnimationFinished directly. Expected numbers follow from the
 * paddle at (512, 60), 120 by 20, and a ball of radius 12.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bricks/BrickRig.h"
#include "bricks/cArcanoidBacking.h"
#include "bricks/cArcanoidPaddle.h"

namespace BrickPaddleTests {

using namespace brick_test;

namespace {

// A flower far up keeps the field in place; the paddle is 120 x 20 at
// (512, 60): its box is x 452..572, y 50..70, its catch zone y 40..80.
std::vector<uint8_t> QuietField() { return Layout({{0, 0, 1}}); }

TEST(BrickPaddle, WhereTheBallStrikesTheTopSetsItsDirection)
{
    // (W / 2 + 0.8 r) from the centre is the top's far end.
    const float end = 60.0f + 0.8f * 12.0f;
    struct
    {
        float at;       // fraction of `end` from the centre
        float minDeg, maxDeg;
    } cases[] = {
        {0.0f, 0.0f, 0.01f}, {0.5f, 22.0f, 26.0f}, {-0.5f, 22.0f, 26.0f},
        {0.99f, 40.0f, 50.0f}, {-0.99f, 40.0f, 50.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        BrickRig rig;
        rig.StartPlaying(QuietField());
        cArcanoidBallModel& ball = rig.FirstBall();
        // y 81 is 1 above the catch zone's top at 80; one frame at 600 per second moves the ball
        // 10 down into it.
        ball.position = {512.0f + c.at * end, 81.0f};
        ball.velocity = {0.0f, -600.0f};
        rig.game.StepBall(ball, 1.0f / 60.0f);
        const sVec2 v = ball.velocity;
        EXPECT_NEAR(std::hypot(v.x, v.y), 600.0f, 0.01f);
        ASSERT_GT(v.y, 0.0f) << "leaves upwards";
        // atan2 of |vx| over vy is the angle from straight up, so the same bounds hold on either
        // side of the centre.
        const float deg = std::atan2(std::fabs(v.x), v.y) * 180.0f / std::numbers::pi_v<float>;
        EXPECT_GE(deg, c.minDeg);
        EXPECT_LE(deg, c.maxDeg);
        if (c.at != 0.0f) {
            EXPECT_EQ(v.x > 0.0f, c.at > 0.0f) << "away from the centre";
        }
        EXPECT_EQ(rig.events.Count(kSoundBounce), 1);
        EXPECT_TRUE(rig.events.Played({eObjectKind::Paddle, 0}, eAnim::Hit));
    }
}

TEST(BrickPaddle, ARisingBallPassesAndASideHitPushesItClearGoingDown)
{
    BrickRig rig;
    rig.StartPlaying(QuietField());
    cArcanoidBallModel& ball = rig.FirstBall();

    // A rising ball passes through the paddle untouched: one frame moves it 10, from 60 to 70.
    ball.position = {512.0f, 60.0f};
    ball.velocity = {0.0f, 600.0f};
    rig.game.StepBall(ball, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ball.velocity.y, 600.0f);
    EXPECT_NEAR(ball.position.y, 70.0f, 1e-3f);

    // Beside the left end, falling to the right: the widened side is at
    // 452 - 9.6; the ball ends one unit clear of it, outside.
    ball.position = {430.0f, 55.0f + 520.0f / 60.0f};
    ball.velocity = {300.0f, -520.0f};
    rig.game.StepBall(ball, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(ball.position.x, 452.0f - 9.6f - 12.0f - 1.0f);
    // Only the x velocity flips; the ball keeps falling.
    EXPECT_FLOAT_EQ(ball.velocity.x, -300.0f);
    EXPECT_FLOAT_EQ(ball.velocity.y, -520.0f);
}

TEST(BrickPaddle, FireModeMakesAFireBallAndAPlainPaddleMakesItNormal)
{
    BrickRig rig;
    rig.StartPlaying(QuietField());
    cArcanoidBallModel& ball = rig.FirstBall();
    // SetFire arms a single ball: the first bounce uses it up, so the second gives a normal ball.
    rig.game.Paddle().SetFire(true);
    ball.position = {512.0f, 81.0f};
    ball.velocity = {0.0f, -600.0f};
    rig.game.StepBall(ball, 1.0f / 60.0f);
    EXPECT_EQ(ball.state, kBallFire);
    EXPECT_FALSE(rig.game.Paddle().Fire()) << "fire mode is spent on one ball";

    ball.position = {512.0f, 81.0f};
    ball.velocity = {0.0f, -600.0f};
    rig.game.StepBall(ball, 1.0f / 60.0f);
    EXPECT_EQ(ball.state, kBallNormal);
}

TEST(BrickPaddle, TheWidePaddleLastsTwelveSecondsAndASecondBonusRestartsThemQuietly)
{
    Recorder events;
    cArcanoidPaddle paddle;
    // 60 and 10 are half sizes for the 120 by 20 paddle.
    paddle.Init(&events, 60.0f, 10.0f, {512.0f, 60.0f});
    paddle.SetRange(0.0f, 1024.0f);
    paddle.SetWide(true);
    EXPECT_FLOAT_EQ(paddle.WideTimer(), 12.0f);
    EXPECT_EQ(events.Count(kSoundWide), 1);
    paddle.Update(5.0f);
    // A second SetWide 5 s in refills the timer to 12 s without a sound or a Small animation.
    paddle.SetWide(true);
    EXPECT_FLOAT_EQ(paddle.WideTimer(), 12.0f);
    EXPECT_EQ(events.Count(kSoundWide), 1) << "no sound for a restart";
    EXPECT_FALSE(events.Played({eObjectKind::Paddle, 0}, eAnim::Small));
    // 11.9 s leaves 0.1 s; the next 0.2 s runs out the timer, playing the narrow sound and the
    // Small animation.
    paddle.Update(11.9f);
    EXPECT_TRUE(paddle.Wide());
    paddle.Update(0.2f);
    EXPECT_FALSE(paddle.Wide());
    EXPECT_EQ(events.Count(kSoundNarrow), 1);
    EXPECT_TRUE(events.Played({eObjectKind::Paddle, 0}, eAnim::Small));

    // The hit box follows the markers while the paddle grows or shrinks.
    paddle.SetMarkers(90.0f, 10.0f);
    // Mouse x 0 clamps to the range start plus the half width of 90, which puts the left edge at
    // 0.
    paddle.FollowMouse(0.0f);
    EXPECT_FLOAT_EQ(paddle.Position().x, 90.0f) << "clamped to the range less the half width";
    EXPECT_FLOAT_EQ(paddle.Rect().left, 0.0f);
}

TEST(BrickBackWall, StandsTwelveSecondsAndRisesAgainWhenRaisedGoingDown)
{
    Recorder events;
    cArcanoidBacking wall;
    // Centre y 30 with half height 8 puts the top at 38.
    wall.Init(&events, true, 512.0f, 8.0f, {512.0f, 30.0f});
    wall.Raise();
    EXPECT_EQ(wall.State(), cArcanoidBacking::kRising);
    wall.Update(0.1f);
    EXPECT_FLOAT_EQ(wall.Top(), 38.0f) << "measured while rising";
    EXPECT_EQ(wall.State(), cArcanoidBacking::kRising) << "\"up\" still plays";
    // Rising ends only when the up animation is reported finished and a later Update runs.
    wall.AnimationFinished();
    wall.Update(0.1f);
    ASSERT_EQ(wall.State(), cArcanoidBacking::kUp);
    // 11.95 s keeps the wall up; 0.1 s more passes the 12 s and it starts going down.
    wall.Update(11.95f);
    EXPECT_EQ(wall.State(), cArcanoidBacking::kUp);
    wall.Update(0.1f);
    EXPECT_EQ(wall.State(), cArcanoidBacking::kGoingDown);

    // A Raise while going down waits for the destroy animation to finish, then the wall rises with
    // a fresh 12 s timer.
    wall.Raise();
    EXPECT_EQ(wall.State(), cArcanoidBacking::kGoingDown) << "waits for \"destroy\"";
    wall.Update(0.1f);
    wall.AnimationFinished();
    wall.Update(0.1f);
    EXPECT_EQ(wall.State(), cArcanoidBacking::kRising);
    EXPECT_FLOAT_EQ(wall.Timer(), 12.0f);

    cArcanoidBacking none;
    none.Init(&events, false, 0.0f, 0.0f, {});
    none.Raise();
    EXPECT_EQ(none.State(), cArcanoidBacking::kDown) << "no wall object, no wall";
}

TEST(BrickBackWall, RunsOnlyInPlayAndTurnsAFireBallNormal)
{
    BrickRig rig;
    rig.Start(QuietField());
    rig.game.Backing().Raise();
    rig.FinishAnimations();
    // Even 20 s of updates in the ready state leave the wall rising.
    rig.game.Update(20.0f);
    EXPECT_EQ(rig.game.Backing().State(), cArcanoidBacking::kRising) << "the ready state runs no wall";

    rig.random.script.push_back(1);
    // The up animation was already finished, so once in play two updates bring the wall up.
    rig.game.Launch();
    rig.game.Update(0.01f);
    rig.game.Update(0.01f);
    ASSERT_EQ(rig.game.Backing().State(), cArcanoidBacking::kUp);
    cArcanoidBallModel& ball = rig.FirstBall();
    ball.state = kBallFire;
    // The wall's top is at 53 (centre 45, half height 8).
    ball.position = {200.0f, 62.0f};
    ball.velocity = {0.0f, -600.0f};
    rig.game.StepBall(ball, 1.0f / 60.0f);
    EXPECT_EQ(ball.state, kBallNormal);
    EXPECT_GT(ball.velocity.y, 0.0f);
    // The ball is put at 53 + 12 + 1 = 66, then moved the whole frame's 10 upward, to 76.
    EXPECT_NEAR(ball.position.y, 53.0f + 12.0f + 1.0f + 600.0f / 60.0f, 1e-3f)
        << "put on the wall, then stepped on with the whole frame";
}

} // namespace

} // namespace BrickPaddleTests
