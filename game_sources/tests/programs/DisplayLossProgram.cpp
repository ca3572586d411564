// The real program in a real X window (Xvfb, no window manager) loses its
// display or its window during play, one way per run:
//   display_loss server     the X server ends (a crash, or a logout that
//                           ends X before the game is asked to close)
//   display_loss cut        another client cuts the game's connection
//                           (XKillClient, as xkill and a window manager's
//                           "kill" do)
//   display_loss destroyed  another client destroys the game's window
//                           (XDestroyWindow, as a tool tidying windows or a
//                           faulty client may): the X server reports an
//                           error on the game's next frame
//   display_loss frozen     the X server stops answering (SIGSTOP, as a
//                           hung server or driver), then SIGTERM (a logout
//                           or shutdown): the game waits on the server
//   display_loss frozen_fullscreen  the same, full screen
// Each way the game must save the player's game and its settings and end,
// no crash, no hang, no crash report: with status 1 and why on standard
// error when the display went away; within 5 s of the signal with status 0
// and a line in the log when the server stopped answering.
// Ends with 77 (skipped) when there is no Xvfb.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "support/GameHarness.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

#include "GameProgram.h"
#include "SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Way
{
    Server,
    Cut,
    Destroyed,
    Frozen,
    FrozenFullScreen,
};
Way gWay = Way::Server;

const char* kGameFolder = "velkorine/Ostrid_Morvance";

bool CrashReportLeft(const std::string& folder)
{
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find("_crash") != std::string::npos || e.path().extension() == ".dmp")
            return true;
    }
    return false;
}

TEST(DisplayLoss, SavesAndEnds)
{
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1024x768x24", {.quiet = true})) << session.Reason();
    Display* x = session.x;

    const bool frozen = gWay == Way::Frozen || gWay == Way::FrozenFullScreen;
    const bool windowed = gWay != Way::FrozenFullScreen;
    TempFolder user;
    user.Write(std::string(kGameFolder) + "/config.xml", std::string("<config>\n\t<video.window value=\"") +
                                                             (windowed ? "true" : "false") + "\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string errors = user.File("stderr.txt");
    const std::string folder = user.File(kGameFolder);
    GameProgram program;
    ASSERT_TRUE(program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, errors));

    // In play: its window shown, and a player to save.
    Window window = 0;
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until && program.Running()) {
        window = xvfb::FindWindow(x, DefaultRootWindow(x), "");
        if (window && xvfb::WindowGeometry(x, window).width == 1024 && xvfb::WindowGeometry(x, window).height == 768 &&
            fs::exists(folder + "/profile_desc.info"))
            break;
        window = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(window, 0u) << "no window: " << user.Read("stderr.txt");
    // A few frames more, then the save files look old.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    DateBack(folder);
    ASSERT_EQ(SavesWritten(folder), 0);

    switch (gWay) {
    case Way::Cut:
        XKillClient(x, window);
        XSync(x, False);
        session.Close();
        break;
    case Way::Destroyed:
        XDestroyWindow(x, window);
        XSync(x, False);
        session.Close();
        break;
    case Way::Server:
        session.Stop();
        break;
    case Way::Frozen:
    case Way::FrozenFullScreen:
        // Stopped, the server leaves the game waiting on its next frame.
        session.server.Freeze();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        program.Signal(SIGTERM);
        break;
    }
    const auto acted = Clock::now();
    const char* why = gWay == Way::Destroyed ? "The game's window went away"
                      : frozen               ? "The display did not answer when the game was asked to end"
                                             : "The display went away";
    const bool ended = program.WaitFor(std::chrono::seconds(frozen ? 5 : 120));
    const double seconds = std::chrono::duration<double>(Clock::now() - acted).count();
    if (!ended)
        program.Kill();
    session.Stop();
    const std::string said = user.Read("stderr.txt");
    std::printf("%s after %.2f s; the program's standard error:\n%s\n", ended ? "ended" : "still running", seconds,
                said.c_str());
    ASSERT_TRUE(ended) << "still running (hung)";
    const int raw = program.RawStatus();
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), frozen ? 0 : 1);
    if (frozen) {
        EXPECT_EQ(said, "") << "nothing failed: the game was asked to end";
    } else {
        EXPECT_NE(said.find(why), std::string::npos);
    }
    EXPECT_GE(SavesWritten(folder), 1) << "the player's game was not saved";
    EXPECT_TRUE(WrittenSince(folder + "/config.xml")) << "the settings were not saved";
    EXPECT_NE(user.Read(std::string(kGameFolder) + "/log.txt").find(why), std::string::npos);
    EXPECT_FALSE(CrashReportLeft(user.Path()));
    EXPECT_FALSE(fs::exists(user.File(std::string(kGameFolder) + "/Kelvash_Morvance_applicationId.lock")))
        << "the one-copy lock stayed";
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string way = argc > 1 ? argv[1] : "";
    gWay = way == "cut"                 ? Way::Cut
           : way == "destroyed"         ? Way::Destroyed
           : way == "frozen"            ? Way::Frozen
           : way == "frozen_fullscreen" ? Way::FrozenFullScreen
                                        : Way::Server;
    if (const std::string missing = xvfb::Missing(); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
