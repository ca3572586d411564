// The real program in a real X window (Xvfb) whose window manager takes the
// window and never shows it (a stand-in: one still starting, as at a
// login's autostart, or one that took the request and died), one way per
// run:
//   withheld_window windowed     the game goes on to its main loop, saying
//   withheld_window fullscreen   so in the log; once the manager has gone
//                                its window is shown as asked (a window in
//                                the middle, or the whole screen); SIGTERM
//                                then ends it as a close does
//   withheld_window close        SIGTERM while it waits for the window to
//                                be shown ends it as a close does
// A close ends it with status 0, "config.xml" written and no lock left.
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string gWay = "windowed";

const char* kGameFolder = "velkorine/Ostrid_Morvance";

TEST(WithheldWindow, GoesOnAndEndsOnAClose)
{
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.quiet = true})) << session.Reason();
    Display* x = session.x;
    xvfb::WithholdingManager manager;
    ASSERT_TRUE(manager.Start(session.Name()));

    TempFolder user;
    const bool window = gWay != "fullscreen";
    user.Write(std::string(kGameFolder) + "/config.xml",
               std::string("<config>\n\t<video.window value=\"") + (window ? "true" : "false") + "\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string log = std::string(kGameFolder) + "/log.txt";
    GameProgram program;
    ASSERT_TRUE(program.Start(session.Name(), user.Path(), content, {}, user.File("stderr.txt")));

    if (gWay == "close") {
        ASSERT_TRUE(manager.WaitForMapRequest(60)) << "the window was never asked for";
        const auto asked = Clock::now();
        program.Stop();
        std::printf("ended %.1f s after the SIGTERM\n", std::chrono::duration<double>(Clock::now() - asked).count());
    } else {
        // In its main loop (the device has its mode), the window not shown.
        ASSERT_TRUE(program.WaitUntil(60, [&] { return user.Read(log).find("Display mode: ") != std::string::npos; }))
            << "no main loop: " << user.Read(log);
        EXPECT_NE(user.Read(log).find("The window manager has not shown the window after 3 s; the game goes on and asks "
                                      "it again\n"),
                  std::string::npos)
            << user.Read(log);
        EXPECT_EQ(xvfb::FindWindow(x, DefaultRootWindow(x), ""), 0u);

        // The manager goes: asked again, the window shows as asked.
        manager.Stop();
        xvfb::Geometry g;
        const xvfb::Geometry want = window ? xvfb::Geometry{128, 128, 1024, 768} : xvfb::Geometry{0, 0, 1280, 1024};
        program.WaitUntil(60, [&] {
            const Window w = xvfb::FindWindow(x, DefaultRootWindow(x), "");
            g = w ? xvfb::WindowGeometry(x, w) : xvfb::Geometry{};
            return g.x == want.x && g.y == want.y && g.width == want.width && g.height == want.height;
        });
        EXPECT_EQ(g.width, want.width);
        EXPECT_EQ(g.height, want.height);
        EXPECT_EQ(g.x, want.x);
        EXPECT_EQ(g.y, want.y);
        EXPECT_TRUE(program.WaitUntil(30, [&] { return user.Read(log).find("showed the window") != std::string::npos; }))
            << user.Read(log);
        program.Stop();
    }
    ASSERT_FALSE(program.Running()) << "still running (hung)";
    const int raw = program.RawStatus();
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), 0) << user.Read("stderr.txt");
    // Written by the shutdown: it holds what the game reads, not only what the test wrote.
    EXPECT_NE(user.Read(std::string(kGameFolder) + "/config.xml").find("<sound.volume "), std::string::npos);
    EXPECT_FALSE(fs::exists(user.File(std::string(kGameFolder) + "/Kelvash_Morvance_applicationId.lock")))
        << "the one-copy lock stayed";
    session.Close();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc > 1)
        gWay = argv[1];
    if (const std::string missing = xvfb::Missing(); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
