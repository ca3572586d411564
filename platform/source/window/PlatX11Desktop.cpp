/*
 * Asks the X server and the window manager about the game's SDL window: whether a live manager
 * offers full screen, the frame's sides, the client area's corner on the root, and which Xinerama
 * head holds most of the window. Each public function first gets the display and X window through
 * X11WindowOf and returns false when the window is not on X11. The monitor queries and the root's
 * event selection run inside X11Guarded, so a broken connection ends them without ending the
 * process. X11WatchScreenChanges selects the root events and interns the atom that
 * X11IsScreenChange and X11IsWorkAreaChange then test SDL's events against.
 */
#include "PlatX11Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

#include <algorithm>

#include "PlatPlacementCheck.h"
#include "PlatWindow.h"
#include "PlatX11Connection.h"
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
    // One 32-bit item of type WINDOW is asked for; a missing property or another type, format or
    // count leaves 0.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<::Window*>(data);
    if (data)
        XFree(data);
    return named;
}

// Installed while a window id that may belong to a manager that has quit is read, so a BadWindow
// about it is let pass and does not reach the process's handler.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Asked through Xinerama: the server answers it from its RandR monitors (as
// `xrandr --setmonitor` makes them) and from its Xinerama heads alike, the
// primary monitor first, as they are now. Each is taken as far as it lies on
// the screen (the root's size now).
bool MonitorOf(Display* display, ::Window xwindow, Rect& monitor, int* counted)
{
    bool found = false;
    // Nothing in here needs destroying: a break jumps over it.
    const bool kept = X11Guarded([&] {
        int eventBase = 0, errorBase = 0, count = 0;
        if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
            return;
        XWindowAttributes a{};
        const bool known = XGetWindowAttributes(display, xwindow, &a);
        ::Window root = known ? a.root : DefaultRootWindow(display), parent = 0;
        int rx = 0, ry = 0;
        unsigned rw = 0, rh = 0, border = 0, depth = 0;
        // The root's size now is the screen each head is clipped to; a zero size gives no monitor.
        if (!XGetGeometry(display, root, &parent, &rx, &ry, &rw, &rh, &border, &depth) || rw == 0 || rh == 0)
            return;
        const Rect screen{0, 0, int32_t(rw), int32_t(rh)};
        XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
        if (!heads)
            return;
        if (counted)
            *counted = count;
        if (count > 0) {
            int x = 0, y = 0;
            ::Window child = 0;
            // Only a viewable window's corner is translated; otherwise `best` stays 0, the first
            // head the server lists.
            const bool inView = known && a.map_state == IsViewable &&
                                XTranslateCoordinates(display, xwindow, a.root, 0, 0, &x, &y, &child);
            int best = 0;
            long long most = 0;
            for (int i = 0; inView && i < count; ++i) {
                const XineramaScreenInfo& h = heads[i];
                const Rect m = PlacementCheck::OnScreen(Rect{h.x_org, h.y_org, h.x_org + h.width, h.y_org + h.height},
                                                        screen);
                // Overlap of window and head. Window x 1800, width 400, y 100, height 300; heads
                // 0..1920 and 1920..3840, both 0..1080: head 0 gets 120*300 = 36000, head 1 gets
                // 280*300 = 84000, so head 1 wins. Long long keeps the product from overflowing.
                const long long w = std::min(x + a.width, m.right) - std::max(x, m.left);
                const long long t = std::min(y + a.height, m.bottom) - std::max(y, m.top);
                // Strictly greater, so on a tie the earlier head stays.
                if (w > 0 && t > 0 && w * t > most) {
                    most = w * t;
                    best = i;
                }
            }
            const XineramaScreenInfo& h = heads[best];
            // `monitor` is written even for an empty head; only `found` says whether it counts.
            found = h.width > 0 && h.height > 0;
            monitor = PlacementCheck::OnScreen(Rect{h.x_org, h.y_org, h.x_org + h.width, h.y_org + h.height}, screen);
        }
        XFree(heads);
    });
    return kept && found;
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
    // Errors of earlier requests are taken first, under the previous handler, and the second XSync
    // makes this probe's own errors arrive while IgnoreXError is in place.
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
    const ::Window manager = WindowProperty(display, root, check);
    // A stale announcement names a window that no longer exists or does not name itself, so `live`
    // is false.
    const bool live = manager && WindowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    // With no live manager, full screen counts as lacking.
    if (!live)
        return true;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    bool found = false;
    long offset = 0;
    // `_NET_SUPPORTED` is read 256 atoms at a time; `offset` is in 32-bit units, so it advances by
    // the atoms read, and `after` is nonzero while more remain.
    for (unsigned long after = 1; after && !found;) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned char* data = nullptr;
        // A failed read stops the loop with `found` false, so full screen counts as lacking.
        if (XGetWindowProperty(display, root, supported, offset, 256, False, XA_ATOM, &type, &format, &count, &after,
                               &data) != Success)
            break;
        if (data && type == XA_ATOM && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; ++i)
                found = atoms[i] == fullScreen;
            offset += long(count);
        } else {
            // A reply of another type or format ends the loop.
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
    // With only_if_exists set the atom is not created; when no client interned it, no manager can
    // have set it.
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
        // Any side below 0 or above 4096 rejects all four, and the outputs are left untouched.
        for (int i = 0; i < 4; ++i)
            found = found && sides[i] >= 0 && sides[i] <= 4096;
        if (found) {
            // The property's order is left, right, top, bottom, unlike the parameters'.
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
    // The window's own (0, 0) translated to the root gives the client area's corner, whatever
    // frame the manager put around it.
    if (!XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &cx, &cy, &child))
        return false;
    x = cx;
    y = cy;
    return true;
}

bool X11MonitorOf(SDL_Window* window, Rect& monitor, int* count)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    // A lost connection is checked first, so nothing is asked of a dead display.
    return !X11ConnectionLost() && X11WindowOf(window, display, xwindow) &&
           MonitorOf(display, xwindow, monitor, count);
}

bool X11GameWindowMonitor(Rect& monitor, int* count)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    // X11GameWindow gives the watched connection and game window, and false once the connection is
    // lost.
    return X11GameWindow(display, xwindow) && MonitorOf(display, xwindow, monitor, count);
}

bool X11WatchScreenChanges(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (X11ConnectionLost() || !X11WindowOf(window, display, xwindow))
        return false;
    // Added to what SDL selects on the root, on its own connection: SDL's
    // event pump reads them and hands them over.
    return X11Guarded([&] {
        const ::Window root = DefaultRootWindow(display);
        XWindowAttributes a{};
        // `your_event_mask` is what this connection already selected on the root, so OR-ing keeps
        // SDL's own selection.
        if (XGetWindowAttributes(display, root, &a))
            XSelectInput(display, root, a.your_event_mask | StructureNotifyMask | PropertyChangeMask);
        // Interned now: the connection keeps it, and the events are told
        // apart without asking the server.
        XInternAtom(display, "_NET_WORKAREA", False);
        XFlush(display);
    });
}

bool X11IsScreenChange(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = event.syswm.msg->msg.x11.event;
    // A monitor added, removed or resized changes no size of the root, and
    // still comes as the root's ConfigureNotify.
    return e.type == ConfigureNotify && e.xconfigure.window == e.xconfigure.event &&
           e.xconfigure.window == DefaultRootWindow(e.xconfigure.display);
}

bool X11IsWorkAreaChange(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = event.syswm.msg->msg.x11.event;
    // The atom was interned in X11WatchScreenChanges, so this lookup is answered from the
    // connection's cache.
    return e.type == PropertyNotify && e.xproperty.window == DefaultRootWindow(e.xproperty.display) &&
           e.xproperty.atom == XInternAtom(e.xproperty.display, "_NET_WORKAREA", False);
}

bool X11AskFullScreen(SDL_Window* window, bool fullScreen)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow))
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    // `data.l[2]` stays 0: no second state is changed.
    e.xclient.data.l[0] = fullScreen ? 1 : 0; // add, remove
    e.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[3] = 1; // from an application
    // Sent to the root with the substructure masks so the window manager receives it; true means
    // only that it was sent, not that the manager complied.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
    return true;
}

} // namespace plat
