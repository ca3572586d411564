#include "PlatX11Connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PlatCloseRequest.h"

namespace plat {

namespace {

// Written once, by the first break, before gLost is set.
std::atomic<bool> gClaimed{false};
std::atomic<bool> gLost{false};
char gReason[512];
// The watched display's name, kept while it was alive.
char gName[128];
Display* gHeld = nullptr;

int OnConnectionBroken(Display*)
{
    if (!gClaimed.exchange(true)) {
        // errno says little here: what it holds is often left from a read
        // that merely found nothing.
        std::snprintf(gReason, sizeof gReason,
                      "the connection to the X display '%s' broke (the X server ended, or a client cut it)", gName);
        gLost.store(true, std::memory_order_release);
    }
    RequestClose();
    return 0;
}

// Xlib's own ends the process here; returning lets the broken call return.
void AfterConnectionBroken(Display*, void*) {}

} // namespace

void X11WatchConnection(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    Display* display = info.info.x11.display;
    std::snprintf(gName, sizeof gName, "%s", DisplayString(display));
    XSetIOErrorHandler(&OnConnectionBroken);
    XSetIOErrorExitHandler(display, &AfterConnectionBroken, nullptr);
}

std::string X11LostConnection()
{
    return gLost.load(std::memory_order_acquire) ? std::string(gReason) : std::string();
}

bool X11ConnectionLost()
{
    return gLost.load(std::memory_order_acquire);
}

std::string X11Hold(const char* name)
{
    X11Release();
    errno = 0;
    gHeld = XOpenDisplay(name);
    const int error = errno;
    if (gHeld)
        return {};
    std::string problem = std::string("the X display '") + (name ? name : "") + "' cannot be opened";
    if (error != 0)
        problem += std::string(" (") + std::strerror(error) + ")";
    return problem;
}

void X11Release()
{
    if (gHeld)
        XCloseDisplay(gHeld);
    gHeld = nullptr;
}

} // namespace plat
