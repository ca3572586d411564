#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "support/SquaresSearch.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/squares/cMinigameL26Laba.h"
#include "panel/cFoundItemsWindow.h"
#include "state/cPlayerState.h"

namespace SquaresHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
constexpr float kFrame = 1.0f / 30.0f;
// The long runs that only count on positions and states take coarser frames.
constexpr float kPlayFrame = 1.0f / 10.0f;
const char* const kStart = "34215/24152/53524/54123/31341";

using squares_search::Rows;

// '1' for each thrown lever, kinds 1 to 5.
std::string Levers(const cMinigameL26Laba& squares)
{
    std::string s;
    for (int k = 1; k <= 5; ++k)
        s += squares.IsRowComplete(k) ? '1' : '0';
    return s;
}

bool AnyLeverMoving(const cMinigameL26Laba& squares)
{
    static const cName handle("handle");
    for (int k = 1; k <= 5; ++k)
        if (squares.GetLever(k)->GetAnimations().IsPlaying(handle))
            return true;
    return false;
}

std::string Var(const char* key)
{
    return cPlayerState::Current()->variables[cName("demo_attic")][key];
}

// Clicks the buttons in order, each once the board rests. Until the last
// lever has come to rest the puzzle is not solved, even with every row
// complete.
::testing::AssertionResult PlayButtons(GameHarness& game, const std::string& root, cMinigameL26Laba& squares,
                                       const std::vector<int>& buttons)
{
    for (int b : buttons) {
        if (!game.StepUntil([&] { return squares.GetMode() == cMinigameL26Laba::kModeWaitingForClick; }, 3.0f))
            return ::testing::AssertionFailure() << "the board never came to rest before button " << b + 1;
        if (squares.IsSolved())
            return ::testing::AssertionFailure() << "solved before button " << b + 1;
        if (!game.Click(root + "/button_" + std::to_string(b + 1)))
            return ::testing::AssertionFailure() << "button " << b + 1 << " not on screen";
        if (squares.GetMode() != cMinigameL26Laba::kModeMoving)
            return ::testing::AssertionFailure() << "button " << b + 1 << " turned nothing";
    }
    bool allCompleteWhileMoving = false;
    for (int frame = 0; frame < 150 && !squares.IsSolved(); ++frame) {
        if (Levers(squares) == "11111" && AnyLeverMoving(squares))
            allCompleteWhileMoving = true;
        game.Step();
        if (squares.IsSolved() && AnyLeverMoving(squares))
            return ::testing::AssertionFailure() << "solved while a lever moves";
    }
    if (!squares.IsSolved())
        return ::testing::AssertionFailure() << "not solved: " << Rows(squares.GetPuzzle()) << " levers "
                                             << Levers(squares);
    if (!allCompleteWhileMoving)
        return ::testing::AssertionFailure() << "the last lever was never seen moving";
    return ::testing::AssertionSuccess();
}

} // namespace

// Started alone the board shows the start layout with every lever open and
// no lever sound. A click is taken on the release over a button: its four
// pieces turn anticlockwise with "knock_5" and the button dips; a click
// while they move turns its button's pieces once they rest; a release over
// no button turns nothing. The golden shows the start with the panel's
// strip.
TEST(SquaresHarness, AloneAButtonTurnsItsFourPiecesOnTheReleaseAndClicksWaitMeanwhile)
{
    GameHarness game({.words = {"-minigame", "mgame_l26_laba"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    game.ClearSounds();
    cMinigameL26Laba* squares = play::Shown<cMinigameL26Laba>(game);
    ASSERT_NE(squares, nullptr);
    EXPECT_EQ(squares->GetRowCount(), 5);
    EXPECT_EQ(squares->GetPiecesPerKind(), 5);
    EXPECT_EQ(squares->GetMode(), cMinigameL26Laba::kModeWaitingForClick);
    EXPECT_EQ(Rows(squares->GetPuzzle()), kStart);
    EXPECT_EQ(Levers(*squares), "00000");
    EXPECT_EQ(game.SoundNames().find("richag_off"), std::string::npos) << "the start throws no lever";
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "squares_start", 2, true));

    const std::string root = "camera/mgame_l26_laba";
    game.ClearSounds();
    game.MouseAt(60, 120);
    game.MouseButton(true);
    game.Step();
    game.MouseButton(false);
    game.Step();
    EXPECT_EQ(squares->GetMode(), cMinigameL26Laba::kModeWaitingForClick) << "a release over no button";

    ASSERT_TRUE(game.MoveTo(root + "/button_7"));
    game.MouseButton(true);
    game.Step();
    EXPECT_EQ(squares->GetMode(), cMinigameL26Laba::kModeWaitingForClick) << "a press alone turns nothing";
    game.MouseButton(false);
    game.Step();
    EXPECT_EQ(squares->GetMode(), cMinigameL26Laba::kModeMoving);
    EXPECT_EQ(game.SoundNames(), "knock_5");
    ASSERT_EQ(squares->GetMovingPieces().size(), 4u);
    EXPECT_EQ(squares->GetMovingPieces()[0], squares->PieceAt(1, 2)) << "top-left first";
    ASSERT_TRUE(game.Click(root + "/button_1"));
    EXPECT_EQ(game.SoundNames(), "knock_5") << "a click while pieces move waits";
    EXPECT_EQ(squares->KeptClickCount(), 1u);

    ASSERT_TRUE(game.StepUntil([&] { return squares->GetMode() == cMinigameL26Laba::kModeWaitingForClick; }, 2.0f));
    cSquaresPuzzle expected;
    expected.Turn(6);
    EXPECT_EQ(Rows(squares->GetPuzzle()), Rows(expected)) << "read from where the pieces stand";
    EXPECT_TRUE(squares->GetMovingPieces().empty());

    // Then the click made meanwhile turns its button's pieces.
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_EQ(squares->GetMode(), cMinigameL26Laba::kModeMoving);
    EXPECT_EQ(game.SoundNames(), "knock_5 knock_5");
    ASSERT_TRUE(game.StepUntil([&] { return squares->GetMode() == cMinigameL26Laba::kModeWaitingForClick; }, 2.0f));
    expected.Turn(0);
    EXPECT_EQ(Rows(squares->GetPuzzle()), Rows(expected));
}

// A board scrambled from the solved one by turns back (random source
// seeded), laid out on the pieces and read: clicking the same buttons in
// the reverse order solves it, and the completion comes only once the last
// lever has come to rest. Rows completed on the way throw their levers
// with one "richag_off" per reading.
TEST(SquaresHarness, AnInverseScrambledBoardReplaysToSolvedAndCompletesOnceTheLeversRest)
{
    GameHarness game({.words = {"-minigame", "mgame_l26_laba"}, .frameTime = kPlayFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL26Laba* squares = play::Shown<cMinigameL26Laba>(game);
    ASSERT_NE(squares, nullptr);

    cSquaresPuzzle::Board solved{};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            solved[r][c] = cSquaresPuzzle::TargetKind(r);
    cSquaresPuzzle scrambled(solved, 5, 5);
    std::mt19937 random(41);
    const std::vector<int> turned = scrambled.Scramble(10, [&](int n) { return int(random() % unsigned(n)); });
    int next[6] = {};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const int kind = scrambled.KindAt(r, c);
            squares->PlacePiece(squares->GetPiece(kind, next[kind]++), r, c);
        }
    squares->SetMode(cMinigameL26Laba::kModeMoving);
    ASSERT_TRUE(game.StepUntil([&] { return squares->GetMode() == cMinigameL26Laba::kModeWaitingForClick; }, 3.0f));
    ASSERT_EQ(Rows(squares->GetPuzzle()), Rows(scrambled));

    game.ClearSounds();
    const std::vector<int> replay(turned.rbegin(), turned.rend());
    ASSERT_TRUE(PlayButtons(game, "camera/mgame_l26_laba", *squares, replay));
    EXPECT_EQ(Rows(squares->GetPuzzle()), "11111/22222/33333/44444/55555");
    const std::string sounds = game.SoundNames();
    EXPECT_NE(sounds.find("richag_off"), std::string::npos) << sounds;
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
}

// The attic's small box opens the board over the attic; solved by clicks
// (turns found on the board as read), "on_minigame_won" reaches the attic's script,
// which swaps the box for an open one.
TEST(SquaresHarness, TheAtticsBoxOpensTheBoardWhoseWinOpensTheBox)
{
    GameHarness game({.words = {"-location", "demo_attic"}, .frameTime = kPlayFrame});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/demo_attic/squares_box"));
    cMinigameL26Laba* squares = play::Shown<cMinigameL26Laba>(game);
    ASSERT_NE(squares, nullptr);
    cGameLocation* attic = game.Game()->GetCurrentLocation();
    EXPECT_EQ(squares->GetParent(), attic);
    EXPECT_EQ(attic->GetRecord().minigameInProgress, "mgame_l26_laba");

    ASSERT_TRUE(play::SolveSquares(game));
    EXPECT_EQ(Rows(squares->GetPuzzle()), "11111/22222/33333/44444/55555");
    EXPECT_EQ(Levers(*squares), "11111");
    ASSERT_TRUE(game.StepUntil([] { return Var("squares") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(attic->GetRecord().minigameInProgress, "");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/demo_attic/squares_box_open")->IsVisible());
    EXPECT_FALSE(game.Find("camera/demo_attic/squares_box")->IsVisible());
}

// A damaged board whose scene holds one piece of each kind: there is no
// crossing point to turn round, so no button is taken (no division by the
// columns less one) and the log says why; the board still opens, reads
// its five pieces and throws the lever of every row that holds its kind.
TEST(SquaresHarness, ABoardWithOnePieceOfEachKindHasNoButtonsAndSaysSo)
{
    TempFolder temp;
    const std::string content = temp.File("content");
    std::filesystem::copy(GameHarness::DemoFolder(), content, std::filesystem::copy_options::recursive);
    const std::string scene = content + "/game_pack/scenes/mgame_l26_laba.resource";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::ofstream(scene) << std::regex_replace(text.str(), std::regex(R"( *<geometry name="[a-z]+_[2-5]" [^\n]*\n)"), "");

    GameHarness game({.content = content, .words = {"-minigame", "mgame_l26_laba"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL26Laba* squares = play::Shown<cMinigameL26Laba>(game);
    ASSERT_NE(squares, nullptr);
    EXPECT_EQ(squares->GetPiecesPerKind(), 1);
    EXPECT_EQ(squares->GetButton(0), nullptr);
    EXPECT_NE(game.UserFile("log.txt").find("it needs at least two of each to turn"), std::string::npos);
    ASSERT_TRUE(game.StepUntil([&] { return squares->GetMode() == cMinigameL26Laba::kModeWaitingForClick; }, 2.0f));
    // The start's first column wants a sprout, a flower, a ship, a ship and
    // a sprout: the one sprout, flower and ship take the first three cells
    // (skull and bat stay off the board). The flower's row is complete.
    EXPECT_EQ(Rows(squares->GetPuzzle()), "3/2/5/0/0");
    EXPECT_EQ(Levers(*squares), "01000");
    game.ClearSounds();
    ASSERT_TRUE(game.Click("camera/mgame_l26_laba/sprout_1"));
    EXPECT_EQ(squares->GetMode(), cMinigameL26Laba::kModeWaitingForClick);
    EXPECT_EQ(game.SoundNames(), "");
    EXPECT_FALSE(squares->IsSolved());
}

} // namespace SquaresHarnessTests
