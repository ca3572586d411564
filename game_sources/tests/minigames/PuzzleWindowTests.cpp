#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/PuzzleSearch.h"
#include "support/PuzzleWindowRig.h"
#include "cGameScene.h"
#include "minigames/eyes/cMinigameL12Eyes.h"
#include "minigames/faces/cMinigameL18.h"

namespace PuzzleWindowTests {

namespace {

// A 20 x 20 quad "cell" centred on each object's place.
void Cell(SceneFixtureNode& root, const std::string& name, float x, float y, float z, bool turns = false)
{
    SceneFixtureNode& node = SceneDescFixture::Object(root, "geometry", name);
    SceneDescFixture::Set(node, "model", "pz_sprites", "cell");
    if (turns)
        SceneDescFixture::Set(node, "motion", "pz_sprites", "turn");
    SceneDescFixture::Place(node, x, y, z);
}

// "mgame_l12_eyes" on a 256 x 192 screen: eyes along y 150 at x 20, 60,
// 100, 140, 180, teeth along y 40 at x 10, 35, 60 ...; each turns in 0.2 s.
// The eyes named in `missing` are left out.
SceneDescFixture EyesScene(const std::set<int>& missing)
{
    SceneDescFixture f;
    f.sceneName = "mgame_l12_eyes";
    f.AddSolidTexture("pz_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("pz_sprites");
    SceneDescFixture::AddQuadModel(g, "cell", -10, -10, 10, 10, "pz_white");
    SceneDescFixture::AddMotion(g, "turn", {0, 1}, {}, {}, {}, {0.2f, 0.2f, 0.2f, 1, 1, 1, 1, 1},
                                {{"turn", 0, 1, 0.2f}});
    for (int e = 1; e <= cEyesPuzzle::kEyes; ++e)
        if (!missing.count(e))
            Cell(f.root, "eye_" + std::to_string(e), 20.0f + 40 * (e - 1), 150, 0, true);
    for (int t = 1; t <= cEyesPuzzle::kTeeth; ++t)
        Cell(f.root, "tooth_" + std::to_string(t), 10.0f + 25 * (t - 1), 40, 0, true);
    WidgetRig::AddSound(f, "shelk");
    return f;
}

// "mgame_l18" on a 256 x 192 screen: place n at (20 + 40 n, 100), faces at
// depth -1; the places and faces named in `missing` are left out.
SceneDescFixture FacesScene(const std::set<std::string>& missing)
{
    SceneDescFixture f;
    f.sceneName = "mgame_l18";
    f.AddSolidTexture("pz_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("pz_sprites");
    SceneDescFixture::AddQuadModel(g, "cell", -10, -10, 10, 10, "pz_white");
    for (int p = 0; p < cFacesPuzzle::kPlaces; ++p)
        if (!missing.count("place_" + std::to_string(p)))
            Cell(f.root, "place_" + std::to_string(p), 20.0f + 40 * p, 100, 0);
    for (int face = 1; face <= 5; ++face)
        if (!missing.count("face_" + std::to_string(face)))
            Cell(f.root, "face_" + std::to_string(face), 0, 0, -1);
    WidgetRig::AddSound(f, "stay_1");
    return f;
}

struct PuzzleRig : PuzzleWindowRig
{
    // Null also when it is not shown after its fade.
    template <class T>
    T* Open(const SceneDescFixture& scene)
    {
        T* game = PuzzleWindowRig::Open<T>(scene, "pz");
        return game && game->GetState() == cWindow::kShown ? game : nullptr;
    }
};

} // namespace

// A portrait without eyes 4 and 5 is reported once and still plays: eye 3
// turns what it turns (its link to the missing eye 5 included, in the
// rules) and the next click waits for what is there to end turning.
TEST(PuzzleWindows, AnEyesSceneMissingEyesIsReportedAndStillPlays)
{
    PuzzleRig r;
    auto* eyes = r.Open<cMinigameL12Eyes>(EyesScene({4, 5}));
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(r.log.Count("has 3 of its 5 'eye_' objects"), 1) << r.log.Text();
    EXPECT_EQ(r.log.Count("'tooth_'"), 0);
    EXPECT_EQ(eyes->GetEye(3), nullptr);
    r.rig.TakeLog();

    r.Click(100, 150); // eye 3
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeAnimating);
    EXPECT_EQ(puzzle_search::Key(eyes->GetPuzzle()), "01101001110011");
    EXPECT_EQ(r.rig.TakeLog(), "snd:shelk");
    r.Run(0.3f);
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeWaitingForClick);
    r.Click(140, 150); // where eye 4 would be
    EXPECT_EQ(eyes->GetMode(), cMinigameL12Eyes::kModeWaitingForClick);
    EXPECT_EQ(r.rig.TakeLog(), "");
}

// The click that closes the help only closes it, though it lands on an
// eye; the next one turns.
TEST(PuzzleWindows, TheClickThatClosesTheHelpTurnsNoEye)
{
    PuzzleRig r;
    auto* eyes = r.Open<cMinigameL12Eyes>(EyesScene({}));
    ASSERT_NE(eyes, nullptr);
    eyes->ShowHelp();
    r.Click(100, 150); // eye 3
    EXPECT_FALSE(eyes->IsHelpShown());
    EXPECT_EQ(puzzle_search::Key(eyes->GetPuzzle()), "00000000000000");
    r.Click(100, 150);
    EXPECT_EQ(puzzle_search::Key(eyes->GetPuzzle()), "01101001110011");
}

// The press that closes the help only closes it, though it lands on a
// place; the next one moves the face.
TEST(PuzzleWindows, ThePressThatClosesTheHelpMovesNoFace)
{
    PuzzleRig r;
    auto* faces = r.Open<cMinigameL18>(FacesScene({}));
    ASSERT_NE(faces, nullptr);
    faces->ShowHelp();
    r.Click(60, 100); // place 1
    EXPECT_FALSE(faces->IsHelpShown());
    EXPECT_FALSE(faces->GetPuzzle().IsMoving());
    r.Click(60, 100);
    EXPECT_TRUE(faces->GetPuzzle().IsMoving());
}

// A board without place 5 and face 2 is reported and still plays what is
// there: place 1's face glides to place 0.
TEST(PuzzleWindows, AFacesSceneMissingAPlaceAndAFaceIsReportedAndStillPlays)
{
    PuzzleRig r;
    auto* faces = r.Open<cMinigameL18>(FacesScene({"place_5", "face_2"}));
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(r.log.Count("has no 'place_5'"), 1) << r.log.Text();
    EXPECT_EQ(r.log.Count("has no 'face_2'"), 1) << r.log.Text();
    r.rig.TakeLog();

    r.Click(60, 100); // place 1
    EXPECT_EQ(faces->GetMovingFace(), faces->GetFace('3'));
    EXPECT_EQ(r.rig.TakeLog(), "snd:stay_1");
    r.Run(0.6f);
    EXPECT_FLOAT_EQ(faces->GetFace('3')->GetWorld().GetTranslation().x, 20.0f);
    EXPECT_FLOAT_EQ(faces->GetFace('3')->GetWorld().GetTranslation().z, -1.0f) << "faces keep their own depth";
}

// The last move of a solution is under way when the player leaves the
// board: the face still arrives, but a board that is no longer shown is
// not won.
TEST(PuzzleWindows, AFaceArrivingAfterTheBoardWasLeftWinsNothing)
{
    PuzzleRig r;
    auto* faces = r.Open<cMinigameL18>(FacesScene({}));
    ASSERT_NE(faces, nullptr);
    const std::vector<int> clicks = puzzle_search::SolveFaces();
    ASSERT_FALSE(clicks.empty());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        r.Click(20 + 40 * clicks[i], 100);
        ASSERT_TRUE(faces->GetPuzzle().IsMoving()) << "click " << i;
        if (i + 1 < clicks.size())
            r.Run(0.55f);
    }
    r.Run(0.1f);
    faces->Hide();
    while (cMinigame::Current() == faces && faces->GetPuzzle().IsMoving())
        r.rig.Idle();
    ASSERT_EQ(cMinigame::Current(), faces) << "the board faded out before the face arrived";
    EXPECT_TRUE(faces->GetPuzzle().IsSolved()) << "the face arrived";
    EXPECT_FALSE(faces->IsSolved()) << "but nothing was completed";
    r.Run(0.5f);
    EXPECT_EQ(cMinigame::Current(), nullptr);
}

} // namespace PuzzleWindowTests
