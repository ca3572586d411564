#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/discs/cDiscsPuzzle.h"
#include "minigames/discs/cMinigameL22Pic.h"
#include "state/cPlayerState.h"

namespace DiscsHarnessTests {

namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::string Var(const char* key)
{
    return cPlayerState::Current()->variables[cName("pantry")][key];
}

} // namespace

// The pantry's round picture opens the coupled discs over the pantry. The
// golden shows the start: three arrows up, a gold notch beside each disc.
// Dragged by the mouse, disc 3 to 100 degrees turns disc 1 back to about
// 260, disc 1 back to 250 turns disc 2 forward to about 10, and disc 2 to
// 165 solves it; a let-go plays "shelk". "on_minigame_won" reaches the
// pantry's script and the picture shows its arrows on their notches.
TEST(DiscsHarness, ThePantrysRoundPictureOpensTheDiscsWhoseThreeMovesSolveThem)
{
    GameHarness game({.words = {"-location", "pantry"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/pantry/disc_picture"));
    auto* discs = play::Shown<cMinigameL22Pic>(game);
    ASSERT_NE(discs, nullptr);
    EXPECT_EQ(discs->GetParent(), game.Game()->GetCurrentLocation());
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", "discs_start", 2, true));

    game.ClearSounds();
    ASSERT_TRUE(play::TurnDisc(game, *discs, 3, 100.0f));
    EXPECT_NEAR(discs->AngleOf(3), 100.0f, 1.5f);
    EXPECT_NEAR(discs->AngleOf(1), 360.0f - discs->AngleOf(3), 0.01f);
    EXPECT_EQ(discs->AngleOf(2), 0.0f);

    ASSERT_TRUE(play::TurnDisc(game, *discs, 1, 250.0f - discs->AngleOf(1)));
    EXPECT_TRUE(cDiscsPuzzle::InTarget(1, discs->AngleOf(1))) << discs->AngleOf(1);
    EXPECT_NEAR(discs->AngleOf(2), 10.0f, 3.0f);
    EXPECT_FALSE(discs->IsSolved());

    // From there the player's drag of disc 2 to about 165 solves it.
    ASSERT_TRUE(play::SolveDiscs(game));
    EXPECT_TRUE(cDiscsPuzzle::InTarget(2, discs->AngleOf(2))) << discs->AngleOf(2);
    // Solved the moment disc 2 reached its range, while still held: the
    // disabled disc makes no sound when it is let go.
    EXPECT_EQ(game.SoundNames(), "shelk shelk");
    ASSERT_TRUE(game.StepUntil([] { return Var("disc_picture") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/pantry/disc_picture_done")->IsVisible());
    EXPECT_FALSE(game.Find("camera/pantry/disc_picture")->IsVisible());
}

} // namespace DiscsHarnessTests
