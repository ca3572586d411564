#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameMain.h"
#include "GfxFactory.h"
#include "MovieFixtures.h"
#include "ObjectTypeNames.h"
#include "PlatInstanceLock.h"
#include "PlatPath.h"
#include "ProfileFixtures.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cDirectGraphics.h"
#include "cGameScene.h"
#include "cWin32Data.h"
#include "game/GameCreators.h"
#include "state/GameGlobals.h"
#include "state/cProfile.h"
#include "state/cProfileManager.h"

namespace GameMainTests {

namespace {

const char* kUserConfig = "<config>\n\t<lang value=\"xx\"/>\n\t<video.window value=\"true\"/>\n</config>";

// A headless run of the entry in a game folder of its own, with its own
// user-data and home folders, and a runtime folder (XDG_RUNTIME_DIR) that
// is gone, as after a logout. The close request comes as `closeSignal` at
// the step `closeAt`: once the main loop is about to start.
struct EntryRun
{
    TempFolder game;
    TempFolder user;
    TempFolder home;
    std::string dataHome; // XDG_DATA_HOME: the user folder, or a folder in it
    ScopedEnv headless{"ENGINE_HEADLESS", "1"};
    ScopedEnv data{"XDG_DATA_HOME", dataHome.c_str()};
    ScopedEnv homeEnv{"HOME", home.Path().c_str()};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", (home.Path() + "/run/gone").c_str()};
    int closeSignal = SIGTERM;
    std::string closeAt = "loop";
    std::vector<std::string> steps;
    std::string logAtBuildTime;
    std::u16string profile; // made and selected once the game is built

    explicit EntryRun(const std::string& dataFolder = "") : dataHome(user.Path() + dataFolder)
    {
        game.Write("game_pack/config.xml", R"(<config><title name="Entry test"/></config>)");
        Write("config.xml", kUserConfig);
        SetStartupObserver([this](std::string_view step) {
            steps.emplace_back(step);
            if (step == "build time")
                logAtBuildTime = UserFile("log.txt");
            if (step == "creators") {
                auto& creators = cGameScene::Instance()->GetCreators();
                EXPECT_EQ(creators[TypeNameInventory()], &CreateInventoryCell);
                EXPECT_EQ(creators[TypeNameDiaryButton()], &CreateDiaryButton);
                EXPECT_NE(creators[TypeNameMoviePlayer()], nullptr); // the movie types came first
            }
            if (step == "game") {
                EXPECT_EQ(InventoryPageSize, 7);
                if (!profile.empty()) {
                    EXPECT_TRUE(cProfileManager::Existing()->Create(profile));
                }
            }
            if (step == closeAt)
                std::raise(closeSignal);
        });
    }
    ~EntryRun() { SetStartupObserver(nullptr); }

    int Run(const char* commandLine = "")
    {
        ScopedCurrentFolder cwd(game.Path());
        return WinMain(commandLine);
    }
    std::string GameFolder() const { return dataHome + "/velkorine/Ostrid_Morvance"; }
    void Write(const char* name, const std::string& bytes) const
    {
        std::filesystem::create_directories(GameFolder());
        std::ofstream(GameFolder() + "/" + name, std::ios::binary) << bytes;
    }
    std::string UserFile(const char* name) const
    {
        std::ifstream in(GameFolder() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// What the run writes to standard error. A pipe, not a file: a run under a
// file-size limit still gets its lines out. It is never waited on (a full
// pipe loses the rest).
class CapturedErrors
{
public:
    CapturedErrors() : mSaved(::dup(STDERR_FILENO))
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        mRead = ends[0];
        ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
    }
    ~CapturedErrors() { Take(); }
    std::string Take()
    {
        if (mSaved >= 0) {
            ::dup2(mSaved, STDERR_FILENO);
            ::close(mSaved);
            mSaved = -1;
        }
        char buffer[4096];
        for (ssize_t n; mRead >= 0 && (n = ::read(mRead, buffer, sizeof buffer)) > 0;)
            mText.append(buffer, size_t(n));
        if (mRead >= 0)
            ::close(mRead);
        mRead = -1;
        return mText;
    }

private:
    int mSaved;
    int mRead = -1;
    std::string mText;
};

} // namespace

TEST(GameMain, StartsInOrderRunsAndShutsDown)
{
    EntryRun run;
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "graphics", "input",
                                                   "services", "creators", "game", "loop", "shutdown",
                                                   "settings saved"}));
    // The build time is logged after the settings are read, before the device.
    EXPECT_NE(run.logAtBuildTime.find("Build time: " + BuildTimeString()), std::string::npos);
    EXPECT_EQ(cWin32Data::Instance()->GetLanguage(), "xx");
    EXPECT_EQ(cWin32Data::Instance()->GetWindow()->Title(), u"Entry test");
    std::string saved = run.UserFile("config.xml");
    EXPECT_NE(saved.find("<lang value=\"xx\"/>"), std::string::npos);
    EXPECT_NE(saved.find("<video.window value=\"true\"/>"), std::string::npos);
    // The one-copy lock was the user folder's and is gone with the run; the
    // home folder got nothing.
    const std::string lock = run.GameFolder() + "/Kelvash_Morvance_applicationId.lock";
    EXPECT_FALSE(std::filesystem::exists(lock));
    EXPECT_TRUE(std::filesystem::is_empty(run.home.Path()));
    // The log the settings placed keeps the lock's line, which says this
    // copy holds it (not that another one does).
    EXPECT_NE(run.UserFile("log.txt").find("This copy holds the one-copy lock '" + lock + "'\n"), std::string::npos)
        << run.UserFile("log.txt");
}

// Started from a folder without the game's content (the program run from
// the source tree's root), the game says where it looked and how to start
// it, on the terminal and in the log, and ends before the device and the
// game are made, with status 1: the player's save and settings stay byte
// for byte.
TEST(GameMain, StartWithoutContentSaysSoAndKeepsTheSave)
{
    EntryRun run;
    std::filesystem::remove_all(run.game.File("game_pack"));
    SlotFixture hall;
    hall.currentLocation = "hall";
    const std::string slot = WriteSlotFixture(hall);
    const std::string list = WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}});
    run.Write("slot0.slot", slot);
    run.Write("profile_desc.info", list);
    const std::string errors = run.home.File("stderr.txt");
    const int terminal = ::dup(STDERR_FILENO);
    ::dup2(::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
    const int code = run.Run("-load");
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    EXPECT_EQ(code, 1) << "a start that cannot play is no success";
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "settings left"}));
    EXPECT_EQ(run.UserFile("config.xml"), kUserConfig) << "the settings as the player left them";
    EXPECT_EQ(run.UserFile("slot0.slot"), slot);
    EXPECT_EQ(run.UserFile("profile_desc.info"), list);
    const std::string said = "The game's content is not in '" + run.game.Path() + "' (no game_pack there)";
    std::ifstream in(errors, std::ios::binary);
    const std::string terminalText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& text : {run.UserFile("log.txt"), terminalText}) {
        EXPECT_NE(text.find(said), std::string::npos) << text;
        EXPECT_NE(text.find("scripts/play.sh"), std::string::npos) << text;
    }
}

TEST(GameMain, DeviceFailureEndsWithItsReasonAndWritesTheSettings)
{
    EntryRun run;
    plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
    factory->SetCreateDeviceHook(
        [](uint32_t, const plat::GfxPresentParameters&) { return plat::GFXERR_NOTAVAILABLE; });
    cDirectGraphics::Instance()->SetFactorySource([factory](uint32_t) {
        factory->AddRef();
        return factory;
    });
    const std::string errors = run.home.File("stderr.txt");
    const int terminal = ::dup(STDERR_FILENO);
    ::dup2(::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
    const int code = run.Run();
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    EXPECT_EQ(code, 1) << "a start that cannot show anything is no success";
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "graphics", "settings saved"}));
    EXPECT_NE(run.UserFile("config.xml").find("<lang value=\"xx\"/>"), std::string::npos);
    std::ifstream in(errors, std::ios::binary);
    const std::string terminalText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& text : {run.UserFile("log.txt"), terminalText}) {
        EXPECT_NE(text.find("Tried D3DFMT_D16 create device"), std::string::npos) << text;
        EXPECT_NE(text.find("Hasn't suitable D3D Device. Unable to continue..."), std::string::npos) << text;
    }
    factory->Release();
}

TEST(GameMain, PackModeEndsWithoutTheLoop)
{
    EntryRun run;
    EXPECT_EQ(run.Run("-pack"), 0);
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "graphics", "input",
                                                   "services", "creators", "game", "shutdown", "settings saved"}));
    EXPECT_TRUE(std::filesystem::exists(run.game.File("packed/game_pack")));
}

TEST(GameMain, SecondCopyEndsAtOnceWithoutReadingTheSettings)
{
    EntryRun run;
    plat::InstanceLock first;
    ASSERT_EQ(first.Acquire(plat::ToEnginePath(run.GameFolder()), "Kelvash_Morvance"), plat::InstanceLock::Result::Held);
    run.Write("config.xml", "<config><lang value=\"zz\"/></config>");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(run.steps.empty());
    EXPECT_EQ(cWin32Data::Instance()->GetLanguage(), "");
    EXPECT_EQ(run.UserFile("config.xml"), "<config><lang value=\"zz\"/></config>");
}

// Two copies whose XDG_DATA_HOME differ but reach one user folder (a link
// on the way) play on the same saves: the second ends as under one name.
// The first is a process of its own, held in its main loop until the
// second has ended.
TEST(GameMain, SecondCopyOnTheSameFolderUnderAnotherNameEnds)
{
    EntryRun run("/b");
    const std::string a = run.user.File("a");
    std::filesystem::create_directories(a);
    std::filesystem::rename(run.user.File("b/velkorine"), a + "/velkorine");
    std::filesystem::create_directory_symlink(a + "/velkorine", run.user.File("b/velkorine"));
    int ready[2], end[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(end), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(ready[0]);
        ::close(end[1]);
        ::setenv("XDG_DATA_HOME", a.c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        SetStartupObserver([&](std::string_view step) {
            if (step != "loop")
                return;
            char c = 'r';
            if (::write(ready[1], &c, 1) == 1 && ::read(end[0], &c, 1) >= 0)
                std::raise(SIGTERM);
        });
        ::_exit(run.Run());
    }
    ::close(ready[1]);
    ::close(end[0]);
    char c = 0;
    const bool firstRuns = ::read(ready[0], &c, 1) == 1;
    EXPECT_TRUE(firstRuns) << "the first copy did not reach its main loop";
    if (firstRuns) {
        CapturedErrors errors;
        EXPECT_EQ(run.Run(), 0);
        EXPECT_EQ(errors.Take(), "The game is running already (one copy at a time); this copy ends.\n");
        EXPECT_TRUE(run.steps.empty());
    }
    ::close(end[1]);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ::close(ready[0]);
}

// A user folder the game cannot keep its files in is reported with the
// reason, and the game ends with status 1 before it writes anything:
// nothing goes into the folder it starts in (the content), where the
// player's saves would seem gone.
TEST(GameMain, UserFolderThatCannotBeUsedEndsWithTheReason)
{
    EntryRun run;
    run.user.Write("file", "a file");
    run.user.Write("data/velkorine", "a file where the maker's folder goes");
    const std::string tooLong = run.user.File(std::string(300, 'n'));
    const struct
    {
        std::string data; // XDG_DATA_HOME
        std::string reason;
    } cases[] = {
        {run.user.File("file"), "'" + run.user.File("file") + "' is not a folder"},
        {run.user.File("file/data"), "'" + run.user.File("file") + "' is not a folder"},
        {tooLong, "'" + tooLong + "' cannot be made (File name too long)"},
        {run.user.File("data"), "'" + run.user.File("data/velkorine") + "' is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ScopedEnv data("XDG_DATA_HOME", c.data.c_str());
        CapturedErrors errors;
        EXPECT_EQ(run.Run(), 1);
        const std::string said = errors.Take();
        EXPECT_NE(said.find("The user folder for the settings and saves cannot be used: " + c.reason), std::string::npos)
            << said;
        EXPECT_TRUE(run.steps.empty());
        std::vector<std::string> inGame;
        for (const auto& entry : std::filesystem::directory_iterator(run.game.Path()))
            inGame.push_back(entry.path().filename().string());
        EXPECT_EQ(inGame, std::vector<std::string>{"game_pack"}) << "nothing written where the game started";
    }
    EXPECT_EQ(run.user.Read("file"), "a file");
    EXPECT_EQ(run.UserFile("config.xml"), kUserConfig);
}

namespace {

// A display name no X server answers to here.
std::string NoSuchDisplay()
{
    for (int n = 917;; ++n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) && !std::filesystem::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

} // namespace

// A display is named (DISPLAY) but no X server answers: SDL would draw
// into memory nobody sees. The game says why on standard error and in the
// log and ends with status 1, before the one-copy lock, the settings and
// the saves, so that the next start is not told the game runs already.
TEST(GameMain, NamedDisplayThatCannotBeOpenedEndsWithTheReason)
{
    EntryRun run;
    run.Write("profile_desc.info", "left as it was");
    const std::string name = NoSuchDisplay();
    ScopedEnv headless("ENGINE_HEADLESS", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv display("DISPLAY", name.c_str());
    CapturedErrors errors;
    const int code = run.Run();
    const std::string said = errors.Take();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(run.steps.empty());
    const std::string reason = "No window can be shown: the X display '" + name + "' cannot be opened";
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    // The log is still the one in the current folder: the settings that
    // would move it were never read.
    EXPECT_NE(run.game.Read("log.txt").find(reason), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.GameFolder() + "/Kelvash_Morvance_applicationId.lock"));
    EXPECT_EQ(run.UserFile("config.xml"), kUserConfig);
    EXPECT_EQ(run.UserFile("profile_desc.info"), "left as it was");
}

namespace {

// Whose game the user folder holds.
enum class Saved
{
    Game,     // "Anna" has a game in the room
    NoGame,   // "Anna" has not begun one
    NoPlayer, // nobody has played yet
};

// Content for the author options: a debug script with two functions (and a
// local one), scenes for a window, a room with its script and one minigame
// of the game's types, a movie and a file named like one that is none;
// with `places`, also the global map (the room its one place, and a script
// of its own) and a close-up with its script.
struct AuthorRun : EntryRun
{
    std::string slot;
    std::string list;

    explicit AuthorRun(bool debugScript = true, bool places = false, Saved saved = Saved::Game)
    {
        if (debugScript)
            game.Write("game_pack/scripts/debug.lua", R"(
                function study() game_set_var("global", "studied", "yes") end
                function attic() end
                local function helper() end)");
        game.Write("game_pack/scripts/main.lua",
                   R"(function on_start_game() game_set_var("global", "begun", "yes") end)");
        game.Write("game_pack/scripts/room.lua", "-- the room's own script");
        for (const char* scene : {"window_a", "room", "mgame_l09"})
            game.Write(std::string("game_pack/scenes/") + scene + ".resource",
                       std::string("<scenes><resource name=\"") + scene +
                           "\" type=\"resource_scene\"><object name=\"part\"/></resource></scenes>");
        if (places) {
            game.Write("game_pack/scenes/map.resource",
                       "<scenes><resource name=\"map\" type=\"resource_scene\"><object name=\"buttons\">"
                       "<object name=\"room\"/></object></resource></scenes>");
            game.Write("game_pack/scenes/zoom.resource",
                       "<scenes><resource name=\"zoom\" type=\"resource_scene\"><object name=\"gem\"/>"
                       "</resource></scenes>");
            game.Write("game_pack/scripts/map.lua", "function onElementPressed(name) return true end");
            game.Write("game_pack/scripts/zoom.lua", "-- the close-up's script");
        }
        game.Write("game_pack/movies/letter.ogv", WriteMovieFixture({}));
        game.Write("game_pack/movies/blank.ogv", "not a movie");
        if (saved == Saved::NoPlayer)
            return;
        SlotFixture played;
        if (saved == Saved::Game) {
            played.currentLocation = "room";
            played.previousLocation = "room";
            played.variables = {{"global", {{"key_found", "true"}}}};
        }
        slot = WriteSlotFixture(played);
        list = WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}});
        Write("slot0.slot", slot);
        Write("profile_desc.info", list);
    }
};

struct MistypedRow
{
    const char* name;
    const char* words;
    const char* said;
    bool debugScript = true;
    bool places = false;
    Saved saved = Saved::Game;
};

const MistypedRow kMistyped[] = {
    {"script", "-script studdy", "-script: the debug script has no function 'studdy'; it has: attic, study"},
    {"script_without_debug", "-script study", "-script: the content has no script 'debug' to call 'study' in", false},
    {"form", "-form window_b -play appear",
     "-form: the content has no scene 'window_b'; it has: mgame_l09, room, window_a"},
    {"location", "-location rom",
     "-location: the content has no scene 'rom'; the scenes with a script of their name are: room"},
    {"location_with_map", "-location rom", "-location: the content has no scene 'rom'; the rooms are: room", true,
     true},
    // The map and a close-up have scenes and scripts, yet no story stands
    // in them.
    {"location_map", "-location map",
     "-location: 'map' is no room a story can stand in; the rooms are: room", true, true},
    {"location_close_up", "-location zoom",
     "-location: 'zoom' is no room a story can stand in; the rooms are: room", true, true},
    {"load_without_player", "-load", "-load: there is no game to continue, as there is no player yet", true, false,
     Saved::NoPlayer},
    {"load_without_game", "-load", "-load: there is no game to continue: the player 'Anna' has not begun one", true,
     false, Saved::NoGame},
    {"movie", "-movie leter", "-movie: the content has no movie 'leter'; it has: blank, letter"},
    {"movie_unplayable", "-movie blank", "-movie: the movie 'blank' cannot be played"},
    // A type of the game whose scene the content lacks.
    {"minigame", "-minigame mgame_l11", "-minigame: the game has no minigame 'mgame_l11'; it has: mgame_l09"},
};

class MistypedName : public ::testing::TestWithParam<MistypedRow>
{
};

} // namespace

// An author option naming what the content lacks, or no room, and "-load"
// with no game to continue, end the game before the player's game is
// cleared or anything is shown: the terminal and the log
// say what is missing and what there is, the status is 2, and the save,
// the profile list and the settings stay byte for byte.
TEST_P(MistypedName, EndsBeforeAnyChangeSayingWhatThereIs)
{
    const MistypedRow& row = GetParam();
    AuthorRun run(row.debugScript, row.places, row.saved);
    CapturedErrors errors;
    const int code = run.Run(row.words);
    const std::string said = errors.Take();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "graphics", "input",
                                                   "services", "creators", "game", "shutdown", "settings left"}));
    EXPECT_EQ(run.UserFile("slot0.slot"), run.slot);
    // With no player the start writes the empty list, as every first start does.
    if (row.saved != Saved::NoPlayer) {
        EXPECT_EQ(run.UserFile("profile_desc.info"), run.list);
    }
    EXPECT_EQ(run.UserFile("config.xml"), kUserConfig);
    for (const std::string& text : {said, run.UserFile("log.txt")})
        EXPECT_NE(text.find(row.said), std::string::npos) << text;
    EXPECT_NE(said.find("Nothing is played or saved."), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Options, MistypedName, ::testing::ValuesIn(kMistyped),
                         [](const ::testing::TestParamInfo<MistypedRow>& param) { return param.param.name; });

// The check lets a debug function that is there through: a new story, then
// the function, saved at the end as before.
TEST(GameMain, DebugFunctionThatIsThereRunsOnANewStory)
{
    AuthorRun run;
    EXPECT_EQ(run.Run("-script study"), 0);
    const std::string saved = run.UserFile("slot0.slot");
    EXPECT_NE(saved.find("studied"), std::string::npos);
    EXPECT_NE(saved.find("begun"), std::string::npos);
    EXPECT_EQ(saved.find("key_found"), std::string::npos) << "the old game was replaced";
}

// "-play" naming an animation the window lacks still shows the window (the
// status is 0); the log says that nothing plays.
TEST(GameMain, PlayOfAnAnimationTheWindowLacksIsLogged)
{
    AuthorRun run;
    EXPECT_EQ(run.Run("-form window_a -play apear"), 0);
    EXPECT_NE(run.UserFile("log.txt").find("-play: the window 'window_a' has no animation 'apear' to play"),
              std::string::npos);
}

namespace {

// One run per process: the engine's services live once.
void RunWithProfile(const char16_t* name, bool saved)
{
    EntryRun run;
    run.profile = name;
    EXPECT_EQ(run.Run(), 0);
    std::vector<std::string> expected = {"window", "settings", "build time", "graphics", "input", "services",
                                         "creators", "game", "loop", "shutdown"};
    if (saved)
        expected.push_back("profile saved");
    expected.push_back("settings saved");
    EXPECT_EQ(run.steps, expected);
    EXPECT_NE(run.UserFile("profile_desc.info"), "");
}

} // namespace

TEST(GameMain, ProfileIsSavedAfterShutdown)
{
    RunWithProfile(u"Anna", true);
}

TEST(GameMain, CheatProfileIsNotSavedAtExit)
{
    RunWithProfile(u"*gravlok*", false);
}

namespace {

// The exit save meets a full disk: from the shutdown on, the file-size limit
// (which binds root too) stops every write past a few bytes, its signal
// ignored as the game does. The run ends with status 3, says so on standard
// error, and what was saved before stays as it was.
void RunWithFailingExitSave(bool withProfile)
{
    EntryRun run;
    std::string slot;
    if (withProfile) {
        SlotFixture hall;
        hall.currentLocation = "hall";
        slot = WriteSlotFixture(hall);
        run.Write("slot0.slot", slot);
        run.Write("profile_desc.info", WriteProfileListFixture(u"Anna", {{u"Anna", "slot0.slot"}}));
    }
    struct rlimit before = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    std::vector<std::string> steps;
    SetStartupObserver([&](std::string_view step) {
        steps.emplace_back(step);
        if (step == "loop")
            std::raise(SIGTERM);
        if (step == "shutdown") {
            struct rlimit full = before;
            full.rlim_cur = 8;
            ::setrlimit(RLIMIT_FSIZE, &full);
        }
    });
    CapturedErrors errors;
    const int code = run.Run();
    ::setrlimit(RLIMIT_FSIZE, &before);
    const std::string said = errors.Take();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "profile saved"), 0);
    EXPECT_EQ(run.UserFile("config.xml"), kUserConfig);
    EXPECT_NE(said.find("The settings were not saved to '" + run.GameFolder() + "/config.xml'; the previous "
                        "settings are kept"),
              std::string::npos)
        << said;
    if (withProfile) {
        EXPECT_EQ(run.UserFile("slot0.slot"), slot);
        EXPECT_NE(said.find("The profile was not saved to '" + run.GameFolder() + "/slot0.slot'; the previous save "
                            "is kept"),
                  std::string::npos)
            << said;
    }
}

} // namespace

TEST(GameMain, FailedExitSaveEndsWithStatus3AndKeepsThePreviousSave)
{
    RunWithFailingExitSave(true);
}

TEST(GameMain, FailedSettingsSaveAloneEndsWithStatus3)
{
    RunWithFailingExitSave(false);
}

// A closed terminal (or a logout) hangs up on the game, whose standard
// error is a pipe nobody reads any more: the line the game writes there
// fails quietly, and the hang-up ends the game like a close, with the exit
// save and status 0.
TEST(GameMain, HangUpOnAClosedTerminalSavesAndEnds)
{
    EntryRun run;
    run.closeSignal = SIGHUP;
    run.profile = u"Anna";
    const int terminal = ::dup(STDERR_FILENO);
    int gone[2];
    ASSERT_EQ(::pipe(gone), 0);
    ::close(gone[0]);
    ::dup2(gone[1], STDERR_FILENO);
    ::close(gone[1]);
    const int code = run.Run();
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "graphics", "input", "services",
                                                   "creators", "game", "loop", "shutdown", "profile saved",
                                                   "settings saved"}));
    EXPECT_NE(run.UserFile("profile_desc.info"), "");
}

// A close asked for at any step of the start (a signal, as at a logout
// that comes while the game is starting) is taken before the next step:
// the start goes no further, the shutdown saves what there is and the
// status is 0.
struct CloseDuringStart
{
    const char* step;
    std::vector<std::string> steps;
};

const CloseDuringStart kClosesDuringStart[] = {
    {"window", {"window"}},
    {"settings", {"window", "settings", "settings saved"}},
    {"build time", {"window", "settings", "build time", "settings saved"}},
    {"graphics", {"window", "settings", "build time", "graphics", "settings saved"}},
    {"input", {"window", "settings", "build time", "graphics", "input", "settings saved"}},
    {"services", {"window", "settings", "build time", "graphics", "input", "services", "settings saved"}},
    {"game",
     {"window", "settings", "build time", "graphics", "input", "services", "creators", "game", "shutdown",
      "settings saved"}},
};

class GameMainCloseDuringStart : public ::testing::TestWithParam<CloseDuringStart>
{
};

TEST_P(GameMainCloseDuringStart, EndsTheStartThere)
{
    EntryRun run;
    run.closeAt = GetParam().step;
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, GameMainCloseDuringStart, ::testing::ValuesIn(kClosesDuringStart),
                         [](const ::testing::TestParamInfo<CloseDuringStart>& close) {
                             std::string name = close.param.step;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The user's data folder is used as named, a backslash in it included: the
// settings, the saves and the log go into it, nowhere else.
TEST(GameMain, UserFolderWithABackslashIsUsedAsNamed)
{
    EntryRun run("/data\\x");
    run.profile = u"Anna";
    EXPECT_EQ(run.Run(), 0);
    EXPECT_NE(run.UserFile("config.xml").find("<lang value=\"xx\"/>"), std::string::npos);
    EXPECT_NE(run.UserFile("profile_desc.info"), "");
    EXPECT_NE(run.UserFile("log.txt").find("Build time: "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.user.File("data"))) << "the folder a conversion would name";
}

// exit() called while the game runs (by a library, as Xlib's default does
// when the display goes away, or by any thread) ends the process at once
// with a fatal report: the process-wide objects are never destroyed under
// the running game.
TEST(GameMainDeathTest, ExitDuringPlayEndsAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EntryRun run;
            SetStartupObserver([](std::string_view step) {
                if (step == "loop")
                    std::exit(0);
            });
            run.Run();
        },
        ::testing::ExitedWithCode(1), "ended from inside \\(exit\\) while the game ran");
}

TEST(GameMain, CheatNameIsComparedWhole)
{
    const std::u16string cheat = u"*gravlok*", player = u"Anna", near = u"*gravlok* ", plain = u"gravlok";
    EXPECT_FALSE(ShouldSaveProfileAtExit(nullptr));
    EXPECT_FALSE(ShouldSaveProfileAtExit(&cheat));
    EXPECT_TRUE(ShouldSaveProfileAtExit(&player));
    EXPECT_TRUE(ShouldSaveProfileAtExit(&near)); // the whole name is compared
    EXPECT_TRUE(ShouldSaveProfileAtExit(&plain));
}

TEST(GameMain, BuildTimeReadsLikeTheCompiler)
{
    std::string text = BuildTimeString();
    ASSERT_EQ(text.size(), 20u); // "Mmm dd yyyy hh:mm:ss"
    EXPECT_EQ(text[3], ' ');
    EXPECT_EQ(text[11], ' ');
    EXPECT_EQ(text[14], ':');
    EXPECT_EQ(text[17], ':');
}

} // namespace GameMainTests
