// The click that closes a puzzle's note lands on whatever lies under the
// note: a tile, a button, the "i" itself. It only closes the note; the same
// click made again takes effect. Each row is a puzzle started alone, with
// the part clicked and what shows whether the click reached it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/GameHarness.h"
#include "minigames/cMinigame.h"
#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "minigames/door/cDoorPuzzle.h"
#include "minigames/door/cMinigameL05Door.h"

namespace HelpClickHarnessTests {

namespace {

struct Row
{
    const char* name;
    const char* type;
    // The part under the note that the click lands on.
    std::function<cGameObject*(cMinigame&)> part;
    // What the click changes when it reaches the part.
    std::function<std::string(cMinigame&)> state;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

cMinigameL05Door& Door(cMinigame& m)
{
    return dynamic_cast<cMinigameL05Door&>(m);
}

const Row kRows[] = {
    // A tile away from home: the release of the click picks it.
    {"door_tile", "mgame_l05_door",
     [](cMinigame& m) -> cGameObject* {
         cMinigameL05Door& door = Door(m);
         for (size_t i = 0; i < door.TileCount(); ++i)
             if (!door.GetPuzzle().Tiles()[i].inPlace)
                 return door.GetTile(i);
         return nullptr;
     },
     [](cMinigame& m) {
         std::string lifted = "mode " + std::to_string(Door(m).GetPuzzle().GetMode()) + ", lifted:";
         for (size_t i = 0; i < Door(m).TileCount(); ++i)
             if (Door(m).GetPuzzle().Tiles()[i].lifted)
                 lifted += " " + std::to_string(i);
         return lifted;
     }},
    // The "i" under its own note: clicked, it would raise the note again.
    {"door_info", "mgame_l05_door", [](cMinigame& m) { return m.FindChildByName("b_info"); },
     [](cMinigame& m) { return std::string(m.IsHelpShown() ? "note up" : "note down"); }},
    // "Show me": its click would start the showing.
    {"dial_show_me", "mgame_l16_journal", [](cMinigame& m) { return m.FindChildByName("restart"); },
     [](cMinigame& m) {
         return "mode " + std::to_string(dynamic_cast<cMinigameL16Journal&>(m).GetPuzzle().GetMode());
     }},
};

class HelpClickHarness : public ::testing::TestWithParam<Row>
{
};

} // namespace

TEST_P(HelpClickHarness, TheClickThatClosesTheNoteReachesNothingUnderIt)
{
    const Row& row = GetParam();
    GameHarness game({.words = {"-minigame", row.type}, .frameTime = 1.0f / 30.0f});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] {
        cMinigame* m = cMinigame::Current();
        return m && m->GetName().GetString() == row.type && m->GetState() == cWindow::kShown;
    }));
    cMinigame& minigame = *cMinigame::Current();
    ASSERT_TRUE(game.Wait(0.5f));
    cGameObject* part = row.part(minigame);
    ASSERT_NE(part, nullptr);
    const std::string before = row.state(minigame);

    ASSERT_TRUE(game.Click(minigame.FindChildByName("b_info")));
    ASSERT_TRUE(minigame.IsHelpShown());
    ASSERT_TRUE(game.Wait(0.5f));
    game.ClearSounds();
    ASSERT_TRUE(game.Click(part));
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_FALSE(minigame.IsHelpShown());
    EXPECT_EQ(row.state(minigame), before) << "the click that closed the note";
    EXPECT_EQ(game.SoundNames(), "");

    ASSERT_TRUE(game.Wait(0.5f));
    ASSERT_TRUE(game.Click(part));
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_NE(row.state(minigame), before) << "the same click once the note is down";
}

INSTANTIATE_TEST_SUITE_P(Puzzles, HelpClickHarness, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace HelpClickHarnessTests
