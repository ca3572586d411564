#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/rings/cMinigameL09.h"
#include "state/cPlayerState.h"

namespace RingsHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
constexpr float kFrame = 1.0f / 30.0f;

cMinigameL09* ShownRings(GameHarness& game)
{
    if (!game.StepUntil([] {
            cMinigame* m = cMinigame::Current();
            return m && m->GetName().GetString() == "mgame_l09" && m->GetState() == cWindow::kShown;
        }))
        return nullptr;
    return dynamic_cast<cMinigameL09*>(cMinigame::Current());
}

std::string Var(const char* location, const char* key)
{
    return cPlayerState::Current()->variables[cName(location)][key];
}

// Every piece stands on the slot the model gives it: on the slot's rim
// ("slot_N") in x and y, in front of everything but the help.
::testing::AssertionResult PiecesOnTheirSlots(GameHarness& game, const std::string& root, const cMinigameL09& rings)
{
    for (int s = 0; s < cRingsPuzzle::kSlots; ++s) {
        cGameObject* piece = rings.PieceInSlot(s);
        cGameObject* slot = game.Find(root + "/slot_" + std::to_string(s + 1));
        if (!piece || !slot)
            return ::testing::AssertionFailure() << "slot " << s + 1 << " or its piece is missing";
        const cVector3 p = piece->GetWorld().GetTranslation();
        const cVector3 at = slot->GetWorld().GetTranslation();
        if (std::fabs(p.x - at.x) > 0.5f || std::fabs(p.y - at.y) > 0.5f)
            return ::testing::AssertionFailure() << piece->GetName().GetString() << " at " << p.x << "," << p.y
                                                 << ", slot " << s + 1 << " at " << at.x << "," << at.y;
        if (p.z > -700.0f)
            return ::testing::AssertionFailure() << piece->GetName().GetString() << " behind the board: " << p.z;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// Started alone the rings show the start (the golden: stones on rims of
// other colours, the knobs, the panel's strip with the puzzle's line).
// Pressing "click_4" turns ring 3 with one "metal": its stones ride the
// quarter turn to the slot before theirs; a press on another knob while it
// turns is kept: that ring turns, with its "metal", once the first rests.
TEST(RingsHarness, RingsAloneTurnAQuarterAndKeepAPressMadeWhileTurning)
{
    GameHarness game({.words = {"-minigame", "mgame_l09"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL09* rings = ShownRings(game);
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->GetParent(), game.Find("camera"));
    const std::string root = "camera/mgame_l09";
    EXPECT_TRUE(PiecesOnTheirSlots(game, root, *rings));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "rings_start", 2, true));

    game.ClearSounds();
    ASSERT_TRUE(game.Click(root + "/click_4"));
    EXPECT_TRUE(rings->IsTurning());
    EXPECT_EQ(game.SoundNames(), "metal");
    cRingsPuzzle expected;
    expected.Turn(2);
    EXPECT_EQ(rings->GetPuzzle().Pieces(), expected.Pieces());
    ASSERT_TRUE(game.Click(root + "/click_1"));
    EXPECT_EQ(rings->GetPuzzle().Pieces(), expected.Pieces()) << "a press while a ring turns waits";
    EXPECT_EQ(game.SoundNames(), "metal");
    EXPECT_EQ(rings->KeptClickCount(), 1u);
    // Late in the turn each stone is nearer the slot it goes to than the
    // one it left: the knob turns the right way.
    ASSERT_TRUE(game.Wait(0.25f));
    ASSERT_TRUE(rings->IsTurning());
    const std::array<int, 4>& ring3 = cRingsPuzzle::RingSlots(2);
    for (int i = 0; i < 4; ++i) {
        const int to = ring3[i], from = ring3[(i + 1) % 4];
        const cVector3 p = rings->PieceInSlot(to)->GetWorld().GetTranslation();
        auto distance = [&](int slot) {
            const cVector3 at = game.Find(root + "/slot_" + std::to_string(slot + 1))->GetWorld().GetTranslation();
            return std::hypot(p.x - at.x, p.y - at.y);
        };
        EXPECT_LT(distance(to), distance(from)) << "the stone bound for slot " << to + 1;
    }
    ASSERT_TRUE(game.StepUntil([&] { return !rings->IsTurning(); }, 2.0f));
    EXPECT_TRUE(PiecesOnTheirSlots(game, root, *rings));

    // The press made during the turn, where it was made.
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_TRUE(rings->IsTurning());
    EXPECT_EQ(game.SoundNames(), "metal metal");
    EXPECT_EQ(rings->KeptClickCount(), 0u);
    ASSERT_TRUE(game.StepUntil([&] { return !rings->IsTurning(); }, 2.0f));
    expected.Turn(0);
    EXPECT_EQ(rings->GetPuzzle().Pieces(), expected.Pieces());
    EXPECT_TRUE(PiecesOnTheirSlots(game, root, *rings)) << "slot 3 was in both rings";

    // Solved by moves from where the two turns left it.
    ASSERT_TRUE(play::SolveRings(game));
    EXPECT_TRUE(PiecesOnTheirSlots(game, root, *rings));
}

// The hall's cabinet opens the rings over the hall. A press on a knob while
// they still fade in turns that ring once they are shown. Solved by the
// searched turns, "on_minigame_won" reaches the hall's script only after
// the win wait, and the cabinet stands open.
TEST(RingsHarness, TheHallsCabinetOpensTheRingsWhoseWinOpensIt)
{
    GameHarness game({.words = {"-location", "hall"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();
    ASSERT_TRUE(game.Click("camera/hall/rings_cabinet"));
    const std::string root = "camera/hall/mgame_l09";
    auto* appearing = dynamic_cast<cMinigameL09*>(cMinigame::Current());
    ASSERT_NE(appearing, nullptr);
    game.ClearSounds();
    ASSERT_TRUE(game.Click(root + "/click_2"));
    EXPECT_EQ(appearing->GetState(), cWindow::kAppearing);
    EXPECT_FALSE(appearing->IsTurning());
    EXPECT_EQ(appearing->KeptClickCount(), 1u);
    cMinigameL09* rings = ShownRings(game);
    ASSERT_EQ(rings, appearing);
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_TRUE(rings->IsTurning()) << "the press made while the rings faded in";
    EXPECT_EQ(game.SoundNames(), "metal");
    cRingsPuzzle expected;
    expected.Turn(1);
    EXPECT_EQ(rings->GetPuzzle().Pieces(), expected.Pieces());
    cGameLocation* hall = g->GetCurrentLocation();
    EXPECT_EQ(rings->GetParent(), hall);
    EXPECT_EQ(hall->GetRecord().minigameInProgress, "mgame_l09");

    ASSERT_TRUE(play::SolveRings(game));
    EXPECT_TRUE(PiecesOnTheirSlots(game, root, *rings));
    EXPECT_EQ(Var("hall", "rings"), "") << "won only after the win wait";
    ASSERT_TRUE(game.StepUntil([] { return Var("hall", "rings") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(hall->GetRecord().minigameInProgress, "");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/hall/rings_open")->IsVisible());
    EXPECT_FALSE(game.Find("camera/hall/rings_cabinet")->IsVisible());
}

} // namespace RingsHarnessTests
