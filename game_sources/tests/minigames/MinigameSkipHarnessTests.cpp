// Every registered minigame opened over a demo location as a location's
// script opens it (the hint button belongs to a running location; a
// minigame started alone has none) and skipped with the charged hint
// button: it is built from its demo scene, completes, and its win reaches
// the game's events, "on_minigame_complete" first, then "on_minigame_won".
// Rows whose class is not written yet are skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "support/GameHarness.h"
#include "minigames/MinigameRegistry.h"
#include "game/cGame.h"
#include "minigames/cMinigame.h"
#include "state/cPlayerState.h"

// Test names and messages show the row by its type.
void PrintTo(const MinigameKind& row, std::ostream* out)
{
    *out << row.type;
}

namespace MinigameSkipHarnessTests {

namespace {

// The demo with one more script whose functions leave the events they
// heard in the variable probe/events.
std::string ProbeDemo(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    std::ofstream out(content + "/game_pack/scripts/skip_probe.lua");
    out << "local function mark(m) game_set_var('probe', 'events', game_get_var('probe', 'events') .. m) end\n"
           "function complete() mark('C') end\n"
           "function won() mark('W') end\n";
    return content;
}

std::string Events()
{
    cPlayerState* player = cPlayerState::Current();
    return player ? player->variables[cName("probe")]["events"] : "(no player)";
}

class MinigameSkipHarness : public ::testing::TestWithParam<MinigameKind>
{
};

} // namespace

TEST_P(MinigameSkipHarness, TheChargedHintButtonSkipsToTheWin)
{
    const MinigameKind& row = GetParam();
    if (!row.create)
        GTEST_SKIP() << row.type << " has no class yet";
    TempFolder temp;
    GameHarness game({.content = ProbeDemo(temp), .words = {"-location", "study"}, .frameTime = 1.0f / 15.0f});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_NE(game.Game()->GetCurrentLocation(), nullptr);
    game.Game()->RunMinigame(game.Game()->GetCurrentLocation(), row.type);
    ASSERT_TRUE(game.StepUntil([&] {
        cMinigame* m = cMinigame::Current();
        return m && m->GetName().GetString() == row.type && m->GetState() == cWindow::kShown;
    })) << "built from its demo scene and shown";
    cMinigame* minigame = cMinigame::Current();
    cPlayerState* player = cPlayerState::Current();
    ASSERT_NE(player, nullptr);
    player->gameEvents["on_minigame_complete"] = "skip_probe.complete";
    player->gameEvents["on_minigame_won"] = "skip_probe.won";

    for (int press = 0; press < 3 && !minigame->IsSolved(); ++press) {
        player->hintCharge = 1.0f;
        ASSERT_TRUE(game.Step(2));
        ASSERT_TRUE(game.Click("camera/games_panel/hint"));
    }
    ASSERT_TRUE(minigame->IsSolved());
    EXPECT_EQ(Events(), "C");
    ASSERT_TRUE(game.StepUntil([] { return Events() == "CW"; }, 10.0f)) << Events();
    ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 3.0f)) << "faded out and deleted";
}

INSTANTIATE_TEST_SUITE_P(Registered, MinigameSkipHarness, ::testing::ValuesIn(MinigameKinds()),
                         [](const ::testing::TestParamInfo<MinigameKind>& row) {
                             return std::string(row.param.type);
                         });

} // namespace MinigameSkipHarnessTests
