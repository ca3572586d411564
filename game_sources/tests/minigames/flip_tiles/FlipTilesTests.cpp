#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FlipTilesSearch.h"
#include "support/PuzzleWindowRig.h"
#include "cGameScene.h"
#include "minigames/flip_tiles/cFlipTilesPuzzle.h"
#include "minigames/flip_tiles/cMinigameL22.h"

namespace FlipTilesTests {

namespace {

using Tile = cFlipTilesPuzzle::Tile;

// Rows top to bottom, '#' turned, '.' not.
std::string Sides(const cFlipTilesPuzzle& p)
{
    std::string s;
    for (int r = 0; r < p.RowCount(); ++r) {
        if (r)
            s += '/';
        for (int c = 0; c < p.RowLength(r); ++c)
            s += p.IsTurned(r, c) ? '#' : '.';
    }
    return s;
}

} // namespace

// A click turns the tile and those of its four neighbours that exist; rows
// of different lengths bound each neighbour by its own row.
TEST(FlipTilesPuzzle, AClickTurnsTheTileAndItsNeighboursThatExist)
{
    struct Case
    {
        std::vector<int> rows;
        Tile click;
        const char* sides;
    };
    const Case cases[] = {
        {{3, 3, 3}, {1, 1}, ".#./###/.#."},
        {{3, 3, 3}, {0, 0}, "##./#../..."},
        {{3, 3, 3}, {2, 1}, ".../.#./###"},
        {{3, 1, 3}, {0, 2}, ".##/./..."},  // the short middle row has no column 2
        {{3, 1, 3}, {1, 0}, "#../#/#.."},
        {{2, 4}, {1, 3}, "../..##"},        // no tile above
        {{3, 3, 3}, {3, 0}, ".../.../..."}, // outside
        {{3, 1, 3}, {1, 1}, "..././..."},  // past the short row's end
    };
    for (const Case& c : cases) {
        cFlipTilesPuzzle p(c.rows);
        p.Click(c.click.row, c.click.column);
        EXPECT_EQ(Sides(p), c.sides) << c.click.row << "," << c.click.column;
    }
}

// Five clicks (the corners and the centre) solve the 3 x 3 grid, and no
// fewer do; a second click on a tile undoes the first.
TEST(FlipTilesPuzzle, TheCornersAndTheCentreSolveThreeByThree)
{
    const std::vector<Tile> solution = flip_search::Solve({3, 3, 3});
    EXPECT_EQ(solution, (std::vector<Tile>{{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}));
    cFlipTilesPuzzle p({3, 3, 3});
    for (const Tile& t : solution) {
        EXPECT_FALSE(p.IsSolved());
        p.Click(t.row, t.column);
    }
    EXPECT_TRUE(p.IsSolved());
    p.Click(1, 1);
    p.Click(1, 1);
    EXPECT_TRUE(p.IsSolved());
    p.Reset();
    EXPECT_EQ(Sides(p), ".../.../...");
}

// From a grid already clicked part of the way the fewest clicks are found
// from where the tiles stand: after the centre and a corner, the other
// three corners finish it.
TEST(FlipTilesPuzzle, TheSolutionIsFoundFromTheTilesAsTheyStand)
{
    cFlipTilesPuzzle p({3, 3, 3});
    p.Click(1, 1);
    p.Click(0, 0);
    const std::vector<Tile> rest = flip_search::Solve(p);
    EXPECT_EQ(rest, (std::vector<Tile>{{0, 2}, {2, 0}, {2, 2}}));
    for (const Tile& t : rest)
        p.Click(t.row, t.column);
    EXPECT_TRUE(p.IsSolved());
    EXPECT_TRUE(flip_search::Solve(p).empty()) << "nothing left to click";
}

namespace {

// "mgame_l22" on a 256 x 192 screen: tile "item_R_C" a 30 x 30 cell at
// (40 C, 160 - 40 R) for rows and columns from 1; each turn lasts
// 0.2 s. A "sign" child shows the "show" played on the solved puzzle.
SceneDescFixture FlipScene(const std::vector<int>& rows)
{
    SceneDescFixture f;
    f.sceneName = "mgame_l22";
    f.AddSolidTexture("ft_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("ft_sprites");
    SceneDescFixture::AddQuadModel(g, "cell", -15, -15, 15, 15, "ft_white");
    SceneDescFixture::AddMotion(g, "tile", {0, 1, 2}, {}, {}, {}, {0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1},
                                {{"flop", 0, 1, 0.2f}, {"flip", 1, 2, 0.2f}});
    SceneDescFixture::AddMotion(g, "sign", {0, 1}, {}, {}, {}, {1, 1, 1, 0, 1, 1, 1, 1}, {{"show", 0, 1, 0.5f}});
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r]; ++c) {
            SceneFixtureNode& n = SceneDescFixture::Object(
                f.root, "geometry", "item_" + std::to_string(r + 1) + "_" + std::to_string(c + 1));
            SceneDescFixture::Set(n, "model", "ft_sprites", "cell");
            SceneDescFixture::Set(n, "motion", "ft_sprites", "tile");
            SceneDescFixture::Place(n, 40.0f * (c + 1), 160.0f - 40.0f * (r + 1), 0);
        }
    SceneFixtureNode& sign = SceneDescFixture::Object(f.root, "geometry", "sign");
    SceneDescFixture::Set(sign, "model", "ft_sprites", "cell");
    SceneDescFixture::Set(sign, "motion", "ft_sprites", "sign");
    SceneDescFixture::Place(sign, 230, 20, 0);
    WidgetRig::AddSound(f, "knock_2");
    return f;
}

struct FlipRig : PuzzleWindowRig
{
    cMinigameL22* game = nullptr;

    explicit FlipRig(const std::vector<int>& rows) { game = Open<cMinigameL22>(FlipScene(rows), "ft"); }
    // A press and release on tile (row, column), from 0.
    void Click(int row, int column) { PuzzleWindowRig::Click(40 * (column + 1), 160 - 40 * (row + 1)); }
    // The tiles' shown sides by their last animations, as Sides.
    std::string Shown() const
    {
        std::string s;
        const cFlipTilesPuzzle& p = game->GetPuzzle();
        for (int r = 0; r < p.RowCount(); ++r) {
            if (r)
                s += '/';
            for (int c = 0; c < p.RowLength(r); ++c)
                s += game->GetTile(r, c)->GetAnimations().GetCurrentName() == cName("flop") ? '#' : '.';
        }
        return s;
    }
    bool SignShows() const
    {
        cGameObject* sign = game->FindChildByName("sign");
        return sign->GetAnimations().GetCurrentName() == cName("show");
    }
};

} // namespace

// Shown, every tile stands on "flip". The press that closes the help turns
// nothing; the next turns five tiles with one "knock_2"; a press while they
// turn waits and turns its tiles once they rest. The corners and the
// centre solve it: "win" and "show" play, and a tile pressed during the win
// animation turns nothing.
TEST(FlipTilesWindow, TheSolutionSolvesAndAPressDuringTheWinTurnsNothing)
{
    FlipRig r({3, 3, 3});
    ASSERT_NE(r.game, nullptr);
    EXPECT_EQ(r.Shown(), ".../.../...");
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(r.game->GetTile(row, c)->GetAnimations().GetProgress(cName("flip")), 1.0f);
    r.rig.TakeLog();

    r.game->ShowHelp();
    r.Click(1, 1);
    EXPECT_FALSE(r.game->IsHelpShown());
    EXPECT_FALSE(r.game->IsBusy()) << "the press that closed the help";
    r.Click(1, 1);
    EXPECT_TRUE(r.game->IsBusy());
    EXPECT_EQ(r.rig.TakeLog(), "snd:knock_2");
    r.Click(0, 0);
    EXPECT_EQ(Sides(r.game->GetPuzzle()), ".#./###/.#.") << "a press while tiles turn waits";
    EXPECT_EQ(r.rig.TakeLog(), "");
    r.Run(0.25f);
    EXPECT_TRUE(r.game->IsBusy());
    EXPECT_EQ(Sides(r.game->GetPuzzle()), "#../.##/.#.") << "then it turns its corner";
    EXPECT_EQ(r.rig.TakeLog(), "snd:knock_2");
    r.Run(0.25f);
    EXPECT_FALSE(r.game->IsBusy());
    EXPECT_EQ(r.Shown(), "#../.##/.#.");

    for (const Tile& t : std::vector<Tile>{{0, 2}, {2, 0}, {2, 2}}) {
        EXPECT_FALSE(r.game->IsSolved());
        r.Click(t.row, t.column);
        r.Run(0.25f);
    }
    EXPECT_TRUE(r.game->IsSolved());
    EXPECT_TRUE(r.SignShows());
    EXPECT_EQ(r.Shown(), "###/###/###");
    r.Click(1, 1);
    r.Run(0.25f);
    EXPECT_EQ(r.Shown(), "###/###/###") << "a press during the win";
    EXPECT_EQ(Sides(r.game->GetPuzzle()), "###/###/###");
}

// A skip solves through the same Complete, so "show" plays too; a second
// Complete plays nothing more.
TEST(FlipTilesWindow, ASkipAlsoPlaysShow)
{
    FlipRig r({3, 2, 3});
    ASSERT_NE(r.game, nullptr);
    EXPECT_EQ(r.game->GetPuzzle().RowLength(1), 2);
    EXPECT_FALSE(r.SignShows());
    r.game->Skip();
    EXPECT_TRUE(r.game->IsSolved());
    EXPECT_TRUE(r.SignShows());
    r.Run(0.6f);
    r.game->Complete();
    EXPECT_FALSE(r.game->FindChildByName("sign")->GetAnimations().IsPlaying(cName("show")));
}

} // namespace FlipTilesTests
