#pragma once
#include <string>
#include <type_traits>

struct SDL_Window;

namespace plat {

// The connection to the X server behind the window. Xlib ends the process
// (exit) when that connection breaks (the server ended, or a client such as
// xkill cut it) and when the server reports an error. Watched:
// - a break is a close request: Xlib's call returns, the display counts as
//   lost from then on, and nothing more may be asked of it;
// - an error that says the game's window does not exist (another client
//   destroyed it) is the same: the window counts as lost, and nothing more
//   is asked;
// - any other error is noted for the log, once per kind, and play goes on.
// Under another video driver nothing is watched.

// Opens the X display of that name and holds the connection until
// X11Release: a connection made meanwhile (SDL's) never meets a server that
// resets because its last client has just left. Errors are watched from
// here on. On a server of several screens SDL is kept to the screen the
// name gives. Empty when it opened; else why it did not.
std::string X11Hold(const char* name);
void X11Release();

// Once SDL's video has started: watches SDL's own connection, and checks
// that SDL makes its windows on the screen the display names. Empty when it
// does (or the driver is not X's); else why it does not.
std::string X11WatchVideo();

// The game's window: an error naming it means it is gone. Forgotten before
// the window is destroyed.
void X11WatchWindow(SDL_Window* window);
void X11ForgetWindow();

// Empty while the display and the window are there; once either is lost,
// what happened (a sentence).
std::string X11LostConnection();
bool X11ConnectionLost();
// True when the loss was the program's own: a termination signal came, the
// exit save was not made in time, and the connections were closed so that
// the waits on a server that did not answer end (PlatServerRelease). Nothing
// more is asked of the display then either; it is no fault of the display.
bool X11ReleasedToEnd();

// Calls into SDL that may meet a broken connection: SDL carries on with a
// dead one (and crashes on what it gives), and a connection SDL opens
// while its video starts is not watched yet (Xlib would end the process).
// A break during `call` ends it there and then; nothing more may be asked
// of SDL's video after that (only the process's end frees it). `starting`:
// SDL's video is being started (the reason says so). False when the
// connection is lost (before or during the call). The break jumps over
// `call`: it may hold nothing that needs destroying. A break inside guarded
// calls made within `call` ends `call` too.
bool X11RunGuarded(void (*call)(void*), void* context, bool starting = false);
template <typename Call>
bool X11Guarded(Call&& call, bool starting = false)
{
    using Plain = std::remove_reference_t<Call>;
    return X11RunGuarded([](void* c) { (*static_cast<Plain*>(c))(); }, &call, starting);
}

// The errors let pass since the last call, a line each for the log (empty
// when there were none).
std::string X11TakeNote();

} // namespace plat
