// The real program in a window (config.xml's "video.window") on Xvfb under
// openbox, on a screen too low for the 1024 x 768 picture and its title
// bar, one screen per run:
//   window_fit 1366x768        the common laptop screen
//   window_fit 1280x720
//   window_fit 1024x768-panel  a panel (a dock that reserves the screen's
//                              bottom 40 rows) takes part of the screen
// The window, its frame with it, lies inside the work area at the start,
// after a switch to full screen and back through the menu's options
// (pointer clicks at the points a headless run finds), and after a restart
// in a window.
//   window_fit 1366x768-late-panel
//                              a panel started at the top once the window
//                              is placed (64 rows, as a desktop's panel
//                              started after the game), then grown to 100:
//                              the work area changes by the root's property
//                              alone, and each time the window, its frame
//                              with it, is inside the new one within a bound
//   window_fit 1366x768-late-panel-iconified
//                              the same, the window iconified while the
//                              panel starts and grows and restored after each
// Ends with 77 (skipped) when there is no Xvfb, X test extension or openbox.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GoldenImage.h"
#include "TempFolder.h"
#include "support/GameHarness.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"
#include <X11/Xatom.h>

#include "GameProgram.h"
#include "SwitchPoints.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* kGameFolder = "velkorine/Ostrid_Morvance";
std::string gScreen = "1366x768";
constexpr int kPanelHeight = 40;

struct Box
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(const Box& b) const { return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom; }
};

Box BoxOf(const xvfb::Geometry& g)
{
    return Box{g.x, g.y, g.x + g.width, g.y + g.height};
}

// The demo copied into the user's folder, its config.xml asking for a
// window; the copy's folder.
std::string WindowedDemo(TempFolder& user)
{
    user.Write(std::string(kGameFolder) + "/config.xml", "<config>\n\t<video.window value=\"true\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    return content;
}

struct Desktop
{
    xvfb::Session session;
    Display* x = nullptr;
    int width = 0, height = 0;

    bool Start(bool panel)
    {
        if (std::sscanf(gScreen.c_str(), "%dx%d", &width, &height) != 2 ||
            !session.Start((std::to_string(width) + "x" + std::to_string(height) + "x24").c_str(),
                           {.xtest = true, .quiet = true}))
            return false;
        x = session.x;
        // The panel is there before the manager, as a session starts it: a
        // starting manager takes the windows it finds.
        if (panel)
            AddPanel(false, kPanelHeight);
        return session.manager.Start("openbox", session.Name());
    }

    // A dock along the bottom (or the top), as a desktop's panel: it lives
    // as long as this connection, and the manager takes its rows out of the
    // work area.
    Window AddPanel(bool top, int rows)
    {
        const Window root = DefaultRootWindow(x);
        const Window dock = XCreateSimpleWindow(x, root, 0, 0, unsigned(width), unsigned(rows), 0, 0, 0x335577);
        const Atom type = XInternAtom(x, "_NET_WM_WINDOW_TYPE", False);
        const Atom dockType = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(x, dock, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dockType),
                        1);
        SetPanelRows(dock, top, rows);
        XMapWindow(x, dock);
        XSync(x, False);
        return dock;
    }

    // The rows the dock takes (its struts) and its place, as a panel that
    // grows sets them.
    void SetPanelRows(Window dock, bool top, int rows)
    {
        // Its rows, and the columns they span (_NET_WM_STRUT_PARTIAL's order).
        long strut[12] = {};
        strut[top ? 2 : 3] = rows;
        strut[top ? 9 : 11] = width - 1;
        XChangeProperty(x, dock, XInternAtom(x, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(x, dock, XInternAtom(x, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 4);
        // Where it asks to be, not where the manager would put a new window.
        XSizeHints hints{};
        hints.flags = USPosition | PPosition;
        hints.x = 0;
        hints.y = top ? 0 : height - rows;
        XSetWMNormalHints(x, dock, &hints);
        XMoveResizeWindow(x, dock, 0, hints.y, unsigned(width), unsigned(rows));
        XSync(x, False);
    }

    // What the manager says is left of the screen for windows.
    Box WorkArea()
    {
        Box work{0, 0, width, height};
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_WORKAREA", False), 0, 4, False,
                               XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
            data && format == 32 && count == 4) {
            const long* v = reinterpret_cast<const long*>(data);
            work = Box{int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3])};
        }
        if (data)
            XFree(data);
        return work;
    }

    bool WaitForWorkArea(const Box& want)
    {
        for (auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until;) {
            const Box w = WorkArea();
            if (w.left == want.left && w.top == want.top && w.right == want.right && w.bottom == want.bottom)
                return true;
            std::this_thread::sleep_for(milliseconds(50));
        }
        const Box w = WorkArea();
        std::printf("work area %d,%d-%d,%d\n", w.left, w.top, w.right, w.bottom);
        return false;
    }

    // The program on this desktop, in the pantry (a player to save), its
    // standard error in "stderr.txt".
    bool StartInThePantry(GameProgram& program, const TempFolder& user, const std::string& content)
    {
        return program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, user.File("stderr.txt"));
    }

    Window GameWindow() { return xvfb::FindWindow(x, DefaultRootWindow(x), ""); }

    // Every 8th pixel of every 8th row of the game's client area.
    std::vector<uint32_t> Sample(xvfb::Geometry& g)
    {
        std::vector<uint32_t> out;
        const Window w = GameWindow();
        g = w ? xvfb::WindowGeometry(x, w) : xvfb::Geometry{};
        // What shows of it: a window off the screen is no picture there.
        xvfb::Geometry shown = g;
        shown.x = std::max(g.x, 0);
        shown.y = std::max(g.y, 0);
        shown.width = std::min(g.x + g.width, width) - shown.x;
        shown.height = std::min(g.y + g.height, height) - shown.y;
        const std::vector<uint32_t> all = xvfb::Capture(x, shown);
        if (all.empty())
            return out;
        for (int row = 0; row < shown.height; row += 8)
            for (int col = 0; col < shown.width; col += 8)
                out.push_back(all[size_t(row) * size_t(shown.width) + size_t(col)]);
        return out;
    }

    static size_t Differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        if (a.size() != b.size())
            return std::max(a.size(), b.size());
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    // Waits until the window (full screen or not, as asked) shows a
    // picture that has changed from `before` (when given) and stays still,
    // where it is, for 200 ms.
    bool Settled(bool fullScreen, const std::vector<uint32_t>* before, double seconds)
    {
        const auto until = Clock::now() + milliseconds(int(seconds * 1000));
        std::vector<uint32_t> last;
        xvfb::Geometry lastPlace;
        int still = 0;
        while (Clock::now() < until) {
            xvfb::Geometry g;
            std::vector<uint32_t> now = Sample(g);
            const bool full = g.x == 0 && g.y == 0 && g.width == width && g.height == height;
            const std::vector<uint32_t> black(now.size(), 0xFF000000u);
            if (now.empty() || full != fullScreen || Differ(now, black) < now.size() / 2) {
                still = 0;
            } else {
                const bool changed = !before || Differ(now, *before) > now.size() / 20;
                const bool same = Differ(now, last) <= now.size() / 200 && g.x == lastPlace.x && g.y == lastPlace.y &&
                                  g.width == lastPlace.width;
                still = changed && same ? still + 1 : 0;
                if (still >= 4)
                    return true;
            }
            last = std::move(now);
            lastPlace = g;
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }

    // A click at a point of the 1024 x 768 picture, wherever the client
    // area shows it (scaled to fit, its shape kept between bars).
    void Click(int px, int py)
    {
        const xvfb::Geometry g = xvfb::WindowGeometry(x, GameWindow());
        const double scale = std::min(g.width / 1024.0, g.height / 768.0);
        const int sx = g.x + int((g.width - 1024 * scale) / 2 + (px + 0.5) * scale);
        const int sy = g.y + int((g.height - 768 * scale) / 2 + (py + 0.5) * scale);
        xvfb::PressAt(x, session.xtest, sx, sy, 100, 0);
    }

    // "inside", or where the window and its frame are.
    std::string Fit()
    {
        const Window w = GameWindow();
        if (!w)
            return "no window";
        const Box client = BoxOf(xvfb::WindowGeometry(x, w));
        const Box frame = BoxOf(xvfb::WindowGeometry(x, xvfb::TopLevel(x, w)));
        const Box work = WorkArea();
        char text[256];
        std::snprintf(text, sizeof text, "client %d,%d-%d,%d, frame %d,%d-%d,%d, work area %d,%d-%d,%d", client.left,
                      client.top, client.right, client.bottom, frame.left, frame.top, frame.right, frame.bottom,
                      work.left, work.top, work.right, work.bottom);
        std::printf("%s\n", text);
        return work.Holds(client) && work.Holds(frame) ? "inside" : text;
    }

    // The whole screen, beside the failed goldens.
    void SaveScreen(const std::string& name)
    {
        const std::vector<uint32_t> all = xvfb::Capture(x, xvfb::Geometry{0, 0, width, height});
        const std::string folder = "golden_actual/window_fit_" + gScreen;
        fs::create_directories(folder);
        GoldenImage::WritePng(folder + "/" + name + ".png", all.data(), uint32_t(width), uint32_t(height));
    }

    // The menu (unless it is open: a switch leaves it so), its options,
    // their full-screen box and OK; empty when the mode changed, else the
    // step that failed (the screen saved).
    std::string Switch(const SwitchPoints& p, bool fromFullScreen, bool menuOpen)
    {
        const std::string step = fromFullScreen ? "to a window: " : "to full screen: ";
        xvfb::Geometry g;
        if (!menuOpen) {
            const std::vector<uint32_t> room = Sample(g);
            Click(p.menuX, p.menuY);
            if (!Settled(fromFullScreen, &room, 30.0)) {
                SaveScreen("no_menu");
                return step + "the menu did not open";
            }
        }
        const std::vector<uint32_t> menu = Sample(g);
        Click(p.optionsX, p.optionsY);
        if (!Settled(fromFullScreen, &menu, 30.0)) {
            SaveScreen("no_options");
            return step + "the options did not open";
        }
        Click(p.fullX, p.fullY);
        std::this_thread::sleep_for(milliseconds(400));
        Click(p.okX, p.okY);
        if (!Settled(!fromFullScreen, nullptr, 60.0)) {
            SaveScreen("not_switched");
            return step + "the mode did not change";
        }
        return "";
    }
};

TEST(WindowFit, InsideTheWorkArea)
{
    SwitchPoints points;
    FindSwitchPoints(points);
    if (HasFatalFailure())
        return;
    const bool panel = gScreen.find("-panel") != std::string::npos;
    Desktop desktop;
    ASSERT_TRUE(desktop.Start(panel)) << desktop.session.Reason();
    if (panel) {
        ASSERT_TRUE(desktop.WaitForWorkArea(Box{0, 0, desktop.width, desktop.height - kPanelHeight}));
    }

    TempFolder user;
    const std::string content = WindowedDemo(user);
    const std::string log = std::string(kGameFolder) + "/log.txt";

    GameProgram program;
    ASSERT_TRUE(desktop.StartInThePantry(program, user, content));
    ASSERT_TRUE(desktop.Settled(false, nullptr, 60.0)) << "no picture in the window: " << user.Read(log);
    EXPECT_EQ(desktop.Fit(), "inside") << "at the start";
    ASSERT_EQ(desktop.Switch(points, false, false), "") << user.Read(log);
    ASSERT_EQ(desktop.Switch(points, true, true), "") << user.Read(log);
    EXPECT_EQ(desktop.Fit(), "inside") << "after a switch";
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");

    // config.xml now says "window" as the options left it.
    GameProgram again;
    ASSERT_TRUE(desktop.StartInThePantry(again, user, content));
    ASSERT_TRUE(desktop.Settled(false, nullptr, 60.0)) << "no picture in the window: " << user.Read(log);
    EXPECT_EQ(desktop.Fit(), "inside") << "after a restart";
    EXPECT_NE(user.Read(log).find("to fit the screen"), std::string::npos) << user.Read(log);
    EXPECT_EQ(again.Stop(), 0) << user.Read("stderr.txt");
}

// Until the window, its frame with it, is inside the work area and shows a
// picture that stays still; "inside", or where it is after `seconds`.
std::string WaitInside(Desktop& desktop, double seconds)
{
    std::string fit;
    for (const auto until = Clock::now() + milliseconds(int(seconds * 1000)); Clock::now() < until;) {
        if ((fit = desktop.Fit()) == "inside" && desktop.Settled(false, nullptr, 5.0) &&
            (fit = desktop.Fit()) == "inside")
            return fit;
        std::this_thread::sleep_for(milliseconds(250));
    }
    return fit;
}

TEST(WindowFit, FollowsAPanelStartedLater)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Start(false)) << desktop.session.Reason();
    TempFolder user;
    const std::string content = WindowedDemo(user);
    const std::string log = std::string(kGameFolder) + "/log.txt";

    GameProgram program;
    ASSERT_TRUE(desktop.StartInThePantry(program, user, content));
    ASSERT_TRUE(desktop.Settled(false, nullptr, 60.0)) << "no picture in the window: " << user.Read(log);
    ASSERT_EQ(desktop.Fit(), "inside") << "at the start";

    // Iconified, the window is out of view while the work area changes.
    const bool iconified = gScreen.find("-iconified") != std::string::npos;
    const Window game = desktop.GameWindow();
    auto putAway = [&] {
        if (iconified) {
            ASSERT_TRUE(xvfb::PutAway(desktop.x, game, true)) << "the window is still in view";
        }
    };
    auto bringBack = [&] {
        if (!iconified)
            return;
        // The game has the change's events before it is shown again.
        std::this_thread::sleep_for(milliseconds(1000));
        ASSERT_TRUE(xvfb::BringBack(desktop.x, game, true)) << "the window did not come back";
        std::this_thread::sleep_for(milliseconds(200));
        std::printf("restored: ");
        desktop.Fit();
    };

    // Started after the window was placed, as a desktop's panel that comes
    // late: nothing but the root's _NET_WORKAREA tells the game.
    putAway();
    if (HasFatalFailure())
        return;
    const Window panel = desktop.AddPanel(true, 64);
    ASSERT_TRUE(desktop.WaitForWorkArea(Box{0, 64, desktop.width, desktop.height}));
    bringBack();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(WaitInside(desktop, 30.0), "inside") << "once the panel started: " << user.Read(log);

    putAway();
    if (HasFatalFailure())
        return;
    desktop.SetPanelRows(panel, true, 100);
    ASSERT_TRUE(desktop.WaitForWorkArea(Box{0, 100, desktop.width, desktop.height}));
    bringBack();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(WaitInside(desktop, 30.0), "inside") << "once the panel grew: " << user.Read(log);
    if (HasFailure())
        desktop.SaveScreen("late_panel");
    EXPECT_EQ(program.Stop(), 0) << user.Read("stderr.txt");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc > 1)
        gScreen = argv[1];
    ::testing::GTEST_FLAG(filter) = gScreen.find("-late-panel") != std::string::npos
                                        ? "WindowFit.FollowsAPanelStartedLater"
                                        : "WindowFit.InsideTheWorkArea";
    if (const std::string missing = xvfb::Missing({.xtest = true, .manager = "openbox"}); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
