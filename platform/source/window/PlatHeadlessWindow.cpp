/*
 * Implements a Window and InputSource with no display, for tests. Setters record the screen, frame
 * and input state, and events wait in a mutex-guarded queue that other threads may fill. Each
 * BeginInputPoll applies one queued button change and one script step. Key and button reads depend
 * on focus, and cursors are owned by the window and handed out as raw handles.
 */
#include "PlatHeadlessWindow.h"

#include <algorithm>
#include <chrono>

#include "PlatCursor.h"

namespace plat {

HeadlessWindow::HeadlessWindow() = default;
HeadlessWindow::~HeadlessWindow() = default;

void HeadlessWindow::SetScreen(const Rect& screen, const Rect& workArea)
{
    mScreen = screen;
    mWorkArea = workArea;
}

void HeadlessWindow::PushEvent(EventType type, CloseCause close)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEvents.push_back(Event{type, close});
    }
    // Notified after the lock is released so that a woken waiter can take it at once.
    mArrived.notify_all();
}

void HeadlessWindow::SetFocus(bool focused)
{
    mFocused = focused;
    PushEvent(focused ? EventType::Activate : EventType::Deactivate);
}

void HeadlessWindow::SetKey(uint8_t key, bool down, const std::u16string& text)
{
    // Text is added only on an up-to-down change, so setting a key down again while it is held
    // adds nothing. A down key reads 0x80.
    if (down && !mKeys[key])
        mPressedText += text;
    mKeys[key] = down ? 0x80 : 0;
    mKeyText[key] = down ? text : std::u16string();
}

void HeadlessWindow::SetButton(int physical, bool down)
{
    // Button numbers outside 0 to 3 are ignored.
    if (physical >= 0 && physical < 4)
        mButtons[size_t(physical)] = down ? 0x80 : 0;
}

void HeadlessWindow::SetCursorPosition(int32_t x, int32_t y)
{
    mCursorX = x;
    mCursorY = y;
}

void HeadlessWindow::ScriptPoll(std::function<void(HeadlessWindow&)> step)
{
    mScript.push_back(std::move(step));
}

bool HeadlessWindow::Create(const std::u16string& title, int32_t x, int32_t y, int32_t width, int32_t height)
{
    mCreated = true;
    mVisible = false;
    mTitle = title;
    // A new window starts hidden, with its outer rectangle equal to its client rectangle until
    // Place applies a frame.
    mClient = Rect{x, y, x + width, y + height};
    mOuter = mClient;
    return true;
}

void HeadlessWindow::Destroy()
{
    mCreated = false;
    mVisible = false;
}

FrameExtents HeadlessWindow::Frame(WindowStyle style) const
{
    // Only the windowed style has borders.
    return style == WindowStyle::Windowed ? mFrame : FrameExtents{};
}

void HeadlessWindow::Place(WindowStyle style, const Rect& outer)
{
    if (!mCreated)
        return;
    mStyle = style;
    // Full screen covers the screen rectangle. Otherwise the client area is the outer rectangle
    // inset by the frame: outer 0,0,800,600 with the default frame 3,26,3,3 gives a client area of
    // 3,26,797,597.
    if (style == WindowStyle::FullScreen) {
        mOuter = mScreen;
        mClient = mScreen;
    } else {
        mOuter = outer;
        mClient = Rect{outer.left + mFrame.left, outer.top + mFrame.top, outer.right - mFrame.right,
                       outer.bottom - mFrame.bottom};
    }
    mVisible = true;
}

CursorHandle HeadlessWindow::LoadCursor(const uint8_t* data, size_t size)
{
    auto cursor = std::make_unique<Cursor>();
    // Returns null when decoding fails. Otherwise the window owns the cursor, and the handle is
    // its raw pointer, valid until DestroyCursor.
    if (!DecodeCursor(data, size, cursor->image))
        return nullptr;
    mCursors.push_back(std::move(cursor));
    return mCursors.back().get();
}

CursorHandle HeadlessWindow::ArrowCursor()
{
    // Made once and kept for the window's life.
    if (!mArrow) {
        auto cursor = std::make_unique<Cursor>();
        cursor->system = true;
        mCursors.push_back(std::move(cursor));
        mArrow = mCursors.back().get();
    }
    return mArrow;
}

void HeadlessWindow::DestroyCursor(CursorHandle cursor)
{
    // The arrow is never destroyed, and if the current cursor is destroyed the current cursor
    // falls back to the arrow.
    if (!cursor || cursor == mArrow)
        return;
    if (mCurrentCursor == cursor)
        mCurrentCursor = ArrowCursor();
    mCursors.erase(std::remove_if(mCursors.begin(), mCursors.end(),
                                  [cursor](const std::unique_ptr<Cursor>& c) { return c.get() == cursor; }),
                   mCursors.end());
}

bool HeadlessWindow::PeekEvent()
{
    // A pending termination request becomes a Close event on the queue.
    if (TakeTerminationRequest())
        PushEvent(EventType::Close, CloseCause::Request);
    std::lock_guard<std::mutex> lock(mMutex);
    return !mEvents.empty();
}

bool HeadlessWindow::PollEvent(Event& event)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mEvents.empty())
        return false;
    event = mEvents.front();
    mEvents.pop_front();
    return true;
}

void HeadlessWindow::WaitEvent()
{
    // The hook runs only when nothing is queued.
    if (!PeekEvent() && mWaitHook)
        mWaitHook();
    // A caught signal cannot wake the wait: look for one now and then.
    std::unique_lock<std::mutex> lock(mMutex);
    // Wakes at least every 100 ms to look for a termination request. The Close event is pushed
    // directly because the lock is already held and PushEvent would lock the same mutex again.
    while (!mArrived.wait_for(lock, std::chrono::milliseconds(100), [this] { return !mEvents.empty(); })) {
        if (TakeTerminationRequest())
            mEvents.push_back(Event{EventType::Close, CloseCause::Request});
    }
}

void HeadlessWindow::QueueButton(int physical, bool down)
{
    mQueuedButtons.emplace_back(physical, down);
}

void HeadlessWindow::DropQueuedButtons()
{
    // For each button held now, keeps only the first release in the queue and drops every press
    // and every other change. With button 0 held and a queue of down 0, up 0, up 0, a single up 0
    // remains.
    std::array<uint8_t, 4> held = mButtons;
    std::erase_if(mQueuedButtons, [&held](const std::pair<int, bool>& change) {
        const auto [button, down] = change;
        if (button >= 0 && button < 4 && !down && held[size_t(button)]) {
            held[size_t(button)] = 0;
            return false;
        }
        return true;
    });
}

void HeadlessWindow::BeginInputPoll()
{
    // One queued button change per poll, applied before the script step so that the step sees it.
    if (!mQueuedButtons.empty()) {
        SetButton(mQueuedButtons.front().first, mQueuedButtons.front().second);
        mQueuedButtons.pop_front();
    }
    if (mScript.empty())
        return;
    auto step = std::move(mScript.front());
    mScript.pop_front();
    step(*this);
}

bool HeadlessWindow::ReadKeyboard(uint8_t state[256])
{
    // When unfocused, nothing is read and the caller's array is left as it was.
    if (!mFocused)
        return false;
    std::copy(mKeys.begin(), mKeys.end(), state);
    return true;
}

bool HeadlessWindow::ReadMouseButtons(uint8_t buttons[4])
{
    if (!mFocused)
        return false;
    std::copy(mButtons.begin(), mButtons.end(), buttons);
    return true;
}

void HeadlessWindow::GetCursorPosition(int32_t& x, int32_t& y)
{
    x = mCursorX;
    y = mCursorY;
}

std::u16string HeadlessWindow::TakePressedText()
{
    std::u16string text;
    // The buffer is emptied even when unfocused, so text pressed out of focus is dropped.
    text.swap(mPressedText);
    return mFocused ? text : std::u16string();
}

std::u16string HeadlessWindow::KeyText(uint8_t key)
{
    // Text is returned only while the window is focused and the key is down.
    return mFocused && mKeys[key] ? mKeyText[key] : std::u16string();
}

} // namespace plat
