// The demo's locations played through the real program start (harness):
// the command line's "-location", the loading screen of a new game, a click
// in the hall, and a second process continuing the saved profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ProfileFixtures.h"
#include "TempFolder.h"
#include "support/GameHarness.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "location/cLoadingScreen.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"

namespace LocationHarnessTests {

namespace {

// Appended to the demo's location scripts: every entry point adds its mark
// to the game variable trace/<var> (saved with the profile), then runs the
// demo's own function.
std::string TraceBlock(const std::string& var)
{
    return "\n-- trace\n"
           "local function mark(m) game_set_var('trace', '" + var + "', game_get_var('trace', '" + var + "') .. m) end\n"
           "local load, loaded, run, click = onLoadLocation, onLoaded, onRunLocation, onClick\n"
           "function onLoadLocation(loc) mark('L') load(loc) end\n"
           "function onRunLocation(loc) mark('R') run(loc) end\n"
           "function onClick(loc, name) mark('C' .. name .. ';') click(loc, name) end\n"
           "if loaded then function onLoaded(loc) mark('E') loaded(loc) end end\n";
}

// The bundled demo with the hall ("hall") and its chest close-up ("zoom")
// traced.
std::string TracedDemo(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    for (const auto& [script, var] : {std::pair{"hall", "hall"}, std::pair{"chest_zoom", "zoom"}}) {
        std::ofstream out(content + "/game_pack/scripts/" + script + ".lua", std::ios::app);
        out << TraceBlock(var);
    }
    return content;
}

std::string Trace(const char* var)
{
    cPlayerState* player = cPlayerState::Current();
    return player ? player->variables[cName("trace")][var] : "(no player)";
}

bool HallShown(GameHarness& game)
{
    cGame* g = game.Game();
    cGameLocation* hall = g ? g->GetCurrentLocation() : nullptr;
    return hall && hall->GetName() == cName("hall") && hall->IsVisible() && g->IsCurrentLocationShown();
}

} // namespace

TEST(LocationHarness, CommandLineLocationLoadsAndRunsTheHallOnce)
{
    TempFolder temp;
    GameHarness game({.content = TracedDemo(temp), .words = {"-location", "hall"}});
    ASSERT_TRUE(game.Start());
    cGame* g = game.Game();
    EXPECT_TRUE(g->IsStarted());
    ASSERT_TRUE(game.StepUntil([&] { return HallShown(game); }));
    // onLoadLocation, the "on_location_loaded" handler it set, onRunLocation.
    EXPECT_EQ(Trace("hall"), "LER");
    EXPECT_EQ(cPlayerState::Current()->variables[cName("hall")]["arrivals"], "1");
    EXPECT_FALSE(g->IsLoadingScreenOpen());
    ASSERT_TRUE(game.Wait(2.0f));
    EXPECT_EQ(Trace("hall"), "LER");
    EXPECT_EQ(cPlayerState::Current()->currentLocation, "hall");
    std::string log = game.UserFile("log.txt");
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

// A new game shows the loading screen; the hall, attached long before,
// runs at the screen's first disappear step, four seconds after it opened.
TEST(LocationHarness, ANewGameRunsTheHallWhenTheLoadingScreenFirstDisappears)
{
    TempFolder temp;
    GameHarness game({.content = TracedDemo(temp), .words = {"-form", "window_ok"}}); // past the logos
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Step());
    cGame* g = game.Game();
    ASSERT_TRUE(cProfileManager::Instance()->Create(u"Bo"));
    cProfileManager::Instance()->Select(u"Bo");
    ASSERT_NE(cPlayerState::Current(), nullptr);
    cPlayerState::Current()->difficulty = 0; // chosen: no difficulty window

    g->StartGame(); // what the main menu's start calls
    ASSERT_TRUE(g->IsLoadingScreenOpen());
    const float frame = 1.0f / 60.0f;
    int frames = 0, attachedAt = -1;
    while (Trace("hall").find('R') == std::string::npos && frames < 20 * 60) {
        ASSERT_TRUE(game.Step());
        ++frames;
        if (attachedAt < 0 && g->IsCurrentLocationAttached())
            attachedAt = frames;
        if (Trace("hall").find('R') == std::string::npos && g->GetCurrentLocation()) {
            ASSERT_FALSE(g->GetCurrentLocation()->IsVisible()) << "shown before it runs, frame " << frames;
        }
    }
    ASSERT_NE(attachedAt, -1);
    EXPECT_EQ(Trace("hall"), "LER");
    const float ranAt = frames * frame;
    EXPECT_GE(ranAt, 4.0f - 1e-3f);
    if (attachedAt * frame < 4.0f)
        EXPECT_LE(ranAt, 4.0f + 3 * frame) << "the first disappear step";
    else
        EXPECT_LE(frames - attachedAt, 2) << "a slow loader: right after attach";
    EXPECT_TRUE(g->GetCurrentLocation()->IsVisible());
    ASSERT_TRUE(game.StepUntil([&] { return !g->IsLoadingScreenOpen(); }, 3.0f));
    EXPECT_TRUE(HallShown(game));
}

// A click on the lamp, enabled by the hall's script on the first visit,
// runs its "on_click": the lamp fades out.
TEST(LocationHarness, AClickOnTheLampRunsItsClickAndTheFrameShowsTheHallWithoutIt)
{
    TempFolder temp;
    GameHarness game({.content = TracedDemo(temp), .words = {"-location", "hall"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] { return HallShown(game); }));
    cGameLocation* hall = game.Game()->GetCurrentLocation();
    EXPECT_FALSE(hall->IsItemEnabled("background"));
    EXPECT_FALSE(hall->IsItemEnabled("rug"));
    for (const char* item : {"chest", "lamp", "door"})
        EXPECT_TRUE(hall->IsItemEnabled(item)) << item;
    ASSERT_TRUE(game.Wait(0.5f));

    ASSERT_TRUE(game.Click("camera/hall/lamp"));
    EXPECT_EQ(Trace("hall"), "LERClamp;");
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(hall->IsItemVisible("lamp"));
    EXPECT_EQ(hall->GetOpenSubLocation(), nullptr);
    EXPECT_TRUE(game.FrameMatches("game_sources/tests/golden", "location_hall_lamp_out", 2, true));
    // The hall's timer brings it back.
    ASSERT_TRUE(game.Wait(3.0f));
    EXPECT_TRUE(hall->IsItemVisible("lamp"));
}

// The gem taken in the chest's close-up, the game ended with the close-up
// open; a second process continuing the profile ("-load") enters the hall
// from its record: no second onLoadLocation, the close-up reopens, and the
// gem stays taken.
TEST(LocationHarness, ARestartedProcessContinuesTheHallFromItsRecord)
{
    TempFolder temp;
    const std::string content = TracedDemo(temp);
    const std::string user = temp.File("user");

    ASSERT_TRUE(PlayInChildProcess({.content = content, .words = {"-location", "hall"}}, user, [](GameHarness& game) {
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.StepUntil([&] { return HallShown(game); }));
        ASSERT_TRUE(game.Wait(0.5f));
        ASSERT_TRUE(game.Click("camera/hall/chest"));
        cGameLocation* zoom = game.Game()->GetCurrentLocation()->GetOpenSubLocation();
        ASSERT_NE(zoom, nullptr);
        ASSERT_TRUE(game.Wait(1.0f));
        ASSERT_TRUE(game.Click("camera/hall/chest_zoom/gem"));
        ASSERT_TRUE(game.Wait(1.0f));
        EXPECT_FALSE(zoom->IsItemVisible("gem"));
        EXPECT_EQ(Trace("hall"), "LERCchest;");
        EXPECT_EQ(Trace("zoom"), "LRCgem;");
    }));

    GameHarness game({.content = content, .words = {"-load"}, .userRoot = user});
    ASSERT_TRUE(game.Start());
    ASSERT_NE(cPlayerState::Current(), nullptr);
    EXPECT_EQ(cPlayerState::Current()->currentLocation, "hall");
    ASSERT_TRUE(game.StepUntil([&] { return HallShown(game); }));
    ASSERT_TRUE(game.Wait(1.0f));
    cGameLocation* hall = game.Game()->GetCurrentLocation();
    EXPECT_EQ(Trace("hall"), "LERCchest;R");
    cGameLocation* zoom = hall->GetOpenSubLocation();
    ASSERT_NE(zoom, nullptr) << "the open close-up is reopened";
    EXPECT_EQ(zoom->GetName(), cName("chest_zoom"));
    EXPECT_EQ(Trace("zoom").find('L', 1), std::string::npos) << Trace("zoom");
    EXPECT_FALSE(zoom->IsItemVisible("gem"));
    EXPECT_EQ(cPlayerState::Current()->variables[cName("global")]["gem_taken"], "true");
    EXPECT_EQ(cPlayerState::Current()->variables[cName("hall")]["arrivals"], "1");
}

// A saved game whose location is not found (content of another version,
// say) leaves the save as it was: the run loaded no location, so its exit
// save is not written over the player's place.
TEST(LocationHarness, ASavedLocationThatIsNotFoundLeavesTheSaveAsItWas)
{
    TempFolder user;
    SlotFixture saved;
    saved.currentLocation = "nowhere";
    const std::string slot = WriteSlotFixture(saved);
    user.Write("velkorine/Ostrid_Morvance/profile_desc.info", WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    user.Write("velkorine/Ostrid_Morvance/slot0.slot", slot);
    {
        GameHarness game({.words = {"-load"}, .userRoot = user.Path()});
        ASSERT_TRUE(game.Start());
        ASSERT_NE(cPlayerState::Current(), nullptr);
        ASSERT_TRUE(game.StepUntil([] { return cPlayerState::Current()->currentLocation != "nowhere"; }));
        ASSERT_TRUE(game.Wait(0.5f));
        EXPECT_EQ(game.Game()->GetCurrentLocation(), nullptr);
        game.Shutdown();
    }
    EXPECT_EQ(user.Read("velkorine/Ostrid_Morvance/slot0.slot"), slot);
}

// The user folder removed while the game runs: the exit save writes the
// list again with the slot, so the next start finds the player's game.
TEST(LocationHarness, TheExitSaveAfterTheUserFolderWentWritesTheListWithTheSlot)
{
    TempFolder user;
    SlotFixture saved;
    saved.currentLocation = "hall";
    user.Write("velkorine/Ostrid_Morvance/profile_desc.info", WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    user.Write("velkorine/Ostrid_Morvance/slot0.slot", WriteSlotFixture(saved));
    {
        GameHarness game({.words = {"-load"}, .userRoot = user.Path()});
        ASSERT_TRUE(game.StartInLocation());
        std::filesystem::remove_all(user.Path() + "/velkorine");
        game.Shutdown();
    }
    EXPECT_EQ(user.Read("velkorine/Ostrid_Morvance/profile_desc.info"),
              WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    EXPECT_FALSE(user.Read("velkorine/Ostrid_Morvance/slot0.slot").empty());
}

} // namespace LocationHarnessTests
