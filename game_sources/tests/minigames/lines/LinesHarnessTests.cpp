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
#include "minigames/lines/cMinigameL11.h"
#include "state/cPlayerState.h"

namespace LinesHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kN = cLinesPuzzle::kSize;

// The demo's start: the figure with row 4 shifted right, column 6 down and
// row 7 left; black studs in the corners and the middle.
const std::array<std::string, kN> kStart = {
    "b.......b",
    "....r....",
    "..rr..r..",
    "...rrrrr.",
    ".r.rbr.r.",
    "..rrrrr..",
    ".rr.rr...",
    "....rr...",
    "b.......b",
};

std::string Var(const char* location, const char* key)
{
    return cPlayerState::Current()->variables[cName(location)][key];
}

std::string Board(const cLinesPuzzle& p)
{
    std::string rows;
    for (int r = 0; r < kN; ++r)
        rows += (r ? " " : "") + p.Row(r);
    return rows;
}

// Each piece object stands on the cell the model puts a piece in, and
// only those cells have one.
::testing::AssertionResult PiecesOnTheirCells(const cMinigameL11& lines)
{
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c) {
            cGameObject* piece = lines.GetPiece(r, c);
            const bool full = lines.GetPuzzle().At(r, c) != cLinesPuzzle::Piece::kEmpty;
            if (!piece != !full)
                return ::testing::AssertionFailure()
                    << "cell " << r + 1 << "," << c + 1 << (full ? " lost" : " kept") << " its piece";
            if (!piece)
                continue;
            const cVector3 p = piece->GetWorld().GetTranslation();
            const cVector3 at = lines.GetCell(r, c)->GetWorld().GetTranslation();
            if (std::fabs(p.x - at.x) > 0.01f || std::fabs(p.y - at.y) > 0.01f)
                return ::testing::AssertionFailure()
                    << piece->GetName().GetString() << " at " << p.x << "," << p.y << ", cell " << r + 1 << "," << c + 1
                    << " at " << at.x << "," << at.y;
        }
    return ::testing::AssertionSuccess();
}

} // namespace

// Started alone the board shows the demo's start (the golden: red
// counters off the gold-rimmed figure, black studs, the arrows, the
// panel's strip). A press on an arrow shifts its line at once, without a
// sound; column 5 holds the middle stud, which the counter above it wraps
// past to the bottom.
TEST(LinesHarness, LinesAloneShiftOnThePressAndWrapPastAStud)
{
    GameHarness game({.words = {"-minigame", "mgame_l11"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL11* lines = play::Shown<cMinigameL11>(game);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetParent(), game.Find("camera"));
    EXPECT_EQ(Board(lines->GetPuzzle()), Board(cLinesPuzzle(kStart)));
    EXPECT_TRUE(PiecesOnTheirCells(*lines));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "lines_start", 2, true));

    const std::string root = "camera/mgame_l11";
    game.ClearSounds();
    cGameObject* top = lines->GetPiece(1, 4);
    ASSERT_TRUE(game.MoveTo(root + "/up_5"));
    game.MouseButton(true);
    game.Step();
    game.MouseButton(false);
    EXPECT_EQ(Board(lines->GetPuzzle()),
        "b...r...b ......... ..rrr.r.. ...r.rrr. .r.rbr.r. ..rrrrr.. .rr.rr... ....rr... b.......b")
        << "on the press";
    EXPECT_EQ(lines->GetPiece(0, 4), top);
    EXPECT_TRUE(PiecesOnTheirCells(*lines));
    ASSERT_TRUE(game.Click(root + "/up_5"));
    EXPECT_EQ(Board(lines->GetPuzzle()),
        "b.......b ....r.... ..rr..r.. ...r.rrr. .r.rbr.r. ..rrrrr.. .rr.rr... ....rr... b...r...b");
    EXPECT_EQ(lines->GetPiece(8, 4), top) << "the wrapped counter";
    EXPECT_TRUE(PiecesOnTheirCells(*lines));
    EXPECT_EQ(game.SoundNames(), "") << "shifts make no sound";

    // Solved by moves from where the two shifts left it.
    ASSERT_TRUE(play::SolveLines(game));
    EXPECT_TRUE(PiecesOnTheirCells(*lines));
}

// The hall's games table opens the board over the hall; solved by the
// searched shifts, "on_minigame_won" reaches the hall's script, which
// frames the table in gold.
TEST(LinesHarness, TheHallsTableOpensTheBoardWhoseWinFramesIt)
{
    GameHarness game({.words = {"-location", "hall"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();
    ASSERT_TRUE(game.Click("camera/hall/lines_table"));
    cMinigameL11* lines = play::Shown<cMinigameL11>(game);
    ASSERT_NE(lines, nullptr);
    cGameLocation* hall = g->GetCurrentLocation();
    EXPECT_EQ(lines->GetParent(), hall);
    EXPECT_EQ(hall->GetRecord().minigameInProgress, "mgame_l11");

    ASSERT_TRUE(play::SolveLines(game));
    EXPECT_TRUE(PiecesOnTheirCells(*lines));
    EXPECT_EQ(Var("hall", "lines"), "") << "won only after the win wait";
    ASSERT_TRUE(game.StepUntil([] { return Var("hall", "lines") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(hall->GetRecord().minigameInProgress, "");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/hall/lines_done")->IsVisible());
}

} // namespace LinesHarnessTests
