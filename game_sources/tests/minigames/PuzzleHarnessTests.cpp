#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "support/PuzzleSearch.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "minigames/eyes/cMinigameL12Eyes.h"
#include "minigames/faces/cMinigameL18.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "state/cPlayerState.h"

namespace PuzzleHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
// Frames of 1/30 s keep the runs short; every step stays deterministic.
constexpr float kFrame = 1.0f / 30.0f;

const cName& Turn()
{
    static const cName name("turn");
    return name;
}

// Steps until a minigame of that type is shown; it is returned as T.
template <class T>
T* ShownPuzzle(GameHarness& game, const char* type)
{
    if (!game.StepUntil([&] {
            cMinigame* m = cMinigame::Current();
            return m && m->GetName().GetString() == type && m->GetState() == cWindow::kShown;
        }))
        return nullptr;
    return dynamic_cast<T*>(cMinigame::Current());
}

std::string Var(const char* location, const char* key)
{
    return cPlayerState::Current()->variables[cName(location)][key];
}

// Eyes then teeth as '1' (on) and '0', with a blank between, as the
// portrait shows them once their "turn" has ended: forwards (progress 1) is
// on, backwards to the start is off; '?' while one still turns.
std::string Shown(const cMinigameL12Eyes& eyes)
{
    std::string shown;
    auto add = [&](cGameObject* o) {
        cAnimationList& a = o->GetAnimations();
        shown += a.IsAnyPlaying() ? '?' : a.GetProgress(Turn()) >= 1.0f ? '1' : '0';
    };
    for (int e = 0; e < cEyesPuzzle::kEyes; ++e)
        add(eyes.GetEye(e));
    shown += ' ';
    for (int t = 0; t < cEyesPuzzle::kTeeth; ++t)
        add(eyes.GetTooth(t));
    return shown;
}

std::string Model(const cEyesPuzzle& p)
{
    return puzzle_search::Key(p).insert(cEyesPuzzle::kEyes, " ");
}

// The face stands on the place (x and y; the face keeps its own depth).
::testing::AssertionResult On(const cMinigameL18& faces, char face, int place)
{
    const cVector3 f = faces.GetFace(face)->GetWorld().GetTranslation();
    const cVector3 p = faces.GetPlace(place)->GetWorld().GetTranslation();
    if (std::fabs(f.x - p.x) > 0.01f || std::fabs(f.y - p.y) > 0.01f)
        return ::testing::AssertionFailure() << "face " << face << " at " << f.x << "," << f.y << ", place " << place
                                             << " at " << p.x << "," << p.y;
    return ::testing::AssertionSuccess();
}

} // namespace

// Started alone the eyes puzzle hangs under the camera, everything off. A
// click is taken on the release of the button: eye 3 turns itself, its
// tooth, eyes 2 and 5 and their teeth (not eyes 1 and 4), with one "shelk".
// The golden shows that mix of open and closed eyes and white and brown
// teeth, and the panel's strip with the puzzle's line. Eye 3 again turns
// it back, and a click on eye 1 while they turn waits for their end.
// (The pantry's run below solves it by clicks.)
TEST(PuzzleHarness, EyesAloneTurnOnReleaseAndKeepAClickMadeWhileTurning)
{
    GameHarness game({.words = {"-minigame", "mgame_l12_eyes"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL12Eyes* eyes = ShownPuzzle<cMinigameL12Eyes>(game, "mgame_l12_eyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes->GetParent(), game.Find("camera"));
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeWaitingForClick);
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_EQ(Shown(*eyes), "00000 000000000");

    const std::string root = "camera/mgame_l12_eyes";
    game.ClearSounds();
    ASSERT_TRUE(game.MoveTo(root + "/eye_3"));
    game.MouseButton(true);
    game.Step();
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeWaitingForClick) << "a press alone takes no click";
    EXPECT_EQ(game.SoundNames(), "");
    game.MouseButton(false);
    game.Step();
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeAnimating);
    EXPECT_EQ(game.SoundNames(), "shelk");
    EXPECT_EQ(Model(eyes->GetPuzzle()), "01101 001110011");
    ASSERT_TRUE(game.StepUntil([&] { return eyes->GetMode() == cMinigameL12Eyes::kModeWaitingForClick; }, 1.0f));
    EXPECT_EQ(Shown(*eyes), "01101 001110011");
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "puzzle_eyes_turned", 2, true));

    game.ClearSounds();
    ASSERT_TRUE(game.Click(root + "/eye_3"));
    ASSERT_TRUE(game.Click(root + "/eye_1"));
    EXPECT_EQ(Model(eyes->GetPuzzle()), "00000 000000000") << "eye 3 again turns back what it turned";
    EXPECT_EQ(game.SoundNames(), "shelk") << "a click while the eyes turn waits";
    ASSERT_TRUE(game.StepUntil([&] { return eyes->GetMode() == cMinigameL12Eyes::kModeWaitingForClick; }, 1.0f));
    EXPECT_EQ(Shown(*eyes), "00000 000000000");
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeAnimating) << "eye 1, where it was clicked";
    EXPECT_EQ(game.SoundNames(), "shelk shelk");
    cEyesPuzzle expected;
    expected.Click(0);
    EXPECT_EQ(Model(eyes->GetPuzzle()), Model(expected));
    ASSERT_TRUE(game.StepUntil([&] { return eyes->GetMode() == cMinigameL12Eyes::kModeWaitingForClick; }, 1.0f));
    EXPECT_EQ(Shown(*eyes), Model(expected));
}

// Started alone the faces board shows the start layout. Place 3 (linked to
// two full places) moves nothing and plays nothing; place 1 sends its face
// gliding to the empty place 0 with "stay_1", and a press on place 0
// meanwhile sends it back once it has arrived. The golden shows the start
// and the panel's strip with the board's line. (The attic's run below
// solves it by clicks.)
TEST(PuzzleHarness, FacesAloneGlideToTheEmptyPlaceAndKeepAClickMadeMeanwhile)
{
    GameHarness game({.words = {"-minigame", "mgame_l18"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    cMinigameL18* faces = ShownPuzzle<cMinigameL18>(game, "mgame_l18");
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->GetParent(), game.Find("camera"));
    const char* start = ".34152";
    ASSERT_EQ(puzzle_search::Key(faces->GetPuzzle()), start);
    for (int p = 1; p < cFacesPuzzle::kPlaces; ++p)
        EXPECT_TRUE(On(*faces, start[p], p));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "puzzle_faces_start", 2, true));

    const std::string root = "camera/mgame_l18";
    game.ClearSounds();
    ASSERT_TRUE(game.Click(root + "/place_3"));
    EXPECT_FALSE(faces->GetPuzzle().IsMoving());
    EXPECT_EQ(puzzle_search::Key(faces->GetPuzzle()), start);
    EXPECT_EQ(game.SoundNames(), "") << "no move, no sound";

    ASSERT_TRUE(game.MoveTo(root + "/place_1"));
    game.MouseButton(true);
    game.Step();
    EXPECT_TRUE(faces->GetPuzzle().IsMoving()) << "a move starts on the press";
    game.MouseButton(false);
    EXPECT_EQ(faces->GetMovingFace(), faces->GetFace('3'));
    EXPECT_EQ(game.SoundNames(), "stay_1");
    ASSERT_TRUE(game.Wait(0.2f));
    const float x = faces->GetFace('3')->GetWorld().GetTranslation().x;
    const float x0 = faces->GetPlace(0)->GetWorld().GetTranslation().x;
    const float x1 = faces->GetPlace(1)->GetWorld().GetTranslation().x;
    EXPECT_GT((x - x1) / (x0 - x1), 0.2f) << "on its way";
    EXPECT_LT((x - x1) / (x0 - x1), 0.8f) << "on its way";
    ASSERT_TRUE(game.Click(root + "/place_0"));
    EXPECT_EQ(puzzle_search::Key(faces->GetPuzzle()), "3.4152") << "a click during a move waits";
    EXPECT_EQ(game.SoundNames(), "stay_1");
    EXPECT_EQ(faces->KeptClickCount(), 1u);
    ASSERT_TRUE(game.StepUntil([&] { return !faces->GetPuzzle().IsMoving(); }, 1.0f));
    EXPECT_TRUE(On(*faces, '3', 0));
    EXPECT_EQ(faces->GetMovingFace(), nullptr);

    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Step());
    EXPECT_EQ(faces->GetMovingFace(), faces->GetFace('3')) << "the press on place 0, where it was made";
    EXPECT_EQ(game.SoundNames(), "stay_1 stay_1");
    ASSERT_TRUE(game.StepUntil([&] { return !faces->GetPuzzle().IsMoving(); }, 1.0f));
    EXPECT_EQ(puzzle_search::Key(faces->GetPuzzle()), start) << "face 3 went back";
    EXPECT_TRUE(On(*faces, '3', 1));
}

// Once its talk was heard the pantry's portrait opens the eyes puzzle over
// the pantry; solved by the searched click sequence, "on_minigame_won"
// reaches the pantry's script, which opens the niche and hands over the gem.
TEST(PuzzleHarness, ThePantrysPortraitOpensTheEyesWhoseWinOpensANicheWithAGem)
{
    GameHarness game({.words = {"-location", "pantry"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();
    ASSERT_TRUE(game.Click("camera/pantry/portrait"));
    EXPECT_EQ(cMinigame::Current(), nullptr) << "the first click talks";
    for (int i = 0; i < 10 && Var("pantry", "dialog_ends") != "2"; ++i) {
        ASSERT_TRUE(game.Wait(0.6f));
        game.ClickAt(60, 60);
    }
    ASSERT_TRUE(game.StepUntil([&] {
        return Var("pantry", "dialog_ends") == "2" && g->IsInputFree() &&
               (!cDialogManager::Current() || cDialogManager::Current()->GetOpenWindows().empty());
    }));
    ASSERT_TRUE(game.Wait(0.5f));

    ASSERT_TRUE(game.Click("camera/pantry/portrait"));
    cMinigameL12Eyes* eyes = ShownPuzzle<cMinigameL12Eyes>(game, "mgame_l12_eyes");
    ASSERT_NE(eyes, nullptr);
    cGameLocation* pantry = g->GetCurrentLocation();
    EXPECT_EQ(eyes->GetParent(), pantry);
    EXPECT_EQ(pantry->GetRecord().minigameInProgress, "mgame_l12_eyes");

    ASSERT_TRUE(play::SolveEyes(game));
    EXPECT_EQ(Var("pantry", "eyes"), "") << "won only after the win wait";
    ASSERT_TRUE(game.StepUntil([] { return Var("pantry", "eyes") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    EXPECT_EQ(pantry->GetRecord().minigameInProgress, "");
    ASSERT_TRUE(game.StepUntil([] { return cFoundItemsWindow::Current() != nullptr; }, 2.0f)) << "the gem is handed over";
    EXPECT_TRUE(game.Find("camera/pantry/niche")->IsVisible());
}

// After its list the attic's crate opens the faces board; solved by clicks
// (every face ends on its own place),
// "on_minigame_won" reaches the attic's script, which opens the crate and
// hands over a coin. Before the list is done the crate opens nothing.
TEST(PuzzleHarness, TheAtticsCrateOpensTheFacesWhoseWinOpensTheCrateWithACoin)
{
    GameHarness game({.words = {"-location", "demo_attic"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGame* g = game.Game();
    ASSERT_TRUE(game.Click("camera/demo_attic/crate"));
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_EQ(cMinigame::Current(), nullptr) << "the list comes first";
    for (const char* find : {"cup1", "cup2", "cup3", "key"}) {
        ASSERT_TRUE(game.Click(std::string("camera/demo_attic/") + find)) << find;
        ASSERT_TRUE(game.Wait(0.3f));
    }
    ASSERT_TRUE(game.StepUntil([] { return Var("demo_attic", "done") == "1"; }, 10.0f));
    ASSERT_TRUE(game.Wait(1.0f));

    ASSERT_TRUE(game.Click("camera/demo_attic/crate"));
    cMinigameL18* faces = ShownPuzzle<cMinigameL18>(game, "mgame_l18");
    ASSERT_NE(faces, nullptr);
    cGameLocation* attic = g->GetCurrentLocation();
    EXPECT_EQ(faces->GetParent(), attic);

    ASSERT_TRUE(play::SolveFaces(game));
    for (char f = '1'; f <= '5'; ++f)
        EXPECT_TRUE(On(*faces, f, f - '0'));
    ASSERT_TRUE(game.StepUntil([] { return Var("demo_attic", "board") == "won"; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 5.0f));
    ASSERT_TRUE(game.StepUntil([] { return cFoundItemsWindow::Current() != nullptr; }, 2.0f)) << "the coin is handed over";
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/demo_attic/crate_open")->IsVisible());
    EXPECT_FALSE(game.Find("camera/demo_attic/crate")->IsVisible());
}

} // namespace PuzzleHarnessTests
