#pragma once
#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace plat {

struct Rect;

// What SDL does not tell of a window on an X display, asked of the X server.
// Under another video driver they know nothing and say so.

// On X, and no window manager that makes windows full screen on request
// runs: there is none, or one (twm) that frames every window.
bool X11LacksFullScreen(SDL_Window* window);

// The frame a window manager has put around the window, as it announces it
// (_NET_FRAME_EXTENTS): set once the manager has taken the window, before
// it shows it. False when the window is not on X or no frame is announced.
bool X11FrameExtents(SDL_Window* window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);

// Where the window's client area is on the screen now; false when the
// window is not on X.
bool X11ClientCorner(SDL_Window* window, int32_t& x, int32_t& y);

// The monitor the window is on, as the X server tells its monitors now
// (RandR monitors, Xinerama heads; one screen may hold several): the one
// holding most of it, or the first (the primary) for a window not in view
// or on none of them. `count`, when given, is how many there are. False
// when the window is not on X, the server tells no monitors, or the
// connection is lost.
bool X11MonitorOf(SDL_Window* window, Rect& monitor, int* count = nullptr);
// The same for the game's window (the one watched), for those that do not
// hold it.
bool X11GameWindowMonitor(Rect& monitor, int* count = nullptr);

// Has the server tell the window's connection of every change of the
// screen's size and of its monitors (added, removed, resized): each comes
// as a ConfigureNotify of the root window; and of the root's properties,
// among them the work area a window manager announces (_NET_WORKAREA,
// changed when a panel starts, moves or grows). False when it is not on X.
bool X11WatchScreenChanges(SDL_Window* window);
// The event (a system event SDL hands over, SDL_SYSWMEVENT) is such a
// change.
bool X11IsScreenChange(const SDL_Event& event);
// The event is a change of the announced work area.
bool X11IsWorkAreaChange(const SDL_Event& event);

// Asks the window manager to make the (mapped) window full screen, or no
// longer, on the monitor it is on; false when it is not on X.
bool X11AskFullScreen(SDL_Window* window, bool fullScreen);

} // namespace plat
