// The error box over the SDL window on a private X server (no window
// manager): a close request made before it is shown keeps it from showing,
// and a SIGTERM while it waits for a click (as at a logout) ends it at once
// and takes it off the screen.
#include <chrono>
#include <cstdio>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlatCloseRequest.h"
#include "PlatMessageBox.h"
#include "PlatSdlWindow.h"
#include "PlatWindow.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

namespace {

// The box: the one window on the screen (the game's window is not shown).
bool BoxShown(Display* x)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    bool shown = false;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n))
        for (unsigned i = 0; i < n && !shown; ++i) {
            XWindowAttributes a{};
            shown = XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable;
        }
    if (children)
        XFree(children);
    return shown;
}

} // namespace

int main()
{
    xvfb::Session session;
    if (!session.Start("1024x768x24"))
        return xvfb::Skip(session.Reason());
    session.Use();
    plat::SdlWindow w;
    if (!w.Create(u"Boxes", 0, 0, 320, 240))
        return xvfb::Skip("SDL could not reach the X server");
    using Clock = std::chrono::steady_clock;

    plat::RequestClose();
    const bool shownBefore = plat::ShowErrorBox(&w, "Error", "Asked to close before");
    std::printf("asked before: %s, request %s\n", shownBefore ? "shown" : "not shown",
                plat::TakeCloseRequest() ? "left" : "taken");

    // SIGTERM comes once the box is on the screen, from a watcher of its
    // own (no thread of this process may hold Xlib's locks when SDL forks
    // the box's process); after 10 s it comes all the same.
    plat::CatchTerminationSignals();
    const pid_t watcher = fork();
    if (watcher == 0) {
        Display* x = XOpenDisplay(session.Name().c_str());
        bool shown = false;
        for (int i = 0; i < 200 && x && !shown; ++i) {
            shown = BoxShown(x);
            if (!shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(getppid(), SIGTERM);
        _exit(shown ? 0 : 1);
    }
    const bool shown = plat::ShowErrorBox(&w, "Error", "Waiting for a click");
    const auto ended = Clock::now();
    int status = 0;
    waitpid(watcher, &status, 0);
    const bool seen = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    Display* x = session.x;
    bool gone = false;
    while (x && !gone && Clock::now() - ended < std::chrono::seconds(5)) {
        gone = !BoxShown(x);
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("asked while shown: box %s, %s, %s\n", seen ? "seen" : "never seen",
                shown ? "clicked" : "ended", gone ? "gone" : "still there");
    session.Close();
    return 0;
}
