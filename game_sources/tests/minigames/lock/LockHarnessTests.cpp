#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "support/ScreenRects.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/lock/cLockPuzzle.h"
#include "minigames/lock/cMinigameL21Lock.h"
#include "state/cPlayerState.h"

namespace LockHarnessTests {

namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::string Var(const char* key)
{
    return cPlayerState::Current()->variables[cName("pantry")][key];
}

::testing::AssertionResult Inside(const ScreenRect& inner, const ScreenRect& outer)
{
    if (inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << inner << " leaves " << outer;
}

} // namespace

// The pantry's strongbox opens the lock pick over the pantry. The golden
// shows the start: six grey springs over the keyhole, the pick in the
// middle. Spring 2 lights; a wrong fourth spring drops all with one rustle;
// the order 2, 3, 6, 1, 5, 4 then solves it, "on_minigame_won" reaches the
// pantry's script and the strongbox shows open.
TEST(LockHarness, ThePantrysStrongboxOpensTheLockWhoseOrderSolvesIt)
{
    GameHarness game({.words = {"-location", "pantry"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/pantry/strongbox"));
    auto* lock = play::Shown<cMinigameL21Lock>(game);
    ASSERT_NE(lock, nullptr);
    cGameLocation* pantry = game.Game()->GetCurrentLocation();
    EXPECT_EQ(lock->GetParent(), pantry);
    EXPECT_EQ(pantry->GetRecord().minigameInProgress, "mgame_l21_lock");
    game.MouseAt(512, 700);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", "lock_start", 2, true));

    game.ClearSounds();
    for (int spring : {2, 3, 6})
        ASSERT_TRUE(play::PushSpring(game, *lock, spring));
    ASSERT_TRUE(game.Wait(0.6f));
    EXPECT_EQ(game.SoundNames(),
              "metal_ringing_chain metal_click metal_ringing_chain metal_click metal_ringing_chain metal_click");
    game.ClearSounds();
    ASSERT_TRUE(play::PushSpring(game, *lock, 5));
    ASSERT_TRUE(game.StepUntil([&] { return lock->GetPuzzle().Pushed().empty(); }, 1.0f));
    EXPECT_EQ(game.SoundNames(), "metal_ringing_chain metal_rustle");
    ASSERT_TRUE(game.Wait(0.5f));

    ASSERT_TRUE(play::SolveLock(game));
    EXPECT_EQ(lock->GetPuzzle().Pushed(), (std::vector<int>{2, 3, 6, 1, 5, 4}));
    EXPECT_EQ(Var("strongbox"), "") << "won only after the win wait";
    ASSERT_TRUE(game.StepUntil([] { return Var("strongbox") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(pantry->GetRecord().minigameInProgress, "");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/pantry/strongbox_done")->IsVisible());
    EXPECT_FALSE(game.Find("camera/pantry/strongbox")->IsVisible());
}

// Started alone: the pick glides after the pointer, but a release acts
// where the pointer is. Released one frame after the pointer came over
// spring 1, far from the pick, it pushes spring 1 with the pick put under
// it; released under spring 5 while the pick still shakes from that push,
// it pushes spring 5.
TEST(LockHarness, AloneAReleasePushesTheSpringUnderThePointerNotUnderTheLaggingPick)
{
    GameHarness game({.words = {"-minigame", "mgame_l21_lock"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    auto* lock = play::Shown<cMinigameL21Lock>(game);
    ASSERT_NE(lock, nullptr);
    game.ClearSounds();
    auto releaseUnder = [&](int spring) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(game.ScreenPoint(lock->GetSpring(spring), x, y));
        game.MouseAt(x, y + 150);
        game.Step();
        game.MouseButton(true);
        game.Step();
        game.MouseButton(false);
        game.Step();
    };
    auto springX = [&](int spring) { return lock->GetSpring(spring)->GetWorld().GetTranslation().x; };
    const float restY = lock->GetPin()->GetWorld().GetTranslation().y;
    ASSERT_GT(std::fabs(lock->GetPin()->GetWorld().GetTranslation().x - springX(1)), 150.0f);
    releaseUnder(1);
    EXPECT_EQ(lock->GetPuzzle().Pushed(), (std::vector<int>{1}));
    EXPECT_NEAR(lock->GetPin()->GetWorld().GetTranslation().x, springX(1), 20.0f);
    EXPECT_TRUE(lock->GetPin()->GetAnimations().IsPlaying(cName("shake")));
    releaseUnder(5);
    EXPECT_EQ(lock->GetPuzzle().Pushed(), (std::vector<int>{1, 5}));
    EXPECT_NEAR(lock->GetPin()->GetWorld().GetTranslation().x, springX(5), 20.0f);
    EXPECT_EQ(game.SoundNames(), "metal_ringing_chain metal_ringing_chain");
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_FLOAT_EQ(lock->GetPin()->GetWorld().GetTranslation().y, restY) << "the cut shake left the pick at rest";
}

// The whole pick, grip and all, is drawn on the lock's plate: at either
// end of the keyhole and all through its shake after a push.
TEST(LockHarness, ThePickStaysOnThePlateAtBothEndsAndWhileItShakes)
{
    GameHarness game({.words = {"-minigame", "mgame_l21_lock"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    auto* lock = play::Shown<cMinigameL21Lock>(game);
    ASSERT_NE(lock, nullptr);
    cGameObject* plate = lock->FindChildByName("plate");
    ASSERT_NE(plate, nullptr);
    const ScreenRect onPlate = PlacedBox(*plate);
    cGameObject* pin = lock->GetPin();
    EXPECT_TRUE(Inside(PlacedBox(*pin), onPlate)) << "at rest";
    for (const int32_t x : {0, 1023}) {
        game.MouseAt(x, 600);
        game.Step();
        ASSERT_TRUE(game.StepUntil([&] { return std::fabs(pin->GetWorld().GetTranslation().x - lock->GetTargetX()) < 0.01f; },
                                   2.0f));
        EXPECT_TRUE(Inside(PlacedBox(*pin), onPlate)) << "the pointer at x " << x;
    }
    ASSERT_TRUE(play::PushSpring(game, *lock, 2));
    ASSERT_TRUE(pin->GetAnimations().IsPlaying(cName("shake")));
    for (int step = 0; pin->GetAnimations().IsPlaying(cName("shake")); ++step) {
        ASSERT_LT(step, 30) << "the shake never ends";
        EXPECT_TRUE(Inside(PlacedBox(*pin), onPlate)) << "shaking, frame " << step;
        game.Step();
    }
}

} // namespace LockHarnessTests
