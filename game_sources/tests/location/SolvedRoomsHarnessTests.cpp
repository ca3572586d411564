// Every puzzle of a demo room solved by moves from its object shows solved
// in the room, and still does in the game continued later ("-load"): the
// room is rebuilt from its saved record. A golden of each room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "cGameObject.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "panel/cFoundItemsWindow.h"
#include "state/cPlayerState.h"

namespace SolvedRoomsHarnessTests {

struct Room
{
    const char* name;
    // Objects clicked first: what a puzzle waits for (a talk, a list).
    std::vector<const char*> before;
    // The objects that open the room's puzzles, with the puzzle's type.
    std::vector<std::pair<const char*, const char*>> puzzles;
};

void PrintTo(const Room& room, std::ostream* out)
{
    *out << room.name;
}

namespace {

constexpr float kFrame = 1.0f / 30.0f;

bool Shown(GameHarness& game, const std::string& room)
{
    cGame* g = game.Game();
    cGameLocation* l = g ? g->GetCurrentLocation() : nullptr;
    return l && l->GetName().GetString() == room && g->IsCurrentLocationShown() && l->IsVisible();
}

// The talk a click started heard to its end and a found item taken: done
// once nothing has been under way for a second.
::testing::AssertionResult Settle(GameHarness& game)
{
    for (int step = 0, quiet = 0; step < 80; ++step) {
        game.Wait(0.5f);
        cFoundItemsWindow* found = cFoundItemsWindow::Current();
        const bool talk = GameHarness::OpenSpeechWindows() > 0 || !cPlayerState::Current()->dialogQueue.empty();
        if (found && found->IsOpen()) {
            int32_t x = 0, y = 0;
            if (!game.ScreenPoint(found->FindByMarkerName("ok"), x, y))
                return ::testing::AssertionFailure() << "the found-items window has no ok";
            game.ClickAt(x, y);
        } else if (talk) {
            game.ClickAt(512, 700);
        }
        quiet = found || talk ? 0 : quiet + 1;
        if (quiet == 2)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "a talk or a found item never ended";
}

} // namespace

class SolvedRoomsHarness : public ::testing::TestWithParam<Room>
{
};

TEST_P(SolvedRoomsHarness, ShowEveryPuzzleSolvedAlsoInTheContinuedGame)
{
    const Room& room = GetParam();
    const std::string path = std::string("camera/") + room.name + "/";
    TempFolder temp;
    const std::string user = temp.File("user");
    ASSERT_TRUE(PlayInChildProcess({.words = {"-location", room.name}, .frameTime = kFrame}, user, [&](GameHarness& game) {
        ASSERT_TRUE(game.StartInLocation());
        for (const char* object : room.before) {
            ASSERT_TRUE(game.Click(path + object)) << object;
            ASSERT_TRUE(Settle(game)) << object;
        }
        for (const auto& [object, type] : room.puzzles) {
            ASSERT_TRUE(game.Click(path + object)) << object;
            ASSERT_TRUE(play::SolveShownMinigame(game, type)) << type;
            ASSERT_TRUE(play::WaitUntilMinigameGone(game)) << type;
            ASSERT_TRUE(game.StepUntil([&] { return Shown(game, room.name); })) << type;
            ASSERT_TRUE(Settle(game)) << type;
        }
    }));

    GameHarness game({.words = {"-load"}, .userRoot = user, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] { return Shown(game, room.name); }, 20.0f));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", std::string("solved_") + room.name, 2, true));
    EXPECT_TRUE(game.EndsWithoutErrors());
}

INSTANTIATE_TEST_SUITE_P(
    Demo, SolvedRoomsHarness,
    ::testing::Values(Room{"hall", {}, {{"rings_cabinet", "mgame_l09"}, {"lines_table", "mgame_l11"}}},
                      Room{"study",
                           {},
                           {{"door", "mgame_l05_door"}, {"puzzle_box", "mgame_l13"}, {"journal", "mgame_l16_journal"}}},
                      Room{"pantry",
                           {"portrait"},
                           {{"portrait", "mgame_l12_eyes"},
                            {"strongbox", "mgame_l21_lock"},
                            {"tile_panel", "mgame_l22"},
                            {"disc_picture", "mgame_l22_pic"}}},
                      Room{"demo_attic",
                           {"cup1", "cup2", "cup3", "key"},
                           {{"squares_box", "mgame_l26_laba"}, {"hop_bench", "mgame_l27_death"}, {"crate", "mgame_l18"}}}),
    [](const ::testing::TestParamInfo<Room>& row) { return std::string(row.param.name); });

} // namespace SolvedRoomsHarnessTests
