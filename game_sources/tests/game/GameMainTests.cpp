#include <gtest/gtest.h>

#include <fcntl.h>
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
    EXPECT_FALSE(std::filesystem::exists(run.user.File("Kelvash_Morvance_applicationId.lock")));
    EXPECT_TRUE(std::filesystem::is_empty(run.home.Path()));
    // The log the settings placed keeps the lock's line.
    EXPECT_NE(run.UserFile("log.txt").find("The one-copy lock '" + run.user.File("Kelvash_Morvance_applicationId.lock") +
                                           "' is held\n"),
              std::string::npos);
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

TEST(GameMain, DeviceFailureStillWritesTheSettings)
{
    EntryRun run;
    plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
    factory->SetCreateDeviceHook(
        [](uint32_t, const plat::GfxPresentParameters&) { return plat::GFXERR_NOTAVAILABLE; });
    cDirectGraphics::Instance()->SetFactorySource([factory](uint32_t) {
        factory->AddRef();
        return factory;
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.steps, (std::vector<std::string>{"window", "settings", "build time", "graphics", "settings saved"}));
    EXPECT_NE(run.UserFile("config.xml").find("<lang value=\"xx\"/>"), std::string::npos);
    EXPECT_NE(run.UserFile("log.txt").find("Hasn't suitable D3D Device"), std::string::npos);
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
    ASSERT_EQ(first.Acquire(plat::ToEnginePath(run.user.Path()), "Kelvash_Morvance"), plat::InstanceLock::Result::Held);
    run.Write("config.xml", "<config><lang value=\"zz\"/></config>");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(run.steps.empty());
    EXPECT_EQ(cWin32Data::Instance()->GetLanguage(), "");
    EXPECT_EQ(run.UserFile("config.xml"), "<config><lang value=\"zz\"/></config>");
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

// What the run writes to standard error, kept in a file.
class CapturedErrors
{
public:
    explicit CapturedErrors(const std::string& path) : mPath(path), mSaved(::dup(STDERR_FILENO))
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~CapturedErrors() { Restore(); }
    std::string Take()
    {
        Restore();
        std::ifstream in(mPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    void Restore()
    {
        if (mSaved >= 0) {
            ::dup2(mSaved, STDERR_FILENO);
            ::close(mSaved);
            mSaved = -1;
        }
    }
    std::string mPath;
    int mSaved;
};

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
    CapturedErrors errors(run.home.File("stderr.txt"));
    const int code = run.Run();
    const std::string said = errors.Take();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(run.steps.empty());
    const std::string reason = "No window can be shown: the X display '" + name + "' cannot be opened";
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    // The log is still the one in the current folder: the settings that
    // would move it were never read.
    EXPECT_NE(run.game.Read("log.txt").find(reason), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.user.File("Kelvash_Morvance_applicationId.lock")));
    EXPECT_EQ(run.UserFile("config.xml"), kUserConfig);
    EXPECT_EQ(run.UserFile("profile_desc.info"), "left as it was");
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
