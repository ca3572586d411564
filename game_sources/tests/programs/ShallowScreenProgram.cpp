// The real program on screens of depths and shapes other than the usual
// (Xvfb, no window manager), one way per run:
//   shallow_screen fullscreen  15 bits (as some VNC and remote desktops
//                              are), started full screen: the picture
//                              covers the screen
//   shallow_screen switch      15 bits, started in a window, switched to
//                              full screen through the menu's options
//                              (pointer clicks at the points a headless run
//                              finds): the picture covers the screen again
//   shallow_screen deep        30 bits, full screen: the picture between
//                              bars, and the log's mode line says so
//   shallow_screen portrait    768 x 1024 and 600 x 800, full screen: the
//   shallow_screen portrait_small  picture between bars, and the line of
//                              the mode corrected names the mode taken
//   shallow_screen eight_truecolor  8 bits, a TrueColor default visual
//                              (-cc 4), where the server offers 32-bit ones
//                              too: the picture between bars
// Each of those then ends with status 0 on a SIGTERM, "config.xml" written.
//   shallow_screen eight       8 bits, Xvfb's default PseudoColor visual and
//                              no true-colour one the game draws in: the
//                              program ends by itself at once with status 1,
//                              the reason on standard error and in the log,
//                              the user folder as it was
// Ends with 77 (skipped) when there is no Xvfb or X test extension.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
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

const char* kGameFolder = "velkorine/Ostrid_Morvance";

struct Way
{
    const char* name;
    const char* screen;   // Xvfb's geometry
    const char* visual;   // Xvfb's -cc, or null
    bool startWindowed;   // then switched to full screen
    int width, height;    // the screen's
    double shownShare;    // of the screen, the picture's least
    const char* modeLine; // null: the program ends by itself
    const char* fallbackLine;
};

const Way kWays[] = {
    {"fullscreen", "1280x1024x15", nullptr, false, 1280, 1024, 0.5, "Display mode: 1280 x 1024, 16 bits, full screen",
     nullptr},
    {"switch", "1280x1024x15", nullptr, true, 1280, 1024, 0.5, "Display mode: 1280 x 1024, 16 bits, full screen",
     nullptr},
    {"deep", "1280x1024x30", nullptr, false, 1280, 1024, 0.5,
     "Display mode: 1280 x 1024, 32 bits, full screen, the picture 1280 x 960 between bars\n", nullptr},
    {"portrait", "768x1024x24", nullptr, false, 768, 1024, 0.35,
     "Display mode: 768 x 1024, 32 bits, full screen, the picture 768 x 576 between bars\n",
     "Display mode 1024 x 768 x 32 cannot be used; 768 x 1024 x 32 instead\n"},
    {"portrait_small", "600x800x24", nullptr, false, 600, 800, 0.35,
     "Display mode: 600 x 800, 32 bits, full screen, the picture 600 x 450 between bars\n",
     "Display mode 1024 x 768 x 32 cannot be used; 600 x 800 x 32 instead\n"},
    {"eight", "1280x1024x8", nullptr, false, 1280, 1024, 0.0, nullptr, nullptr},
    {"eight_truecolor", "1280x1024x8", "4", false, 1280, 1024, 0.5,
     "Display mode: 1280 x 1024, 32 bits, full screen, the picture 1280 x 960 between bars\n", nullptr},
};
const Way* gWay = &kWays[0];

// Every file under `folder` and its bytes.
std::map<std::string, std::string> Files(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            std::FILE* f = std::fopen(e.path().c_str(), "rb");
            std::string bytes;
            char buffer[4096];
            size_t n = 0;
            while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                bytes.append(buffer, n);
            if (f)
                std::fclose(f);
            files[fs::relative(e.path(), folder).string()] = bytes;
        }
    return files;
}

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
    bool WaitShown(GameProgram& program, int width, int height, double share, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until && program.Running()) {
            if (Find() && geometry.width == width && geometry.height == height) {
                const std::vector<uint32_t> pixels = Capture();
                if (Shown(pixels, width) > share && (width <= 1024 || Shown(pixels, width, 1024) > share))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Until what shows has changed from `before` and come to rest: a
    // window takes no clicks while it appears.
    bool WaitSettled(const std::vector<uint32_t>& before, int seconds)
    {
        return xvfb::WaitSettled([this] { return Capture(); }, before, seconds);
    }
    void Click(int px, int py)
    {
        Find();
        xvfb::PressAt(x, xtest, geometry.x + px, geometry.y + py);
    }
};

TEST(ShallowScreen, ShowsThePictureFullScreenOrEnds)
{
    const Way& way = *gWay;
    SwitchPoints points;
    if (way.startWindowed) {
        FindSwitchPoints(points);
        if (HasFatalFailure())
            return;
    }
    xvfb::Wants wants{.xtest = true, .quiet = true};
    if (way.visual)
        wants.serverArgs = {"-cc", way.visual};
    xvfb::Session session;
    ASSERT_TRUE(session.Start(way.screen, wants)) << session.Reason();
    Screen screen;
    screen.x = session.x;
    screen.xtest = session.xtest;

    TempFolder user;
    const std::string config =
        std::string("<config>\n\t<video.window value=\"") + (way.startWindowed ? "true" : "false") + "\"/>\n</config>";
    user.Write(std::string(kGameFolder) + "/config.xml", config);
    // A slot's place: whatever the program does not reach stays as it is.
    user.Write(std::string(kGameFolder) + "/profiles/slot1.sav", "a slot's bytes");
    const std::map<std::string, std::string> before = Files(user.Path());
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string log = std::string(kGameFolder) + "/log.txt";
    GameProgram program;
    ASSERT_TRUE(program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, user.File("stderr.txt")));

    if (!way.modeLine) {
        // Nothing can be drawn: the program ends at once, saying why, and
        // writes nothing into the user's folder.
        ASSERT_TRUE(program.Wait(30)) << "still running: " << user.Read("stderr.txt");
        EXPECT_EQ(program.Stop(), 1);
        const char* why = "cannot show the game: its screen has 8-bit colour";
        EXPECT_NE(user.Read("stderr.txt").find(why), std::string::npos) << user.Read("stderr.txt");
        EXPECT_NE(user.Read("content/log.txt").find(why), std::string::npos) << user.Read("content/log.txt");
        std::map<std::string, std::string> after = Files(user.Path());
        after.erase("stderr.txt");
        for (auto it = after.begin(); it != after.end();)
            it = it->first.rfind("content/", 0) == 0 ? after.erase(it) : std::next(it);
        EXPECT_EQ(after, before);
        return;
    }

    if (way.startWindowed) {
        ASSERT_TRUE(screen.WaitShown(program, 1024, 768, 0.5, 60))
            << "no picture in the window: " << user.Read("stderr.txt") << user.Read(log);
        screen.Click(4, 4);
        std::vector<uint32_t> shown = screen.Capture();
        screen.Click(points.menuX, points.menuY);
        ASSERT_TRUE(screen.WaitSettled(shown, 30)) << "the menu did not open";
        shown = screen.Capture();
        screen.Click(points.optionsX, points.optionsY);
        ASSERT_TRUE(screen.WaitSettled(shown, 30)) << "the options did not open";
        screen.Click(points.fullX, points.fullY);
        screen.Click(points.okX, points.okY);
    }
    const bool shown = screen.WaitShown(program, way.width, way.height, way.shownShare, 60);
    std::printf("window %dx%d\n", screen.geometry.width, screen.geometry.height);
    EXPECT_TRUE(shown) << "no picture full screen: " << user.Read("stderr.txt") << user.Read(log);
    EXPECT_NE(user.Read(log).find(way.modeLine), std::string::npos) << user.Read(log);
    if (way.fallbackLine) {
        EXPECT_NE(user.Read(log).find(way.fallbackLine), std::string::npos) << user.Read(log);
    }
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");
    EXPECT_NE(user.Read(std::string(kGameFolder) + "/config.xml").find("<sound.volume "), std::string::npos);
    session.Close();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (const Way& way : kWays)
        if (argc > 1 && std::string(argv[1]) == way.name)
            gWay = &way;
    if (const std::string missing = xvfb::Missing({.xtest = true}); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
