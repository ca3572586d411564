#pragma once
#include <string>

struct SDL_Window;

namespace plat {

// The connection to the X server behind the window. Xlib ends the process
// (exit) when that connection breaks: the server ended, or a client such as
// xkill cut it. Watched, the break is a close request instead: Xlib's call
// returns, the display counts as lost from then on, and nothing more may be
// asked of it. Under another video driver nothing is watched.
void X11WatchConnection(SDL_Window* window);
// Empty while the display is there; once it is lost, what happened.
std::string X11LostConnection();
bool X11ConnectionLost();

// Opens the X display of that name and holds the connection until
// X11Release: a connection made meanwhile (SDL's) never meets a server that
// resets because its last client has just left. Empty when it opened; else
// why it did not.
std::string X11Hold(const char* name);
void X11Release();

} // namespace plat
