#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "support/PuzzleWindowRig.h"
#include "support/RingsLinesSearch.h"
#include "cGameScene.h"
#include "minigames/rings/cMinigameL09.h"

namespace RingsWindowTests {

namespace {

// The slots of the rings, in units of 20 pixels round (128, 96); the rings'
// middles, in ring order.
constexpr float kSlots[cRingsPuzzle::kSlots][2] = {
    {-3, 1}, {-1, 1}, {-1, -1}, {-3, -1}, {-1, 3}, {1, 3}, {1, 1}, {-1, -3}, {1, -3}, {1, -1}, {3, -1}, {3, 1}};
constexpr float kMiddles[cRingsPuzzle::kRings][2] = {{-2, 0}, {0, 2}, {0, -2}, {2, 0}, {0, 0}};

float X(float u)
{
    return 128 + 20 * u;
}

float Y(float v)
{
    return 96 + 20 * v;
}

// "mgame_l09" on a 256 x 192 screen: 12 x 12 pieces on their start slots, a
// 12 x 12 knob in the middle of each ring whose "rotate" is a quarter turn
// of `turnSeconds`; the knobs named in `still` have no motion.
SceneDescFixture RingsScene(float turnSeconds, const std::set<std::string>& still = {})
{
    SceneDescFixture f;
    f.sceneName = "mgame_l09";
    f.AddSolidTexture("rg_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("rg_sprites");
    SceneDescFixture::AddQuadModel(g, "piece", -6, -6, 6, 6, "rg_white");
    SceneDescFixture::AddQuadModel(g, "knob", -6, -6, 6, 6, "rg_white");
    SceneDescFixture::AddMotion(
        g, "rotate", {0, 1}, {}, {0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f}, {}, {}, {{"rotate", 0, 1, turnSeconds}});
    for (int r = 0; r < cRingsPuzzle::kRings; ++r) {
        const std::string name = cRingsPuzzle::HandleName(r);
        SceneFixtureNode& knob = SceneDescFixture::Object(f.root, "geometry", name);
        SceneDescFixture::Set(knob, "model", "rg_sprites", "knob");
        if (!still.count(name))
            SceneDescFixture::Set(knob, "motion", "rg_sprites", "rotate");
        SceneDescFixture::Place(knob, X(kMiddles[r][0]), Y(kMiddles[r][1]), -1);
    }
    for (int s = 0; s < cRingsPuzzle::kSlots; ++s) {
        SceneFixtureNode& piece = SceneDescFixture::Object(f.root, "geometry", cRingsPuzzle::PieceName(s));
        SceneDescFixture::Set(piece, "model", "rg_sprites", "piece");
        SceneDescFixture::Place(piece, X(kSlots[s][0]), Y(kSlots[s][1]), -2);
    }
    WidgetRig::AddSound(f, "metal");
    return f;
}

struct RingsRig : PuzzleWindowRig
{
    cMinigameL09* rings = nullptr;

    explicit RingsRig(const SceneDescFixture& scene) { rings = Open<cMinigameL09>(scene, "rg"); }
    void Press(int ring)
    {
        Click(static_cast<int32_t>(X(kMiddles[ring][0])), static_cast<int32_t>(Y(kMiddles[ring][1])));
    }
    // Every piece on the slot the model gives it.
    ::testing::AssertionResult OnSlots() const
    {
        for (int s = 0; s < cRingsPuzzle::kSlots; ++s) {
            const cVector3 p = rings->PieceInSlot(s)->GetWorld().GetTranslation();
            if (std::fabs(p.x - X(kSlots[s][0])) > 0.01f || std::fabs(p.y - Y(kSlots[s][1])) > 0.01f)
                return ::testing::AssertionFailure() << "slot " << s + 1 << ": " << p.x << "," << p.y;
        }
        return ::testing::AssertionSuccess();
    }
};

} // namespace

// A skip while a ring still turns: the puzzle is solved at once, but the
// win (and the fade-out) waits past the one-second win wait until the ring
// has come to rest.
TEST(RingsWindow, TheWinWaitsForTheRingsToRest)
{
    RingsRig r(RingsScene(2.0f));
    ASSERT_NE(r.rings, nullptr);
    ASSERT_EQ(r.rings->GetState(), cWindow::kShown);
    r.Press(0);
    ASSERT_TRUE(r.rings->IsTurning());
    r.rings->Skip();
    EXPECT_TRUE(r.rings->IsSolved());
    r.Run(1.3f);
    EXPECT_LT(r.rings->GetWinTimer(), 0.0f);
    EXPECT_TRUE(r.rings->IsTurning());
    EXPECT_FALSE(r.rings->IsWinAnimationDone());
    EXPECT_EQ(r.rings->GetState(), cWindow::kShown) << "won while a ring turns";
    r.Run(0.8f);
    EXPECT_FALSE(r.rings->IsTurning());
    EXPECT_TRUE(r.OnSlots());
    EXPECT_FALSE(r.rings->IsWonPending());
    EXPECT_NE(r.rings->GetState(), cWindow::kShown);
}

// Presses while a ring turns are kept, in the order made, each for the
// knob it was made on: once a turn has ended the next kept press turns its
// ring, with its "metal", wherever the pointer has gone since.
TEST(RingsWindow, PressesWhileARingTurnsAreKeptForItsEndInOrder)
{
    RingsRig r(RingsScene(0.5f));
    ASSERT_NE(r.rings, nullptr);
    r.rig.TakeLog();
    r.Press(4);
    cRingsPuzzle expected;
    expected.Turn(4);
    r.Press(0);
    r.Press(1);
    EXPECT_EQ(r.rings->GetPuzzle().Pieces(), expected.Pieces()) << "nothing more before the turn ends";
    EXPECT_EQ(r.rig.TakeLog(), "snd:metal");
    EXPECT_EQ(r.rings->KeptClickCount(), 2u);
    r.rig.Mouse(0, 0, false);
    for (int ring : {0, 1}) {
        for (int frame = 0; frame < 60 && r.rings->IsTurning(); ++frame)
            r.rig.Idle();
        ASSERT_FALSE(r.rings->IsTurning());
        EXPECT_TRUE(r.OnSlots());
        r.rig.Idle();
        expected.Turn(ring);
        EXPECT_TRUE(r.rings->IsTurning()) << "ring " << ring + 1;
        EXPECT_EQ(r.rings->GetPuzzle().Pieces(), expected.Pieces()) << "ring " << ring + 1;
        EXPECT_EQ(r.rig.TakeLog(), "snd:metal");
    }
    EXPECT_EQ(r.rings->KeptClickCount(), 0u);
    r.Run(0.6f);
    EXPECT_FALSE(r.rings->IsTurning());
    EXPECT_TRUE(r.OnSlots());
    EXPECT_EQ(r.rig.TakeLog(), "");
}

// A knob without a "rotate" of its own is reported; its ring's pieces go
// to their new slots at once and the next press is taken.
TEST(RingsWindow, AKnobThatCannotTurnMovesItsPiecesAtOnce)
{
    RingsRig r(RingsScene(0.5f, {"click_1"}));
    ASSERT_NE(r.rings, nullptr);
    r.Press(0);
    EXPECT_EQ(r.log.Count("'click_1' has no 'rotate'"), 1) << r.log.Text();
    EXPECT_FALSE(r.rings->IsTurning());
    EXPECT_TRUE(r.OnSlots());
    r.Press(4);
    EXPECT_TRUE(r.rings->IsTurning());
    r.Run(0.6f);
    cRingsPuzzle expected;
    expected.Turn(0);
    expected.Turn(4);
    EXPECT_EQ(r.rings->GetPuzzle().Pieces(), expected.Pieces());
    EXPECT_TRUE(r.OnSlots());
}

// Plays the searched turns, each once the last has ended; the last one is
// left turning. With `leave` the player then leaves the puzzle.
void PlayUntilTheLastTurnEnds(bool leave)
{
    RingsRig r(RingsScene(0.3f));
    ASSERT_NE(r.rings, nullptr);
    const std::vector<int> turns = rings_lines_search::SolveRings();
    ASSERT_FALSE(turns.empty());
    for (int ring : turns) {
        r.Run(0.35f);
        ASSERT_FALSE(r.rings->IsTurning());
        r.Press(ring);
    }
    EXPECT_TRUE(r.rings->GetPuzzle().IsSolved());
    EXPECT_FALSE(r.rings->IsSolved()) << "before the turn ends";
    if (leave)
        r.rings->Hide();
    r.Run(0.35f);
    EXPECT_FALSE(r.rings->IsTurning());
    EXPECT_EQ(r.rings->IsSolved(), !leave);
}

// The searched turns solve the rings on the frame the last turn ends.
TEST(RingsWindow, TheLastTurnCompletesThePuzzleWhenItEnds)
{
    PlayUntilTheLastTurnEnds(false);
}

// A last turn that ends after the player left the puzzle wins nothing.
TEST(RingsWindow, ALastTurnEndingAfterTheExitWinsNothing)
{
    PlayUntilTheLastTurnEnds(true);
}

} // namespace RingsWindowTests
