#pragma once
#include <chrono>

struct SDL_Window;

namespace plat {

// Showing a window on X without waiting for ever. SDL asks for the window
// to be mapped and then waits, without a bound, until it is; a window
// manager that took the request and never acts on it (one still starting,
// or one that was ending when the request came) leaves it waiting. These
// ask and look instead; under another video driver they know nothing.

enum class X11MapState
{
    NotOnX,   // not an X window
    Viewable, // mapped and in view
    Mapped,   // mapped, not in view (its frame not mapped yet, or hidden)
    Iconic,   // kept unmapped by the window manager (iconified)
    Waiting,  // a window manager has taken it and not mapped it yet
    Unmapped, // nobody has acted on a request to map it (if one was made)
};
X11MapState X11WindowMapState(SDL_Window* window);

// Asks for the window to be mapped and raised: a window manager gets the
// request; without one the server maps it at once.
void X11AskToMap(SDL_Window* window);

// Unmaps the window and tells a window manager to forget it (ICCCM's
// withdrawal), without waiting.
void X11Withdraw(SDL_Window* window);

// Asks a window manager to frame the window or not (Motif's hints, as SDL
// sets them), without waiting for it to act: SDL's own waits, without a
// bound, until the window is in view again, which a window kept iconified
// never is. False when the window is not on X.
bool X11SetBordered(SDL_Window* window, bool bordered);

enum class X11MapWait
{
    NotOnX,
    Mapped,
    Iconic,
    Closing, // a close request came (or the display went away)
    TimedOut,
};
// Asks for the window to be mapped and looks until it is in view (Mapped:
// mapped with its frame, if it has one) or kept iconified, at most `bound`,
// asking again every `again` while nobody has taken the request (one that
// went to a window manager that was ending is lost). A close request ends
// the wait at once and is left for its taker.
X11MapWait X11MapAndWait(SDL_Window* window, std::chrono::milliseconds bound, std::chrono::milliseconds again);

} // namespace plat
