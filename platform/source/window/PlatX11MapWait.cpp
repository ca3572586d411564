#include "PlatX11MapWait.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

#include "PlatCloseRequest.h"
#include "PlatX11Connection.h"
#include "PlatX11Window.h"

namespace plat {

namespace {

// A lost connection is asked nothing.
bool XOf(SDL_Window* window, Display*& display, ::Window& xwindow)
{
    return X11WindowOf(window, display, xwindow) && !X11ConnectionLost();
}

X11MapState StateOf(Display* display, ::Window xwindow)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xwindow, &attributes))
        return X11MapState::Unmapped;
    if (attributes.map_state != IsUnmapped)
        return attributes.map_state == IsViewable ? X11MapState::Viewable : X11MapState::Mapped;
    // What a window manager that manages the window says of it (ICCCM):
    // normal while it frames it, iconic while it keeps it unmapped.
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None)
        return X11MapState::Unmapped;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long state = 0; // WithdrawnState
    if (XGetWindowProperty(display, xwindow, wmState, 0, 1, False, wmState, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == wmState && format == 32 && count == 1)
        state = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    if (state == IconicState)
        return X11MapState::Iconic;
    return state == NormalState ? X11MapState::Waiting : X11MapState::Unmapped;
}

Bool IsMapNotifyOf(Display*, XEvent* event, XPointer window)
{
    return event->type == MapNotify && event->xmap.window == *reinterpret_cast<::Window*>(window);
}

} // namespace

X11MapState X11WindowMapState(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!XOf(window, display, xwindow))
        return X11MapState::NotOnX;
    return StateOf(display, xwindow);
}

void X11AskToMap(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!XOf(window, display, xwindow))
        return;
    XMapRaised(display, xwindow);
    XFlush(display);
}

void X11Withdraw(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!XOf(window, display, xwindow))
        return;
    XWithdrawWindow(display, xwindow, DefaultScreen(display));
    XFlush(display);
}

bool X11SetBordered(SDL_Window* window, bool bordered)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!XOf(window, display, xwindow))
        return false;
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", True);
    if (hints != None) {
        // flags: the decorations are given; decorations: all or none.
        long motif[5] = {1L << 1, 0, bordered ? 1 : 0, 0, 0};
        XChangeProperty(display, xwindow, hints, hints, 32, PropModeReplace, reinterpret_cast<unsigned char*>(motif),
                        5);
    } else {
        // A manager that does not read them frames a transient window less.
        XSetTransientForHint(display, xwindow, RootWindow(display, DefaultScreen(display)));
    }
    XFlush(display);
    return true;
}

X11MapWait X11MapAndWait(SDL_Window* window, std::chrono::milliseconds bound, std::chrono::milliseconds again)
{
    using Clock = std::chrono::steady_clock;
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!XOf(window, display, xwindow))
        return X11MapWait::NotOnX;
    const Clock::time_point start = Clock::now();
    Clock::time_point asked = start;
    XMapRaised(display, xwindow);
    XFlush(display);
    for (;;) {
        // In view, not merely mapped: a window manager that maps the
        // window before its frame has not finished showing it.
        const X11MapState state = StateOf(display, xwindow);
        if (state == X11MapState::Viewable) {
            // The map's notice is taken, as SDL's own show takes it: handed
            // to SDL later, after a hide, it would count the hidden window
            // as shown.
            XEvent event;
            XCheckIfEvent(display, &event, &IsMapNotifyOf, reinterpret_cast<XPointer>(&xwindow));
            return X11MapWait::Mapped;
        }
        if (state == X11MapState::Iconic)
            return X11MapWait::Iconic;
        if (IsCloseRequested() || X11ConnectionLost())
            return X11MapWait::Closing;
        const Clock::time_point now = Clock::now();
        if (now - start >= bound)
            return X11MapWait::TimedOut;
        if (state == X11MapState::Unmapped && now - asked >= again) {
            XMapRaised(display, xwindow);
            XFlush(display);
            asked = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace plat
