// The real program on Xvfb under a window manager (openbox), continuing a
// saved game in the pantry, ended as a desktop ends it, one way a try:
//   signal     SIGTERM (a polite close)
//   server     the X server ends (a crash, or a logout that ends X first)
//   both       SIGTERM and SIGHUP with the X server's end (a logout)
//   minimised  the window iconified, SIGTERM 100 ms later
//   frozen     the X server stops answering (SIGSTOP: a hung server), then
//              SIGTERM (the logout of a session whose display hangs)
// at many moments, one process a table:
//   end_at_any_moment start    every 100 ms of the start, from the launch
//                              until the room is in play
//   end_at_any_moment switch   0, 10, 20, 50 and 100 ms after the options'
//                              OK switched the mode, both ways
// the first four ways; frozen_start and frozen_switch, the same moments
// with the fifth. Every try must end within 5 s of its last act, with
// status 0 or 1 (not a signal; 0 for a frozen server, as for any signal;
// 1 only with the display's loss said on standard error), less than 1 MB on
// standard error, and leave each save either as it was or whole (read back
// as the game reads it).
// Ends with 77 (skipped) when there is no Xvfb, X test extension or openbox.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "cMemoryStream.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "support/GameHarness.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

#include "GameProgram.h"
#include "SwitchPoints.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* kGameFolder = "velkorine/Ostrid_Morvance";
const int kScreenWidth = 1280;
constexpr double kEndBound = 5.0;
constexpr size_t kErrorBound = 1u << 20;

enum class Way
{
    Signal,
    Server,
    Both,
    Minimised,
    Frozen,
};
const char* const kWayNames[] = {"signal", "server", "both", "minimised", "frozen"};
// The ways of the table run (main).
std::vector<Way> gWays;

std::map<std::string, std::string> SaveFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && (name == cProfileManager::kListFileName || cProfileManager::IsSlotFileName(name))) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[name] = bytes.str();
        }
    }
    return files;
}

// Empty when every save is as it was or whole; else what is wrong.
std::string SaveProblem(const std::string& folder, const std::map<std::string, std::string>& before)
{
    std::string problem;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".bad")
            problem += e.path().filename().string() + " was set aside as damaged; ";
    const std::map<std::string, std::string> after = SaveFiles(folder);
    for (const auto& [name, bytes] : before)
        if (!after.count(name))
            problem += name + " is gone; ";
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was != before.end() && was->second == bytes)
            continue;
        bool whole = false;
        try {
            if (name == cProfileManager::kListFileName) {
                cMemoryStream stream{std::string_view(bytes)};
                std::u16string current;
                cProfileManager::ProfileMap profiles;
                whole = cProfileManager::ParseList(stream, 1, nullptr, current, profiles) ==
                            cProfileManager::ListStatus::Valid &&
                        !profiles.empty();
            } else {
                cPlayerState state;
                cCheckedMemoryStream stream(bytes);
                whole = state.Read(stream);
            }
        } catch (...) {
            whole = false;
        }
        if (!whole)
            problem += name + " is neither the last save nor a whole new one; ";
    }
    return problem;
}

struct Try
{
    std::string what;
    Way way = Way::Signal;
    int moment = 0;       // ms after the launch, or after the OK
    bool toWindow = false; // a switch from full screen to a window
    bool switching = false;
};

struct Outcome
{
    bool ended = false;
    double seconds = 0;  // from the last act to the end
    int raw = 0;
    size_t errorBytes = 0;
    std::string saves;   // the save's problem, if any
    bool reached = false; // the moment came once the switch was made (or the room shown)
    bool saysWhy = false; // standard error says what became of the display
    std::string note;
};

class Desktop : public xvfb::Session
{
public:
    bool Start() { return Session::Start("1280x1024x24", {.xtest = true, .manager = "openbox", .quiet = true}); }

    Window GameWindow() { return x ? xvfb::FindWindow(x, DefaultRootWindow(x), "") : 0; }

    // Every 8th pixel of every 8th row: enough to see a window open or
    // move, at a fraction of a whole picture's cost.
    std::vector<uint32_t> Capture(Window w, xvfb::Geometry& g)
    {
        g = xvfb::WindowGeometry(x, w);
        std::vector<uint32_t> out;
        if (g.width <= 0 || g.height <= 0)
            return out;
        XImage* image = XGetImage(x, DefaultRootWindow(x), g.x, g.y, unsigned(g.width), unsigned(g.height), AllPlanes,
                                  ZPixmap);
        if (!image)
            return out;
        for (int row = 0; row < g.height; row += 8)
            for (int col = 0; col < g.width; col += 8)
                out.push_back(0xFF000000u | uint32_t(XGetPixel(image, col, row) & 0xFFFFFF));
        XDestroyImage(image);
        return out;
    }

    // Waits until the window shows a picture of `width` pixels that has
    // changed from `before` (when given) and stays still for 200 ms.
    bool Settled(int width, const std::vector<uint32_t>* before, double seconds)
    {
        const auto until = Clock::now() + milliseconds(int(seconds * 1000));
        std::vector<uint32_t> last;
        int still = 0;
        while (Clock::now() < until) {
            xvfb::Geometry g;
            const Window w = GameWindow();
            std::vector<uint32_t> now = w ? Capture(w, g) : std::vector<uint32_t>{};
            if (g.width != width || now.empty()) {
                still = 0;
            } else {
                const bool changed = !before || Differ(now, *before) > now.size() / 20;
                const bool same = last.size() == now.size() && Differ(now, last) <= now.size() / 200;
                still = changed && same ? still + 1 : 0;
                if (still >= 4)
                    return true;
            }
            last = std::move(now);
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }

    static size_t Differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        if (a.size() != b.size())
            return a.size();
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    // A click at a point of the 1024 x 768 picture, wherever the window
    // shows it (full screen: scaled to the screen's width between bars).
    void Click(int px, int py, bool fullScreen)
    {
        const Window w = GameWindow();
        const xvfb::Geometry g = xvfb::WindowGeometry(x, w);
        int sx = g.x + px, sy = g.y + py;
        if (fullScreen) {
            const int height = g.width * 3 / 4;
            sx = g.x + px * g.width / 1024;
            sy = g.y + (g.height - height) / 2 + py * height / 768;
        }
        xvfb::PressAt(x, xtest, sx, sy, 100, 0);
    }

    std::vector<uint32_t> Shown(int& width)
    {
        xvfb::Geometry g;
        const Window w = GameWindow();
        std::vector<uint32_t> p = w ? Capture(w, g) : std::vector<uint32_t>{};
        width = g.width;
        return p;
    }
};

// Does `way` to the program; returns when its last act is done.
void EndBy(Way way, GameProgram& program, Desktop& desktop)
{
    switch (way) {
    case Way::Signal:
        program.Signal(SIGTERM);
        break;
    case Way::Server:
        desktop.Stop();
        break;
    case Way::Both:
        program.Signal(SIGTERM);
        program.Signal(SIGHUP);
        desktop.Stop();
        break;
    case Way::Minimised:
        if (const Window w = desktop.GameWindow()) {
            XIconifyWindow(desktop.x, w, DefaultScreen(desktop.x));
            XSync(desktop.x, False);
        }
        std::this_thread::sleep_for(milliseconds(100));
        program.Signal(SIGTERM);
        break;
    case Way::Frozen:
        desktop.server.Freeze();
        program.Signal(SIGTERM);
        break;
    }
}

class EndAtAnyMoment : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sSaved = new TempFolder;
        sContent = new TempFolder;
        FindSwitchPoints(sPoints, sSaved->Path());
        fs::copy(GameHarness::DemoFolder(), sContent->File("demo"), fs::copy_options::recursive);
    }
    static void TearDownTestSuite()
    {
        delete sSaved;
        delete sContent;
    }

    Outcome Run(const Try& t)
    {
        Outcome out;
        TempFolder user;
        fs::copy(sSaved->File("velkorine"), user.File("velkorine"), fs::copy_options::recursive);
        const bool startWindowed = t.switching ? !t.toWindow : true;
        user.Write(std::string(kGameFolder) + "/config.xml",
                   std::string("<config>\n\t<video.window value=\"") + (startWindowed ? "true" : "false") +
                       "\"/>\n</config>");
        const std::string folder = user.File(kGameFolder);
        const auto before = SaveFiles(folder);
        Desktop desktop;
        if (!desktop.Start()) {
            out.note = "no desktop";
            return out;
        }
        GameProgram program;
        const std::string errors = user.File("stderr.txt");
        if (!program.Start(desktop.Name(), user.Path(), sContent->File("demo"), {"-load"}, errors)) {
            out.note = "not started";
            return out;
        }
        // The start counts from its first step: before, a signal's default
        // action ends it, as it ends any program that has not begun, and
        // nothing of the game exists to be lost.
        if (!program.WaitUntilCatching(SIGTERM, std::chrono::seconds(30))) {
            out.note = "never caught SIGTERM";
            program.Stop();
            return out;
        }
        const Clock::time_point launched = Clock::now();
        if (!t.switching) {
            std::this_thread::sleep_for(launched + milliseconds(t.moment) - Clock::now());
            // Shown by now: the room's picture, still.
            int width = 0;
            const std::vector<uint32_t> shown = desktop.Shown(width);
            out.reached = width == 1024 && Desktop::Differ(shown, std::vector<uint32_t>(shown.size(), 0xFF000000u)) >
                                               shown.size() / 2;
        } else {
            const int from = startWindowed ? 1024 : kScreenWidth;
            const bool full = !startWindowed;
            if (!desktop.Settled(from, nullptr, 60.0)) {
                out.note = "the room was not shown";
                program.Stop();
                return out;
            }
            int width = 0;
            std::vector<uint32_t> room = desktop.Shown(width);
            desktop.Click(sPoints.menuX, sPoints.menuY, full);
            std::vector<uint32_t> menu;
            if (desktop.Settled(from, &room, 30.0))
                menu = desktop.Shown(width);
            desktop.Click(sPoints.optionsX, sPoints.optionsY, full);
            if (menu.empty() || !desktop.Settled(from, &menu, 30.0)) {
                out.note = "the options were not shown";
                program.Stop();
                return out;
            }
            desktop.Click(sPoints.fullX, sPoints.fullY, full);
            std::this_thread::sleep_for(milliseconds(400));
            desktop.Click(sPoints.okX, sPoints.okY, full);
            std::this_thread::sleep_for(milliseconds(t.moment));
        }
        EndBy(t.way, program, desktop);
        const Clock::time_point acted = Clock::now();
        out.ended = program.WaitFor(milliseconds(int(kEndBound * 1000)));
        out.seconds = std::chrono::duration<double>(Clock::now() - acted).count();
        if (!out.ended) {
            program.Kill();
            out.note = "hung";
        }
        out.raw = program.RawStatus();
        std::error_code error;
        out.errorBytes = size_t(fs::file_size(errors, error));
        if (error)
            out.errorBytes = 0;
        out.saves = SaveProblem(folder, before);
        // "The display went away...", or at the very start "No window can be
        // shown: the display ... cannot be used (...)".
        out.saysWhy = user.Read("stderr.txt").find("display") != std::string::npos;
        desktop.Stop();
        if (!out.ended || out.saves.size() || out.errorBytes >= kErrorBound || !WIFEXITED(out.raw) ||
            WEXITSTATUS(out.raw) > (t.way == Way::Frozen ? 0 : 1) || (WEXITSTATUS(out.raw) == 1 && !out.saysWhy)) {
            std::string said = user.Read("stderr.txt");
            if (said.size() > 2000)
                said = said.substr(0, 2000) + "...";
            std::printf("  standard error: %s\n  log: %s\n", said.c_str(),
                        user.Read(std::string(kGameFolder) + "/log.txt").c_str());
        }
        return out;
    }

    // Runs the tries, a line each; every one must hold.
    void RunAll(const std::vector<Try>& tries)
    {
        for (const Try& t : tries) {
            const Outcome o = Run(t);
            const int status = WIFEXITED(o.raw) ? WEXITSTATUS(o.raw) : -WTERMSIG(o.raw);
            std::printf("%-34s %-9s %4d ms: %s %.2f s, status %d, %zu bytes on standard error%s%s\n", t.what.c_str(),
                        kWayNames[int(t.way)], t.moment, o.ended ? "ended in" : "HUNG after", o.seconds, status,
                        o.errorBytes, o.note.empty() ? "" : ", ", o.note.c_str());
            EXPECT_TRUE(o.note.empty() || o.note == "hung") << t.what << " " << kWayNames[int(t.way)] << ": " << o.note;
            EXPECT_TRUE(o.ended) << t.what << " " << kWayNames[int(t.way)] << " at " << t.moment << " ms: hung";
            EXPECT_TRUE(WIFEXITED(o.raw) && WEXITSTATUS(o.raw) <= (t.way == Way::Frozen ? 0 : 1))
                << t.what << " " << kWayNames[int(t.way)] << " at " << t.moment << " ms: status " << status;
            EXPECT_LT(o.errorBytes, kErrorBound) << t.what << " " << kWayNames[int(t.way)] << " at " << t.moment;
            // A status of 1 is a display lost: the player is told.
            EXPECT_TRUE(status != 1 || o.saysWhy)
                << t.what << " " << kWayNames[int(t.way)] << " at " << t.moment << " ms: status 1, nothing said why";
            EXPECT_EQ(o.saves, "") << t.what << " " << kWayNames[int(t.way)] << " at " << t.moment;
            mReached = mReached || o.reached;
        }
    }

    static TempFolder* sSaved;
    static TempFolder* sContent;
    static SwitchPoints sPoints;
    bool mReached = false;
};

TempFolder* EndAtAnyMoment::sSaved = nullptr;
TempFolder* EndAtAnyMoment::sContent = nullptr;
SwitchPoints EndAtAnyMoment::sPoints;

std::string gTable;

TEST_F(EndAtAnyMoment, DuringTheStart)
{
    if (gTable != "start" && gTable != "frozen_start")
        GTEST_SKIP();
    // Every 100 ms from the launch, each way, until the room has been in
    // play at two moments (the start's length depends on the machine).
    int inPlay = 0;
    for (int moment = 0; moment <= 30000 && inPlay < 2 && !HasFailure(); moment += 100) {
        std::vector<Try> tries;
        for (Way way : gWays)
            tries.push_back(Try{"the start", way, moment});
        mReached = false;
        RunAll(tries);
        inPlay += mReached ? 1 : 0;
    }
    EXPECT_EQ(inPlay, 2) << "the room never came";
}

TEST_F(EndAtAnyMoment, AfterASwitchOfMode)
{
    if (gTable != "switch" && gTable != "frozen_switch")
        GTEST_SKIP();
    std::vector<Try> tries;
    for (bool toWindow : {true, false})
        for (int moment : {0, 10, 20, 50, 100})
            for (Way way : gWays)
                tries.push_back(
                    Try{toWindow ? "full screen to a window" : "a window to full screen", way, moment, toWindow, true});
    RunAll(tries);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    gTable = argc > 1 ? argv[1] : "start";
    if (gTable.rfind("frozen_", 0) == 0)
        gWays = {Way::Frozen};
    else
        gWays = {Way::Signal, Way::Server, Way::Both, Way::Minimised};
    if (const std::string missing = xvfb::Missing({.xtest = true, .manager = "openbox"}); !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}
