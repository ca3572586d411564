// The SDL window on a private X server (no window manager) meets errors of
// the X server. Errors about something else than the window (a window that
// does not exist, the window's id where a pixmap's belongs), made on SDL's
// own connection, twice each, are let pass: one line each for the log, and
// the window stays. Then another client destroys the window: its next
// frame finds it gone, and the window closes saying so.
#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "GfxWindowPresenter.h"
#include "PlatSdlWindow.h"
#include "PumpUntil.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

int main()
{
    xvfb::Session session;
    if (!session.Start("1024x768x24"))
        return xvfb::Skip(session.Reason());
    session.Use();
    Display* x = session.x;
    plat::SdlWindow w;
    if (!w.Create(u"Errors", 0, 0, 100, 100))
        return xvfb::Skip("SDL could not reach the X server");
    w.Place(plat::WindowStyle::Windowed, plat::Rect{100, 100, 100 + 320, 100 + 240});
    std::unique_ptr<plat::GfxPresenter> presenter = plat::CreateWindowPresenter(&w);
    std::vector<uint32_t> pixels(320 * 240, 0xFF204060u);
    auto frame = [&] { presenter->Show(plat::GfxFrame{pixels.data(), 320, 240, 320}); };
    Window xw = 0;
    PumpUntil(w, [&] {
        frame();
        xw = xvfb::FindWindow(x, DefaultRootWindow(x), "Errors");
        return xw != 0;
    });
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!xw || !SDL_GetWindowWMInfo(w.SdlHandle(), &info) || info.info.x11.window != xw)
        return 1;
    Display* sdl = info.info.x11.display;

    // A request for a window nobody made, and the game's window freed as a
    // pixmap: twice each.
    for (int round = 0; round < 2; ++round) {
        XWindowAttributes a{};
        XGetWindowAttributes(sdl, xw + 0x1000, &a);
        XFreePixmap(sdl, xw);
        XSync(sdl, False);
    }
    PumpUntil(w, [&] {
        frame();
        return false;
    }, 200);
    const std::string note = w.TakeNote();
    int lines = 0;
    for (char c : note)
        lines += c == '\n';
    std::printf("let pass: %d lines, %s, %s, window %s\n", lines,
                note.find("BadWindow") != std::string::npos && note.find("X_GetWindowAttributes") != std::string::npos
                    ? "bad window"
                    : "no bad window",
                note.find("BadPixmap") != std::string::npos && note.find("X_FreePixmap") != std::string::npos
                    ? "bad pixmap"
                    : "no bad pixmap",
                w.LostReason().empty() && w.IsVisible() ? "kept" : "lost");

    // Another client destroys the window; the next frame is drawn into it.
    XDestroyWindow(x, xw);
    XSync(x, False);
    bool closed = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!closed && std::chrono::steady_clock::now() < until) {
        frame();
        plat::Event e;
        while (w.PeekEvent() && w.PollEvent(e))
            closed = closed || e.type == plat::EventType::Close;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string lost = w.LostReason();
    std::printf("destroyed: %s, %s\n", closed ? "closed" : "not closed", lost.substr(0, lost.find(':')).c_str());
    presenter.reset();
    w.Destroy();
    session.Close();
    return 0;
}
