#include "PlatX11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "PlatX11Window.h"

namespace plat {

namespace {

// The window a window property names, 0 when there is none.
::Window WindowProperty(Display* display, ::Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<::Window*>(data);
    if (data)
        XFree(data);
    return named;
}

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool X11LacksFullScreen(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow))
        return false;
    const ::Window root = DefaultRootWindow(display);
    // A window manager that quit may leave its announcement on the root: it
    // counts while the window it names names itself too.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
    const ::Window manager = WindowProperty(display, root, check);
    const bool live = manager && WindowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!live)
        return true;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    bool found = false;
    long offset = 0;
    for (unsigned long after = 1; after && !found;) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, root, supported, offset, 256, False, XA_ATOM, &type, &format, &count, &after,
                               &data) != Success)
            break;
        if (data && type == XA_ATOM && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; ++i)
                found = atoms[i] == fullScreen;
            offset += long(count);
        } else {
            after = 0;
        }
        if (data)
            XFree(data);
    }
    return !found;
}

bool X11FrameExtents(SDL_Window* window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow))
        return false;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (extents == None)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, xwindow, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 4) {
        // Xlib hands 32-bit items over as longs; a frame wider than a screen
        // is no frame.
        const long* sides = reinterpret_cast<const long*>(data);
        found = true;
        for (int i = 0; i < 4; ++i)
            found = found && sides[i] >= 0 && sides[i] <= 4096;
        if (found) {
            left = int32_t(sides[0]);
            right = int32_t(sides[1]);
            top = int32_t(sides[2]);
            bottom = int32_t(sides[3]);
        }
    }
    if (data)
        XFree(data);
    return found;
}

bool X11ClientCorner(SDL_Window* window, int32_t& x, int32_t& y)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow))
        return false;
    ::Window child = 0;
    int cx = 0, cy = 0;
    if (!XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &cx, &cy, &child))
        return false;
    x = cx;
    y = cy;
    return true;
}

} // namespace plat
