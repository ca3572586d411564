// A location script that never returns cannot hold the game: SIGTERM ends
// the script with a script error, the game closes as it would, and the
// profile is saved.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameHarness.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cPlayerState.h"

namespace fs = std::filesystem;

namespace {

// The demo, with the hall's click on the lamp looping for ever after it
// marks the game variable endless/lamp.
std::string DemoWithEndlessClick(const TempFolder& temp)
{
    const std::string content = temp.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    fs::remove_all(content + "/packed");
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
