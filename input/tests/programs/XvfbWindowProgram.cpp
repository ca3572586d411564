// Opens the game window on a private X server (Xvfb) through SDL, feeds it
// real X key, pointer and close events, and prints what the engine saw.
// Ends with 77 (skipped) when there is no Xvfb or X test extension.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PlatKeyCodes.h"
#include "PlatPath.h"
#include "PlatSdlWindow.h"
#include "TempFolder.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "win32.h"

// After the engine's headers: Xlib's macros would rename their members.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#undef DestroyAll

namespace {
// Defined in its own block so the call below sees the name after the #undef of Xlib's DestroyAll
// macro.
void DestroySingletons()
{
    cSingleton::DestroyAll();
}
} // namespace

namespace {

// Process id of the Xvfb child, or -1 when none runs; StopServer resets it, so a second stop does
// nothing.
pid_t gServer = -1;

void StopServer()
{
    if (gServer > 0) {
        kill(gServer, SIGTERM);
        // Waits for the child after SIGTERM, so no zombie is left and the display is released
        // before the program ends.
        waitpid(gServer, nullptr, 0);
        gServer = -1;
    }
}

[[noreturn]] void Fail(const char* what)
{
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
    DestroySingletons();
    StopServer();
    // std::_Exit runs no static destructors or atexit handlers, so the teardown just above is the
    // only cleanup on this path.
    std::_Exit(1);
}

// Starts Xvfb on a free display; returns its number or -1.
int StartServer()
{
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char* exe = nullptr;
    // When both paths exist, the later candidate wins.
    for (const char* c : candidates)
        if (access(c, X_OK) == 0)
            exe = c;
    if (!exe)
        return -1;
    // The pipe carries the display number that Xvfb writes to the descriptor given with
    // -displayfd.
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    gServer = fork();
    if (gServer == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // The child's stderr goes to /dev/null, so Xvfb's messages stay out of the program's
        // output.
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execl(exe, exe, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the stdio flushing and atexit handlers copied
        // from the parent.
        _exit(127);
    }
    // With the parent's write end closed, the read sees end of file as soon as the child exits
    // without writing.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Each byte is awaited for up to 10 s; reading stops at the newline, end of file, a read error
    // or a timeout, so "5\n" yields 5.
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    // With no digits read, -1 is returned even though the child may still run; the caller stops
    // it.
    return number.empty() ? -1 : std::atoi(number.c_str());
}

// The X test extension, loaded at run time.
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
        // Loaded at run time, so the program still builds and runs without the library and reports
        // a skip instead.
        void* lib = dlopen("libXtst.so.6", RTLD_NOW);
        if (!lib)
            return false;
        key = reinterpret_cast<KeyFn>(dlsym(lib, "XTestFakeKeyEvent"));
        button = reinterpret_cast<ButtonFn>(dlsym(lib, "XTestFakeButtonEvent"));
        motion = reinterpret_cast<MotionFn>(dlsym(lib, "XTestFakeMotionEvent"));
        // All three entry points are needed by the script, so a missing one counts as no
        // extension.
        return key && button && motion;
    }
};

// Steps through the script, one step per active frame, polling input like
// the game does.
struct Scripted : cApplication
{
    Display* x = nullptr;
    XTest xtest;
    Window xwindow = 0;
    // Index of the next script step, advanced only after a step's actions are sent.
    int step = 0;
    int frames = 0;
    // Base of the 20-second limit, checked on every frame.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Steps are skipped until this time, giving sent events time to arrive.
    std::chrono::steady_clock::time_point waitUntil = start;

    bool IsDeviceReady() override { return true; }
    // Polls with zero frame time, so input state keeps advancing on idle frames.
    void IdleUpdate(float) override { cWin32Input::Instance()->Update(0.0f); }
    void Render() override {}

    // Translates the keysym into this server's keycode; true presses and false releases, with no
    // delay.
    void Key(KeySym sym, bool down) { xtest.key(x, XKeysymToKeycode(x, sym), down, 0); }

    bool Update(float dt) override
    {
        cWin32Input* input = cWin32Input::Instance();
        // Polls before the step runs, so a step reads what arrived during the previous settle.
        input->Update(dt);
        ++frames;
        auto now = std::chrono::steady_clock::now();
        if (now - start > std::chrono::seconds(20))
            Fail("timed out");
        if (now < waitUntil)
            return true;
        cWin32Data* app = cWin32Data::Instance();
        plat::Window* w = app->GetWindow();
        // Waits 200 ms after sending, before the next step reads the results.
        auto settle = [&] { waitUntil = now + std::chrono::milliseconds(200); };
        switch (step) {
        case 0: // wait for the focus
            // Until the window has focus, input reads fail and keep old state, so sending events
            // earlier would prove nothing.
            if (!w->HasFocus())
                return true;
            std::printf("focused\n");
            {
                plat::Rect client = w->ClientRect();
                // Moves the pointer to the client rectangle's left and top plus (100, 50), so the
                // button press lands inside the window.
                xtest.motion(x, 0, client.left + 100, client.top + 50, 0);
            }
            Key(XK_Shift_L, true);
            Key(XK_a, true);
            xtest.button(x, 1, true, 0);
            // Without XFlush the fake events could sit in Xlib's output buffer instead of reaching
            // the server.
            XFlush(x);
            settle();
            ++step;
            return true;
        case 1: {
            std::u16string text;
            input->GetTypedText(text);
            const float* pos = input->GetPosition(2);
            // Printed after the settle, so it reports what the engine read for the held Shift, A
            // and button 1.
            std::printf("A %d shift %d text %s primary %d at %d,%d\n", input->IsDown(plat::key::A),
                        input->IsDown(cWin32Input::kShift), plat::Utf16ToUtf8(text).c_str(),
                        input->IsDown(cWin32Input::kMousePrimary), int(pos[0]), int(pos[1]));
            Key(XK_a, false);
            Key(XK_Shift_L, false);
            xtest.button(x, 1, false, 0);
            XFlush(x);
            settle();
            ++step;
            return true;
        }
        case 2: {
            std::printf("released A %d primary %d\n", input->IsDown(plat::key::A),
                        input->IsDown(cWin32Input::kMousePrimary));
            // What a window manager sends for the close box.
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = xwindow;
            e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            // With an empty event mask, the event goes to the client that created the window,
            // which is the engine's SDL connection.
            XSendEvent(x, xwindow, False, NoEventMask, &e);
            XFlush(x);
            ++step;
            return true;
        }
        default:
            // After the close request, frames keep returning true; the run ends when the
            // application handles the close.
            return true;
        }
    }
};

// Depth-first search under root for a window whose name matches title exactly; returns 0 when none
// matches or the tree query fails, and frees every fetched name and child list.
Window FindWindowByTitle(Display* x, Window root, const char* title)
{
    Window rootRet, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(x, root, &rootRet, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = FindWindowByTitle(x, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main()
{
    XTest xtest;
    if (!xtest.Load()) {
        std::printf("skipped: no X test extension library\n");
        return 77;
    }
    int display = StartServer();
    if (display < 0) {
        std::printf("skipped: no Xvfb\n");
        // Stops any child that was started but reported no number.
        StopServer();
        return 77;
    }
    // Appended rather than added: g++ 12 warns falsely on ":" + a temporary.
    std::string name = ":";
    name += std::to_string(display);
    // Both SDL and the XOpenDisplay calls below connect to the private server through DISPLAY.
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // With ENGINE_HEADLESS set, automatic backends such as the audio device choose headless ones,
    // so it is cleared to get real ones.
    unsetenv("ENGINE_HEADLESS");
    // The one-copy lock lives in the user folder: a private one.
    TempFolder user;
    SetUserDataFolder(plat::ToEnginePath(user.Path()) + "\\");

    // Under load the new server can take a moment to accept clients.
    for (int i = 0; i < 50; ++i) {
        if (Display* probe = XOpenDisplay(name.c_str())) {
            XCloseDisplay(probe);
            break;
        }
        usleep(100 * 1000);
    }
    cWin32Data* app = cWin32Data::Instance();
    // A loaded machine sometimes refuses SDL's first connection; the
    // backend itself is covered elsewhere, so give up with a skip.
    bool created = false;
    // Up to five attempts 300 ms apart.
    for (int attempt = 0; attempt < 5 && !created; ++attempt) {
        created = app->Create(cStartupInfo{}, "CorvelleXvfbTest", true);
        if (!created)
            usleep(300 * 1000);
    }
    if (!created) {
        std::printf("skipped: SDL could not reach the X server\n");
        StopServer();
        return 77;
    }
    plat::Window* w = app->GetWindow();
    std::printf("backend %s visible %d title %s\n", w->BackendName(), w->IsVisible(),
                SDL_GetWindowTitle(dynamic_cast<plat::SdlWindow*>(w)->SdlHandle()));

    Scripted script;
    script.xtest = xtest;
    // A second connection, apart from SDL's, used to send the fake input and the close message.
    script.x = XOpenDisplay(name.c_str());
    if (!script.x)
        Fail("open display");
    app->SetMode(0, 0, 640, 480, false);
    int32_t dw = 0, dh = 0;
    w->GetDrawableSize(dw, dh);
    std::printf("shown %d drawable %dx%d\n", w->IsVisible(), dw, dh);
    // The window is looked up by the title it carries at this point.
    script.xwindow = FindWindowByTitle(script.x, DefaultRootWindow(script.x), "Loading...");
    if (!script.xwindow)
        Fail("find the window");
    // Init without a source reads from the application window, so it must come after the window is
    // created.
    cWin32Input::Instance()->Init();

    int code = app->Run(&script);
    std::printf("closed %d code %d visible %d\n", app->IsQuitting(), code, w->IsVisible());
    XCloseDisplay(script.x);
    DestroySingletons();
    StopServer();
    return 0;
}
