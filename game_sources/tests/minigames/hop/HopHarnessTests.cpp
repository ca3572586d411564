#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/hop/cMinigameL27Death.h"
#include "state/cPlayerState.h"

namespace HopHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
constexpr float kFrame = 1.0f / 30.0f;
// The long run that only counts on positions and states takes coarser frames.
constexpr float kPlayFrame = 1.0f / 10.0f;

cMinigameL27Death* ShownHop(GameHarness& game)
{
    if (!game.StepUntil([] {
            cMinigame* m = cMinigame::Current();
            return m && m->GetName() == cMinigameL27Death::MinigameType() && m->GetState() == cWindow::kShown;
        }))
        return nullptr;
    return dynamic_cast<cMinigameL27Death*>(cMinigame::Current());
}

// The row as the model holds it: 'R', 'B' and '.'.
std::string Row(const cMinigameL27Death& hop)
{
    std::string s;
    for (int i = 0; i < hop.GetPlaces(); ++i)
        s += ".RB"[hop.GetPuzzle().KindAt(i)];
    return s;
}

// The row as it stands on the screen: each place's piece by the colour of
// its name, '.' where none stands on the place.
std::string Shown(const cMinigameL27Death& hop)
{
    std::string s;
    for (int i = 0; i < hop.GetPlaces(); ++i) {
        cGameObject* piece = hop.PieceAt(i);
        const cVector3 at = piece ? piece->GetWorld().GetTranslation() : cVector3{};
        const cVector3 place = hop.PlacePosition(i);
        if (!piece || at.x != place.x || at.y != place.y)
            s += '.';
        else
            s += piece->GetName().GetString()[0] == 'r' ? 'R' : 'B';
    }
    return s;
}

// '*' for each glowing piece, '-' for the others, ' ' for an empty place.
std::string Glow(const cMinigameL27Death& hop)
{
    static const cName glow("glow");
    std::string s;
    for (int i = 0; i < hop.GetPlaces(); ++i) {
        cGameObject* piece = hop.PieceAt(i);
        s += !piece ? ' ' : piece->GetAnimations().IsCurrent(glow) ? '*' : '-';
    }
    return s;
}

size_t Count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++n;
    return n;
}

std::string PiecePath(const std::string& root, const cMinigameL27Death& hop, int place)
{
    cGameObject* piece = hop.PieceAt(place);
    return piece ? root + "/" + piece->GetName().GetString() : std::string();
}

// Clicks the pieces on the places in order, each once the last move ended.
::testing::AssertionResult Play(GameHarness& game, const std::string& root, cMinigameL27Death& hop,
                                std::initializer_list<int> places)
{
    for (int place : places) {
        if (!game.StepUntil([&] { return hop.GetMode() == cMinigameL27Death::kModeWaitingForClick; }, 2.0f))
            return ::testing::AssertionFailure() << "a move never ended before place " << place;
        if (!hop.PieceAt(place) || !game.Click(PiecePath(root, hop, place)))
            return ::testing::AssertionFailure() << "no piece to click on place " << place << " in " << Row(hop);
        if (hop.GetMode() != cMinigameL27Death::kModeMoving)
            return ::testing::AssertionFailure() << "place " << place << " moved nothing in " << Row(hop);
    }
    if (!game.StepUntil([&] { return hop.GetMode() == cMinigameL27Death::kModeWaitingForClick || hop.IsSolved(); },
                        2.0f))
        return ::testing::AssertionFailure() << "the last move never ended";
    return ::testing::AssertionSuccess();
}

} // namespace

// Started alone the row shows five red pieces, the gap and five blue
// pieces, none glowing. A red piece with no gap one or two places to its
// right moves nothing and plays nothing; the fifth red steps into the gap
// on the release with "knock_5". A click on the sixth (blue) piece while it
// moves is kept: once the red has arrived, the blue jumps over it into the
// gap; the restart pressed during that jump puts the start back once the
// jump has ended. The golden shows the start with the panel's strip.
TEST(HopHarness, AloneAPieceStepsOnTheReleaseAndTheRestartWaitsForTheMove)
{
    GameHarness game({.words = {"-minigame", "mgame_l27_death"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL27Death* hop = ShownHop(game);
    ASSERT_NE(hop, nullptr);
    EXPECT_EQ(hop->GetPlaces(), 11);
    EXPECT_FLOAT_EQ(hop->GetPlaceWidth(), 64.0f);
    EXPECT_EQ(Row(*hop), "RRRRR.BBBBB");
    ASSERT_TRUE(game.Wait(0.4f));
    EXPECT_EQ(Shown(*hop), "RRRRR.BBBBB");
    EXPECT_EQ(Glow(*hop), "----- -----") << "no piece starts on its target";
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "hop_start", 2, true));

    const std::string root = "camera/mgame_l27_death";
    game.ClearSounds();
    for (int place : {0, 2, 8}) {
        ASSERT_TRUE(game.Click(PiecePath(root, *hop, place)));
        EXPECT_EQ(hop->GetMode(), cMinigameL27Death::kModeWaitingForClick) << "place " << place;
    }
    EXPECT_EQ(game.SoundNames(), "");

    ASSERT_TRUE(game.MoveTo(PiecePath(root, *hop, 4)));
    game.MouseButton(true);
    game.Step();
    EXPECT_EQ(hop->GetMode(), cMinigameL27Death::kModeWaitingForClick) << "a press alone moves nothing";
    game.MouseButton(false);
    game.Step();
    EXPECT_EQ(hop->GetMode(), cMinigameL27Death::kModeMoving);
    EXPECT_EQ(hop->GetSourcePlace(), 4);
    EXPECT_EQ(game.SoundNames(), "knock_5");
    ASSERT_TRUE(game.Click(PiecePath(root, *hop, 6)));
    EXPECT_EQ(game.SoundNames(), "knock_5") << "a click while a piece moves waits";
    EXPECT_EQ(hop->KeptClickCount(), 1u);
    ASSERT_TRUE(game.StepUntil([&] { return hop->GetMode() == cMinigameL27Death::kModeWaitingForClick; }, 2.0f));
    EXPECT_EQ(Row(*hop), "RRRR.RBBBBB");
    EXPECT_EQ(Shown(*hop), "RRRR.RBBBBB");

    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_EQ(hop->GetMode(), cMinigameL27Death::kModeMoving);
    EXPECT_EQ(hop->GetSourcePlace(), 6) << "the blue clicked during the move";
    EXPECT_EQ(game.SoundNames(), "knock_5 knock_5");
    ASSERT_TRUE(game.Click(root + "/restart"));
    EXPECT_TRUE(hop->IsRestartPending());
    EXPECT_EQ(hop->GetMode(), cMinigameL27Death::kModeMoving);
    ASSERT_TRUE(game.StepUntil([&] { return hop->GetMode() == cMinigameL27Death::kModeWaitingForClick; }, 2.0f));
    EXPECT_EQ(Row(*hop), "RRRRR.BBBBB") << "the restart after the jump";
    EXPECT_EQ(Shown(*hop), "RRRRR.BBBBB");
    EXPECT_FALSE(hop->IsRestartPending());
    ASSERT_TRUE(Play(game, root, *hop, {4}));
    EXPECT_EQ(Row(*hop), "RRRR.RBBBBB") << "play goes on after a restart";
}

// The attic's bench opens the row over the attic. Played into a dead end,
// no piece moves any more; the restart resets the row, and the 35 moves of
// a solution solve it, every piece glowing. "on_minigame_won" reaches the
// attic's script, which turns the bench's tokens round.
TEST(HopHarness, TheAtticsBenchOpensTheRowADeadEndNeedsTheRestartAndThe35MovesWin)
{
    GameHarness game({.words = {"-location", "demo_attic"}, .frameTime = kPlayFrame});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/demo_attic/hop_bench"));
    cMinigameL27Death* hop = ShownHop(game);
    ASSERT_NE(hop, nullptr);
    cGameLocation* attic = game.Game()->GetCurrentLocation();
    EXPECT_EQ(hop->GetParent(), attic);

    const std::string root = "camera/demo_attic/mgame_l27_death";
    ASSERT_TRUE(Play(game, root, *hop, {4, 6, 5, 3, 2, 0}));
    EXPECT_EQ(Row(*hop), ".RRRBRRBBBB");
    EXPECT_EQ(Shown(*hop), ".RRRBRRBBBB");
    EXPECT_TRUE(hop->GetPuzzle().IsStuck());
    EXPECT_EQ(Glow(*hop), " ---*-*----") << "a blue on a blue place and a red on a red one";
    game.ClearSounds();
    for (int place = 1; place < hop->GetPlaces(); ++place) {
        ASSERT_TRUE(game.Click(PiecePath(root, *hop, place)));
        EXPECT_EQ(hop->GetMode(), cMinigameL27Death::kModeWaitingForClick) << "place " << place;
    }
    EXPECT_EQ(game.SoundNames(), "") << "a dead end";

    ASSERT_TRUE(game.Click(root + "/restart"));
    EXPECT_EQ(Row(*hop), "RRRRR.BBBBB");
    EXPECT_EQ(Shown(*hop), "RRRRR.BBBBB");
    EXPECT_NE(Glow(*hop), "----- -----") << "the glow stays until the next move has ended";
    ASSERT_TRUE(Play(game, root, *hop, {4}));
    EXPECT_EQ(Glow(*hop), "---- ------");

    // The rest of the moves are found from the row as it stands.
    game.ClearSounds();
    ASSERT_TRUE(play::SolveHop(game));
    EXPECT_EQ(Count(game.SoundNames(), "knock_5"), 34u) << "every solution takes 35 moves";
    EXPECT_TRUE(hop->IsSolved());
    EXPECT_EQ(Row(*hop), "BBBBB.RRRRR");
    EXPECT_EQ(Glow(*hop), "***** *****");
    ASSERT_TRUE(game.StepUntil([] { return cPlayerState::Current()->variables[cName("demo_attic")]["hop"] == "won"; },
                               5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/demo_attic/hop_bench_done")->IsVisible());
    EXPECT_FALSE(game.Find("camera/demo_attic/hop_bench")->IsVisible());
}

} // namespace HopHarnessTests
