// The real program on a 15-bit screen (Xvfb 1280 x 1024 x 15, as some VNC
// and remote desktops are), no window manager, one way per run:
//   shallow_screen fullscreen  started full screen: the picture covers the
//                              screen
//   shallow_screen switch      started in a window, switched to full screen
//                              through the menu's options (pointer clicks
//                              at the points a headless run finds): the
//                              picture covers the screen again
// Either way a SIGTERM then ends it with status 0, "config.xml" written.
// Ends with 77 (skipped) when there is no Xvfb or X test extension.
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
#include "SwitchPoints.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool gSwitch = false;
const char* kGameFolder = "velkorine/Ostrid_Morvance";
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// The share of the pixels of columns [left, width) that are not black
// (pixel 0 at every true-colour depth).
double Shown(const std::vector<uint32_t>& pixels, int width, int left = 0)
{
    size_t lit = 0, all = 0;
    for (size_t i = 0; i < pixels.size() && width > 0; ++i)
        if (int(i % size_t(width)) >= left) {
            ++all;
            lit += (pixels[i] & 0xFFFFFFu) != 0;
        }
    return all == 0 ? 0.0 : double(lit) / double(all);
}

// The share of the pixels that differ.
double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return double(n) / double(a.size());
}

struct Screen
{
    Display* x = nullptr;
    xvfb::XTest xtest;
    xvfb::Geometry geometry;

    bool Find()
    {
        const Window w = xvfb::FindWindow(x, DefaultRootWindow(x), "");
        geometry = w ? xvfb::WindowGeometry(x, w) : xvfb::Geometry{};
        return w != 0;
    }
    std::vector<uint32_t> Capture()
    {
        Find();
        return xvfb::Capture(x, geometry);
    }
    // The window at that size showing a picture, also right of the first
    // 1024 columns (where a window's last frame could still be); false
    // after `seconds`.
    bool WaitShown(GameProgram& program, int width, int height, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until && program.Running()) {
            if (Find() && geometry.width == width && geometry.height == height) {
                const std::vector<uint32_t> pixels = Capture();
                if (Shown(pixels, width) > 0.5 && (width <= 1024 || Shown(pixels, width, 1024) > 0.5))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Until what shows has changed from `before` and come to rest (two
    // captures alike): a window takes no clicks while it appears.
    bool WaitSettled(const std::vector<uint32_t>& before, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        std::vector<uint32_t> last = Capture();
        while (Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            std::vector<uint32_t> now = Capture();
            if (Changed(now, before) > 0.05 && Changed(now, last) < 0.01)
                return true;
            last = std::move(now);
        }
        return false;
    }
    void Click(int px, int py)
    {
        Find();
        xtest.motion(x, 0, geometry.x + px, geometry.y + py, 0);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        xtest.button(x, 1, True, 0);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        xtest.button(x, 1, False, 0);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
};

TEST(ShallowScreen, ShowsThePictureFullScreen)
{
    SwitchPoints points;
    if (gSwitch) {
        FindSwitchPoints(points);
        if (HasFatalFailure())
            return;
    }
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x15", {.xtest = true, .quiet = true})) << session.Reason();
    Screen screen;
    screen.x = session.x;
    screen.xtest = session.xtest;
    ASSERT_EQ(DefaultDepth(screen.x, DefaultScreen(screen.x)), 15);

    TempFolder user;
    user.Write(std::string(kGameFolder) + "/config.xml",
               std::string("<config>\n\t<video.window value=\"") + (gSwitch ? "true" : "false") + "\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string log = std::string(kGameFolder) + "/log.txt";
    GameProgram program;
    ASSERT_TRUE(program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, user.File("stderr.txt")));

    if (gSwitch) {
        ASSERT_TRUE(screen.WaitShown(program, 1024, 768, 60))
            << "no picture in the window: " << user.Read("stderr.txt") << user.Read(log);
        screen.Click(4, 4);
        std::vector<uint32_t> before = screen.Capture();
        screen.Click(points.menuX, points.menuY);
        ASSERT_TRUE(screen.WaitSettled(before, 30)) << "the menu did not open";
        before = screen.Capture();
        screen.Click(points.optionsX, points.optionsY);
        ASSERT_TRUE(screen.WaitSettled(before, 30)) << "the options did not open";
        screen.Click(points.fullX, points.fullY);
        screen.Click(points.okX, points.okY);
    }
    const bool shown = screen.WaitShown(program, kScreenWidth, kScreenHeight, 60);
    std::printf("window %dx%d\n", screen.geometry.width, screen.geometry.height);
    EXPECT_TRUE(shown) << "no picture full screen: " << user.Read("stderr.txt") << user.Read(log);
    EXPECT_NE(user.Read(log).find("Display mode: 1280 x 1024, 16 bits, full screen"), std::string::npos)
        << user.Read(log);
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");
    EXPECT_NE(user.Read(std::string(kGameFolder) + "/config.xml").find("<sound.volume "), std::string::npos);
    session.Close();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    gSwitch = argc > 1 && std::string(argv[1]) == "switch";
    if (const std::string missing = xvfb::Missing({.xtest = true}); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
