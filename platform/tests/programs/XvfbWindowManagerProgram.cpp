// The SDL window on a private X server under a window manager (the one the
// program is given): twm, which frames every window and knows no
// full-screen windows, or openbox, which makes a window full screen on
// request. The window starts
// full screen, goes to a window, full screen again and back: full screen,
// its client area covers the whole screen (the frame and title bar off it);
// as a window it is framed again, title bar on the screen. After each
// switch a key and a click at the screen's far corner (or the window's)
// reach the window, the click where it was made.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "PlatKeyCodes.h"
#include "PlatSdlWindow.h"
#include "PumpUntil.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"
#include <X11/keysym.h>

int main(int argc, char** argv)
{
    const std::string manager = argc > 1 ? argv[1] : "twm";
    xvfb::Session session;
    if (!session.Start("1440x900x24", {.xtest = true, .manager = manager.c_str()}))
        return xvfb::Skip(session.Reason());
    session.Use();
    Display* x = session.x;
    const xvfb::XTest& xtest = session.xtest;
    plat::SdlWindow w;
    if (!w.Create(u"Managed", 0, 0, 100, 100))
        return xvfb::Skip("SDL could not reach the X server");
    const Window root = DefaultRootWindow(x);
    const plat::Rect outer{208, 66, 208 + 1024, 66 + 768};
    for (plat::WindowStyle style : {plat::WindowStyle::FullScreen, plat::WindowStyle::Windowed,
                                    plat::WindowStyle::FullScreen, plat::WindowStyle::Windowed}) {
        const bool full = style == plat::WindowStyle::FullScreen;
        w.Place(style, outer);
        // The manager frames the window and places it after Place returns.
        Window xw = 0, frame = 0;
        xvfb::Geometry g, f;
        PumpUntil(w, [&] {
            xw = xvfb::FindWindow(x, root, "Managed");
            frame = xw ? xvfb::TopLevel(x, xw) : 0;
            g = xvfb::WindowGeometry(x, xw);
            f = xvfb::WindowGeometry(x, frame);
            if (!xw || frame == xw)
                return false;
            if (full)
                return g.x == 0 && g.y == 0 && g.width == 1440 && g.height == 900;
            return g.width == 1024 && g.height == 768 && g.y > f.y && f.y >= 0;
        });
        if (full)
            std::printf("full screen %dx%d at %d,%d", g.width, g.height, g.x, g.y);
        else if (frame != xw && g.y > f.y && f.y >= 0)
            std::printf("window %dx%d framed, title bar on the screen", g.width, g.height);
        else
            std::printf("window %dx%d at %d,%d, frame %dx%d at %d,%d", g.width, g.height, g.x, g.y, f.width, f.height,
                        f.x, f.y);

        // A key and a click at the far corner of what shows of the window.
        const int cx = std::min(g.x + g.width, 1440) - 1, cy = std::min(g.y + g.height, 900) - 1;
        xtest.motion(x, 0, cx, cy, 0);
        xtest.key(x, XKeysymToKeycode(x, XK_space), True, 0);
        xtest.key(x, XKeysymToKeycode(x, XK_space), False, 0);
        xtest.button(x, 1, True, 0);
        xtest.button(x, 1, False, 0);
        XSync(x, False);
        bool key = false, down = false, up = false;
        int32_t px = -1, py = -1;
        PumpUntil(w, [&] {
            w.BeginInputPoll();
            uint8_t keys[256] = {}, buttons[4] = {};
            if (w.ReadKeyboard(keys) && keys[plat::key::Space])
                key = true;
            if (w.ReadMouseButtons(buttons) && buttons[0] && !down) {
                down = true;
                w.GetCursorPosition(px, py);
            } else if (down && !buttons[0]) {
                up = true;
            }
            return key && up;
        });
        std::printf(":%s%s", key ? " key" : " no key", down && up ? "" : " no click");
        if (down && (px + g.x != cx || py + g.y != cy))
            std::printf(" click at %d,%d not %d,%d", px + g.x, py + g.y, cx, cy);
        std::printf("\n");
    }
    session.Close();
    w.Destroy();
    return 0;
}
