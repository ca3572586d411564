#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "state/cPlayerState.h"

namespace DialHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
// Frames of 1/15 s keep the runs short; the lamps and the dial's turns
// take several frames each.
constexpr float kFrame = 1.0f / 15.0f;

cMinigameL16Journal* ShownDial(GameHarness& game)
{
    if (!game.StepUntil([] {
            cMinigame* m = cMinigame::Current();
            return m && m->GetName().GetString() == "mgame_l16_journal" && m->GetState() == cWindow::kShown;
        }))
        return nullptr;
    return dynamic_cast<cMinigameL16Journal*>(cMinigame::Current());
}

bool WaitForMode(GameHarness& game, const cMinigameL16Journal& dial, cDialMemoryPuzzle::Mode mode)
{
    return game.StepUntil([&] { return dial.GetPuzzle().GetMode() == mode; }, 10.0f);
}

std::string Lit(const cMinigameL16Journal& dial, const char* clip)
{
    std::string lit;
    for (size_t i = 0; i < dial.GetLamps().size(); ++i)
        if (dial.GetLamps()[i]->GetAnimations().IsPlaying(cName(clip)))
            lit += std::to_string(i);
    return lit;
}

} // namespace

// Started alone the dial waits for its knob, "blink_pending" running, and
// takes no click. The knob starts the showing: the first item's lamp lights
// blue and the one opposite red with "shaine_lamp", and the dial cannot be
// turned or clicked until the lamps are out. A click far from the shown
// position is wrong ("powder_1", "hooter_wrong"): the same position is shown
// again. The golden shows the dial at rest with the knob glowing.
TEST(DialHarness, AloneTheKnobShowsTheLampsBeforeInputAndAWrongClickShowsThemAgain)
{
    GameHarness game({.words = {"-minigame", "mgame_l16_journal"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL16Journal* dial = ShownDial(game);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->GetLamps().size(), 8u);
    const std::vector<uint32_t> items = dial->GetPuzzle().Items();
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModeWaiting);
    EXPECT_TRUE(dial->GetAnimations().IsPlaying(cName("blink_pending")));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.6f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "dial_start", 2, true));

    const std::string root = "camera/mgame_l16_journal";
    game.ClearSounds();
    ASSERT_TRUE(game.Click(root + "/book"));
    EXPECT_EQ(game.SoundNames(), "") << "no click before the knob";

    ASSERT_TRUE(game.Click(root + "/restart"));
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModeShowing);
    EXPECT_FALSE(dial->GetAnimations().IsPlaying(cName("blink_pending")));
    EXPECT_FALSE(dial->GetBook()->IsEnabled());
    const std::string blue = std::to_string(items[0]), red = std::to_string((items[0] + 4) % 8);
    EXPECT_EQ(Lit(*dial, "blue"), blue);
    EXPECT_EQ(Lit(*dial, "red"), red);
    // The knob's own click, then the first lamp.
    EXPECT_EQ(game.SoundNames(), "button shaine_lamp");
    ASSERT_TRUE(play::TurnDialAndClick(game, *dial, dial->GetPuzzle().Targets()[0]));
    EXPECT_FLOAT_EQ(dial->DialAngle(), 0.0f) << "the dial does not turn while lamps show";
    EXPECT_EQ(game.SoundNames(), "button shaine_lamp") << "no click while lamps show";

    ASSERT_TRUE(WaitForMode(game, *dial, cDialMemoryPuzzle::kModePlayer));
    EXPECT_TRUE(dial->GetBook()->IsEnabled());
    game.ClearSounds();
    ASSERT_TRUE(play::TurnDialAndClick(game, *dial, dial->GetPuzzle().Targets()[0] + 90.0f));
    EXPECT_EQ(game.SoundNames(), "powder_1 hooter_wrong");
    EXPECT_EQ(dial->GetPuzzle().GetMode(), cDialMemoryPuzzle::kModeShowing);
    EXPECT_TRUE(dial->GetAnimations().IsPlaying(cName("bad")));
    ASSERT_TRUE(game.StepUntil([&] { return dial->GetPuzzle().Position() == 1; }, 5.0f)) << "shown again";
    EXPECT_EQ(Lit(*dial, "blue"), blue);
    EXPECT_EQ(dial->GetPuzzle().Items(), items);
    EXPECT_LT(std::fabs(std::remainder(dial->DialAngle(), 360.0f)), 0.1f) << "turned back first";
}

// In the player's turn the dial rests on lamp positions only: dragged, it
// keeps to the position nearest the pointer, and let go between two it
// stays on the nearer, where the release counts. The line below the dial
// tells the round, in the player's turn the drag that brings the next
// lamp under the arrow, and the win as soon as the last lamp is repeated.
TEST(DialHarness, TheDialRestsOnALampAndTheLineTellsTheRoundAndTheLamp)
{
    GameHarness game({.words = {"-minigame", "mgame_l16_journal"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL16Journal* dial = ShownDial(game);
    ASSERT_NE(dial, nullptr);
    const cDialMemoryPuzzle& puzzle = dial->GetPuzzle();
    EXPECT_EQ(dial->ProgressText(), "Click Show me to see the lamps.");
    ASSERT_TRUE(game.Click("camera/mgame_l16_journal/restart"));
    EXPECT_EQ(dial->ProgressText(), "Round 1 of 3: watch the order of the blue lamps.");
    ASSERT_TRUE(WaitForMode(game, *dial, cDialMemoryPuzzle::kModePlayer));
    EXPECT_EQ(dial->ProgressText(), "Round 1 of 3: drag blue lamp 1 of 1 under the arrow.");

    // Grabbed at the top of the dial, away from every lamp, and turned.
    int32_t cx = 0, cy = 0;
    ASSERT_TRUE(game.ScreenPoint(dial->GetBook(), cx, cy));
    constexpr float kRadius = 120.0f, kPi = 3.14159265f;
    auto pointerAt = [&](float degrees) {
        const float r = degrees * kPi / 180.0f;
        game.MouseAt(cx + int32_t(std::lround(kRadius * std::sin(r))), cy - int32_t(std::lround(kRadius * std::cos(r))));
        game.Step();
    };
    pointerAt(0.0f);
    game.MouseButton(true);
    ASSERT_TRUE(game.Step());
    const float target = puzzle.Targets()[0];
    const struct
    {
        float pointer, dial;
    } drag[] = {{10, 0}, {20, 0}, {30, 45}, {60, 45}, {70, 90}, {target + 20, target}};
    for (const auto& step : drag) {
        pointerAt(step.pointer);
        EXPECT_FLOAT_EQ(dial->DialAngle(), step.dial) << "the pointer at " << step.pointer << " degrees";
    }
    game.MouseButton(false);
    ASSERT_TRUE(game.Step());
    EXPECT_FLOAT_EQ(puzzle.ConfirmedAngle(), target) << "the release counts where the dial rests";
    EXPECT_EQ(puzzle.Length(), 2u);
    EXPECT_EQ(dial->ProgressText(), "Round 2 of 3: watch the order of the blue lamps.");

    ASSERT_TRUE(WaitForMode(game, *dial, cDialMemoryPuzzle::kModePlayer));
    EXPECT_EQ(dial->ProgressText(), "Round 2 of 3: drag blue lamp 1 of 2 under the arrow.");
    ASSERT_TRUE(play::TurnDialAndClick(game, *dial, puzzle.Targets()[0]));
    EXPECT_EQ(dial->ProgressText(), "Round 2 of 3: drag blue lamp 2 of 2 under the arrow.");
    ASSERT_TRUE(play::TurnDialAndClick(game, *dial, puzzle.Targets()[1]));
    EXPECT_EQ(dial->ProgressText(), "Round 3 of 3: watch the order of the blue lamps.");
    ASSERT_TRUE(WaitForMode(game, *dial, cDialMemoryPuzzle::kModePlayer));
    for (uint32_t lamp = 0; lamp < 3; ++lamp)
        ASSERT_TRUE(play::TurnDialAndClick(game, *dial, puzzle.Targets()[lamp]));
    // The last lamp repeated: nothing more to watch while the dial turns home.
    EXPECT_EQ(puzzle.GetMode(), cDialMemoryPuzzle::kModeShowing);
    EXPECT_EQ(dial->ProgressText(), "Solved: all three rounds repeated!");
    ASSERT_TRUE(game.StepUntil([&] { return dial->IsSolved(); }, 10.0f));
    EXPECT_EQ(dial->ProgressText(), "Solved: all three rounds repeated!");
}

// The study's journal opens the dial over the study; each stage is shown
// and repeated by turning and clicking the dial, "on_minigame_won" reaches
// the study's script and the journal glows.
TEST(DialHarness, TheStudysJournalOpensTheDialWhoseThreeStagesLightTheJournal)
{
    GameHarness game({.words = {"-location", "study"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();
    ASSERT_TRUE(game.Click("camera/study/journal"));
    cMinigameL16Journal* dial = ShownDial(game);
    ASSERT_NE(dial, nullptr);
    cGameLocation* study = g->GetCurrentLocation();
    EXPECT_EQ(dial->GetParent(), study);
    EXPECT_EQ(study->GetRecord().minigameInProgress, "mgame_l16_journal");

    game.ClearSounds();
    ASSERT_TRUE(play::SolveDial(game));
    EXPECT_TRUE(dial->IsSolved());
    EXPECT_EQ(dial->GetPuzzle().Length(), 4u);
    // One right answer for each position of the three stages, none wrong.
    size_t right = 0;
    for (const auto& sound : game.Sounds())
        right += sound.name == "hooter_green_1";
    EXPECT_EQ(right, 6u) << game.SoundNames();
    EXPECT_EQ(game.SoundNames().find("hooter_wrong"), std::string::npos) << game.SoundNames();
    ASSERT_TRUE(game.StepUntil(
        [] { return cPlayerState::Current()->variables[cName("study")]["journal"] == "read"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(study->GetRecord().minigameInProgress, "");
    EXPECT_TRUE(game.Find("camera/study/journal_glow")->IsVisible());
}

} // namespace DialHarnessTests
