#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "PlatCursorImage.h"
#include "PlatInputSource.h"

namespace plat {

struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of `a` that lies in `b`; its width or height is 0 or less when
// there is none.
inline Rect Overlap(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// How far the window's frame reaches beyond its client area on each side.
struct FrameExtents
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

enum class WindowStyle
{
    Windowed,   // caption and frame
    FullScreen, // the whole screen, no frame
};

enum class EventType
{
    Input,      // a key, button, motion or text event, already taken into the input state
    Activate,   // the window got the focus
    Deactivate, // the window lost the focus
    Close,      // the user asked to close (close box, window manager, Ctrl+C)
    Paint,      // the window needs drawing again
    // The monitors or their work area changed under the window (one added,
    // removed or resized, the screen resized, a panel started, moved or
    // grown) and it no longer covers its monitor (full screen) or no longer
    // lies inside its monitor's work area, or it was shrunk to fit and its
    // monitor has room for its wanted size again: ScreenRect, WorkArea and
    // the modes tell the new ones, and the mode in force is to be applied
    // anew.
    DisplayChange,
};

// Who asked for a Close.
enum class CloseCause
{
    Window,  // the player: the window's close button, the window manager's close
    Request, // a termination signal or RequestClose (PlatCloseRequest.h): no one to ask
};

struct Event
{
    EventType type = EventType::Input;
    CloseCause close = CloseCause::Window; // for Close
};

// A cursor made by a window; owned by it until DestroyCursor.
struct Cursor;
using CursorHandle = Cursor*;

// The one top-level window with its events, cursor and input.
class Window : public InputSource
{
public:
    ~Window() override = default;

    virtual const char* BackendName() const = 0;
    // What went wrong in the last failed call (may be empty).
    virtual std::string LastError() const { return {}; }
    // Empty while the window and its display are there; once either has gone
    // away (the display's server ended or the connection was cut, or another
    // program destroyed the window), what happened, as a sentence. A close
    // request was made then; the window does nothing from then on.
    virtual std::string LostReason() const { return {}; }
    // Lines for the log since the last call, each ending in a newline: what
    // the window's system reported and the window let pass, a window manager
    // that has not shown the window or showed it late. Empty when nothing.
    virtual std::string TakeNote() { return {}; }
    // Creates the window hidden, client area at (x, y) of the given size.
    virtual bool Create(const std::u16string& title, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void Destroy() = 0;
    virtual bool IsCreated() const = 0;

    // The screen and the part of it not taken by panels and docks.
    virtual Rect ScreenRect() const = 0;
    virtual Rect WorkArea() const = 0;
    virtual FrameExtents Frame(WindowStyle style) const = 0;

    // Places the window by its outer rectangle (frame included) and shows
    // it. Full screen covers the screen and ignores the rectangle. Neither
    // waits long for a window manager that does not show the window: it is
    // asked again while the events are handled, and the window placed anew
    // once it is shown.
    virtual void Place(WindowStyle style, const Rect& outer) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual WindowStyle Style() const = 0;
    // The client area in screen coordinates.
    virtual Rect ClientRect() const = 0;
    // The client size the game wants in a window. One placed smaller (shrunk
    // to fit a monitor's work area) gets a DisplayChange once the monitor it
    // is on has room for it again.
    virtual void SetWantedSize(int32_t /*width*/, int32_t /*height*/) {}

    virtual void SetTitle(const std::u16string& title) = 0;
    virtual std::u16string Title() const = 0;
    virtual bool HasFocus() const = 0;

    // Cursors: from the bytes of a cursor file (null when they do not
    // decode), the system arrow, the one shown over the window.
    virtual CursorHandle LoadCursor(const uint8_t* data, size_t size) = 0;
    virtual CursorHandle ArrowCursor() = 0;
    // Null shows no cursor over the window.
    virtual void SetCursor(CursorHandle cursor) = 0;
    virtual CursorHandle CurrentCursor() const = 0;
    virtual void DestroyCursor(CursorHandle cursor) = 0;

    // Events: is one waiting, take the next one, sleep until one arrives.
    virtual bool PeekEvent() = 0;
    virtual bool PollEvent(Event& event) = 0;
    virtual void WaitEvent() = 0;

    // The drawable size in pixels (what a presenter for the window shows on).
    virtual void GetDrawableSize(int32_t& width, int32_t& height) const
    {
        Rect r = ClientRect();
        width = r.Width();
        height = r.Height();
    }
};

// The decoded picture of a cursor made by a window.
const CursorImage* CursorPicture(CursorHandle cursor);

enum class BackendChoice
{
    Automatic, // SDL when a display is there, else headless
    Sdl,
    Headless,
};

// Automatic takes headless when ENGINE_HEADLESS is set to a non-empty value
// other than "0", or when no display is named (DISPLAY, WAYLAND_DISPLAY,
// SDL_VIDEODRIVER). A named display that cannot be used gives null, with the
// reason in `problem`: the game never runs unseen by accident.
std::unique_ptr<Window> CreateWindowBackend(BackendChoice choice = BackendChoice::Automatic,
                                            std::string* problem = nullptr);
bool DisplayAvailable();

// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and SIGUSR2 become a close
// request (the window's close event); SIGPIPE and SIGXFSZ are ignored, so
// that such writes fail with EPIPE or EFBIG. Signals someone else handles or
// ignores already are left alone. Once the end watchdog is armed
// (ArmEndWatchdog) a caught one ends the process at once.
void CatchTerminationSignals();
// True once per close request (a caught signal, or RequestClose) since the
// last call.
bool TakeTerminationRequest();
// A caught signal also starts a bound (PlatServerRelease): when the exit save
// has not been made 1 s later, the connections to the window system are
// closed, so that a server that does not answer (a frozen X server) cannot
// hold the save. True once that was done: what fails from then on (the
// window, the display) fails because the game ends, not by the display's
// fault, and is no error.
bool DisplayReleasedToEnd();

// UTF-16 <-> UTF-8 for the system's titles (unpaired surrogates become
// U+FFFD).
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& text);

} // namespace plat
