#pragma once
#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "PlatPlacementCheck.h"
#include "PlatWindow.h"
#include "PlatX11Connection.h"

struct SDL_Window;
union SDL_Event;

namespace plat {

// A real window on the desktop through SDL2, with its keyboard and mouse.
class SdlWindow final : public Window
{
public:
    SdlWindow();
    ~SdlWindow() override;

    // Starts SDL's video on the display the environment names, and keeps
    // it for the window. False, with the reason in LastError, when it cannot
    // be used: SDL's offscreen and dummy drivers are taken only when
    // SDL_VIDEODRIVER names them.
    bool StartVideo();

    const char* BackendName() const override { return "sdl"; }
    std::string LastError() const override;
    std::string LostReason() const override;
    std::string TakeNote() override;
    bool Create(const std::u16string& title, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Destroy() override;
    bool IsCreated() const override { return mWindow != nullptr; }
    Rect ScreenRect() const override;
    Rect WorkArea() const override;
    FrameExtents Frame(WindowStyle style) const override;
    void Place(WindowStyle style, const Rect& outer) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    WindowStyle Style() const override { return mStyle; }
    Rect ClientRect() const override;
    void SetWantedSize(int32_t width, int32_t height) override { mCheck.Want(width, height); }
    void SetTitle(const std::u16string& title) override;
    std::u16string Title() const override { return mTitle; }
    bool HasFocus() const override { return mFocused; }

    CursorHandle LoadCursor(const uint8_t* data, size_t size) override;
    CursorHandle ArrowCursor() override;
    void SetCursor(CursorHandle cursor) override;
    CursorHandle CurrentCursor() const override { return mCurrentCursor; }
    void DestroyCursor(CursorHandle cursor) override;

    bool PeekEvent() override;
    bool PollEvent(Event& event) override;
    void WaitEvent() override;

    // How long a show waits for a window manager to map the window before
    // the program goes on (tests make it long, to see what else ends it).
    void SetShowWait(std::chrono::milliseconds bound) { mShowWait = bound; }
    static constexpr std::chrono::milliseconds kShowWait{3000};

    SDL_Window* SdlHandle() const { return mWindow; }
    // The size of the picture shown in the window (its presenter tells it):
    // cursor positions are then in the picture's pixels. 0 x 0: in the
    // window's own.
    void SetPictureSize(int32_t width, int32_t height);
    // The part of the window's pixels (width x height of them) the picture
    // is fitted into: all of them but in full screen, where a window manager
    // may size the window to the whole of a monitor that the X server keeps
    // larger than the screen: then the part on the monitor it was placed on,
    // as far as that lies on the screen.
    Rect PictureArea(int32_t width, int32_t height) const;
    void GetDrawableSize(int32_t& width, int32_t& height) const override;

    // Takes the mouse and key events that arrived since the last poll, in
    // order, as far as one poll can read them: each mouse button change in
    // a poll of its own, with the pointer where it happened; a key changes
    // at most once a poll and at most one key goes down, so a key pressed
    // and released between two polls reads down, then up. Without the focus
    // no button or key change is read: it waits for the focus (the click
    // that gives a window the focus may arrive before the focus does).
    void BeginInputPoll() override;
    bool ReadKeyboard(uint8_t state[256]) override;
    bool ReadMouseButtons(uint8_t buttons[4]) override;
    void DropQueuedButtons() override;
    void GetCursorPosition(int32_t& x, int32_t& y) override;
    bool PointerInWindow() override { return mPointerInside; }
    bool ButtonsSwapped() override { return false; }
    std::u16string KeyText(uint8_t key) override;
    std::u16string TakePressedText() override;

private:
    // The window, and SDL's video, while the display has not been lost.
    bool Live() const { return mWindow && !X11ConnectionLost(); }
    bool VideoLive() const { return mVideoStarted && !X11ConnectionLost(); }
    static std::string DisplayProblem(const char* sdlError);
    void FreeCursor(Cursor* cursor);
    // Moves the shown window until its client area's corner is at (left,
    // top) on the screen, wherever a window manager put its frame.
    void MoveClientTo(int32_t left, int32_t top);
    // Place's work, inside one guard.
    void PlaceNow(WindowStyle style, const Rect& outer);
    void SetBordered(bool bordered);
    // Placed anew, the window moves under the pointer (or the system puts
    // the pointer back at its place in the window, going full screen), and
    // no motion tells where it is now in the window: it is asked for, when
    // placed and again when a window manager has moved it, its client area
    // at (left, top) on the screen. `settle` also drops the motions SDL has
    // not handed over yet.
    void FindPointer(int32_t left, int32_t top, bool settle);
    // Shows the window unless a window manager keeps it from being shown
    // within the bound (SDL's own show would wait for ever), or a close
    // request comes first; false then, and it is asked again from the event
    // pump. False too while the manager keeps it iconified.
    bool ShowWithinBound();
    // While the window has not been shown: asks again now and then, and
    // places it anew, as it was last placed, once it is shown.
    void KeepAskingToShow();
    // Takes back a full-screen request made of the window manager directly.
    void LeaveMonitorFullScreen();
    // The window's monitor is not SDL's display: one of several, or the
    // screen changed since SDL's video started (SDL keeps the size it found
    // then); full screen is then made without SDL.
    bool OnMonitorApart(Rect& monitor) const;
    // Notes the changes of the screen and its monitors that SDL's pump hands
    // over, and drops them.
    static int EventFilter(void* self, SDL_Event* event);
    // After such a change (or the window moved): a DisplayChange is due as
    // PlacementCheck finds it.
    void CheckPlacement();

    SDL_Window* mWindow = nullptr;
    bool mVideoStarted = false;
    std::string mProblem;
    bool mFocused = false;
    WindowStyle mStyle = WindowStyle::Windowed;
    std::u16string mTitle;
    mutable FrameExtents mFrame{};
    // The last placement, and the frame it reckoned with, for placing anew.
    Rect mPlacedOuter{};
    FrameExtents mPlacedFrame{};
    std::chrono::milliseconds mShowWait = kShowWait;
    bool mShowPending = false;
    // Full screen on one monitor of a screen split in several, asked of the
    // window manager without SDL.
    bool mMonitorFullScreen = false;
    // The monitor full screen was last placed on.
    Rect mPlacedScreen{};
    // The screen or its monitors changed (or a full-screen window moved):
    // the placement is to be checked.
    std::atomic<bool> mScreenChanged{false};
    // The work area a window manager announces changed.
    std::atomic<bool> mWorkAreaChanged{false};
    // A window moved (by the player, or its manager): one shrunk to fit may
    // be on a monitor with room for it now.
    bool mMoved = false;
    // Changes that came while the window was out of view.
    bool mMissedScreenChange = false;
    bool mMissedWorkAreaChange = false;
    PlacementCheck mCheck;
    bool mDisplayChangePending = false;
    bool mShowOverdue = false; // the bound passed (not a close, not iconified)
    uint64_t mShowAskedAt = 0; // SDL ticks
    uint64_t mShowNextAsk = 0;
    std::string mNotice;
    int32_t mPictureWidth = 0;
    int32_t mPictureHeight = 0;
    // The mouse as the window's own events tell it (SDL's queried state lags
    // behind and loses a press released before the next query).
    struct MouseEvent
    {
        int32_t x = 0, y = 0;
        int button = -1; // -1: a motion
        bool down = false;
    };
    void QueueMouseEvent(const MouseEvent& event);
    void TakeMouseEvent(const MouseEvent& event);
    void TakeMouseEvents();
    std::deque<MouseEvent> mMouseEvents;
    // The pointer in window coordinates and the buttons held, as read.
    int32_t mPointerX = 0, mPointerY = 0;
    bool mPointerKnown = false;
    // Until the window is told otherwise the pointer counts as over it.
    bool mPointerInside = true;
    uint8_t mButtonsHeld = 0;
    // The keys the same way: a press carries the text it typed; key 0 is
    // text typed without a key of ours (a character sent through a spare
    // key code).
    struct KeyEvent
    {
        uint8_t key = 0;
        bool down = false;
        std::u16string text;
    };
    void QueueKeyEvent(KeyEvent event);
    void TakeKeyEvent(const KeyEvent& event);
    void TakeKeyEvents();
    void ForgetInput();
    std::deque<KeyEvent> mKeyEvents;
    std::bitset<256> mKeysDown; // as read
    std::array<std::u16string, 256> mKeyText; // of the keys read down
    std::u16string mPressedText; // of the presses read since it was taken
    uint8_t mLastKey = 0;
    // The last key event was the system's repeat of a held key.
    bool mRepeating = false;
    std::vector<std::unique_ptr<Cursor>> mCursors;
    CursorHandle mArrow = nullptr;
    CursorHandle mCurrentCursor = nullptr;
};

} // namespace plat
