#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/sliding_blocks/cMinigameL13.h"
#include "state/cPlayerState.h"

namespace SlideHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
constexpr float kFrame = 1.0f / 30.0f;

cMinigameL13* ShownBoard(GameHarness& game)
{
    if (!game.StepUntil([] {
            cMinigame* m = cMinigame::Current();
            return m && m->GetName().GetString() == "mgame_l13" && m->GetState() == cWindow::kShown;
        }))
        return nullptr;
    return dynamic_cast<cMinigameL13*>(cMinigame::Current());
}

cVector3 At(const cGameObject* o)
{
    return o->GetWorld().GetTranslation();
}

// Presses on the block, pulls the mouse towards the target in steps the
// drag follows (well inside its reach), a frame or two each, and lets go.
::testing::AssertionResult DragTo(GameHarness& game, const std::string& path, float x, float y)
{
    cGameObject* block = game.Find(path);
    int32_t sx = 0, sy = 0;
    if (!block || !game.ScreenPoint(block, sx, sy))
        return ::testing::AssertionFailure() << path << " not on screen";
    // The screen shows world units one to one, y up; the pointer stands at
    // the middle of its pixel, half a unit off.
    const cVector3 from = At(block);
    game.MouseAt(sx, sy);
    game.Step();
    game.MouseButton(true);
    game.Step();
    const float dx = x - from.x, dy = y - from.y;
    const int steps = std::max(1, int(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / 60.0f)));
    for (int i = 1; i <= steps; ++i) {
        game.MouseAt(sx + int32_t(std::lround(dx * i / steps)), sy - int32_t(std::lround(dy * i / steps)));
        game.Step(2);
    }
    game.MouseButton(false);
    game.Step();
    const cVector3 to = At(block);
    if (std::fabs(to.x - x) > 1.0f || std::fabs(to.y - y) > 1.0f)
        return ::testing::AssertionFailure() << path << " at " << to.x << "," << to.y << ", wanted " << x << "," << y;
    return ::testing::AssertionSuccess();
}

} // namespace

// Started alone the tray shows its start: the golden stone has crept up
// against the pale block above it and rests one unit below it. Dragging
// that block right runs it into the dark block beside it, where it stops
// one unit short, and letting go plays "stay"; a press and release on the
// bare tray grabs nothing and plays nothing.
TEST(SlideHarness, AloneTheStoneRestsUnderABlockAndADragStopsShortOfTheNext)
{
    GameHarness game({.words = {"-minigame", "mgame_l13"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL13* board = ShownBoard(game);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(game.Wait(0.5f));
    const std::string root = "camera/mgame_l13";
    cGameObject* h1 = game.Find(root + "/horizontal_1");
    ASSERT_NE(h1, nullptr);
    const cBox& stone = board->GetSlider()->GetTransform().GetBounds().GetWorldBox();
    EXPECT_FLOAT_EQ(stone.max.y, h1->GetTransform().GetBounds().GetWorldBox().min.y - 1.0f);
    EXPECT_FALSE(board->GetPuzzle()->IsSliderMoving());
    game.MouseAt(5, 5);
    game.Step();
    EXPECT_TRUE(game.FrameMatches(kGoldens, "slide_start", 2, true));

    game.ClearSounds();
    game.MouseAt(384, 356); // an empty cell at the bottom left
    game.MouseButton(true);
    game.Step();
    game.MouseButton(false);
    game.Step();
    EXPECT_EQ(board->GetGrabbed(), nullptr);
    EXPECT_EQ(game.SoundNames(), "");

    EXPECT_FALSE(DragTo(game, root + "/horizontal_1", 608, 604));
    EXPECT_FLOAT_EQ(h1->GetTransform().GetBounds().GetWorldBox().max.x,
                    game.Find(root + "/vertical_1")->GetTransform().GetBounds().GetWorldBox().min.x - 1.0f)
        << "one unit short of the dark block";
    EXPECT_EQ(game.SoundNames(), "stay");
    EXPECT_EQ(board->GetGrabbed(), nullptr);
}

// The study's puzzle box opens the tray over the study; the drags free the
// stone's way, it rises out above the tray, "on_minigame_won" reaches the
// study's script and the stone appears on the box.
TEST(SlideHarness, TheStudysBoxOpensTheTrayWhoseEscapeShowsTheStone)
{
    GameHarness game({.words = {"-location", "study"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();
    EXPECT_FALSE(game.Find("camera/study/stone")->IsVisible());
    ASSERT_TRUE(game.Click("camera/study/puzzle_box"));
    cMinigameL13* board = ShownBoard(game);
    ASSERT_NE(board, nullptr);
    cGameLocation* study = g->GetCurrentLocation();
    EXPECT_EQ(board->GetParent(), study);
    EXPECT_EQ(study->GetRecord().minigameInProgress, "mgame_l13");

    ASSERT_TRUE(play::SolveSlide(game));
    EXPECT_GT(At(board->GetSlider()).y, 700.0f);
    EXPECT_EQ(cPlayerState::Current()->variables[cName("study")]["box"], "") << "won only after the win wait";
    ASSERT_TRUE(game.StepUntil([] { return cPlayerState::Current()->variables[cName("study")]["box"] == "open"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(study->GetRecord().minigameInProgress, "");
    EXPECT_TRUE(game.Find("camera/study/stone")->IsVisible());
}

} // namespace SlideHarnessTests
