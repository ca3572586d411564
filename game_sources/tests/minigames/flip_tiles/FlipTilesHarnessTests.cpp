#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/flip_tiles/cMinigameL22.h"
#include "state/cPlayerState.h"

namespace FlipTilesHarnessTests {

namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::string Var(const char* key)
{
    return cPlayerState::Current()->variables[cName("pantry")][key];
}

// '1' for each turned tile, row by row, rows parted by '/'.
std::string Turned(const cFlipTilesPuzzle& puzzle)
{
    std::string turned;
    for (int row = 0; row < puzzle.RowCount(); ++row) {
        if (row > 0)
            turned += '/';
        for (int column = 0; column < puzzle.RowLength(row); ++column)
            turned += puzzle.IsTurned(row, column) ? '1' : '0';
    }
    return turned;
}

} // namespace

// The pantry's tile panel opens the flip tiles over the pantry. The golden
// shows the start: nine slate tiles. Clicked as the fewest tiles that solve
// them (corners and centre), each once the last turns have ended, they all
// turn gold, the seal shows, "on_minigame_won" reaches the pantry's script
// and the panel shows gold.
TEST(FlipTilesHarness, ThePantrysTilePanelOpensTheTilesWhoseSolutionSolvesThem)
{
    GameHarness game({.words = {"-location", "pantry"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/pantry/tile_panel"));
    auto* tiles = play::Shown<cMinigameL22>(game);
    ASSERT_NE(tiles, nullptr);
    cGameLocation* pantry = game.Game()->GetCurrentLocation();
    EXPECT_EQ(tiles->GetParent(), pantry);
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", "flip_start", 2, true));

    const std::string root = "camera/pantry/mgame_l22/";
    game.ClearSounds();
    ASSERT_TRUE(play::SolveFlip(game));
    EXPECT_EQ(game.SoundNames(), "knock_2 knock_2 knock_2 knock_2 knock_2") << "five clicks";
    EXPECT_TRUE(game.Find(root + "seal")->GetAnimations().IsPlaying(cName("show")));
    ASSERT_TRUE(game.StepUntil([] { return Var("tile_panel") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/pantry/tile_panel_done")->IsVisible());
    EXPECT_FALSE(game.Find("camera/pantry/tile_panel")->IsVisible());
}

// Started alone: a press on a corner turns it and its two neighbours with
// "knock_2"; a press on the opposite corner while they turn waits, and
// turns that corner and its neighbours once the first turns have ended.
TEST(FlipTilesHarness, AlonePressesMadeWhileTilesTurnWaitForTheirEnd)
{
    GameHarness game({.words = {"-minigame", "mgame_l22"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    auto* tiles = play::Shown<cMinigameL22>(game);
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(Turned(tiles->GetPuzzle()), "000/000/000");

    game.ClearSounds();
    ASSERT_TRUE(game.Click(tiles->GetTile(0, 0)));
    ASSERT_TRUE(tiles->IsBusy());
    ASSERT_TRUE(game.Click(tiles->GetTile(2, 2)));
    EXPECT_EQ(Turned(tiles->GetPuzzle()), "110/100/000") << "a press while tiles turn waits";
    EXPECT_EQ(game.SoundNames(), "knock_2");
    EXPECT_EQ(tiles->KeptClickCount(), 1u);
    ASSERT_TRUE(game.StepUntil([&] { return !tiles->IsBusy(); }, 2.0f));

    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_TRUE(tiles->IsBusy());
    EXPECT_EQ(Turned(tiles->GetPuzzle()), "110/101/011") << "the far corner, where it was pressed";
    EXPECT_EQ(game.SoundNames(), "knock_2 knock_2");
    ASSERT_TRUE(game.StepUntil([&] { return !tiles->IsBusy(); }, 2.0f));
    EXPECT_FALSE(tiles->IsSolved());
}

} // namespace FlipTilesHarnessTests
