/*
 * Tests the window and main-loop object against a headless window backend and a fake clock, so
 * time and events are driven step by step. The fixture wires both into the object and creates it;
 * Run then calls Update and Render each frame, or IdleUpdate while the window is inactive, and
 * TestApp records what the loop passes. Separate groups cover frame-time clamping and resets,
 * activation listeners (including changes from inside a call and from another thread), close
 * handling, window placement, cursor loading and the single-instance lock, the last through forked
 * child processes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CursorFixtures.h"
#include "PlatClock.h"
#include "LogCapture.h"
#include "PlatHeadlessWindow.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cMemoryStream.h"
#include "cWin32Data.h"
#include "win32.h"

namespace {

// An application whose steps are lambdas; it records what the loop passes.
struct TestApp : cApplication
{
    // When onUpdate returns false the loop ends; with no callback set, Update keeps the loop
    // going.
    std::function<bool(float)> onUpdate;
    std::function<void()> onIdle;
    std::vector<float> updates;
    int idles = 0;
    int renders = 0;

    bool IsDeviceReady() override { return true; }
    bool Update(float dt) override
    {
        updates.push_back(dt);
        return onUpdate ? onUpdate(dt) : true;
    }
    void IdleUpdate(float dt) override
    {
        // Idle updates always get zero time; the check runs inside the loop.
        EXPECT_EQ(dt, 0.0f);
        ++idles;
        if (onIdle)
            onIdle();
    }
    void Render() override { ++renders; }
};

// A window object with a headless window and a fake clock.
struct Fixture
{
    // 5,000,000 ticks make 0.5 s in ClockAccumulatesCounterDifferences, so the clock runs at ten
    // million ticks per second. It is declared before data so it outlives the object that points
    // to it.
    plat::FakeClock clock{10000000};
    cWin32Data data;
    plat::HeadlessWindow* window = nullptr;

    // The default work area is 40 px shorter than the screen, and the frame adds 6 px to the width
    // and 29 px to the height of the client area.
    explicit Fixture(plat::Rect screen = {0, 0, 1920, 1080}, plat::Rect work = {0, 0, 1920, 1040},
                     plat::FrameExtents frame = {3, 26, 3, 3})
    {
        auto w = std::make_unique<plat::HeadlessWindow>();
        window = w.get();
        window->SetScreen(screen, work);
        window->SetFrame(frame);
        // The backend is moved into data; the raw window pointer stays usable only while data
        // lives.
        data.SetWindowBackend(std::move(w));
        data.SetClock(&clock);
        // Unlike the forked copies in StartInstance, this passes false as the last argument.
        EXPECT_TRUE(data.Create(cStartupInfo{}, "TestWindowClass", false));
    }
};

TEST(Win32Data, CreatesTheWindowHiddenUnderLoading)
{
    Fixture f;
    EXPECT_TRUE(f.window->IsCreated());
    EXPECT_FALSE(f.window->IsVisible());
    EXPECT_EQ(f.window->Title(), u"Loading...");
    EXPECT_EQ(f.data.GetScreenWidth(), 1920);
    EXPECT_EQ(f.data.GetScreenHeight(), 1080);
    EXPECT_EQ(f.data.GetCurrentCursor(), f.data.GetArrowCursor());
    EXPECT_NE(f.data.GetArrowCursor(), nullptr);
    // SetTitle takes UTF-8 and the window receives the same text as UTF-16.
    f.data.SetTitle("Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(f.window->Title(), u"Caf\u00E9 \u20AC");
}

TEST(Win32Data, ClockAccumulatesCounterDifferences)
{
    Fixture f;
    double t0 = f.data.GetTime();
    f.clock.AdvanceSeconds(1.25);
    EXPECT_DOUBLE_EQ(f.data.GetTime() - t0, 1.25);
    f.clock.Advance(5000000);
    EXPECT_DOUBLE_EQ(f.data.GetTime() - t0, 1.75);
    // Milliseconds are the counter divided by 10,000 ticks.
    EXPECT_EQ(f.data.GetTimeMilliseconds(), f.clock.Counter() / 10000);
}

TEST(Win32Data, SixtyHertzFramesTrackTheClock)
{
    Fixture f;
    TestApp app;
    // The first update sees no time; each one then lets 1/60 s pass.
    app.onUpdate = [&](float) {
        if (app.updates.size() == 10001)
            f.data.Quit();
        f.clock.AdvanceSeconds(1.0 / 60.0);
        return true;
    };
    double start = f.data.GetTime();
    EXPECT_EQ(f.data.Run(&app), 0);
    ASSERT_EQ(app.updates.size(), 10001u);
    EXPECT_EQ(app.renders, 10001);
    double sum = 0;
    for (float dt : app.updates)
        sum += double(dt);
    double total = f.data.GetLastTimeStamp() - start;
    // The float frame times must add up to the stamp difference, so no drift builds up across
    // frames.
    EXPECT_NEAR(sum, total, 1e-6);
    EXPECT_NEAR(total, 10000.0 / 60.0, 1e-3);
}

TEST(Win32Data, StallGivesOneClampedFrame)
{
    Fixture f;
    TestApp app;
    std::vector<float> stored;
    app.onUpdate = [&](float) {
        // Inside update 2, GetFrameTime gives the raw 3 s stall while the dt passed to Update is
        // clamped to 0.5; the frames after it see their normal 0.02.
        stored.push_back(f.data.GetFrameTime());
        size_t n = app.updates.size();
        if (n == 1)
            f.clock.AdvanceSeconds(3.0); // the stall
        else if (n < 4)
            f.clock.AdvanceSeconds(0.02);
        else
            f.data.Quit();
        return true;
    };
    f.clock.AdvanceSeconds(0.02);
    f.data.Run(&app);
    ASSERT_EQ(app.updates.size(), 4u);
    EXPECT_EQ(app.updates[1], 0.5f);
    EXPECT_FLOAT_EQ(stored[1], 3.0f);
    EXPECT_NEAR(app.updates[2], 0.02, 1e-6);
    EXPECT_NEAR(app.updates[3], 0.02, 1e-6);
}

TEST(Win32Data, UpdateReturningFalseEndsTheLoop)
{
    Fixture f;
    TestApp app;
    // The third update returns false, yet its frame is still rendered, giving three renders.
    app.onUpdate = [&](float) { return app.updates.size() < 3; };
    EXPECT_EQ(f.data.Run(&app), 0);
    EXPECT_EQ(app.updates.size(), 3u);
    EXPECT_EQ(app.renders, 3);
}

TEST(Win32Data, ResetFrameClockLeavesLongWorkOut)
{
    Fixture f;
    TestApp app;
    app.onUpdate = [&](float) {
        if (app.updates.size() == 1) {
            f.clock.AdvanceSeconds(7.0); // loading
            // The frame measurement restarts here, so only the 0.01 s that follows reaches the
            // next update.
            f.data.ResetFrameClock();
            f.clock.AdvanceSeconds(0.01);
        } else {
            f.data.Quit();
        }
        return true;
    };
    f.data.Run(&app);
    ASSERT_EQ(app.updates.size(), 2u);
    EXPECT_NEAR(app.updates[1], 0.01, 1e-6);
}

TEST(Win32Data, InactiveTimeRunsIdleUpdatesOnly)
{
    Fixture f;
    TestApp app;
    int waits = 0;
    // The hook runs each time the inactive loop waits for a message; each wait adds 10 s.
    f.window->SetWaitHook([&] {
        ++waits;
        f.clock.AdvanceSeconds(10.0);
        // Every wait ends with some message; the third is the activation.
        f.window->PushEvent(waits == 3 ? plat::EventType::Activate : plat::EventType::Paint);
    });
    std::vector<bool> seen;
    f.data.AddActivationListener(MakeFunctionCallback<void(bool)>([&](bool a) { seen.push_back(a); }));
    app.onUpdate = [&](float) {
        if (app.updates.size() == 1)
            f.window->SetFocus(false);
        else if (app.updates.size() == 2)
            f.data.Quit();
        f.clock.AdvanceSeconds(0.016);
        return true;
    };
    f.data.Run(&app);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(app.idles, 3);
    // Each of the three waits is followed by one idle update and one render, added to the two
    // active frames.
    EXPECT_EQ(app.renders, 2 + 3);
    ASSERT_EQ(app.updates.size(), 2u);
    // 30 s inactive never reach the game.
    EXPECT_NEAR(app.updates[1], 0.0, 1e-9);
    // The listener sees false when focus is lost and true at the activation.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Win32Data, FrameTimeIsZeroWhileInactive)
{
    Fixture f;
    TestApp app;
    // The hook asks to quit and pushes a paint, so the wait returns and the loop can end.
    f.window->SetWaitHook([&] { f.data.Quit(), f.window->PushEvent(plat::EventType::Paint); });
    app.onUpdate = [&](float) {
        f.clock.AdvanceSeconds(0.03);
        f.window->SetFocus(false);
        return true;
    };
    f.data.Run(&app);
    EXPECT_EQ(f.data.GetFrameTime(), 0.0f);
    EXPECT_FALSE(f.data.IsActive());
}

struct Counter
{
    int calls = 0;
    void OnActivate(bool) { ++calls; }
    void Other(bool) { ++calls; }
};

TEST(Win32Data, ActivationListenersOnlyOnceTheLoopRuns)
{
    Fixture f;
    Counter a;
    f.data.AddActivationListener(MakeCallback(&a, &Counter::OnActivate));
    f.data.AddActivationListener(MakeCallback(&a, &Counter::OnActivate)); // equal: not added twice
    f.data.HandleEvent({plat::EventType::Activate});
    f.data.HandleEvent({plat::EventType::Deactivate});
    // Before Run no listener is called, and the object does not report itself active.
    EXPECT_EQ(a.calls, 0);
    EXPECT_FALSE(f.data.IsActive());

    TestApp app;
    app.onUpdate = [&](float) {
        f.data.HandleEvent({plat::EventType::Activate}); // no change: nobody called
        f.data.HandleEvent({plat::EventType::Deactivate});
        f.data.HandleEvent({plat::EventType::Activate});
        f.data.Quit();
        return true;
    };
    f.data.Run(&app);
    // Only real changes call listeners: the first Activate changes nothing, so the Deactivate and
    // the following Activate make the two calls.
    EXPECT_EQ(a.calls, 2);

    f.data.RemoveActivationListener(MakeCallback(&a, &Counter::OnActivate));
    f.data.HandleEvent({plat::EventType::Deactivate});
    EXPECT_EQ(a.calls, 2);
}

TEST(Win32Data, ListenerRemovingItselfOrAnotherWhileCalled)
{
    Fixture f;
    TestApp app;
    app.onUpdate = [&](float) { return f.data.Quit(), true; };
    f.data.Run(&app); // the loop has run: listeners are live

    std::vector<std::string> order;
    cActivationListener self, later;
    self = MakeFunctionCallback<void(bool)>([&](bool) {
        order.push_back("self");
        // Removal during the call: "after" still runs in its turn, but "later" is skipped at once,
        // and from then on only "after" remains.
        f.data.RemoveActivationListener(self);
        f.data.RemoveActivationListener(later);
    });
    auto after = MakeFunctionCallback<void(bool)>([&](bool) { order.push_back("after"); });
    later = MakeFunctionCallback<void(bool)>([&](bool) { order.push_back("later"); });
    f.data.AddActivationListener(self);
    f.data.AddActivationListener(after);
    f.data.AddActivationListener(later);
    f.data.HandleEvent({plat::EventType::Deactivate});
    EXPECT_EQ(order, (std::vector<std::string>{"self", "after"}));
    order.clear();
    f.data.HandleEvent({plat::EventType::Activate});
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));
}

// Listeners may be added and removed from another thread (the sound system
// is made while the settings are read) while the loop calls them.
TEST(Win32Data, ListenersFromAnotherThread)
{
    Fixture f;
    TestApp app;
    app.onUpdate = [&](float) { return f.data.Quit(), true; };
    f.data.Run(&app);

    Counter stay, churn;
    f.data.AddActivationListener(MakeCallback(&stay, &Counter::OnActivate));
    std::atomic<bool> done{false};
    // The thread keeps its handles until it is joined: a handle belongs to
    // one thread at a time.
    std::vector<cActivationListener> kept;
    std::thread other([&] {
        for (int i = 0; i < 500; ++i) {
            // Adds alternate between the OnActivate and Other callbacks, and the removals name
            // only the OnActivate one.
            kept.push_back(MakeCallback(&churn, i % 2 ? &Counter::OnActivate : &Counter::Other));
            f.data.AddActivationListener(kept.back());
            if (i % 3 == 0)
                f.data.RemoveActivationListener(MakeCallback(&churn, &Counter::OnActivate));
        }
        done = true;
    });
    int toggles = 0;
    // Toggles go on at least 100 times and until the other thread ends, so the calls overlap the
    // churn. The first toggle is a Deactivate, so every event is a change and stay must count each
    // one.
    while (!done || toggles < 100) {
        f.data.HandleEvent({toggles % 2 ? plat::EventType::Activate : plat::EventType::Deactivate});
        ++toggles;
    }
    other.join();
    EXPECT_EQ(stay.calls, toggles);
}

TEST(Win32Data, CloseRequestEndsTheLoopAndHidesTheWindow)
{
    Fixture f;
    f.data.SetMode(0, 0, 800, 600, false);
    TestApp app;
    app.onUpdate = [&](float) {
        // The close at update 2 ends the loop before update 3, although onUpdate would allow 10.
        if (app.updates.size() == 2)
            f.window->PushEvent(plat::EventType::Close);
        return app.updates.size() < 10;
    };
    EXPECT_EQ(f.data.Run(&app), 0);
    EXPECT_EQ(app.updates.size(), 2u);
    EXPECT_FALSE(f.window->IsVisible());
    EXPECT_TRUE(f.data.IsQuitting());
}

TEST(Win32Data, CloseHandlerTakesTheCloseRequest)
{
    Fixture f;
    std::vector<bool> handled;
    f.data.SetCloseHandler(MakeFunctionCallback<void(bool)>([&](bool q) { handled.push_back(q); }));
    TestApp app;
    app.onUpdate = [&](float) {
        if (app.updates.size() == 1)
            f.window->PushEvent(plat::EventType::Close);
        return app.updates.size() < 3;
    };
    f.data.Run(&app);
    EXPECT_EQ(app.updates.size(), 3u);
    // The handler gets false for the window's close and the loop goes on to three updates;
    // RequestClose then calls it with true.
    EXPECT_EQ(handled, (std::vector<bool>{false}));
    f.data.RequestClose();
    EXPECT_EQ(handled, (std::vector<bool>{false, true}));
}

// The player's close goes to the handler; a close nobody can be asked about
// (a signal, a request) ends the loop at once, handler or not. What ended it
// is named for the log, the first named counting.
TEST(Win32Data, OnlyThePlayersCloseIsHandedToTheHandler)
{
    // Only a window close with a handler is handled; the window then stays visible, nothing is
    // quitting and no end cause is recorded. Quit("later") records its cause only when none is
    // recorded yet.
    struct Case
    {
        const char* what;
        plat::CloseCause cause;
        bool handler;
        bool handled;
        std::string end;
    };
    const Case cases[] = {
        {"close button, handler", plat::CloseCause::Window, true, true, ""},
        {"close button, no handler", plat::CloseCause::Window, false, false, "the window's close button"},
        {"request, handler", plat::CloseCause::Request, true, false, "a close request"},
        {"request, no handler", plat::CloseCause::Request, false, false, "a close request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.data.SetMode(0, 0, 800, 600, false);
        int handled = 0;
        if (c.handler)
            f.data.SetCloseHandler(MakeFunctionCallback<void(bool)>([&](bool) { ++handled; }));
        plat::Event close;
        close.type = plat::EventType::Close;
        close.close = c.cause;
        f.data.HandleEvent(close);
        EXPECT_EQ(handled, c.handled ? 1 : 0);
        EXPECT_EQ(f.data.IsQuitting(), !c.handled);
        EXPECT_EQ(f.window->IsVisible(), c.handled);
        EXPECT_EQ(f.data.EndCause(), c.end);
        f.data.Quit("later");
        EXPECT_EQ(f.data.EndCause(), c.handled ? "later" : c.end);
    }
}

TEST(Win32Data, SetModePlacesTheWindow)
{
    Fixture f;
    // (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156, so the window is centred on the whole
    // screen, not the work area; its outer size is 1024 + 6 by 768 + 29.
    EXPECT_TRUE(f.data.SetMode(0, 0, 1024, 768, false));
    EXPECT_TRUE(f.window->IsVisible());
    EXPECT_EQ(f.window->Style(), plat::WindowStyle::Windowed);
    // Centred client corner (448, 156); the outer window starts there.
    EXPECT_EQ(f.window->OuterRect(), (plat::Rect{448, 156, 448 + 1030, 156 + 797}));
    // The window rect gives the client size at the origin.
    EXPECT_EQ(f.data.GetWindowRect(), (plat::Rect{0, 0, 1024, 768}));

    EXPECT_TRUE(f.data.SetMode(0, 0, 1920, 1080, true));
    EXPECT_TRUE(f.data.IsFullScreen());
    EXPECT_EQ(f.window->Style(), plat::WindowStyle::FullScreen);
    EXPECT_EQ(f.window->ClientRect(), (plat::Rect{0, 0, 1920, 1080}));
}

TEST(Win32Data, CursorsFromMemoryStreamAndFile)
{
    Fixture f;
    const std::string cur = MakeCurFile(2, 1, 1, 0, {0xFF112233, 0x00000000});
    cMemoryStream stream;
    stream.Write(cur.data(), uint32_t(cur.size()));
    plat::CursorHandle fromStream = f.data.LoadCursorFromMemory(stream);
    ASSERT_NE(fromStream, nullptr);
    // The hotspot read back shows the picture was parsed from the stream.
    EXPECT_EQ(plat::CursorPicture(fromStream)->hotX, 1);

    TempFolder folder;
    // An .ani file wrapping the same cursor data is read from disk.
    folder.Write("arrow.ani", MakeAniFile({cur}));
    plat::CursorHandle fromFile = f.data.LoadCursorFromFile(folder.File("arrow.ani"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(plat::CursorPicture(fromFile)->width, 2);
    EXPECT_EQ(f.data.LoadCursorFromFile(folder.File("missing.cur")), nullptr);
    cMemoryStream junk;
    junk.Write("RIFF", 4);
    // Four bytes of a RIFF header alone are rejected with a null handle, as are the missing file
    // and resource 101.
    EXPECT_EQ(f.data.LoadCursorFromMemory(junk), nullptr);
    EXPECT_EQ(f.data.LoadCursorFromResource(101), nullptr);

    f.data.SetCurrentCursor(fromFile);
    EXPECT_EQ(f.window->CurrentCursor(), fromFile);
    f.data.DestroyCursor(fromFile);
    // Destroying the current cursor falls back to the arrow, both in data and in the window.
    EXPECT_EQ(f.data.GetCurrentCursor(), f.data.GetArrowCursor());
    EXPECT_EQ(f.window->CurrentCursor(), f.data.GetArrowCursor());
    f.data.DestroyCursor(f.data.GetArrowCursor()); // the arrow stays
    // The arrow and the cursor from the stream remain, making two.
    EXPECT_EQ(f.window->CursorCount(), 2u);
}

struct FitCase
{
    const char* name;
    plat::Rect work;
    int32_t width, height;
    bool resized;
    plat::Rect outer;
};

TEST(Win32Data, FitToWorkAreaTable)
{
    // Rects are left, top, right, bottom, and the outer rect is centred in the work area. For
    // "panel at the left" the width is 1024 - 64 = 960, (960 - 863) / 2 = 48 gives 112, and (768 -
    // 647) / 2 = 60. For "fits" the outer size 806 by 629 gives (1920 - 806) / 2 = 557 and (1040 -
    // 629) / 2 = 205.
    const FitCase cases[] = {
        {"part figures", {0, 0, 1024, 728}, 1024, 768, true, {51, 19, 51 + 921, 19 + 690}},
        {"panel at the top", {0, 40, 1024, 768}, 1024, 768, true, {51, 59, 51 + 921, 59 + 690}},
        {"panel at the left", {64, 0, 1024, 768}, 1024, 768, true, {112, 60, 112 + 863, 60 + 647}},
        {"single-precision factor", {0, 0, 1910, 1200}, 2048, 1152, true, {96, 117, 96 + 1718, 117 + 966}},
        {"height bound", {0, 0, 1600, 700}, 1000, 1000, true, {485, 35, 485 + 629, 35 + 629}},
        {"fits: centred only", {0, 0, 1920, 1040}, 800, 600, false, {557, 205, 557 + 806, 205 + 629}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 2560 by 1440 screen is larger than every work area, so only the work area limits the
        // window.
        Fixture f({0, 0, 2560, 1440}, c.work);
        f.data.SetMode(0, 0, c.width, c.height, false);
        // The result is true only when the window had to shrink.
        EXPECT_EQ(f.data.FitToWorkArea(), c.resized);
        EXPECT_EQ(f.window->OuterRect(), c.outer);
    }
}

// Runs a child process that takes the single-instance lock for a user
// folder, with a runtime folder (XDG_RUNTIME_DIR) of its own, and reports
// through a pipe: '1' took it (then waits to be killed), '0' another copy
// has it, 'u' runs without it (it cannot be made), 'x' failed otherwise.
struct Instance
{
    pid_t pid = -1;
    char answer = '?';
};

Instance StartInstance(const std::string& className, const std::string& userFolder, const std::string& runtime,
                       const std::string& errorFile = "")
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!errorFile.empty())
            dup2(open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // The engine path form needs the trailing backslash.
        SetUserDataFolder(plat::ToEnginePath(userFolder) + "\\");
        cWin32Data data;
        data.SetWindowBackend(std::make_unique<plat::HeadlessWindow>());
        bool ok = data.Create(cStartupInfo{}, className.c_str(), true);
        // '1' means Create succeeded with the lock, 'u' means it succeeded without the lock, '0'
        // means it failed because another copy runs, and 'x' means any other failure.
        char c = ok ? (data.HoldsInstanceLock() ? '1' : 'u') : data.AnotherCopyRuns() ? '0' : 'x';
        (void)!write(fds[1], &c, 1);
        // A refused copy exits with status 3, which the tests check.
        if (!ok)
            _exit(3);
        // The holder stays alive, keeping its lock, until the test kills it.
        for (;;)
            pause();
    }
    close(fds[1]);
    Instance i;
    i.pid = pid;
    // A child that dies before writing reads as 'x'.
    if (read(fds[0], &i.answer, 1) != 1)
        i.answer = 'x';
    close(fds[0]);
    return i;
}

// One copy per user folder, whatever runtime folder each copy has (a copy
// started from another session or with another XDG_RUNTIME_DIR would
// otherwise overwrite the other's saves at its exit).
TEST(Win32Data, SecondInstanceOnTheUserFolderEndsAndTheLockDiesWithItsProcess)
{
    TempFolder user, otherUser, runtime1, runtime2;
    // The pid in the class name keeps parallel test runs from sharing a lock.
    std::string cls = "Corvelle_Test_" + std::to_string(getpid());

    Instance first = StartInstance(cls, user.Path(), runtime1.Path());
    ASSERT_EQ(first.answer, '1');

    auto t0 = std::chrono::steady_clock::now();
    Instance second = StartInstance(cls, user.Path(), runtime2.Path());
    EXPECT_EQ(second.answer, '0');
    int status = 0;
    // A second copy that wrongly took the lock would pause forever, so it is killed to keep
    // waitpid from hanging.
    if (second.answer != '0')
        kill(second.pid, SIGKILL);
    EXPECT_EQ(waitpid(second.pid, &status, 0), second.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    // Refusing must be quick, not a wait for the lock.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));

    // Another class name is another program; another user folder shares
    // nothing; a runtime folder that is missing does not matter.
    Instance other = StartInstance(cls + "_other", user.Path(), runtime1.Path());
    EXPECT_EQ(other.answer, '1');
    Instance elsewhere = StartInstance(cls, otherUser.Path(), runtime1.Path() + "/missing");
    EXPECT_EQ(elsewhere.answer, '1');

    // SIGKILL runs no cleanup, so the third copy's success shows the lock goes away with its
    // process.
    kill(first.pid, SIGKILL);
    waitpid(first.pid, &status, 0);
    Instance third = StartInstance(cls, user.Path(), runtime2.Path());
    EXPECT_EQ(third.answer, '1');

    for (pid_t p : {third.pid, other.pid, elsewhere.pid}) {
        kill(p, SIGKILL);
        waitpid(p, &status, 0);
    }
}

// A lock file that cannot be used (a link planted in its place) is reported
// with its reason (the log and the terminal); the user folder is locked
// instead, so a second copy still ends, and so does one that finds the
// file usable again.
TEST(Win32Data, LockFileThatCannotBeUsedLocksTheFolderForTwoCopies)
{
    TempFolder user, runtime, elsewhere;
    const std::string cls = "Corvelle_Unlockable_" + std::to_string(getpid());
    // The link stands in place of the lock file and points at a target that does not exist.
    std::filesystem::create_symlink(elsewhere.File("target"), user.File(cls + "_applicationId.lock"));
    LogCapture log;
    Instance first = StartInstance(cls, user.Path(), runtime.Path(), user.File("stderr.txt"));
    EXPECT_EQ(first.answer, '1');
    const std::string report = "The one-copy lock file '" + user.File(cls + "_applicationId.lock") +
                               "' cannot be used (Too many levels of symbolic links); the lock is held on the "
                               "folder '" + user.Path() + "' instead";
    // The reason is logged exactly once and also reaches the child's stderr.
    EXPECT_EQ(log.Count(report), 1) << log.Text();
    EXPECT_NE(user.Read("stderr.txt").find(report), std::string::npos) << user.Read("stderr.txt");

    int status = 0;
    // Kills a copy that did not end by itself, then reaps it.
    auto end = [&status](const Instance& copy) {
        if (copy.answer != '0')
            kill(copy.pid, SIGKILL);
        waitpid(copy.pid, &status, 0);
    };
    Instance second = StartInstance(cls, user.Path(), runtime.Path());
    EXPECT_EQ(second.answer, '0');
    end(second);
    // Even with the link gone and the file usable, the third copy is refused because the first
    // still holds the folder lock.
    std::filesystem::remove(user.File(cls + "_applicationId.lock"));
    Instance third = StartInstance(cls, user.Path(), runtime.Path());
    EXPECT_EQ(third.answer, '0');
    end(third);
    // The target was never created, so locking did not follow the link.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("target")));

    kill(first.pid, SIGKILL);
    waitpid(first.pid, &status, 0);
    Instance after = StartInstance(cls, user.Path(), runtime.Path());
    EXPECT_EQ(after.answer, '1');
    kill(after.pid, SIGKILL);
    waitpid(after.pid, &status, 0);
}

} // namespace
