// A location script that never returns cannot hold the game: SIGTERM ends
// the script with a script error, the game closes as it would, and the
// profile is saved.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "support/GameHarness.h"
#include "PlatCloseRequest.h"
#include "cSceneLoaderBase.h"
#include "cWin32Data.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "state/cPlayerState.h"

namespace EndlessScriptHarnessTests {

namespace fs = std::filesystem;

namespace {

// The demo, with the hall's click on the lamp looping for ever after it
// marks the game variable endless/lamp.
std::string DemoWithEndlessClick(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    std::ofstream out(content + "/game_pack/scripts/hall.lua", std::ios::app);
    out << "\n-- endless\n"
           "local click = onClick\n"
           "function onClick(loc, name)\n"
           "  if name == 'lamp' then\n"
           "    game_set_var('endless', 'lamp', 'entered') log('endless loop entered') while true do end\n"
           "  end\n"
           "  click(loc, name)\n"
           "end\n";
    return content;
}

// The demo, with the hall's main chunk looping for ever: the room's loader
// never finishes.
std::string DemoWithEndlessHallChunk(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    const std::string path = content + "/game_pack/scripts/hall.lua";
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "log('endless main chunk entered') while true do end\n" << text;
    return content;
}

// Waits in real time, no frame stepped: the loaders started so far build
// meanwhile.
bool WaitForLogLine(GameHarness& game, const std::string& line)
{
    ReleaseHeldLoaders();
    for (int i = 0; i < 6000; ++i) {
        if (game.UserFile("log.txt").find(line) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string SlotTexts(GameHarness& game)
{
    std::string slots;
    for (const auto& entry : fs::directory_iterator(game.UserFolder()))
        if (entry.path().extension() == ".slot")
            slots += game.UserFile(entry.path().filename().string());
    return slots;
}

// Shuts the game down on this thread; a shutdown that never returns (the
// main thread waiting for a looping loader) ends the process as a failure.
void ShutdownOrFail(GameHarness& game)
{
    std::promise<void> done;
    std::thread watchdog([finished = done.get_future()] {
        if (finished.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
            std::fprintf(stderr, "the game still waits for the hall's loader\n");
            std::_Exit(1);
        }
    });
    game.Shutdown();
    done.set_value();
    watchdog.join();
}

bool HallShown(GameHarness& game)
{
    cGame* g = game.Game();
    cGameLocation* hall = g ? g->GetCurrentLocation() : nullptr;
    return hall && hall->GetName() == cName("hall") && hall->IsVisible() && g->IsCurrentLocationShown();
}

} // namespace

TEST(EndlessScriptHarness, SigtermEndsALoopingLocationCallbackAndTheProfileIsSaved)
{
    TempFolder temp;
    GameHarness game({.content = DemoWithEndlessClick(temp), .words = {"-location", "hall"}});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] { return HallShown(game); }));
    ASSERT_TRUE(game.Wait(0.5f));

    // The close request comes once the click's script loops on this thread.
    std::thread closer([&game] {
        for (int i = 0; i < 6000 && game.UserFile("log.txt").find("endless loop entered") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::raise(SIGTERM);
    });
    game.Click("camera/hall/lamp");
    closer.join();
    EXPECT_EQ(cPlayerState::Current()->variables[cName("endless")]["lamp"], "entered");
    // The next frames take the request as the window's close.
    game.StepUntil([&] { return game.IsQuitting(); }, 2.0f);
    EXPECT_TRUE(game.IsQuitting());
    game.Shutdown();

    const std::string log = game.UserFile("log.txt");
    EXPECT_NE(log.find("stopped: the program is closing"), std::string::npos) << log;
    // The exit save holds what the script did before it was stopped.
    std::string slots;
    for (const auto& entry : fs::directory_iterator(game.UserFolder()))
        if (entry.path().extension() == ".slot")
            slots += game.UserFile(entry.path().filename().string());
    EXPECT_NE(slots.find("entered"), std::string::npos) << "no slot holds the variable";
}

TEST(EndlessScriptHarness, CloseTakenBeforeTheLoaderSawItEndsALoopingMainChunk)
{
    TempFolder temp;
    GameHarness game({.content = DemoWithEndlessHallChunk(temp), .words = {"-location", "hall"}});
    ASSERT_TRUE(game.Start());
    game.Step();
    ASSERT_TRUE(WaitForLogLine(game, "endless main chunk entered")) << game.UserFile("log.txt");

    // The order that held the program: the request is made and the main
    // thread takes it before the loader's script looks, then the close runs
    // and waits for the loader.
    plat::RequestClose();
    ASSERT_TRUE(plat::TakeCloseRequest());
    cWin32Data::Instance()->RequestClose();
    game.StepUntil([&] { return game.IsQuitting(); }, 2.0f);
    EXPECT_TRUE(game.IsQuitting());
    ShutdownOrFail(game);

    const std::string log = game.UserFile("log.txt");
    EXPECT_NE(log.find("Script['hall'] error: "), std::string::npos) << log;
    EXPECT_NE(log.find("stopped: the program is closing"), std::string::npos) << log;
    EXPECT_NE(SlotTexts(game).size(), 0u) << "no slot was written";
}

TEST(EndlessScriptHarness, SigtermEndsALoopingMainChunkOnTheLoader)
{
    TempFolder temp;
    GameHarness game({.content = DemoWithEndlessHallChunk(temp), .words = {"-location", "hall"}});
    ASSERT_TRUE(game.Start());
    game.Step();
    ASSERT_TRUE(WaitForLogLine(game, "endless main chunk entered")) << game.UserFile("log.txt");
    std::raise(SIGTERM);
    game.StepUntil([&] { return game.IsQuitting(); }, 2.0f);
    EXPECT_TRUE(game.IsQuitting());
    ShutdownOrFail(game);
    const std::string log = game.UserFile("log.txt");
    EXPECT_NE(log.find("stopped: the program is closing"), std::string::npos) << log;
    EXPECT_NE(SlotTexts(game).size(), 0u) << "no slot was written";
    // The log's last line names the signal and what was kept.
    EXPECT_NE(log.find("The game ended (signal SIGTERM): the player's game was saved, the settings were saved; "
                       "exit status 0"),
              std::string::npos)
        << log;
}

} // namespace EndlessScriptHarnessTests
