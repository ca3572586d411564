#pragma once
#include <cstdint>

struct SDL_Window;

namespace plat {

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

} // namespace plat
