#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "GameMain.h"
#include "GfxFactory.h"
#include "ObjectTypeNames.h"
#include "PlatInstanceLock.h"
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
// user-data and lock folders. The close request comes as SIGTERM once the
// main loop is about to start.
struct EntryRun
{
    TempFolder game;
    TempFolder user;
    ScopedEnv headless{"ENGINE_HEADLESS", "1"};
    ScopedEnv data{"XDG_DATA_HOME", user.Path().c_str()};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", user.Path().c_str()};
    std::vector<std::string> steps;
    std::string logAtBuildTime;
    std::u16string profile; // made and selected once the game is built

    EntryRun()
    {
        game.Write("game_pack/config.xml", R"(<config><title name="Entry test"/></config>)");
        user.Write("velkorine/Ostrid_Morvance/config.xml", kUserConfig);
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
            if (step == "loop")
                std::raise(SIGTERM);
        });
    }
    ~EntryRun() { SetStartupObserver(nullptr); }

    int Run(const char* commandLine = "")
    {
        ScopedCurrentFolder cwd(game.Path());
        return WinMain(commandLine);
    }
    std::string UserFile(const char* name) const
    {
        std::string path = user.File(std::string("velkorine/Ostrid_Morvance/") + name);
        return std::filesystem::exists(path) ? user.Read(std::string("velkorine/Ostrid_Morvance/") + name) : "";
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
    ASSERT_TRUE(first.Acquire("Kelvash_Morvance"));
    run.user.Write("velkorine/Ostrid_Morvance/config.xml", "<config><lang value=\"zz\"/></config>");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(run.steps.empty());
    EXPECT_EQ(cWin32Data::Instance()->GetLanguage(), "");
    EXPECT_EQ(run.UserFile("config.xml"), "<config><lang value=\"zz\"/></config>");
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
