// The real program on the second screen of an X server of two (DISPLAY
// ":N.1", Xvfb, no window manager), full screen, one way per run:
//   named_screen fullscreen  it must open on that screen, cover it and show
//                            its picture there, leaving the first screen
//                            alone
//   named_screen xrandr      SDL made to list the screens through XRandR
//                            (SDL_VIDEO_X11_XRANDR=1), which opens every
//                            window on the first screen: the game must say
//                            so at start and end with status 1, taking no
//                            lock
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

bool gXRandR = false;

// The share of the pixels that are not black.
double Shown(const std::vector<uint32_t>& pixels)
{
    size_t lit = 0;
    for (uint32_t p : pixels)
        lit += (p & 0xF0F0F0u) != 0;
    return pixels.empty() ? 0.0 : double(lit) / double(pixels.size());
}

TEST(NamedScreen, OpensThere)
{
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1024x768x24", {.screen = 1, .quiet = true}, "1280x1024x24")) << session.Reason();
    const std::string named = session.Name() + ".1";
    Display* x = session.x;
    ASSERT_EQ(ScreenCount(x), 2);

    TempFolder user;
    user.Write("velkorine/Ostrid_Morvance/config.xml", "<config>\n\t<video.window value=\"false\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    if (gXRandR)
        setenv("SDL_VIDEO_X11_XRANDR", "1", 1);
    GameProgram program;
    ASSERT_TRUE(program.Start(named, user.Path(), content, {"-location", "pantry"}, user.File("stderr.txt")));

    if (gXRandR) {
        const bool ended = program.Wait(60);
        const std::string said = user.Read("stderr.txt");
        std::printf("the program's standard error:\n%s\n", said.c_str());
        ASSERT_TRUE(ended) << "it plays on the first screen";
        ASSERT_TRUE(WIFEXITED(program.RawStatus()));
        EXPECT_EQ(WEXITSTATUS(program.RawStatus()), 1);
        EXPECT_NE(said.find("not on screen 1"), std::string::npos);
        EXPECT_FALSE(fs::exists(user.File("Kelvash_Morvance_applicationId.lock"))) << "the one-copy lock was taken";
        session.Close();
        return;
    }

    // Its window on the named screen, covering it, its picture drawn.
    Window window = 0;
    xvfb::Geometry g;
    double shown = 0.0;
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until && program.Running()) {
        window = xvfb::FindWindow(x, RootWindow(x, 1), "");
        g = window ? xvfb::WindowGeometry(x, window) : xvfb::Geometry{};
        if (g.width == 1280 && g.height == 1024 && (shown = Shown(xvfb::Capture(x, g))) > 0.5)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(window, 0u) << "no window on the named screen: " << user.Read("stderr.txt");
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 1024);
    EXPECT_GT(shown, 0.5) << "the screen stays black";
    EXPECT_EQ(xvfb::FindWindow(x, RootWindow(x, 0), ""), 0u) << "a window on the first screen";
    session.Close();
    EXPECT_EQ(program.Stop(), 0);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    gXRandR = argc > 1 && std::string(argv[1]) == "xrandr";
    if (const std::string missing = xvfb::Missing(); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
