/*
 * Drives whole game flows through LocationRig: generating a location's hidden-object list,
 * starting the game from command-line words, the restart and continue paths of StartGame, and
 * returning to the main menu. Each test makes its own rig. Results are read from the rig's player
 * record, script variables read through LocationRig::Var, and the game's own state queries.
 * LoadAtticTexts must run before GenerateIspy, because display groups are formed by candidates
 * sharing one text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/LocationRig.h"
#include "Random.h"
#include "cTextManager.h"
#include "windows/cWindowHolder.h"

namespace LocationListTests {

namespace {

// The attic's candidates in their display groups, by ascending number:
// Key (key_a, key_b: 1), Coin (coin: 2), Vase (shelf\vase: 2), Cup (cup: 3).
void LoadAtticTexts()
{
    const cName ispy("ispy");
    // key_a and key_b share the text "Key", which is what makes them one group that is drawn
    // whole.
    cTextManager::Instance()->Load({{ispy, ispy, cName("key_a"), u"Key"},
                                    {ispy, ispy, cName("key_b"), u"Key"},
                                    {ispy, ispy, cName("coin"), u"Coin"},
                                    {ispy, ispy, cName("vase"), u"Vase"},
                                    {ispy, ispy, cName("cup"), u"Cup"}});
}

// Takes the vector by value and sorts the copy, so list contents compare without regard to draw
// order.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST(LocationList, GenerateTakesWholeGroupsOnceAndSparesTheLastWhileOthersRemain)
{
    LoadAtticTexts();
    LocationRig rig;
    cGameLocation* attic = rig.Enter("attic");
    ASSERT_NE(attic, nullptr);
    // A reference into the player's attic record: GenerateIspy appends to it, and the test clears
    // it between runs.
    std::vector<std::string>& list = LocationRig::Player().Ispy("attic").generatedNames;

    attic->GenerateIspy(0);
    EXPECT_TRUE(list.empty());

    // Two or more groups left: the highest-numbered one is never drawn.
    for (uint32_t seed = 0; seed < 12; ++seed) {
        list.clear();
        SRand(seed);
        attic->GenerateIspy(3);
        EXPECT_EQ(std::count(list.begin(), list.end(), "cup"), 0) << seed;
        const bool keys = std::count(list.begin(), list.end(), "key_a") == 1;
        EXPECT_EQ(std::count(list.begin(), list.end(), "key_b") == 1, keys) << "a group is taken whole";
        EXPECT_EQ(list.size(), 4u) << seed;
    }

    // More than there are groups: each once; again: nothing doubles.
    list.clear();
    LocationRig::Player().listsChanged = false;
    // Ten asked but only four groups exist: all five names are taken once, and listsChanged is
    // set.
    attic->GenerateIspy(10);
    const std::vector<std::string> all = {"coin", "cup", "key_a", "key_b", "shelf\\vase"};
    EXPECT_EQ(Sorted(list), all);
    EXPECT_TRUE(LocationRig::Player().listsChanged);
    LocationRig::Player().listsChanged = false;
    // The second run finds every group already listed, so nothing is appended and listsChanged
    // stays false.
    attic->GenerateIspy(10);
    EXPECT_EQ(Sorted(list), all);
    EXPECT_FALSE(LocationRig::Player().listsChanged) << "nothing new was added";

    // Restart shows every candidate again.
    attic->FindItem("shelf\\vase")->SetVisible(false);
    attic->FindItem("coin")->SetVisible(false);
    attic->RestartIspy();
    EXPECT_TRUE(attic->IsItemVisible("shelf\\vase"));
    EXPECT_TRUE(attic->IsItemVisible("coin"));
}

TEST(LocationList, CommandLineOptions)
{
    // `handled` is StartFromCommandLine's result. `current`, `start` and `debug` are the player's
    // location and two script variables, all compared as "" when there is no player. `refused` is
    // IsOptionRefused.
    struct Case
    {
        std::vector<std::string> words;
        bool handled;
        bool started;
        const char* current;
        const char* start;
        const char* debug;
        bool refused = false;
    } cases[] = {
        {{"-location", "hall"}, true, true, "hall", "", ""},
        // "-load" applies, and with no player there is no game to continue.
        {{"-load", "-location"}, true, false, "", "", "", true},
        {{"-location"}, false, false, "", "", ""},
        // The rig has no minigame "tiles": refused, and the room not taken.
        {{"-minigame", "tiles", "-location", "hall"}, true, false, "", "", "", true},
        {{"-play", "spin"}, false, false, "", "", ""},
        {{"-script", "jump"}, true, true, "", "S", "D"},
    };
    for (const Case& c : cases) {
        LocationRig rig;
        // The joined words label each failing expectation.
        std::string line;
        for (const std::string& w : c.words)
            line += w + " ";
        EXPECT_EQ(rig.game->StartFromCommandLine(c.words), c.handled) << line;
        EXPECT_EQ(rig.game->IsStarted(), c.started) << line;
        EXPECT_EQ(rig.game->IsOptionRefused(), c.refused) << line;
        cPlayerState* player = cPlayerState::Current();
        EXPECT_EQ(player ? player->currentLocation : std::string(), c.current) << line;
        EXPECT_EQ(player ? LocationRig::Var("start") : std::string(), c.start) << line;
        EXPECT_EQ(player ? LocationRig::Var("debug") : std::string(), c.debug) << line;
    }
}

TEST(LocationList, CommandLineTestProfileClearsTheActiveOne)
{
    LocationRig rig;
    cProfileManager* profiles = cProfileManager::Instance();
    // Ada is made current with a variable set before the command line starts a test game.
    ASSERT_TRUE(profiles->Create(u"Ada"));
    profiles->Select(u"Ada");
    LocationRig::SetVar("old", "progress");
    ASSERT_TRUE(rig.game->StartFromCommandLine({"-location", "study"}));
    // The profile stays Ada's, but her "old" variable is cleared and the location taken from the
    // command line.
    EXPECT_EQ(profiles->GetCurrent()->GetPlayerName(), u"Ada");
    EXPECT_EQ(LocationRig::Var("old"), "");
    EXPECT_EQ(LocationRig::Player().currentLocation, "study");
}

TEST(GameFlow, StartGameKeepsTheCompletionFlagsThroughARestart)
{
    LocationRig rig;
    cProfileManager* profiles = cProfileManager::Instance();
    ASSERT_TRUE(profiles->Create(u"Ada"));
    profiles->Select(u"Ada");
    cPlayerState& player = LocationRig::Player();
    // A reference into the player's variables; the test seeds one completion flag and one other
    // entry before StartGame.
    auto& global = player.variables[cName("global")];
    global["game_complete"] = "true";
    global["other"] = "x";
    player.currentLocation = "study";
    player.restart = true;
    player.difficulty = 1;
    // restart is set, so StartGame keeps game_complete, drops "other", runs on_start_game (start =
    // "S") and clears restart.
    rig.game->StartGame();
    EXPECT_FALSE(player.restart);
    EXPECT_EQ(player.variables[cName("global")]["game_complete"], "true");
    EXPECT_EQ(player.variables[cName("global")]["extra_game_complete"], "");
    EXPECT_EQ(player.variables[cName("global")].count("other"), 0u);
    EXPECT_EQ(LocationRig::Var("start"), "S") << "a restart begins with on_start_game";
    // The restart cleared the difficulty: it is asked before the game starts.
    EXPECT_FALSE(rig.game->IsStarted());
    cWindow* difficulty = rig.game->GetDifficultyHolder().GetWindow();
    ASSERT_NE(difficulty, nullptr);
    // Hiding the difficulty window lets the start go on. Up to 30 ticks are allowed for IsStarted,
    // which ends with the loading screen open.
    difficulty->Hide();
    for (int i = 0; i < 30 && !rig.game->IsStarted(); ++i)
        rig.Tick();
    EXPECT_TRUE(rig.game->IsStarted());
    EXPECT_TRUE(rig.game->IsLoadingScreenOpen());

    // A saved game with a location continues there without on_start_game.
    LocationRig::SetVar("start", "");
    player.currentLocation = "study";
    rig.game->StartGame();
    EXPECT_EQ(LocationRig::Var("start"), "");
    ASSERT_TRUE(rig.WaitFor("study", 0.25f));
}

TEST(GameFlow, ToMainMenuStoresHidesAndStops)
{
    LocationRig rig;
    cGameLocation* hall = rig.Enter("hall");
    ASSERT_NE(hall, nullptr);
    // The handler bound to on_main_menu writes "P" into `pings`, which is how the test sees the
    // event fire.
    LocationRig::Player().gameEvents["on_main_menu"] = "events.onPing";
    hall->GetRecord().loopedSounds.push_back("hum");
    // The looped sound pushed into the record reaches the game only after it is marked changed and
    // a tick passes.
    rig.game->MarkLoopedSoundsChanged();
    rig.Tick();
    ASSERT_EQ(rig.game->GetLoopedSounds().size(), 1u);
    // Hidden before leaving, and the record is then expected to hold an image of the location.
    hall->FindItem("chest")->SetVisible(false);
    rig.game->ToMainMenu();
    EXPECT_EQ(LocationRig::Var("pings"), "P");
    EXPECT_FALSE(rig.game->IsStarted());
    EXPECT_EQ(rig.game->GetCurrentLocation(), nullptr);
    EXPECT_TRUE(rig.game->GetLoopedSounds().empty());
    EXPECT_EQ(hall->GetState(), cWindow::kHidden) << "a main location goes at once";
    EXPECT_TRUE(hall->GetRecord().HasImage());
    // Started no more: no location loads although one is named; the main
    // menu comes instead.
    for (int i = 0; i < 5; ++i)
        rig.Tick();
    const cWindowHolder& menu = rig.game->GetMainMenuHolder();
    // The menu may still be loading after five ticks, so either a window or a pending loader
    // counts.
    EXPECT_TRUE(menu.GetWindow() || menu.IsLoaderPending());
    EXPECT_EQ(rig.game->GetCurrentLocation(), nullptr);
}

} // namespace

} // namespace LocationListTests
