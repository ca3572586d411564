#include "PlatSdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "GfxSdlPresenter.h"
#include "PlatCloseRequest.h"
#include "PlatCursor.h"
#include "PlatKeyCodes.h"
#include "PlatSdlQuit.h"
#include "PlatX11Connection.h"
#include "PlatX11Desktop.h"
#include "PlatX11MapWait.h"

namespace plat {

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow()
{
    Destroy();
}

std::string SdlWindow::LastError() const
{
    return mProblem.empty() ? std::string(SDL_GetError()) : mProblem;
}

std::string SdlWindow::LostReason() const
{
    // Closed by the game itself to end: nothing was lost.
    return X11ReleasedToEnd() ? std::string() : X11LostConnection();
}

bool SdlWindow::StartVideo()
{
    if (mVideoStarted)
        return true;
    mProblem.clear();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool named = asked && *asked;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An X display alone: opened first, for the reason when it does not
    // open, and held while SDL makes its own connection.
    if (x && *x && !(wayland && *wayland) && (!named || std::strcmp(asked, "x11") == 0)) {
        mProblem = X11Hold(x);
        if (!mProblem.empty())
            return false;
    }
    bool started = false;
    const bool kept = X11Guarded([&] { started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }, true);
    X11Release();
    if (!kept) {
        // SDL's video is left as the break found it: nothing more is asked
        // of it.
        mProblem = X11LostConnection();
        return false;
    }
    if (!started) {
        mProblem = DisplayProblem(SDL_GetError());
        return false;
    }
    // SDL's last resorts draw into memory nobody sees: taken only when asked
    // for by name, never in place of a display that failed.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!named && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        QuitSdlWhenUnused();
        mProblem = DisplayProblem("no video driver of SDL can use it");
        return false;
    }
    if (const std::string problem = X11WatchVideo(); !problem.empty()) {
        if (X11ConnectionLost()) {
            mProblem = problem;
            return false;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        QuitSdlWhenUnused();
        mProblem = DisplayProblem(problem.c_str());
        return false;
    }
    mVideoStarted = true;
    return true;
}

std::string SdlWindow::DisplayProblem(const char* sdlError)
{
    const std::string why = sdlError && *sdlError ? sdlError : "no reason given";
    for (const char* var : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* name = std::getenv(var);
        if (name && *name)
            return std::string("the display '") + name + "' (" + var + ") cannot be used (" + why + ")";
    }
    return "no display can be used (" + why + ")";
}

bool SdlWindow::Create(const std::u16string& title, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (mWindow)
        return true;
    // Closing the window is the game's decision. Ctrl+C and SIGTERM are
    // caught by CatchTerminationSignals, not by SDL: SDL's flag would only be
    // seen by a pump, which a script that loops never reaches.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!StartVideo())
        return false;
    mTitle = title;
    // Made outside the guard: a break jumps over the frames inside it.
    const std::string utf8 = Utf16ToUtf8(title);
    SDL_Window* window = nullptr;
    if (!X11Guarded([&] { window = SDL_CreateWindow(utf8.c_str(), x, y, width, height, SDL_WINDOW_HIDDEN); })) {
        mProblem = X11LostConnection();
        return false;
    }
    mWindow = window;
    if (!mWindow)
        return false;
    X11WatchWindow(mWindow);
    // The server tells a change of the screen or its monitors only to a
    // client that asks; SDL's pump hands it over as a system event.
    if (X11WatchScreenChanges(mWindow)) {
        SDL_SetEventFilter(&SdlWindow::EventFilter, this);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    SDL_StartTextInput();
    return true;
}

void SdlWindow::Destroy()
{
    while (!mCursors.empty()) {
        FreeCursor(mCursors.back().get());
        mCursors.pop_back();
    }
    mArrow = nullptr;
    mCurrentCursor = nullptr;
    if (mWindow) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
        SDL_SetEventFilter(nullptr, nullptr);
    }
    if (X11ConnectionLost()) {
        // Nothing more may be asked of a lost display, nor of SDL's other
        // connections to it (closing one flushes it, and a broken flush
        // ends the process): they go with the process.
        mWindow = nullptr;
        mVideoStarted = false;
    }
    if (mWindow) {
        X11ForgetWindow();
        SDL_StopTextInput();
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    if (mVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        mVideoStarted = false;
        // The last user of SDL also ends its helpers (the session bus).
        QuitSdlWhenUnused();
    }
    mFocused = false;
    mShowPending = false;
    mMonitorFullScreen = false;
    mScreenChanged = false;
    mWorkAreaChanged = false;
    mMoved = false;
    mMissedScreenChange = false;
    mMissedWorkAreaChange = false;
    mDisplayChangePending = false;
}

namespace {

// SDL's buttons in the order of the device's button bytes.
constexpr int kSdlButtons[4] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1};

int ButtonIndex(int sdlButton)
{
    for (int i = 0; i < 4; ++i)
        if (kSdlButtons[i] == sdlButton)
            return i;
    return -1;
}

int DisplayOf(SDL_Window* window)
{
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}

Rect ToRect(const SDL_Rect& r)
{
    return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

} // namespace

Rect SdlWindow::ScreenRect() const
{
    SDL_Rect r{0, 0, 0, 0};
    if (!VideoLive() || SDL_GetDisplayBounds(DisplayOf(mWindow), &r) != 0)
        return Rect{0, 0, 1024, 768};
    // SDL counts an X screen split into monitors (RandR monitors, Xinerama
    // heads) as one display, and keeps the sizes it found at its start: the
    // window's monitor, as the server tells it now, is its screen.
    Rect monitor;
    if (X11MonitorOf(mWindow, monitor))
        return monitor;
    return ToRect(r);
}

Rect SdlWindow::WorkArea() const
{
    SDL_Rect r{0, 0, 0, 0};
    if (!VideoLive() || SDL_GetDisplayUsableBounds(DisplayOf(mWindow), &r) != 0)
        return ScreenRect();
    Rect work = ToRect(r);
    Rect monitor;
    if (X11MonitorOf(mWindow, monitor)) {
        const Rect part = Overlap(work, monitor);
        work = part.Width() > 0 && part.Height() > 0 ? part : monitor;
    }
    return work;
}

FrameExtents SdlWindow::Frame(WindowStyle style) const
{
    if (style == WindowStyle::FullScreen)
        return FrameExtents{};
    // Known only once a window manager has framed the window; until then
    // the last known (or no) frame.
    if (!Live() || mStyle != WindowStyle::Windowed)
        return mFrame;
    int top = 0, left = 0, bottom = 0, right = 0;
    bool onX = false;
    // On X the manager's own word: SDL learns it only from an event pump,
    // and none has run between a start's show and its fit. Just after a
    // switch from full screen it may still say "none" until the manager
    // has framed the window again: the last frame stands meanwhile.
    X11Guarded([&] { onX = X11FrameExtents(mWindow, left, top, right, bottom); });
    if (onX) {
        if (left || top || right || bottom)
            mFrame = FrameExtents{left, top, right, bottom};
    } else if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) == 0) {
        mFrame = FrameExtents{left, top, right, bottom};
    }
    return mFrame;
}

void SdlWindow::Place(WindowStyle style, const Rect& outer)
{
    if (!Live())
        return;
    mStyle = style;
    mPlacedOuter = outer;
    // One guard for all of it: a connection that breaks anywhere in it ends
    // the placement there, and nothing more is asked of it.
    X11Guarded([&] { PlaceNow(style, outer); });
}

bool SdlWindow::OnMonitorApart(Rect& monitor) const
{
    int count = 0;
    SDL_Rect r{0, 0, 0, 0};
    if (!X11MonitorOf(mWindow, monitor, &count))
        return false;
    return count > 1 || SDL_GetDisplayBounds(DisplayOf(mWindow), &r) != 0 || ToRect(r) != monitor;
}

int SdlWindow::EventFilter(void* self, SDL_Event* event)
{
    // Called by whichever thread pushes an event: only the flag is set.
    if (event->type == SDL_SYSWMEVENT || event->type == SDL_DISPLAYEVENT) {
        if (event->type == SDL_DISPLAYEVENT || X11IsScreenChange(*event))
            static_cast<SdlWindow*>(self)->mScreenChanged = true;
        else if (X11IsWorkAreaChange(*event))
            static_cast<SdlWindow*>(self)->mWorkAreaChanged = true;
        return 0;
    }
    return 1;
}

void SdlWindow::CheckPlacement()
{
    bool monitors = mScreenChanged.exchange(false);
    bool workArea = mWorkAreaChanged.exchange(false);
    const bool moved = std::exchange(mMoved, false);
    if (!Live())
        return;
    // Out of view (hidden, iconified, withdrawn, on another workspace) the
    // window is not placed; what changed meanwhile is checked once it is in
    // view again, as if it changed then.
    const uint32_t flags = SDL_GetWindowFlags(mWindow);
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & SDL_WINDOW_MINIMIZED)) {
        mMissedScreenChange = mMissedScreenChange || monitors;
        mMissedWorkAreaChange = mMissedWorkAreaChange || workArea;
        return;
    }
    monitors = std::exchange(mMissedScreenChange, false) || monitors;
    workArea = std::exchange(mMissedWorkAreaChange, false) || workArea;
    if (!(monitors || workArea || moved) || mDisplayChangePending)
        return;
    const bool movedOnly = !monitors && !workArea;
    // Moves are many while a player drags the window: asked of the server
    // only for one shrunk to fit.
    if (movedOnly && (mStyle != WindowStyle::Windowed || !mCheck.Shrunk(ClientRect())))
        return;
    PlacementCheck::Due due = PlacementCheck::Due::Nothing;
    Rect screen, work;
    X11Guarded([&] {
        PlacementCheck::Seen seen;
        seen.style = mStyle;
        seen.placedScreen = mPlacedScreen;
        seen.screen = screen = ScreenRect();
        if (mStyle == WindowStyle::Windowed) {
            seen.work = work = WorkArea();
            seen.client = ClientRect();
            seen.frame = Frame(WindowStyle::Windowed);
        }
        due = mCheck.Check(seen, movedOnly);
    });
    if (due == PlacementCheck::Due::Nothing || !Live())
        return;
    mDisplayChangePending = true;
    auto place = [](const Rect& r) {
        return std::to_string(r.Width()) + " x " + std::to_string(r.Height()) + " at " + std::to_string(r.left) +
               ", " + std::to_string(r.top);
    };
    if (due == PlacementCheck::Due::Room)
        mNotice += "The window's monitor has room for it again: its work area is " + place(work) + "\n";
    else if (monitors)
        mNotice += "The monitors changed: the window's monitor is now " + place(screen) + "\n";
    else
        mNotice += "The work area changed: on the window's monitor it is now " + place(work) + "\n";
}

void SdlWindow::SetBordered(bool bordered)
{
    if (!X11SetBordered(mWindow, bordered))
        SDL_SetWindowBordered(mWindow, bordered ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::PlaceNow(WindowStyle style, const Rect& outer)
{
    bool shown = false;
    if (style == WindowStyle::FullScreen) {
        // Without a window manager nobody acts on the full-screen request:
        // the window covers the screen by itself first.
        const Rect screen = ScreenRect();
        mPlacedScreen = screen;
        Rect monitor;
        const bool onMonitor = OnMonitorApart(monitor);
        if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN)
            SDL_SetWindowFullscreen(mWindow, 0);
        LeaveMonitorFullScreen();
        SetBordered(false);
        SDL_SetWindowSize(mWindow, screen.Width(), screen.Height());
        SDL_SetWindowPosition(mWindow, screen.left, screen.top);
        // A window not shown yet is placed again once it is.
        shown = ShowWithinBound();
        if (shown && X11LacksFullScreen(mWindow)) {
            MoveClientTo(screen.left, screen.top);
        } else if (shown && onMonitor) {
            // SDL's full screen would take the size of the whole X screen
            // as the window's, whatever size the manager gives it: asked of
            // the manager directly, SDL follows the size the window gets.
            mMonitorFullScreen = X11AskFullScreen(mWindow, true);
        } else if (shown) {
            SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        SDL_SetWindowFullscreen(mWindow, 0);
        LeaveMonitorFullScreen();
        SetBordered(true);
        FrameExtents f = Frame(WindowStyle::Windowed);
        mPlacedFrame = f;
        int w = std::max(1, outer.Width() - f.left - f.right);
        int h = std::max(1, outer.Height() - f.top - f.bottom);
        SDL_SetWindowSize(mWindow, w, h);
        // SDL takes the place as the client area's and moves the frame there
        // less the frame it knows of (none until an event pump has told it):
        // asked so, the frame's corner goes to the outer corner.
        int sdlTop = 0, sdlLeft = 0;
        if (SDL_GetWindowBordersSize(mWindow, &sdlTop, &sdlLeft, nullptr, nullptr) != 0)
            sdlTop = sdlLeft = 0;
        SDL_SetWindowPosition(mWindow, outer.left + sdlLeft, outer.top + sdlTop);
        shown = ShowWithinBound();
    }
    if (!Live() || IsCloseRequested())
        return;
    SDL_RaiseWindow(mWindow);
    // Without a window manager nobody else gives the new window the focus
    // (which a window not in view cannot take).
    if (shown)
        SDL_SetWindowInputFocus(mWindow);
    const Rect client = ClientRect();
    // A window that appears away from the pointer gets no enter event: where
    // the pointer is now tells, and an enter event that follows corrects it.
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    mPointerInside = gx >= client.left && gx < client.right && gy >= client.top && gy < client.bottom;
    FindPointer(client.left, client.top, true);
}

void SdlWindow::LeaveMonitorFullScreen()
{
    if (mMonitorFullScreen)
        X11AskFullScreen(mWindow, false);
    mMonitorFullScreen = false;
}

bool SdlWindow::ShowWithinBound()
{
    // While pending, SDL may count the window as shown before it is in view
    // (mapped, its frame not yet).
    if (mShowPending)
        return false;
    if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN)
        return true;
    const uint64_t asked = SDL_GetTicks64();
    mShowOverdue = false;
    switch (X11MapAndWait(mWindow, mShowWait, std::chrono::milliseconds(1000))) {
    case X11MapWait::NotOnX:
    case X11MapWait::Mapped:
        // Mapped already: SDL's show does not wait.
        return X11Guarded([&] { SDL_ShowWindow(mWindow); });
    case X11MapWait::Iconic:
        // Placed again once the player (or the manager) restores it.
        break;
    case X11MapWait::TimedOut:
        mShowOverdue = true;
        mNotice += "The window manager has not shown the window after " +
                   std::to_string((mShowWait.count() + 999) / 1000) + " s; the game goes on and asks it again\n";
        break;
    case X11MapWait::Closing:
        break;
    }
    mShowPending = true;
    mShowAskedAt = asked;
    mShowNextAsk = SDL_GetTicks64() + 1000;
    return false;
}

void SdlWindow::KeepAskingToShow()
{
    if (!mShowPending || !Live() || SDL_GetTicks64() < mShowNextAsk)
        return;
    mShowNextAsk = SDL_GetTicks64() + 1000;
    X11MapState state = X11WindowMapState(mWindow);
    if (state == X11MapState::Unmapped) {
        // The request went to nobody who acts on it (a window manager that
        // was ending, or none that started yet): once more. Without a
        // manager now it is mapped at once. An iconified window is left as
        // it is.
        X11AskToMap(mWindow);
        state = X11WindowMapState(mWindow);
    }
    if (state == X11MapState::NotOnX || state == X11MapState::Viewable) {
        mShowPending = false;
        if (mShowOverdue)
            mNotice += "The window manager showed the window " +
                       std::to_string((SDL_GetTicks64() - mShowAskedAt + 500) / 1000) + " s after it was asked to\n";
        // Placed as it was last, its client area the size it was given
        // then, in the frame it has now.
        Rect outer = mPlacedOuter;
        if (mStyle == WindowStyle::Windowed) {
            const FrameExtents f = Frame(WindowStyle::Windowed);
            outer.right += f.left + f.right - mPlacedFrame.left - mPlacedFrame.right;
            outer.bottom += f.top + f.bottom - mPlacedFrame.top - mPlacedFrame.bottom;
        }
        Place(mStyle, outer);
    }
}

std::string SdlWindow::TakeNote()
{
    std::string note = X11TakeNote();
    note += mNotice;
    mNotice.clear();
    return note;
}

void SdlWindow::MoveClientTo(int32_t left, int32_t top)
{
    // A window manager without full-screen windows frames the window all the
    // same and takes the place asked for as its frame's, or as the client
    // area's above the title bar: where the client area went tells how far
    // to move it, the frame off the screen. A manager that answers later
    // than the bound, or not at all, leaves it where it is.
    int32_t x = 0, y = 0, askX = left, askY = top;
    for (int tries = 0; tries < 3 && !IsCloseRequested() && X11ClientCorner(mWindow, x, y) && (x != left || y != top);
         ++tries) {
        askX -= x - left;
        askY -= y - top;
        SDL_SetWindowPosition(mWindow, askX, askY);
        int32_t nx = x, ny = y;
        for (int wait = 0; wait < 100 && !IsCloseRequested() && X11ClientCorner(mWindow, nx, ny) && nx == x && ny == y;
             ++wait)
            SDL_Delay(5);
    }
}

void SdlWindow::FindPointer(int32_t left, int32_t top, bool settle)
{
    if (!mPointerKnown || !Live())
        return;
    // Motions of the old placement, here and (placing it) still in SDL's
    // queue, would put it back where it was in the window.
    if (settle) {
        if (!X11Guarded([] { SDL_PumpEvents(); }))
            return;
        SDL_FlushEvent(SDL_MOUSEMOTION);
    }
    std::erase_if(mMouseEvents, [](const MouseEvent& e) { return e.button < 0; });
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    mPointerX = x - left;
    mPointerY = y - top;
}

void SdlWindow::Show()
{
    if (!Live())
        return;
    X11Guarded([&] {
        const bool shown = ShowWithinBound();
        SDL_RaiseWindow(mWindow);
        if (shown)
            SDL_SetWindowInputFocus(mWindow);
    });
}

void SdlWindow::Hide()
{
    if (!Live())
        return;
    X11Guarded([&] {
        // SDL's hide waits, without a bound, until the server says the window
        // was unmapped, which it never says of one iconified meanwhile:
        // unmapped here first, SDL finds it so and does not wait. A window
        // manager that still has a request to show it is told to forget it.
        mShowPending = false;
        X11Withdraw(mWindow);
        SDL_HideWindow(mWindow);
    });
}

bool SdlWindow::IsVisible() const
{
    return Live() && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN) != 0;
}

Rect SdlWindow::ClientRect() const
{
    if (!mWindow)
        return Rect{};
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    SDL_GetWindowSize(mWindow, &w, &h);
    return Rect{x, y, x + w, y + h};
}

void SdlWindow::SetTitle(const std::u16string& title)
{
    mTitle = title;
    if (Live())
        SDL_SetWindowTitle(mWindow, Utf16ToUtf8(title).c_str());
}

void SdlWindow::GetDrawableSize(int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (mWindow)
        SDL_GetWindowSizeInPixels(mWindow, &width, &height);
}

CursorHandle SdlWindow::LoadCursor(const uint8_t* data, size_t size)
{
    auto cursor = std::make_unique<Cursor>();
    if (!DecodeCursor(data, size, cursor->image))
        return nullptr;
    if (VideoLive()) {
        CursorImage& im = cursor->image;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(im.rgba.data(), im.width, im.height, 32,
                                                                  im.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            // Null on drivers without cursors: the handle still stands for it.
            cursor->native = SDL_CreateColorCursor(surface, im.hotX, im.hotY);
            SDL_FreeSurface(surface);
        }
    }
    mCursors.push_back(std::move(cursor));
    return mCursors.back().get();
}

CursorHandle SdlWindow::ArrowCursor()
{
    if (!mArrow) {
        auto cursor = std::make_unique<Cursor>();
        cursor->system = true;
        if (VideoLive())
            cursor->native = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        mCursors.push_back(std::move(cursor));
        mArrow = mCursors.back().get();
    }
    return mArrow;
}

void SdlWindow::SetCursor(CursorHandle cursor)
{
    mCurrentCursor = cursor;
    if (!VideoLive())
        return;
    // No cursor hides the pointer over the window (software cursor mode).
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* native = static_cast<SDL_Cursor*>(cursor->native);
    SDL_SetCursor(native ? native : SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindow::FreeCursor(Cursor* cursor)
{
    if (cursor->native && VideoLive())
        SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor->native));
    cursor->native = nullptr;
}

void SdlWindow::DestroyCursor(CursorHandle cursor)
{
    if (!cursor || cursor == mArrow)
        return;
    CursorHandle arrow = ArrowCursor(); // made before the list is searched
    auto it = std::find_if(mCursors.begin(), mCursors.end(),
                           [cursor](const std::unique_ptr<Cursor>& c) { return c.get() == cursor; });
    if (it == mCursors.end())
        return;
    if (mCurrentCursor == cursor)
        SetCursor(arrow);
    FreeCursor(cursor);
    mCursors.erase(it);
}

bool SdlWindow::PeekEvent()
{
    if (!mVideoStarted)
        return false;
    if (IsCloseRequested())
        return true;
    if (!X11Guarded([] { SDL_PumpEvents(); }))
        return IsCloseRequested();
    KeepAskingToShow();
    CheckPlacement();
    return mDisplayChangePending || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

bool SdlWindow::PollEvent(Event& event)
{
    if (mVideoStarted && TakeTerminationRequest()) {
        event.type = EventType::Close;
        event.close = CloseCause::Request;
        return true;
    }
    if (mDisplayChangePending && Live()) {
        mDisplayChangePending = false;
        event.type = EventType::DisplayChange;
        return true;
    }
    SDL_Event e;
    bool polled = false;
    if (!VideoLive() || !X11Guarded([&] { polled = SDL_PollEvent(&e) != 0; }) || !polled)
        return false;
    event = Event{};
    switch (e.type) {
    case SDL_QUIT:
        event.type = EventType::Close;
        break;
    case SDL_WINDOWEVENT:
        if (mWindow && e.window.windowID != SDL_GetWindowID(mWindow))
            break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            mFocused = true;
            event.type = EventType::Activate;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mFocused = false;
            ForgetInput();
            event.type = EventType::Deactivate;
            break;
        case SDL_WINDOWEVENT_ENTER:
            mPointerInside = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            mPointerInside = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            event.type = EventType::Close;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            event.type = EventType::Paint;
            break;
        case SDL_WINDOWEVENT_MOVED:
            // A window manager places the window after Place returns (SDL
            // tells a full-screen window at the screen's corner, framed or
            // not: the event says where it is).
            FindPointer(e.window.data1, e.window.data2, false);
            // A window manager may move a full-screen window to another
            // monitor (one that went away, or by the player's keys).
            if (mStyle == WindowStyle::FullScreen)
                mScreenChanged = true;
            else
                mMoved = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (mStyle == WindowStyle::FullScreen)
                mScreenChanged = true;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        mLastKey = KeyFromSdlScancode(e.key.keysym.scancode);
        mRepeating = e.key.repeat != 0;
        if (mLastKey && !mRepeating)
            QueueKeyEvent(KeyEvent{mLastKey, true, {}});
        break;
    case SDL_KEYUP: {
        mRepeating = false;
        const uint8_t key = KeyFromSdlScancode(e.key.keysym.scancode);
        if (key)
            QueueKeyEvent(KeyEvent{key, false, {}});
        if (mLastKey == key)
            mLastKey = 0;
        break;
    }
    case SDL_MOUSEMOTION:
        if (!mWindow || e.motion.windowID == SDL_GetWindowID(mWindow))
            QueueMouseEvent(MouseEvent{e.motion.x, e.motion.y, -1, false});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (mWindow && e.button.windowID != SDL_GetWindowID(mWindow))
            break;
        if (int index = ButtonIndex(e.button.button); index >= 0)
            QueueMouseEvent(MouseEvent{e.button.x, e.button.y, index, e.type == SDL_MOUSEBUTTONDOWN});
        else // a button without a byte still says where the pointer is
            QueueMouseEvent(MouseEvent{e.button.x, e.button.y, -1, false});
        break;
    case SDL_TEXTINPUT: {
        // The text belongs to the key pressed just before it; text without
        // a key of ours types all the same.
        std::u16string text = Utf8ToUtf16(e.text.text);
        if (mRepeating) {
            // A held key's repeat: what it types while held, no press.
            if (mLastKey && mKeysDown.test(mLastKey))
                mKeyText[mLastKey] = text;
        } else if (mLastKey && !mKeyEvents.empty() && mKeyEvents.back().key == mLastKey && mKeyEvents.back().down) {
            mKeyEvents.back().text += text;
        } else if (mLastKey && mKeysDown.test(mLastKey)) {
            // Its press was read already.
            mKeyText[mLastKey] += text;
            mPressedText += text;
        } else {
            QueueKeyEvent(KeyEvent{0, true, std::move(text)});
        }
        break;
    }
    default:
        break;
    }
    return true;
}

void SdlWindow::WaitEvent()
{
    // A caught signal need not wake SDL's wait: look for one now and then.
    bool woken = false;
    while (VideoLive() && !IsCloseRequested() && !mScreenChanged && !mWorkAreaChanged &&
           X11Guarded([&] { woken = SDL_WaitEventTimeout(nullptr, 100) != 0; }) && !woken)
        KeepAskingToShow();
}

bool SdlWindow::ReadKeyboard(uint8_t state[256])
{
    if (!mWindow || !mFocused)
        return false;
    for (int key = 0; key < 256; ++key)
        state[key] = mKeysDown.test(size_t(key)) ? 0x80 : 0;
    return true;
}

void SdlWindow::ForgetInput()
{
    // A release outside the window would never be seen: what is held reads
    // up, and what has not been read is forgotten.
    mMouseEvents.clear();
    mButtonsHeld = 0;
    mKeyEvents.clear();
    mKeysDown.reset();
    for (auto& t : mKeyText)
        t.clear();
    mPressedText.clear();
}

void SdlWindow::QueueKeyEvent(KeyEvent event)
{
    mKeyEvents.push_back(std::move(event));
    // Polls that stop (a script that loops) must not let it grow.
    constexpr size_t kMostQueued = 64;
    while (mKeyEvents.size() > kMostQueued) {
        TakeKeyEvent(mKeyEvents.front());
        mKeyEvents.pop_front();
    }
}

void SdlWindow::TakeKeyEvent(const KeyEvent& event)
{
    if (event.key == 0) {
        mPressedText += event.text;
        return;
    }
    mKeysDown.set(event.key, event.down);
    if (event.down) {
        mKeyText[event.key] = event.text;
        mPressedText += event.text;
    } else {
        mKeyText[event.key].clear();
    }
}

void SdlWindow::TakeKeyEvents()
{
    std::bitset<256> changed;
    bool pressed = false;
    while (!mKeyEvents.empty()) {
        const KeyEvent& event = mKeyEvents.front();
        const bool press = event.key == 0 || event.down;
        if (event.key != 0 && mKeysDown.test(event.key) == event.down) {
            mKeyEvents.pop_front(); // changes nothing (a release of a key never read down)
            continue;
        }
        // The same key again, or a second press: the next poll's.
        if ((event.key != 0 && changed.test(event.key)) || (press && pressed))
            break;
        changed.set(event.key);
        pressed = pressed || press;
        TakeKeyEvent(event);
        mKeyEvents.pop_front();
    }
}

void SdlWindow::QueueMouseEvent(const MouseEvent& event)
{
    // Motions in a row are read together: only the last one counts.
    if (event.button < 0 && !mMouseEvents.empty() && mMouseEvents.back().button < 0)
        mMouseEvents.back() = event;
    else
        mMouseEvents.push_back(event);
    // Polls that stop (a script that loops) must not let it grow: the oldest
    // are taken at once.
    constexpr size_t kMostQueued = 64;
    while (mMouseEvents.size() > kMostQueued) {
        TakeMouseEvent(mMouseEvents.front());
        mMouseEvents.pop_front();
    }
}

void SdlWindow::TakeMouseEvent(const MouseEvent& event)
{
    mPointerX = event.x;
    mPointerY = event.y;
    mPointerKnown = true;
    if (event.button < 0)
        return;
    const uint8_t bit = uint8_t(1u << event.button);
    mButtonsHeld = event.down ? uint8_t(mButtonsHeld | bit) : uint8_t(mButtonsHeld & ~bit);
}

void SdlWindow::BeginInputPoll()
{
    TakeMouseEvents();
    if (mFocused)
        TakeKeyEvents();
}

void SdlWindow::TakeMouseEvents()
{
    // A button change is read alone, by a poll that starts with the pointer
    // already at its point. Read together with the move that led there, it
    // would go to what lay under the old point: a slider the pointer hovered
    // would take a click on the button beside it, on a slow frame.
    if (mMouseEvents.empty())
        return;
    MouseEvent event = mMouseEvents.front();
    if (event.button < 0) {
        // One motion (those in a row are one); a button after it waits, the
        // pointer goes to its point now.
        mMouseEvents.pop_front();
        TakeMouseEvent(event);
        if (!mMouseEvents.empty())
            TakeMouseEvent(MouseEvent{mMouseEvents.front().x, mMouseEvents.front().y, -1, false});
        return;
    }
    // Without the focus a button change waits for it, the pointer at its
    // point.
    if (mFocused && mPointerKnown && mPointerX == event.x && mPointerY == event.y)
        mMouseEvents.pop_front();
    else
        event.button = -1;
    TakeMouseEvent(event);
}

void SdlWindow::DropQueuedButtons()
{
    // A button read down keeps its first release: without it, it would
    // read as held until its next click.
    uint8_t held = mButtonsHeld;
    std::erase_if(mMouseEvents, [&held](const MouseEvent& e) {
        if (e.button < 0)
            return false;
        const uint8_t bit = uint8_t(1u << e.button);
        if (!e.down && (held & bit)) {
            held = uint8_t(held & ~bit);
            return false;
        }
        return true;
    });
}

bool SdlWindow::ReadMouseButtons(uint8_t buttons[4])
{
    if (!mWindow || !mFocused)
        return false;
    for (int i = 0; i < 4; ++i)
        buttons[i] = (mButtonsHeld & (1u << i)) ? 0x80 : 0;
    return true;
}

void SdlWindow::SetPictureSize(int32_t width, int32_t height)
{
    mPictureWidth = std::max(width, 0);
    mPictureHeight = std::max(height, 0);
}

Rect SdlWindow::PictureArea(int32_t width, int32_t height) const
{
    const Rect whole{0, 0, width, height};
    const Rect& screen = mPlacedScreen;
    if (!mWindow || mStyle != WindowStyle::FullScreen || screen.Width() <= 0 || screen.Height() <= 0)
        return whole;
    Rect client = ClientRect();
    // As large as its screen: on it, nothing to ask the server.
    if (client.Width() == screen.Width() && client.Height() == screen.Height())
        return whole;
    // SDL puts a window it made full screen at its display's corner, wherever
    // the manager put it: the server knows.
    int32_t x = 0, y = 0;
    bool known = false;
    if (!X11ConnectionLost())
        X11Guarded([&] { known = X11ClientCorner(mWindow, x, y); });
    if (known)
        client = Rect{x, y, x + client.Width(), y + client.Height()};
    const Rect part = Overlap(client, screen);
    // Off that monitor altogether (moved to another one, to be placed anew):
    // the whole window meanwhile.
    if (client.Width() <= 0 || client.Height() <= 0 || part.Width() <= 0 || part.Height() <= 0 || part == client)
        return whole;
    auto scale = [](int32_t v, int32_t pixels, int32_t units) { return int32_t(int64_t(v) * pixels / units); };
    return Rect{scale(part.left - client.left, width, client.Width()),
                scale(part.top - client.top, height, client.Height()),
                scale(part.right - client.left, width, client.Width()),
                scale(part.bottom - client.top, height, client.Height())};
}

void SdlWindow::GetCursorPosition(int32_t& x, int32_t& y)
{
    x = y = 0;
    if (!mWindow)
        return;
    if (!mPointerKnown) {
        // No motion yet: where SDL last saw it over the window.
        int sx = 0, sy = 0;
        SDL_GetMouseState(&sx, &sy);
        mPointerX = sx;
        mPointerY = sy;
    }
    x = mPointerX;
    y = mPointerY;
    if (mPictureWidth <= 0 || mPictureHeight <= 0)
        return;
    // The picture is scaled into the window with its shape kept (bars
    // around): the pointer goes through the same scale and offset.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    SDL_GetWindowSizeInPixels(mWindow, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0)
        return;
    const Rect area = PictureArea(dw, dh);
    int fx = 0, fy = 0, fw = 0, fh = 0;
    GfxSdlPresenter::FitRect(uint32_t(mPictureWidth), uint32_t(mPictureHeight), uint32_t(area.Width()),
                             uint32_t(area.Height()), fx, fy, fw, fh);
    if (fw <= 0 || fh <= 0)
        return;
    fx += area.left;
    fy += area.top;
    const double px = (double(x) + 0.5) * dw / ww, py = (double(y) + 0.5) * dh / wh;
    x = int32_t(std::floor((px - fx) * mPictureWidth / fw));
    y = int32_t(std::floor((py - fy) * mPictureHeight / fh));
}

std::u16string SdlWindow::TakePressedText()
{
    std::u16string text;
    text.swap(mPressedText);
    return mWindow && mFocused ? text : std::u16string();
}

std::u16string SdlWindow::KeyText(uint8_t key)
{
    if (!mWindow || !mFocused || !mKeysDown.test(key))
        return {};
    return mKeyText[key];
}

} // namespace plat
