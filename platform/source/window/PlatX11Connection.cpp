#include "PlatX11Connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include "PlatX11Visual.h"
#include "PlatX11Window.h"

#include <dirent.h>
#include <netinet/in.h>
#include <setjmp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#include "PlatCloseRequest.h"
#include "PlatServerRelease.h"

namespace plat {

namespace {

// Written once, by the first loss, before gLost is set.
std::atomic<bool> gClaimed{false};
std::atomic<bool> gLost{false};
char gReason[512];
// The loss was this program's own: it closed the connections to end on a
// termination signal while the server did not answer.
std::atomic<bool> gReleasedToEnd{false};
Display* gHeld = nullptr;
// SDL's connection and the game's window on it (0: none watched).
std::atomic<Display*> gWatched{nullptr};
std::atomic<unsigned long> gWindow{0};
// For the release, which runs on another thread: the connections' sockets
// and the display's number (-1: not known).
std::atomic<int> gHeldFd{-1};
std::atomic<int> gWatchedFd{-1};
std::atomic<int> gDisplayNumber{-1};

// Where a call into SDL that breaks on the connection goes back to (see
// X11Guarded), on the thread that made it.
thread_local sigjmp_buf* tGuard = nullptr;
thread_local bool tGuardStart = false;

// The extensions' major opcodes on the watched connection, learnt before it
// is watched: an error handler may send no request to ask.
struct Extension
{
    int major = 0;
    char name[40] = {};
};
Extension gExtensions[64];
int gExtensionCount = 0;

// The kinds of errors let pass so far (error, request), and the lines for
// the log not yet taken.
struct ErrorKind
{
    int code = 0;
    int major = 0;
    int minor = 0;
};
std::mutex gNoteLock;
ErrorKind gKinds[64];
int gKindCount = 0;
bool gKindsFull = false;
std::string gNotes;

void Lose(const char* what)
{
    if (!gClaimed.exchange(true)) {
        std::snprintf(gReason, sizeof gReason, "%s", what);
        gLost.store(true, std::memory_order_release);
    }
    RequestClose();
}

// "BadWindow (invalid Window parameter) in X_GetWindowAttributes on 0x400005",
// from Xlib's own tables: nothing is asked of the server.
void Describe(Display* display, const XErrorEvent& error, char* out, size_t size)
{
    char code[128] = {};
    XGetErrorText(display, error.error_code, code, sizeof code);
    const char* extension = nullptr;
    if (error.request_code >= 128 && display == gWatched.load(std::memory_order_acquire))
        for (int i = 0; i < gExtensionCount && !extension; ++i)
            if (gExtensions[i].major == error.request_code)
                extension = gExtensions[i].name;
    char key[64];
    if (error.request_code < 128)
        std::snprintf(key, sizeof key, "%d", error.request_code);
    else
        std::snprintf(key, sizeof key, "%s.%d", extension ? extension : "", error.minor_code);
    char request[96] = {};
    XGetErrorDatabaseText(display, "XRequest", key, "", request, sizeof request);
    const char* name = request;
    while (*name == ' ')
        ++name;
    char fallback[96];
    if (!*name) {
        if (extension)
            std::snprintf(fallback, sizeof fallback, "%s request %d", extension, error.minor_code);
        else
            std::snprintf(fallback, sizeof fallback, "request %d.%d", error.request_code, error.minor_code);
        name = fallback;
    }
    std::snprintf(out, size, "%s in %s on 0x%lx", code, name, error.resourceid);
}

void Note(Display* display, const XErrorEvent& error)
{
    std::lock_guard<std::mutex> lock(gNoteLock);
    for (int i = 0; i < gKindCount; ++i)
        if (gKinds[i].code == error.error_code && gKinds[i].major == error.request_code &&
            gKinds[i].minor == error.minor_code)
            return;
    if (gKindCount == int(std::size(gKinds))) {
        if (!gKindsFull)
            gNotes += "X errors of further kinds are let pass without a line in the log\n";
        gKindsFull = true;
        return;
    }
    gKinds[gKindCount++] = ErrorKind{error.error_code, error.request_code, error.minor_code};
    char what[320];
    Describe(display, error, what, sizeof what);
    gNotes += "The X server refused a request, let pass: ";
    gNotes += what;
    gNotes += " (more of this kind are not logged)\n";
}

// Xlib's own prints the error and ends the process.
int OnXError(Display* display, XErrorEvent* error)
{
    if (gLost.load(std::memory_order_acquire))
        return 0; // nothing more is asked of it; what is still on its way counts for nothing
    // Only a window that does not exist gives these about its id, and nobody
    // but another client destroys the game's window.
    const unsigned long window = gWindow.load(std::memory_order_acquire);
    if (window != 0 && error->resourceid == window && display == gWatched.load(std::memory_order_acquire) &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        char what[320];
        Describe(display, *error, what, sizeof what);
        char text[512];
        std::snprintf(text, sizeof text,
                      "The game's window went away: another client destroyed it on the X display '%s' (%s)",
                      DisplayString(display), what);
        Lose(text);
        return 0;
    }
    Note(display, *error);
    return 0;
}

int OnConnectionBroken(Display* display)
{
    // errno says little here: what it holds is often left from a read that
    // merely found nothing.
    char text[512];
    std::snprintf(text, sizeof text,
                  "The display went away%s: the connection to the X display '%s' broke (the X server ended, or a "
                  "client cut it)",
                  tGuardStart ? " while the window was being opened" : "", DisplayString(display));
    Lose(text);
    // SDL goes on with what the dead connection gives (null names, no
    // replies), and Xlib ends the process after a connection SDL opened
    // before it could be watched: neither gets control back.
    if (sigjmp_buf* guard = tGuard) {
        tGuard = nullptr;
        siglongjmp(*guard, 1);
    }
    return 0;
}

// Xlib's own ends the process here; returning lets the broken call return.
void AfterConnectionBroken(Display*, void*) {}

// ":0", "unix:1.0", "host:10.0": the number after the last colon.
int DisplayNumber(const char* name)
{
    const char* colon = name ? std::strrchr(name, ':') : nullptr;
    if (!colon || colon[1] < '0' || colon[1] > '9')
        return -1;
    return std::atoi(colon + 1);
}

struct Peer
{
    sockaddr_storage address{};
    socklen_t length = 0;
};

bool PeerOf(int fd, Peer& peer)
{
    peer.length = sizeof peer.address;
    return getpeername(fd, reinterpret_cast<sockaddr*>(&peer.address), &peer.length) == 0;
}

bool SamePeer(const Peer& a, const Peer& b)
{
    return a.length == b.length && std::memcmp(&a.address, &b.address, a.length) == 0;
}

// An X server's own address for display `number`: its local socket
// ("/tmp/.X11-unix/X0", also in the abstract namespace) or TCP port 6000 + n.
bool IsXServer(const Peer& peer, int number)
{
    if (number < 0)
        return false;
    if (peer.address.ss_family == AF_UNIX) {
        const auto& un = reinterpret_cast<const sockaddr_un&>(peer.address);
        const size_t offset = offsetof(sockaddr_un, sun_path);
        if (peer.length <= offset)
            return false;
        std::string path(un.sun_path, peer.length - offset);
        while (!path.empty() && path.back() == '\0')
            path.pop_back();
        const std::string tail = "/.X11-unix/X" + std::to_string(number);
        return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    }
    if (peer.address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer.address).sin_port) == 6000 + number;
    if (peer.address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer.address).sin6_port) == 6000 + number;
    return false;
}

// The release (PlatServerRelease): every connection of this process to the
// X server is shut, ours, SDL's and one still being opened, so that the
// call waiting on it fails at once as on a broken connection. Nothing of
// Xlib is called here: its lock may be held by the waiting thread.
void ReleaseToEnd()
{
    if (!gClaimed.exchange(true)) {
        std::snprintf(gReason, sizeof gReason,
                      "The X server did not answer when the game was asked to end: the game closed its connection "
                      "to save and end");
        gReleasedToEnd.store(true);
        gLost.store(true, std::memory_order_release);
    }
    RequestClose();
    // The known ones first, their peers kept to find the others by.
    Peer known[2];
    int knownCount = 0;
    for (const std::atomic<int>* fd : {&gHeldFd, &gWatchedFd}) {
        const int f = fd->load();
        if (f < 0)
            continue;
        if (PeerOf(f, known[knownCount]))
            ++knownCount;
        shutdown(f, SHUT_RDWR);
    }
    const int number = gDisplayNumber.load();
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return;
    while (const dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end || fd == dirfd(fds))
            continue;
        Peer peer;
        if (!PeerOf(int(fd), peer))
            continue;
        bool ours = IsXServer(peer, number);
        for (int i = 0; i < knownCount && !ours; ++i)
            ours = SamePeer(peer, known[i]);
        if (ours)
            shutdown(int(fd), SHUT_RDWR);
    }
    closedir(fds);
}

// The handlers are the process's; the exit handler is the connection's.
void Watch(Display* display)
{
    XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnConnectionBroken);
    if (display)
        XSetIOErrorExitHandler(display, &AfterConnectionBroken, nullptr);
}

void LearnExtensions(Display* display)
{
    gExtensionCount = 0;
    int count = 0;
    if (char** names = XListExtensions(display, &count)) {
        for (int i = 0; i < count && gExtensionCount < int(std::size(gExtensions)); ++i) {
            int major = 0, event = 0, error = 0;
            if (XQueryExtension(display, names[i], &major, &event, &error)) {
                Extension& e = gExtensions[gExtensionCount++];
                e.major = major;
                std::snprintf(e.name, sizeof e.name, "%s", names[i]);
            }
        }
        XFreeExtensionList(names);
    }
}

void WatchVideoConnection(Display* display)
{
    Watch(display);
    gWatchedFd.store(ConnectionNumber(display));
    AddServerRelease(&ReleaseToEnd);
    if (display != gWatched.load(std::memory_order_acquire)) {
        gWatched.store(nullptr, std::memory_order_release);
        LearnExtensions(display);
    }
    gWatched.store(display, std::memory_order_release);
}

} // namespace

bool X11WindowOf(SDL_Window* window, Display*& display, ::Window& xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display && xwindow;
}

bool X11RunGuarded(void (*call)(void*), void* context, bool starting)
{
    if (X11ConnectionLost()) {
        if (sigjmp_buf* outer = tGuard) {
            tGuard = nullptr;
            siglongjmp(*outer, 1);
        }
        return false;
    }
    sigjmp_buf guard;
    sigjmp_buf* const outer = tGuard;
    const bool outerStart = tGuardStart;
    bool broke = false;
    if (sigsetjmp(guard, 0) == 0) {
        tGuard = &guard;
        tGuardStart = starting;
        call(context);
    } else {
        broke = true;
    }
    tGuard = outer;
    tGuardStart = outerStart;
    // The calls around this one would go on asking the dead connection
    // (Xlib calls the handler for the first break only): they end too.
    if (broke && outer)
        siglongjmp(*outer, 1);
    return !X11ConnectionLost();
}

std::string X11Hold(const char* name)
{
    X11Release();
    gDisplayNumber.store(DisplayNumber(name));
    AddServerRelease(&ReleaseToEnd);
    // Watched from the first request: XOpenDisplay makes several after the
    // connection's set-up, and a break there would meet Xlib's own handler,
    // which ends the process.
    Watch(nullptr);
    Display* opened = nullptr;
    int error = 0;
    const bool kept = X11Guarded(
        [&] {
            errno = 0;
            opened = XOpenDisplay(name);
            error = errno;
        },
        true);
    gHeld = opened;
    if (!kept || X11ReleasedToEnd()) {
        X11Release();
        return X11LostConnection();
    }
    if (gHeld) {
        gHeldFd.store(ConnectionNumber(gHeld));
        Watch(gHeld);
        std::string why;
        if (!X11Guarded([&] { why = X11ChooseWindowVisual(gHeld); }, true)) {
            X11Release();
            return X11LostConnection();
        }
        if (!why.empty()) {
            X11Release();
            return std::string("the X display '") + (name ? name : "") + "' cannot show the game: " + why;
        }
        // SDL's XRandR path puts the screens of a server side by side at the
        // same place and makes every window on the first; its plain path
        // knows the named screen alone.
        if (ScreenCount(gHeld) > 1)
            SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
        return {};
    }
    std::string problem = std::string("the X display '") + (name ? name : "") + "' cannot be opened";
    if (error != 0)
        problem += std::string(" (") + std::strerror(error) + ")";
    return problem;
}

void X11Release()
{
    gHeldFd.store(-1);
    if (gHeld)
        XCloseDisplay(gHeld);
    gHeld = nullptr;
}

std::string X11WatchVideo()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return {};
    // SDL tells its connection only through a window: one made for that and
    // never shown.
    SDL_Window* probe = nullptr;
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Guarded([&] { probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN); }, true))
        return X11LostConnection();
    if (!X11WindowOf(probe, display, xwindow)) {
        if (probe)
            SDL_DestroyWindow(probe);
        Watch(nullptr);
        return {};
    }
    WatchVideoConnection(display);
    std::string problem;
    XWindowAttributes a{};
    const int named = DefaultScreen(display);
    if (XGetWindowAttributes(display, xwindow, &a) && a.screen && XScreenNumberOfScreen(a.screen) != named) {
        problem = "SDL opens its windows on screen " + std::to_string(XScreenNumberOfScreen(a.screen)) +
                  ", not on screen " + std::to_string(named) + " that the display names";
        if (const char* xrandr = std::getenv("SDL_VIDEO_X11_XRANDR"); xrandr && *xrandr)
            problem += "; SDL_VIDEO_X11_XRANDR=" + std::string(xrandr) + " makes it so";
        gWatched.store(nullptr, std::memory_order_release); // SDL's video ends with it
    }
    if (X11ConnectionLost())
        return X11LostConnection();
    SDL_DestroyWindow(probe);
    return problem;
}

void X11WatchWindow(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow))
        return;
    WatchVideoConnection(display);
    gWindow.store(xwindow, std::memory_order_release);
}

bool X11GameWindow(Display*& display, ::Window& xwindow)
{
    display = gWatched.load(std::memory_order_acquire);
    xwindow = gWindow.load(std::memory_order_acquire);
    return display && xwindow && !X11ConnectionLost();
}

void X11ForgetWindow()
{
    gWindow.store(0, std::memory_order_release);
}

std::string X11LostConnection()
{
    return gLost.load(std::memory_order_acquire) ? std::string(gReason) : std::string();
}

bool X11ConnectionLost()
{
    return gLost.load(std::memory_order_acquire);
}

bool X11ReleasedToEnd()
{
    return gReleasedToEnd.load(std::memory_order_acquire);
}

std::string X11TakeNote()
{
    std::lock_guard<std::mutex> lock(gNoteLock);
    std::string notes;
    notes.swap(gNotes);
    return notes;
}

} // namespace plat
