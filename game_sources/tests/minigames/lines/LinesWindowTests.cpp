#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/PuzzleWindowRig.h"
#include "cGameScene.h"
#include "minigames/lines/cMinigameL11.h"

namespace LinesWindowTests {

namespace {

constexpr int kN = cLinesPuzzle::kSize;
using Rows = std::array<std::string, kN>;

struct Arrow
{
    std::string name;
    float x, y;
};

// "mgame_l11" on a 256 x 192 screen: cell (row, column) from 0 at (30 + 20
// column, 176 - 20 row), marked by an object without a model; pieces as
// `rows` has them ('r' red, 'b' black), 8 x 8 quads on their cells; 10 x 10
// arrows where `arrows` puts them. The cells named in `missing` are left out.
SceneDescFixture LinesScene(
    const Rows& rows, const std::vector<Arrow>& arrows, const std::set<std::string>& missing = {})
{
    SceneDescFixture f;
    f.sceneName = "mgame_l11";
    f.AddSolidTexture("ln_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("ln_sprites");
    SceneDescFixture::AddQuadModel(g, "piece", -4, -4, 4, 4, "ln_white");
    SceneDescFixture::AddQuadModel(g, "arrow", -5, -5, 5, 5, "ln_white");
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c) {
            const std::string at = std::to_string(r + 1) + "_" + std::to_string(c + 1);
            const float x = 30.0f + 20 * c, y = 176.0f - 20 * r;
            if (!missing.count("empty_" + at))
                SceneDescFixture::Place(SceneDescFixture::Object(f.root, "object", "empty_" + at), x, y, -1);
            if (rows[r][c] == '.')
                continue;
            SceneFixtureNode& piece =
                SceneDescFixture::Object(f.root, "geometry", (rows[r][c] == 'b' ? "black_" : "red_") + at);
            SceneDescFixture::Set(piece, "model", "ln_sprites", "piece");
            SceneDescFixture::Place(piece, x, y, -1);
        }
    for (const Arrow& a : arrows) {
        SceneFixtureNode& node = SceneDescFixture::Object(f.root, "geometry", a.name);
        SceneDescFixture::Set(node, "model", "ln_sprites", "arrow");
        SceneDescFixture::Place(node, a.x, a.y, -2);
    }
    return f;
}

const Rows kFigure = {
    ".........",
    "....r....",
    "..rr.rr..",
    "..rrrrr..",
    ".r.r.r.r.",
    "..rrrrr..",
    "..rr.rr..",
    "....r....",
    ".........",
};

struct LinesRig : PuzzleWindowRig
{
    cMinigameL11* lines = nullptr;

    // Shown, not yet faded in.
    explicit LinesRig(const SceneDescFixture& scene) { lines = Open<cMinigameL11>(scene, "ln", 0.0f); }

    std::string Rows(std::initializer_list<int> rows) const
    {
        std::string text;
        for (int r : rows)
            text += (text.empty() ? "" : " ") + lines->GetPuzzle().Row(r);
        return text;
    }
};

} // namespace

// Two arrows under the mouse at once both shift their lines, every "up_"
// before any "left_": column 1's counter rises into row 1, then row 1
// wraps its leading counter round to its far end.
TEST(LinesWindow, TwoArrowsUnderTheMouseShiftInListOrder)
{
    Rows rows;
    rows.fill(".........");
    rows[0] = ".r.......";
    rows[1] = "r........";
    LinesRig r(LinesScene(rows, {{"left_1", 230, 100}, {"up_1", 230, 100}}));
    ASSERT_NE(r.lines, nullptr);
    r.Run(0.55f);
    ASSERT_EQ(r.lines->GetState(), cWindow::kShown);
    cGameObject* fromColumn = r.lines->GetPiece(1, 0);
    cGameObject* fromRow = r.lines->GetPiece(0, 1);
    r.Click(230, 100);
    EXPECT_EQ(r.Rows({0, 1, 8}), "r.......r ......... .........");
    EXPECT_EQ(r.lines->GetPiece(0, 8), fromColumn) << "the counter that rose, then wrapped";
    EXPECT_EQ(r.lines->GetPiece(0, 0), fromRow);
    EXPECT_FLOAT_EQ(fromColumn->GetWorld().GetTranslation().x, 190.0f);
    EXPECT_FLOAT_EQ(fromColumn->GetWorld().GetTranslation().y, 176.0f);
}

// A board that already shows the figure completes while it still appears.
TEST(LinesWindow, ABoardThatOpensSolvedCompletesWhileAppearing)
{
    LinesRig r(LinesScene(kFigure, {{"up_1", 30, 186}}));
    ASSERT_NE(r.lines, nullptr);
    r.rig.Idle();
    EXPECT_EQ(r.lines->GetState(), cWindow::kAppearing);
    EXPECT_TRUE(r.lines->IsSolved());
}

// Arrows are numbered by line; the tenth of a direction has no line (its
// name's last digit would point before the first) and is reported and
// ignored. Missing cells are reported; a piece meant for one keeps its place.
TEST(LinesWindow, ArrowsPastTheNinthAndMissingCellsAreReportedAndIgnored)
{
    Rows rows;
    rows.fill(".........");
    rows[0] = "r.......r";
    std::vector<Arrow> arrows;
    for (int n = 1; n <= 10; ++n)
        arrows.push_back({"left_" + std::to_string(n), 220, 186.0f - 18 * (n - 1)});
    LinesRig r(LinesScene(rows, arrows, {"empty_1_8"}));
    ASSERT_NE(r.lines, nullptr);
    EXPECT_EQ(r.log.Count("has 10 'left_' arrows; those past 9 are ignored"), 1) << r.log.Text();
    EXPECT_EQ(r.log.Count("lacks 1 of its 81 'empty_' cells"), 1) << r.log.Text();
    EXPECT_EQ(r.lines->GetArrows(cLinesPuzzle::Direction::kLeft).size(), 9u);
    r.Run(0.55f);
    r.Click(220, 186 - 18 * 9);
    EXPECT_EQ(r.Rows({0}), "r.......r") << "the tenth arrow";
    cGameObject* last = r.lines->GetPiece(0, 8);
    r.Click(220, 186);
    EXPECT_EQ(r.Rows({0}), ".......rr");
    EXPECT_EQ(r.lines->GetPiece(0, 7), last);
    EXPECT_FLOAT_EQ(last->GetWorld().GetTranslation().x, 190.0f) << "no cell to stand on";
}

} // namespace LinesWindowTests
