#pragma once
// A private X server (Xvfb) for a test program, a window manager on it when
// asked, the X test extension for synthetic input and a few Xlib helpers.
// Programs end with 77 (skipped) when there is no Xvfb, no X test extension
// or no window manager they ask for: a program without tests of its own
// starts a Session or returns Skip(its reason); one with tests checks
// Missing() in its main and starts a Session in each test.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace xvfb {

// Ends a child process this program started, once: going on first when it
// was stopped (Freeze), killed when it has not ended 5 s after SIGTERM.
inline void StopChild(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGCONT);
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

class Server
{
public:
    ~Server() { Stop(); }

    // Starts Xvfb with one screen of the given geometry ("1280x1024x24"),
    // and a second one when given, on a free display, with the further
    // arguments given ({"-cc", "4"}); false when there is none to start.
    bool Start(const char* screen, const char* second = nullptr, const std::vector<std::string>& more = {})
    {
        const char* exe = nullptr;
        for (const char* c : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (access(c, X_OK) == 0)
                exe = c;
        if (!exe)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        // -noreset: the server would reset (and refuse clients a moment) when
        // the ready probe, its last client, disconnects.
        std::vector<std::string> args{exe, "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0", screen};
        if (second)
            args.insert(args.end(), {"-screen", "1", second});
        args.insert(args.end(), {"-nolisten", "tcp"});
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        mPid = fork();
        if (mPid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execv(exe, argv.data());
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty())
            return false;
        mName = ":" + number;
        // Under load the new server can take a moment to accept clients.
        for (int i = 0; i < 100; ++i) {
            if (Display* probe = XOpenDisplay(mName.c_str())) {
                XCloseDisplay(probe);
                return true;
            }
            usleep(100 * 1000);
        }
        return false;
    }

    void Stop() { StopChild(mPid); }

    // Stops it (SIGSTOP) as a hung server, and lets it go on.
    void Freeze()
    {
        if (mPid > 0)
            kill(mPid, SIGSTOP);
    }
    void Thaw()
    {
        if (mPid > 0)
            kill(mPid, SIGCONT);
    }

    const std::string& Name() const { return mName; }

private:
    pid_t mPid = -1;
    std::string mName;
};

// A window manager on a server, as a player runs it: twm, which frames
// every window and knows no full-screen windows, or openbox, which
// announces them (_NET_WM_STATE_FULLSCREEN in _NET_SUPPORTED).
class WindowManager
{
public:
    ~WindowManager() { Stop(); }

    // Starts the manager of that name (the system's settings, not the
    // user's) and waits until it manages the screen and has made its
    // announcements; false when it is not installed or does not start.
    bool Start(const std::string& name, const std::string& display)
    {
        std::string exe;
        for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
            if (access((dir + name).c_str(), X_OK) == 0)
                exe = dir + name;
        if (exe.empty())
            return false;
        Display* x = XOpenDisplay(display.c_str());
        if (!x)
            return false;
        mPid = fork();
        if (mPid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            setenv("HOME", "/nonexistent", 1);
            setenv("DISPLAY", display.c_str(), 1);
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // A window manager is the one client that redirects the root's
        // children: the root's masks say when it does. One that announces
        // what it supports does so on the root.
        const Atom supported = XInternAtom(x, "_NET_SUPPORTED", False);
        const bool announces = name != "twm";
        bool running = false;
        for (int i = 0; i < 500 && !running && mPid > 0; ++i) {
            XWindowAttributes a{};
            running = XGetWindowAttributes(x, DefaultRootWindow(x), &a) && (a.all_event_masks & SubstructureRedirectMask);
            if (running && announces) {
                int n = 0;
                Atom* props = XListProperties(x, DefaultRootWindow(x), &n);
                running = false;
                for (int k = 0; k < n; ++k)
                    running = running || props[k] == supported;
                if (props)
                    XFree(props);
            }
            if (!running)
                usleep(20 * 1000);
        }
        XCloseDisplay(x);
        return running;
    }

    void Stop() { StopChild(mPid); }

private:
    pid_t mPid = -1;
};

// A stand-in for a window manager that takes every window and shows none,
// as one still starting or one that took the request and then died does:
// the root's children are redirected to this connection, which acts on no
// request. Stopped, it is gone as a manager that ends is, and a request to
// map a window then maps it.
class WithholdingManager
{
public:
    ~WithholdingManager() { Stop(); }

    bool Start(const std::string& display)
    {
        mDisplay = XOpenDisplay(display.c_str());
        if (!mDisplay)
            return false;
        XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureRedirectMask);
        XSync(mDisplay, False);
        return true;
    }

    // Waits at most `seconds` for a request to map a window (taking it as
    // the manager does, acting on nothing); true when one came.
    bool WaitForMapRequest(int seconds)
    {
        for (int i = 0; i < seconds * 100 && mDisplay; ++i) {
            while (XPending(mDisplay)) {
                XEvent e;
                XNextEvent(mDisplay, &e);
                if (e.type == MapRequest)
                    return true;
            }
            usleep(10 * 1000);
        }
        return false;
    }

    void Stop()
    {
        if (mDisplay)
            XCloseDisplay(mDisplay);
        mDisplay = nullptr;
    }

private:
    Display* mDisplay = nullptr;
};

// The X test extension, loaded at run time (libxtst6).
struct XTest
{
    using KeyFn = int (*)(Display*, unsigned, int, unsigned long);
    using ButtonFn = int (*)(Display*, unsigned, int, unsigned long);
    using MotionFn = int (*)(Display*, int, int, int, unsigned long);
    KeyFn key = nullptr;
    ButtonFn button = nullptr;
    MotionFn motion = nullptr;

    bool Load()
    {
        void* lib = dlopen("libXtst.so.6", RTLD_NOW);
        if (!lib)
            return false;
        key = reinterpret_cast<KeyFn>(dlsym(lib, "XTestFakeKeyEvent"));
        button = reinterpret_cast<ButtonFn>(dlsym(lib, "XTestFakeButtonEvent"));
        motion = reinterpret_cast<MotionFn>(dlsym(lib, "XTestFakeMotionEvent"));
        return key && button && motion;
    }
};

// What a program asks of its X session besides the server.
struct Wants
{
    // The X test extension, for synthetic input.
    bool xtest = false;
    // A window manager by name ("twm", "openbox"); none when empty.
    const char* manager = "";
    // The connection's default screen.
    int screen = 0;
    // X errors on this process's connections ignored: a window that goes
    // away between two calls is looked up again.
    bool quiet = false;
    // More arguments for the server ("-cc", "4").
    std::vector<std::string> serverArgs;
};

// Prints why a program skips and gives the status that says so.
inline int Skip(const std::string& reason)
{
    std::printf("skipped: %s\n", reason.c_str());
    return 77;
}

inline bool Installed(const std::string& name)
{
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
        if (access((dir + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// What of a session is not installed ("" when everything is): for a
// program's main, to skip before any of its tests starts one.
inline std::string Missing(const Wants& wants = {})
{
    if (!Installed("Xvfb"))
        return "no Xvfb";
    if (wants.xtest && !XTest().Load())
        return "no X test extension library";
    if (*wants.manager && !Installed(wants.manager))
        return std::string("no ") + wants.manager;
    return "";
}

// A private server, the window manager and the test extension asked for,
// and a connection to the server (`x`), all ended with the session.
class Session
{
public:
    ~Session() { Stop(); }

    // Starts it all on one screen (two when `second` is given); false, and
    // Reason() says what was missing, when some part did not come.
    bool Start(const char* screen, const Wants& wants = {}, const char* second = nullptr)
    {
        if (wants.xtest && !xtest.Load())
            return Fail("no X test extension library");
        if (!server.Start(screen, second, wants.serverArgs))
            return Fail("no Xvfb");
        if (*wants.manager && !manager.Start(wants.manager, server.Name()))
            return Fail(std::string("no ") + wants.manager);
        x = XOpenDisplay((server.Name() + "." + std::to_string(wants.screen)).c_str());
        if (!x)
            return Fail("no connection to the X server");
        if (wants.quiet)
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return true;
    }

    // Points this process's own SDL (and its children) at the server.
    void Use() const
    {
        setenv("DISPLAY", server.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    // Closes the connection (once) before the rest of the session ends.
    void Close()
    {
        if (x)
            XCloseDisplay(x);
        x = nullptr;
    }

    void Stop()
    {
        server.Thaw(); // closing the connection waits for the server
        Close();
        manager.Stop();
        server.Stop();
    }

    const std::string& Name() const { return server.Name(); }
    const std::string& Reason() const { return mReason; }

    Server server;
    WindowManager manager;
    XTest xtest;
    Display* x = nullptr;

private:
    bool Fail(const std::string& reason)
    {
        mReason = reason;
        Stop();
        return false;
    }

    std::string mReason;
};

// The first viewable window below `root` whose name is `title` (any named
// top-level window when `title` is empty).
inline Window FindWindow(Display* x, Window root, const char* title)
{
    Window rootRet, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(x, root, &rootRet, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (!*title || std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = FindWindow(x, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// The window's rectangle on the screen (x, y, width, height).
struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
};

inline Geometry WindowGeometry(Display* x, Window w)
{
    Geometry g;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(x, w, &a))
        return g;
    Window child;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &g.x, &g.y, &child);
    g.width = a.width;
    g.height = a.height;
    return g;
}

// The screen's RandR 1.5 monitors and its size, changed as `xrandr
// --setmonitor`, `--delmonitor` and `--fb` change them (libXrandr loaded at
// run time). Monitors are named by their index ("part0", "part1", ...).
class RandR
{
public:
    // False when the library or the server's RandR 1.5 is not there.
    bool Load(Display* x)
    {
        mX = x;
        void* lib = dlopen("libXrandr.so.2", RTLD_NOW);
        if (!lib)
            return false;
        auto find = [lib](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        bool all = find(version, "XRRQueryVersion") && find(resources, "XRRGetScreenResourcesCurrent") &&
                   find(freeResources, "XRRFreeScreenResources") && find(allocate, "XRRAllocateMonitor") &&
                   find(set, "XRRSetMonitor") && find(get, "XRRGetMonitors") && find(freeMonitors, "XRRFreeMonitors") &&
                   find(remove, "XRRDeleteMonitor") && find(allocMode, "XRRAllocModeInfo") &&
                   find(createMode, "XRRCreateMode") && find(freeMode, "XRRFreeModeInfo") &&
                   find(addMode, "XRRAddOutputMode") && find(crtcInfo, "XRRGetCrtcInfo") &&
                   find(freeCrtc, "XRRFreeCrtcInfo") && find(setCrtc, "XRRSetCrtcConfig") &&
                   find(setSize, "XRRSetScreenSize");
        int major = 0, minor = 0;
        return all && version(x, &major, &minor) && major * 100 + minor >= 105;
    }

    // Sets (or replaces) monitor `index`; `output`: it holds the screen's
    // output, so that the output's own monitor of the whole screen goes.
    bool SetMonitor(size_t index, const Geometry& g, bool primary, bool output)
    {
        const RROutput out = output ? Output() : 0;
        XRRMonitorInfo* m = allocate(mX, out ? 1 : 0);
        if (!m)
            return false;
        m->name = Name(index);
        m->primary = primary;
        m->x = g.x;
        m->y = g.y;
        m->width = g.width;
        m->height = g.height;
        m->mwidth = g.width / 4;
        m->mheight = g.height / 4;
        if (out)
            m->outputs[0] = out;
        set(mX, DefaultRootWindow(mX), m);
        freeMonitors(m);
        XSync(mX, False);
        return true;
    }

    void DeleteMonitor(size_t index)
    {
        remove(mX, DefaultRootWindow(mX), Name(index));
        XSync(mX, False);
    }

    int CountMonitors()
    {
        int n = 0;
        if (XRRMonitorInfo* now = get(mX, DefaultRootWindow(mX), False, &n))
            freeMonitors(now);
        return n;
    }

    // The screen's output shows a new mode of that size at 0,0, and the
    // screen shrinks (or grows) to it, as at an unplug.
    bool ResizeScreen(int width, int height)
    {
        const Window root = DefaultRootWindow(mX);
        XRRScreenResources* r = resources(mX, root);
        if (!r || r->noutput < 1 || r->ncrtc < 1) {
            if (r)
                freeResources(r);
            return false;
        }
        const std::string name = std::to_string(width) + "x" + std::to_string(height) + "_test";
        XRRModeInfo* info = allocMode(name.c_str(), int(name.size()));
        info->width = unsigned(width);
        info->height = unsigned(height);
        const RRMode mode = createMode(mX, root, info);
        freeMode(info);
        RROutput output = r->outputs[0];
        addMode(mX, output, mode);
        XRRCrtcInfo* crtc = crtcInfo(mX, r, r->crtcs[0]);
        const Status shown = crtc ? setCrtc(mX, r, r->crtcs[0], CurrentTime, 0, 0, mode, crtc->rotation, &output, 1)
                                  : Status(1);
        if (crtc)
            freeCrtc(crtc);
        freeResources(r);
        if (shown != Success)
            return false;
        setSize(mX, root, width, height, width / 4, height / 4);
        XSync(mX, False);
        return true;
    }

private:
    Atom Name(size_t index) { return XInternAtom(mX, ("part" + std::to_string(index)).c_str(), False); }
    RROutput Output()
    {
        XRRScreenResources* r = resources(mX, DefaultRootWindow(mX));
        const RROutput output = r && r->noutput > 0 ? r->outputs[0] : 0;
        if (r)
            freeResources(r);
        return output;
    }

    Display* mX = nullptr;
    Status (*version)(Display*, int*, int*) = nullptr;
    XRRScreenResources* (*resources)(Display*, Window) = nullptr;
    void (*freeResources)(XRRScreenResources*) = nullptr;
    XRRMonitorInfo* (*allocate)(Display*, int) = nullptr;
    void (*set)(Display*, Window, XRRMonitorInfo*) = nullptr;
    XRRMonitorInfo* (*get)(Display*, Window, Bool, int*) = nullptr;
    void (*freeMonitors)(XRRMonitorInfo*) = nullptr;
    void (*remove)(Display*, Window, Atom) = nullptr;
    XRRModeInfo* (*allocMode)(const char*, int) = nullptr;
    RRMode (*createMode)(Display*, Window, XRRModeInfo*) = nullptr;
    void (*freeMode)(XRRModeInfo*) = nullptr;
    void (*addMode)(Display*, RROutput, RRMode) = nullptr;
    XRRCrtcInfo* (*crtcInfo)(Display*, XRRScreenResources*, RRCrtc) = nullptr;
    void (*freeCrtc)(XRRCrtcInfo*) = nullptr;
    Status (*setCrtc)(Display*, XRRScreenResources*, RRCrtc, Time, int, int, RRMode, Rotation, RROutput*, int) = nullptr;
    void (*setSize)(Display*, Window, int, int, int, int) = nullptr;
};

// The screen split into monitors, as `xrandr --setmonitor` splits it:
// rectangles (x, y, width, height), the first holding the screen's output
// (so that the output's own monitor of the whole screen goes), the one at
// `primary` the primary one. False when the server or the library cannot.
inline bool SplitIntoMonitors(Display* x, const std::vector<Geometry>& parts, size_t primary = 0)
{
    RandR randr;
    if (parts.empty() || !randr.Load(x))
        return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!randr.SetMonitor(i, parts[i], i == primary, i == 0))
            return false;
    return randr.CountMonitors() == int(parts.size());
}

// Until the window's map state is `state` (IsUnmapped, IsViewable); false
// after `seconds`.
inline bool WaitMapState(Display* x, Window w, int state, int seconds)
{
    for (int i = 0; i < seconds * 20; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(x, w, &a) && a.map_state == state)
            return true;
        usleep(50 * 1000);
    }
    return false;
}

// The window taken out of view as a player or another program takes it:
// iconified through its window manager (which unmaps it), or, without a
// manager, unmapped by this client; false when it is still in view after
// 10 s.
inline bool PutAway(Display* x, Window w, bool iconify)
{
    if (iconify)
        XIconifyWindow(x, w, DefaultScreen(x));
    else
        XUnmapWindow(x, w);
    XSync(x, False);
    return WaitMapState(x, w, IsUnmapped, 10);
}

// And shown again: activated as a taskbar does (_NET_ACTIVE_WINDOW, which
// restores an iconified window), or mapped by this client; false when it is
// not in view after 10 s.
inline bool BringBack(Display* x, Window w, bool iconified)
{
    if (iconified) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2; // from a pager or taskbar
        XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        XMapWindow(x, w);
    }
    XSync(x, False);
    return WaitMapState(x, w, IsViewable, 10);
}

// The top-level window that holds `w`: a window manager's frame, or `w`
// itself when nobody framed it.
inline Window TopLevel(Display* x, Window w)
{
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(x, w, &root, &parent, &children, &n))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return w;
        w = parent;
    }
}

// What the screen shows inside the rectangle, as A8R8G8B8 rows (alpha 0xFF).
inline std::vector<uint32_t> Capture(Display* x, const Geometry& g)
{
    std::vector<uint32_t> out;
    if (g.width <= 0 || g.height <= 0)
        return out;
    XImage* image = XGetImage(x, DefaultRootWindow(x), g.x, g.y, unsigned(g.width), unsigned(g.height), AllPlanes,
                              ZPixmap);
    if (!image)
        return out;
    out.resize(size_t(g.width) * size_t(g.height));
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col) {
            unsigned long p = XGetPixel(image, col, row);
            out[size_t(row) * size_t(g.width) + size_t(col)] = 0xFF000000u | uint32_t(p & 0xFFFFFF);
        }
    XDestroyImage(image);
    return out;
}

// The share of the pixels that differ (all of them when the sizes differ).
inline double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return double(n) / double(a.size());
}

// Until what `capture()` shows has changed from `before` and come to rest
// (two captures alike); false after `seconds`.
template <class CaptureFn>
bool WaitSettled(CaptureFn capture, const std::vector<uint32_t>& before, int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<uint32_t> last = capture();
    while (std::chrono::steady_clock::now() < until) {
        usleep(400 * 1000);
        std::vector<uint32_t> now = capture();
        if (Changed(now, before) > 0.05 && Changed(now, last) < 0.01)
            return true;
        last = std::move(now);
    }
    return false;
}

// The left button pressed and released where the pointer is, `pauseMs`
// before each and `afterMs` after.
inline void Press(Display* x, XTest& xtest, int pauseMs, int afterMs)
{
    usleep(useconds_t(pauseMs) * 1000);
    xtest.button(x, 1, True, 0);
    XSync(x, False);
    usleep(useconds_t(pauseMs) * 1000);
    xtest.button(x, 1, False, 0);
    XSync(x, False);
    if (afterMs > 0)
        usleep(useconds_t(afterMs) * 1000);
}

// A click at a point of the screen: the pointer moved there, then Press.
inline void PressAt(Display* x, XTest& xtest, int screenX, int screenY, int pauseMs = 150, int afterMs = 300)
{
    xtest.motion(x, 0, screenX, screenY, 0);
    XSync(x, False);
    Press(x, xtest, pauseMs, afterMs);
}

} // namespace xvfb
