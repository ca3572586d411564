// The real program on an X server of several screens or monitors (Xvfb),
// full screen, one way per run:
//   named_screen fullscreen  on the second screen of a server of two
//                            (DISPLAY ":N.1", no window manager): it must
//                            open on that screen, cover it and show its
//                            picture there, leaving the first screen alone
//   named_screen xrandr      the same, SDL made to list the screens through
//                            XRandR (SDL_VIDEO_X11_XRANDR=1), which opens
//                            every window on the first screen: the game must
//                            say so at start and end with status 1, taking
//                            no lock
//   named_screen monitor_left[_openbox], monitor_right[_openbox]
//                            one 2048 x 768 screen split into two 1024 x 768
//                            monitors (as `xrandr --setmonitor` splits it),
//                            without a window manager or under openbox: full
//                            screen on the left one (the primary, started
//                            so) or on the right one (started in a window,
//                            moved there, switched through the options): the
//                            window covers that monitor alone, the picture
//                            fills it (no bars), the log's mode line names
//                            1024 x 768, and a click on the menu button (the
//                            options button, after a switch) opens it
//   named_screen changed_<case>
//                            one 2304 x 960 screen split into a 1024 x 768
//                            monitor at the left and a 1280 x 960 primary one
//                            at its right, the game full screen (or in a
//                            window) on the primary one; then that monitor is
//                            removed (the screen shrunk to the one left, as
//                            at an unplug, or not), without a window manager
//                            or under openbox (or twm); or a screen of one
//                            1280 x 960 monitor shrunk to 1024 x 768; or one
//                            output whose largest mode is 2560 x 1080 run at
//                            1920 x 1080 from the start (as display settings
//                            set it), then switched to 1600 x 900, without a
//                            window manager or under openbox: within a
//                            bound full screen covers the monitor the window
//                            is on now, the picture filling it (between bars
//                            where its shape differs), the log's last mode
//                            line names its size, and clicks on the
//                            menu button and the menu's options button open
//                            the options; a window ends up inside the work
//                            area of the monitor left
//   named_screen changed_window_back_openbox
//                            the window, shrunk to fit the monitor left under
//                            openbox, is moved back to the primary one once
//                            that is there again (plugged in again): within
//                            a bound it is 1024 x 768 again, inside it
//   named_screen changed_<case>_iconified_openbox, changed_window_shrunk_unmapped
//                            the same changes while the window is out of
//                            view (iconified under openbox, or unmapped by
//                            another client without a window manager), shown
//                            again after them: it ends up as above
//   named_screen changed_lowered[_more][_before_start][_openbox]
//                            one 2560 x 1440 screen split into a 1600 x 1440
//                            primary monitor holding its output and a 960 x
//                            1440 one, then the output run at 1920 x 1080 (or
//                            1280 x 720), during play or before the start:
//                            the server keeps the monitor 1600 x 1440, and
//                            full screen covers its part on the screen as
//                            above
//   named_screen larger_monitor_openbox, larger_monitor_switch_openbox,
//   larger_monitor_offset_openbox
//                            one 2560 x 1440 screen whose output's monitor
//                            is 1600 x 1440 (at 0, 0, or reaching past the
//                            screen's top-left), the output then run at 1280 x
//                            720 before the start: the server keeps the
//                            monitor larger than the screen, and openbox
//                            gives a full-screen window all of it. Full
//                            screen from the start, or from a window through
//                            the options: the picture lies on the screen (lit
//                            along its edges, black bars beside it), and a
//                            click where the menu button (the options
//                            button) is drawn opens it
// Ends with 77 (skipped) when there is no Xvfb (nor, for the monitors, the X
// test extension or the window manager asked for).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "support/GameHarness.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

#include "GameProgram.h"
#include "SwitchPoints.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool gXRandR = false;

struct MonitorCase
{
    const char* way;
    bool right;   // on the right monitor (else the left, primary one)
    bool openbox; // under openbox (else no window manager)
};
constexpr MonitorCase kMonitorCases[] = {
    {"monitor_left", false, false},
    {"monitor_right", true, false},
    {"monitor_left_openbox", false, true},
    {"monitor_right_openbox", true, true},
};
const MonitorCase* gMonitor = nullptr;

struct ChangeCase
{
    const char* way;
    enum Change
    {
        kRemoved,       // the primary monitor removed, the screen kept
        kRemovedShrunk, // removed, and the screen shrunk to the one left
        kShrunk,        // a screen of one monitor shrunk
        kBelowLargest,  // one output run below its largest mode, then lower
        kLowered,       // one output split into two monitors, then run at a lower mode
    } change;
    bool window;         // in a window (else full screen)
    const char* manager; // the window manager ("": none)
    bool back = false;   // the monitor added again and the window moved back to it
    enum Away
    {
        kInView,
        kIconified, // iconified during the change, then restored
        kUnmapped,  // unmapped by another client during the change, then mapped
    } away = kInView;
    bool beforeStart = false; // the change made before the game starts
    xvfb::Geometry lowered{0, 0, 1920, 1080}; // kLowered's screen
};
constexpr ChangeCase kChangeCases[] = {
    {"changed_removed", ChangeCase::kRemoved, false, ""},
    {"changed_removed_shrunk", ChangeCase::kRemovedShrunk, false, ""},
    {"changed_removed_openbox", ChangeCase::kRemoved, false, "openbox"},
    {"changed_removed_shrunk_openbox", ChangeCase::kRemovedShrunk, false, "openbox"},
    {"changed_removed_twm", ChangeCase::kRemoved, false, "twm"},
    {"changed_shrunk", ChangeCase::kShrunk, false, ""},
    {"changed_window_removed", ChangeCase::kRemoved, true, ""},
    {"changed_window_back_openbox", ChangeCase::kRemoved, true, "openbox", true},
    {"changed_below_largest", ChangeCase::kBelowLargest, false, ""},
    {"changed_below_largest_openbox", ChangeCase::kBelowLargest, false, "openbox"},
    {"changed_window_shrunk_iconified_openbox", ChangeCase::kShrunk, true, "openbox", false, ChangeCase::kIconified},
    {"changed_window_shrunk_unmapped", ChangeCase::kShrunk, true, "", false, ChangeCase::kUnmapped},
    {"changed_window_removed_shrunk_iconified_openbox", ChangeCase::kRemovedShrunk, true, "openbox", false,
     ChangeCase::kIconified},
    {"changed_removed_shrunk_iconified_openbox", ChangeCase::kRemovedShrunk, false, "openbox", false,
     ChangeCase::kIconified},
    {"changed_lowered", ChangeCase::kLowered, false, ""},
    {"changed_lowered_openbox", ChangeCase::kLowered, false, "openbox"},
    {"changed_lowered_more_openbox", ChangeCase::kLowered, false, "openbox", false, ChangeCase::kInView, false,
     {0, 0, 1280, 720}},
    {"changed_lowered_before_start", ChangeCase::kLowered, false, "", false, ChangeCase::kInView, true},
    {"changed_lowered_more_before_start_openbox", ChangeCase::kLowered, false, "openbox", false,
     ChangeCase::kInView, true, {0, 0, 1280, 720}},
};
const ChangeCase* gChange = nullptr;

struct LargerCase
{
    const char* way;
    bool window; // started in a window, switched to full screen
    xvfb::Geometry monitor{0, 0, 1600, 1440};
};
constexpr LargerCase kLargerCases[] = {
    {"larger_monitor_openbox", false},
    {"larger_monitor_switch_openbox", true},
    // Reaching past the screen's top-left corner too.
    {"larger_monitor_offset_openbox", false, {-320, -360, 1600, 1440}},
};
const LargerCase* gLarger = nullptr;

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
        // Refused before the lock: its log (the current folder's, the
        // settings not being read) names none.
        const std::string log = user.Read("content/log.txt");
        EXPECT_NE(log.find("not on screen 1"), std::string::npos) << log;
        EXPECT_EQ(log.find("one-copy lock"), std::string::npos) << "the one-copy lock was taken";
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

// The share of the pixels in the band (columns [left, left + w), rows
// [top, top + h)) of a capture `width` wide that are not black (the bars
// are pixel 0).
double Lit(const std::vector<uint32_t>& pixels, int width, int left, int top, int w, int h)
{
    size_t lit = 0, all = 0;
    for (int row = top; row < top + h; ++row)
        for (int col = left; col < left + w; ++col) {
            const size_t i = size_t(row) * size_t(width) + size_t(col);
            if (col >= 0 && col < width && i < pixels.size()) {
                ++all;
                lit += (pixels[i] & 0xFFFFFFu) != 0;
            }
        }
    return all == 0 ? 0.0 : double(lit) / double(all);
}

struct Desktop
{
    Display* x = nullptr;
    xvfb::XTest xtest;
    // The window's name ("": the first named window; twm's icon manager is
    // one too).
    const char* title = "";
    Window window = 0;
    xvfb::Geometry geometry;

    bool Find()
    {
        window = xvfb::FindWindow(x, DefaultRootWindow(x), title);
        geometry = window ? xvfb::WindowGeometry(x, window) : xvfb::Geometry{};
        return window != 0;
    }
    // The part of the window on the screen as it is now (a window at the
    // start may reach below it; Xlib's own figures keep the size the screen
    // had when the connection was made).
    std::vector<uint32_t> Capture()
    {
        Find();
        Window root = 0;
        int rx = 0, ry = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(x, DefaultRootWindow(x), &root, &rx, &ry, &width, &height, &border, &depth);
        xvfb::Geometry shown = geometry;
        shown.width = std::min(shown.x + shown.width, int(width)) - std::max(shown.x, 0);
        shown.height = std::min(shown.y + shown.height, int(height)) - std::max(shown.y, 0);
        shown.x = std::max(shown.x, 0);
        shown.y = std::max(shown.y, 0);
        return xvfb::Capture(x, shown);
    }
    // The 1024 x 768 picture is scaled into the window with its shape kept,
    // centred: this much, and there (relative to the window).
    double Scale() const { return std::min(geometry.width / 1024.0, geometry.height / 768.0); }
    xvfb::Geometry Picture() const
    {
        const int w = int(1024 * Scale()), h = int(768 * Scale());
        return {(geometry.width - w) / 2, (geometry.height - h) / 2, w, h};
    }
    // The picture fills its place in the window (all on the screen): a band
    // along each of its edges is lit, and the bars beside it, if any, are
    // black.
    bool Filled()
    {
        const std::vector<uint32_t> p = Capture();
        const int w = geometry.width, h = geometry.height, band = 32;
        const xvfb::Geometry r = Picture();
        const int right = r.x + r.width, bottom = r.y + r.height;
        return p.size() == size_t(w) * size_t(h) && r.width > band && r.height > band &&
               Lit(p, w, r.x, r.y, band, r.height) > 0.5 && Lit(p, w, right - band, r.y, band, r.height) > 0.5 &&
               Lit(p, w, r.x, r.y, r.width, band) > 0.5 && Lit(p, w, r.x, bottom - band, r.width, band) > 0.5 &&
               Lit(p, w, 0, 0, r.x, h) < 0.01 && Lit(p, w, right, 0, w - right, h) < 0.01 &&
               Lit(p, w, 0, 0, w, r.y) < 0.01 && Lit(p, w, 0, bottom, w, h - bottom) < 0.01;
    }
    // Until a window shows a picture; false after `seconds`.
    bool WaitShown(GameProgram& program, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until && program.Running()) {
            const std::vector<uint32_t> p = Capture();
            if (Shown(p) > 0.5)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Until the window is `want` and its picture fills it; false after
    // `seconds`.
    bool WaitFilled(GameProgram& program, const xvfb::Geometry& want, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until && program.Running()) {
            if (Find() && geometry.x == want.x && geometry.y == want.y && geometry.width == want.width &&
                geometry.height == want.height && Filled())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // A click at a point of the 1024 x 768 picture, scaled into the window
    // with its shape kept.
    void Click(int px, int py)
    {
        Find();
        const xvfb::Geometry r = Picture();
        xvfb::PressAt(x, xtest, geometry.x + r.x + int(px * Scale()), geometry.y + r.y + int(py * Scale()));
    }
    // A click at a point of the picture; true when what shows changed.
    bool ClickOpens(int px, int py)
    {
        const std::vector<uint32_t> before = Capture();
        Click(px, py);
        return xvfb::WaitSettled([this] { return Capture(); }, before, 30);
    }
};

// The last display mode line of the log.
// The demo in a folder of the user's, the window or full screen as asked,
// the program started there in the pantry (a player to save), its standard
// error in "stderr.txt".
bool StartInThePantry(GameProgram& program, TempFolder& user, const xvfb::Session& session, bool windowed)
{
    user.Write("velkorine/Ostrid_Morvance/config.xml", std::string("<config>\n\t<video.window value=\"") +
                                                           (windowed ? "true" : "false") + "\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    return program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, user.File("stderr.txt"));
}

std::string LastModeLine(const std::string& log)
{
    const size_t at = log.rfind("Display mode:");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

TEST(Monitors, FullScreenCoversOne)
{
    SwitchPoints points;
    FindSwitchPoints(points);
    if (HasFatalFailure())
        return;
    xvfb::Session session;
    ASSERT_TRUE(session.Start("2048x768x24", {.xtest = true, .quiet = true})) << session.Reason();
    Desktop desktop;
    ASSERT_TRUE(desktop.xtest.Load());
    desktop.x = session.x;
    const xvfb::Geometry left{0, 0, 1024, 768}, right{1024, 0, 1024, 768};
    ASSERT_TRUE(xvfb::SplitIntoMonitors(desktop.x, {left, right})) << "no RandR 1.5 monitors on this server";
    // The window manager comes once the monitors are there.
    if (gMonitor->openbox) {
        ASSERT_TRUE(session.manager.Start("openbox", session.Name()));
    }

    TempFolder user;
    const std::string log = "velkorine/Ostrid_Morvance/log.txt";
    GameProgram program;
    ASSERT_TRUE(StartInThePantry(program, user, session, gMonitor->right));

    if (gMonitor->right) {
        // In a window, moved to the right monitor as a player drags it, then
        // switched to full screen there.
        ASSERT_TRUE(desktop.WaitShown(program, 60))
            << "no picture in the window: " << user.Read("stderr.txt") << user.Read(log);
        XMoveWindow(desktop.x, desktop.window, right.x, right.y);
        XSync(desktop.x, False);
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until && !(desktop.Find() && desktop.geometry.x >= right.x))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_GE(desktop.geometry.x, right.x) << "the window did not move to the right monitor";
        desktop.Click(4, 4);
        ASSERT_TRUE(desktop.ClickOpens(points.menuX, points.menuY)) << "the menu did not open";
        ASSERT_TRUE(desktop.ClickOpens(points.optionsX, points.optionsY)) << "the options did not open";
        desktop.Click(points.fullX, points.fullY);
        desktop.Click(points.okX, points.okY);
    }
    const xvfb::Geometry& monitor = gMonitor->right ? right : left;
    const bool filled = desktop.WaitFilled(program, monitor, 60);
    std::printf("window %dx%d at %d,%d\n", desktop.geometry.width, desktop.geometry.height, desktop.geometry.x,
                desktop.geometry.y);
    EXPECT_TRUE(filled) << "the picture does not fill the monitor: " << user.Read("stderr.txt") << user.Read(log);
    EXPECT_EQ(LastModeLine(user.Read(log)), "Display mode: 1024 x 768, 32 bits, full screen") << user.Read(log);
    if (filled && gMonitor->right) {
        // The menu is still open after the switch.
        EXPECT_TRUE(desktop.ClickOpens(points.optionsX, points.optionsY))
            << "a click on the options button did not open them";
    } else if (filled) {
        desktop.Click(4, 4);
        EXPECT_TRUE(desktop.ClickOpens(points.menuX, points.menuY)) << "a click on the menu button did not open it";
    }
    // Still so once what the click opened is drawn.
    EXPECT_TRUE(desktop.Filled()) << "the picture no longer fills the monitor";
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");
}

bool Inside(const xvfb::Geometry& g, const xvfb::Geometry& area)
{
    return g.width > 0 && g.x >= area.x && g.y >= area.y && g.x + g.width <= area.x + area.width &&
           g.y + g.height <= area.y + area.height;
}

// The mode line of full screen on a monitor of that size, the screen's
// mode taken: the 4:3 picture between bars on a monitor of another shape.
std::string FullScreenLine(const xvfb::Geometry& monitor)
{
    char line[128];
    const int width = std::min(monitor.width, monitor.height * 4 / 3), height = width * 3 / 4;
    std::snprintf(line, sizeof line, "Display mode: %d x %d, 32 bits, full screen", monitor.width, monitor.height);
    std::string text = line;
    if (width != monitor.width || height != monitor.height) {
        std::snprintf(line, sizeof line, ", the picture %d x %d between bars", width, height);
        text += line;
    }
    return text;
}

// Until the log's last mode line is `want`; false after `seconds`.
bool WaitModeLine(const TempFolder& user, const std::string& log, const std::string& want, int seconds)
{
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (LastModeLine(user.Read(log)) != want && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return LastModeLine(user.Read(log)) == want;
}

// The part of `a` inside `b` (none: width or height 0 or less).
xvfb::Geometry Common(const xvfb::Geometry& a, const xvfb::Geometry& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    return {left, top, std::min(a.x + a.width, b.x + b.width) - left, std::min(a.y + a.height, b.y + b.height) - top};
}

TEST(MonitorChange, Followed)
{
    SwitchPoints points;
    FindSwitchPoints(points);
    if (HasFatalFailure())
        return;
    const bool split = gChange->change == ChangeCase::kRemoved || gChange->change == ChangeCase::kRemovedShrunk;
    const bool below = gChange->change == ChangeCase::kBelowLargest;
    const bool lowered = gChange->change == ChangeCase::kLowered;
    xvfb::Session session;
    ASSERT_TRUE(session.Start(split     ? "2304x960x24"
                              : below   ? "2560x1080x24"
                              : lowered ? "2560x1440x24"
                                        : "1280x960x24",
                              {.xtest = true, .quiet = true}))
        << session.Reason();
    Desktop desktop;
    ASSERT_TRUE(desktop.xtest.Load());
    desktop.x = session.x;
    desktop.title = "Corvelle";
    // The game starts on `start`, the primary monitor, and ends on `end`.
    // Split: the left one holds the screen's output (the one an unplug
    // leaves), the game is on the primary one at its right. Lowered: the
    // left one holds the output and is the primary; the X server keeps it
    // 1600 x 1440 on the smaller screen, and the game ends on its part that
    // is on the screen.
    const xvfb::Geometry start = split     ? xvfb::Geometry{1024, 0, 1280, 960}
                                 : below   ? xvfb::Geometry{0, 0, 1920, 1080}
                                 : lowered ? xvfb::Geometry{0, 0, 1600, 1440}
                                           : xvfb::Geometry{0, 0, 1280, 960};
    const xvfb::Geometry end = below     ? xvfb::Geometry{0, 0, 1600, 900}
                               : lowered ? Common(start, gChange->lowered)
                                         : xvfb::Geometry{0, 0, 1024, 768};
    const xvfb::Geometry screen = lowered ? gChange->lowered : end;
    xvfb::RandR randr;
    ASSERT_TRUE(randr.Load(desktop.x)) << "no RandR 1.5 on this server";
    if (split) {
        ASSERT_TRUE(xvfb::SplitIntoMonitors(desktop.x, {end, start}, 1)) << "no RandR 1.5 monitors on this server";
    }
    if (lowered) {
        ASSERT_TRUE(xvfb::SplitIntoMonitors(desktop.x, {start, {1600, 0, 960, 1440}}, 0))
            << "no RandR 1.5 monitors on this server";
    }
    // The output keeps its largest mode, 2560 x 1080, in its list.
    if (below) {
        ASSERT_TRUE(randr.ResizeScreen(start.width, start.height)) << "the output cannot show a smaller mode";
    }
    auto change = [&] {
        switch (gChange->change) {
        case ChangeCase::kRemoved:
            randr.DeleteMonitor(1);
            break;
        case ChangeCase::kRemovedShrunk:
            randr.DeleteMonitor(1);
            ASSERT_TRUE(randr.ResizeScreen(end.width, end.height)) << "the screen cannot be shrunk";
            break;
        case ChangeCase::kShrunk:
        case ChangeCase::kBelowLargest:
        case ChangeCase::kLowered:
            ASSERT_TRUE(randr.ResizeScreen(screen.width, screen.height)) << "the screen cannot be shrunk";
            break;
        }
    };
    if (gChange->beforeStart) {
        change();
        if (HasFatalFailure())
            return;
        if (lowered) {
            ASSERT_EQ(randr.CountMonitors(), 2) << "the server dropped the split";
        }
    }
    if (*gChange->manager) {
        ASSERT_TRUE(session.manager.Start(gChange->manager, session.Name()));
    }

    TempFolder user;
    const std::string log = "velkorine/Ostrid_Morvance/log.txt";
    GameProgram program;
    ASSERT_TRUE(StartInThePantry(program, user, session, gChange->window));

    const std::string fullLine = FullScreenLine(end);
    const bool away = gChange->away != ChangeCase::kInView;
    if (gChange->beforeStart) {
        // Nothing to follow: the start itself sees the change.
    } else if (gChange->window) {
        ASSERT_TRUE(desktop.WaitShown(program, 60))
            << "no picture in the window: " << user.Read("stderr.txt") << user.Read(log);
        ASSERT_TRUE(Inside(desktop.geometry, start)) << "not on the primary monitor";
    } else {
        ASSERT_TRUE(desktop.WaitFilled(program, start, 60))
            << "the picture does not fill the primary monitor: " << user.Read("stderr.txt") << user.Read(log);
        ASSERT_TRUE(WaitModeLine(user, log, FullScreenLine(start), 30)) << user.Read(log);
    }
    if (!gChange->beforeStart) {
        std::printf("shown: window %dx%d at %d,%d\n", desktop.geometry.width, desktop.geometry.height,
                    desktop.geometry.x, desktop.geometry.y);
        const Window window = desktop.window;
        if (away) {
            ASSERT_TRUE(xvfb::PutAway(desktop.x, window, gChange->away == ChangeCase::kIconified))
                << "the window is still in view";
        }
        change();
        if (HasFatalFailure())
            return;
        if (away) {
            // The game has the change's events before it is shown again.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            ASSERT_TRUE(xvfb::BringBack(desktop.x, window, gChange->away == ChangeCase::kIconified))
                << "the window did not come back";
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const xvfb::Geometry g = xvfb::WindowGeometry(desktop.x, window);
            std::printf("back: window %dx%d at %d,%d\n", g.width, g.height, g.x, g.y);
        }
    }

    if (gChange->window) {
        // The window and its frame inside the screen, which no panel takes a
        // part of.
        bool inside = false;
        xvfb::Geometry frame;
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (!inside && Clock::now() < until && program.Running()) {
            frame = desktop.Find() ? xvfb::WindowGeometry(desktop.x, xvfb::TopLevel(desktop.x, desktop.window))
                                   : xvfb::Geometry{};
            inside = Inside(desktop.geometry, end) && Inside(frame, end) && Shown(desktop.Capture()) > 0.5;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::printf("window %dx%d at %d,%d, frame %dx%d at %d,%d\n", desktop.geometry.width, desktop.geometry.height,
                    desktop.geometry.x, desktop.geometry.y, frame.width, frame.height, frame.x, frame.y);
        ASSERT_TRUE(inside) << "the window is not inside the monitor left: " << user.Read(log);
        if (gChange->back) {
            ASSERT_LT(desktop.geometry.width, 1024) << "not shrunk to fit the monitor left";
            ASSERT_TRUE(randr.SetMonitor(1, start, true, false));
            // Dragged back by the player, onto the monitor that has room.
            XMoveWindow(desktop.x, desktop.window, start.x + 40, start.y + 40);
            XSync(desktop.x, False);
            bool whole = false;
            const auto back = Clock::now() + std::chrono::seconds(60);
            while (!whole && Clock::now() < back && program.Running()) {
                whole = desktop.Find() && desktop.geometry.width == 1024 && desktop.geometry.height == 768 &&
                        Inside(desktop.geometry, start) && Shown(desktop.Capture()) > 0.5;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            std::printf("moved back: window %dx%d at %d,%d\n", desktop.geometry.width, desktop.geometry.height,
                        desktop.geometry.x, desktop.geometry.y);
            ASSERT_TRUE(whole) << "the window did not regain its size on the monitor back: " << user.Read(log);
        }
    } else {
        const bool filled = desktop.WaitFilled(program, end, 60);
        std::printf("window %dx%d at %d,%d\n", desktop.geometry.width, desktop.geometry.height, desktop.geometry.x,
                    desktop.geometry.y);
        EXPECT_TRUE(filled) << "the picture does not fill the monitor: " << user.Read("stderr.txt") << user.Read(log);
        EXPECT_TRUE(WaitModeLine(user, log, fullLine, 30)) << user.Read(log);
        if (!filled)
            return;
    }
    // A window manager whose focus follows the pointer (twm) takes the focus
    // from the window as it moves away from under the pointer, and the game
    // opens its menu when it has the focus again: the menu is open after the
    // click either way, and its options button opens the options.
    desktop.Click(4, 4);
    desktop.Click(points.menuX, points.menuY);
    xvfb::WaitSettled([&] { return desktop.Capture(); }, {}, 30);
    EXPECT_TRUE(desktop.ClickOpens(points.optionsX, points.optionsY))
        << "a click on the menu's options button did not open them";
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");
}

TEST(LargerMonitor, PictureOnTheScreen)
{
    SwitchPoints points;
    FindSwitchPoints(points);
    if (HasFatalFailure())
        return;
    xvfb::Session session;
    ASSERT_TRUE(session.Start("2560x1440x24", {.xtest = true, .quiet = true})) << session.Reason();
    Desktop desktop;
    ASSERT_TRUE(desktop.xtest.Load());
    desktop.x = session.x;
    desktop.title = "Corvelle";
    xvfb::RandR randr;
    ASSERT_TRUE(randr.Load(desktop.x)) << "no RandR 1.5 on this server";
    const xvfb::Geometry screen{0, 0, 1280, 720};
    ASSERT_TRUE(xvfb::SplitIntoMonitors(desktop.x, {gLarger->monitor})) << "no RandR 1.5 monitors on this server";
    ASSERT_TRUE(randr.ResizeScreen(screen.width, screen.height)) << "the screen cannot be shrunk";
    ASSERT_TRUE(session.manager.Start("openbox", session.Name()));

    TempFolder user;
    const std::string log = "velkorine/Ostrid_Morvance/log.txt";
    GameProgram program;
    ASSERT_TRUE(StartInThePantry(program, user, session, gLarger->window));
    if (gLarger->window) {
        ASSERT_TRUE(desktop.WaitShown(program, 60))
            << "no picture in the window: " << user.Read("stderr.txt") << user.Read(log);
        desktop.Click(4, 4);
        ASSERT_TRUE(desktop.ClickOpens(points.menuX, points.menuY)) << "the menu did not open";
        ASSERT_TRUE(desktop.ClickOpens(points.optionsX, points.optionsY)) << "the options did not open";
        desktop.Click(points.fullX, points.fullY);
        desktop.Click(points.okX, points.okY);
    }

    // Whatever size the manager gives the window, the 1024 x 768 picture is
    // scaled into the screen between bars: 960 x 720 at 160, 0.
    const double scale = std::min(screen.width / 1024.0, screen.height / 768.0);
    const int w = int(1024 * scale), h = int(768 * scale), left = (screen.width - w) / 2, top = (screen.height - h) / 2;
    auto capture = [&] { return xvfb::Capture(desktop.x, screen); };
    auto onScreen = [&] {
        const std::vector<uint32_t> p = capture();
        const int band = 32, W = screen.width, H = screen.height;
        return p.size() == size_t(W) * size_t(H) && Lit(p, W, left, top, band, h) > 0.5 &&
               Lit(p, W, left + w - band, top, band, h) > 0.5 && Lit(p, W, left, top, w, band) > 0.5 &&
               Lit(p, W, left, top + h - band, w, band) > 0.5 && Lit(p, W, 0, 0, left, H) < 0.01 &&
               Lit(p, W, left + w, 0, W - left - w, H) < 0.01;
    };
    auto click = [&](int px, int py) {
        xvfb::PressAt(desktop.x, desktop.xtest, left + int(px * scale), top + int(py * scale));
    };
    bool shown = false;
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!(shown = onScreen()) && Clock::now() < until && program.Running())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    desktop.Find();
    std::printf("window %dx%d at %d,%d\n", desktop.geometry.width, desktop.geometry.height, desktop.geometry.x,
                desktop.geometry.y);
    ASSERT_TRUE(shown) << "the picture is not on the screen: " << user.Read("stderr.txt") << user.Read(log);
    EXPECT_TRUE(WaitModeLine(user, log, FullScreenLine(screen), 30)) << user.Read(log);
    const std::vector<uint32_t> before = capture();
    if (gLarger->window) {
        // The menu is still open after the switch.
        click(points.optionsX, points.optionsY);
    } else {
        click(4, 4);
        click(points.menuX, points.menuY);
    }
    EXPECT_TRUE(xvfb::WaitSettled(capture, before, 30)) << "a click where the button is drawn did nothing";
    EXPECT_TRUE(onScreen()) << "the picture left the screen";
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string way = argc > 1 ? argv[1] : "";
    gXRandR = way == "xrandr";
    for (const MonitorCase& c : kMonitorCases)
        if (way == c.way)
            gMonitor = &c;
    for (const ChangeCase& c : kChangeCases)
        if (way == c.way)
            gChange = &c;
    for (const LargerCase& c : kLargerCases)
        if (way == c.way)
            gLarger = &c;
    ::testing::GTEST_FLAG(filter) = gMonitor ? "Monitors.*"
        : gChange                            ? "MonitorChange.*"
        : gLarger                            ? "LargerMonitor.*"
                                             : "NamedScreen.*";
    xvfb::Wants wants;
    if (gMonitor)
        wants = {.xtest = true, .manager = gMonitor->openbox ? "openbox" : ""};
    if (gChange)
        wants = {.xtest = true, .manager = gChange->manager};
    if (gLarger)
        wants = {.xtest = true, .manager = "openbox"};
    if (const std::string missing = xvfb::Missing(wants); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
