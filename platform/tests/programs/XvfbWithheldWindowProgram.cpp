// The SDL window on a private X server whose window manager takes the
// window and never shows it (a stand-in: one still starting, or one that
// took the request and died). Placing the window does not wait for ever: it
// returns once the bound has passed, saying so; when the manager has gone,
// the window is asked for again and shown where it was placed. With a wait
// too long to pass in a test, a SIGTERM that comes meanwhile ends it, and
// the close request stays for the main loop to take.
#include <SDL.h>

#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "PlatCloseRequest.h"
#include "PlatSdlWindow.h"
#include "PumpUntil.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

int main()
{
    xvfb::Session session;
    if (!session.Start("1280x1024x24"))
        return xvfb::Skip(session.Reason());
    session.Use();
    plat::CatchTerminationSignals();
    Display* x = session.x;
    xvfb::WithholdingManager manager;
    plat::SdlWindow w;
    if (!manager.Start(session.Name()) || !w.Create(u"Withheld", 0, 0, 100, 100))
        return xvfb::Skip("SDL could not reach the X server");
    const Window root = DefaultRootWindow(x);

    w.Place(plat::WindowStyle::Windowed, plat::Rect{128, 96, 128 + 1024, 96 + 768});
    std::string notice = w.TakeNote();
    if (!notice.empty() && notice.back() == '\n')
        notice.pop_back();
    std::printf("placed: %s; %s\n", w.IsVisible() ? "shown" : "not shown", notice.c_str());

    // The manager ends: the next request maps the window.
    manager.Stop();
    Window xw = 0;
    xvfb::Geometry g;
    PumpUntil(
        w,
        [&] {
            xw = xvfb::FindWindow(x, root, "Withheld");
            g = xw ? xvfb::WindowGeometry(x, xw) : xvfb::Geometry{};
            return g.width == 1024 && g.height == 768;
        },
        20000);
    std::printf("manager gone: %s %dx%d at %d,%d\n", xw && w.IsVisible() ? "shown" : "not shown", g.width, g.height,
                g.x, g.y);
    // Its notice says when ("... 4 s after it was asked to"): only whether.
    std::printf("%s\n", w.TakeNote().find("showed the window") != std::string::npos ? "noted" : "not noted");

    // Hidden, then shown again under a manager that withholds it, with no
    // bound to speak of: a SIGTERM a second later ends the wait.
    w.Hide();
    PumpUntil(w, [&] { return xvfb::FindWindow(x, root, "Withheld") == 0; });
    xvfb::WithholdingManager again;
    again.Start(session.Name());
    w.SetShowWait(std::chrono::hours(1));
    timer_t timer;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGTERM;
    itimerspec in{};
    in.it_value.tv_sec = 1;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &in, nullptr) != 0) {
        std::printf("skipped: no timer\n");
        return 77;
    }
    w.Place(plat::WindowStyle::FullScreen, w.ClientRect());
    std::printf("close: %s, %s, %s\n", w.IsVisible() ? "shown" : "not shown",
                plat::IsCloseRequested() ? "request left" : "request taken",
                w.TakeNote().empty() ? "nothing noted" : "noted");
    timer_delete(timer);
    session.Close();
    w.Destroy();
    return 0;
}
