#pragma once
// Brings Xlib's macros along: only the files that speak Xlib include it.
#include <X11/Xlib.h>

struct SDL_Window;

namespace plat {

// The X display and window behind an SDL window; false when it is not an X
// window.
bool X11WindowOf(SDL_Window* window, Display*& display, ::Window& xwindow);

// The game's window (X11WatchWindow) and SDL's connection; false when none
// is watched or the connection is lost.
bool X11GameWindow(Display*& display, ::Window& xwindow);

} // namespace plat
