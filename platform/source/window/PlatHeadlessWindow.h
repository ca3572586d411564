#pragma once
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "PlatWindow.h"

namespace plat {

// A window without a display: it keeps what it is told, its events come
// from a queue and its input from a script run one step per input poll.
class HeadlessWindow final : public Window
{
public:
    HeadlessWindow();
    ~HeadlessWindow() override;

    // Configuration.
    void SetScreen(const Rect& screen, const Rect& workArea);
    void SetFrame(const FrameExtents& frame) { mFrame = frame; }

    // Events. Thread-safe.
    void PushEvent(EventType type, CloseCause close = CloseCause::Window);
    // Called by WaitEvent when nothing is queued (tests push events there).
    void SetWaitHook(std::function<void()> hook) { mWaitHook = std::move(hook); }
    // Focus change: the state and an Activate or Deactivate event.
    void SetFocus(bool focused);

    // Input as the next poll sees it.
    void SetKey(uint8_t key, bool down, const std::u16string& text = {});
    void SetButton(int physical, bool down);
    // A button change held back as a window's events are: each poll reads
    // the next queued one, as a slow frame reads a burst of clicks.
    void QueueButton(int physical, bool down);
    size_t QueuedButtons() const { return mQueuedButtons.size(); }
    void SetCursorPosition(int32_t x, int32_t y);
    void SetButtonsSwapped(bool swapped) { mSwapped = swapped; }
    void SetPointerInWindow(bool inside) { mPointerInside = inside; }
    // Queues a step that runs at the start of one input poll, in order.
    void ScriptPoll(std::function<void(HeadlessWindow&)> step);
    size_t PendingPollSteps() const { return mScript.size(); }

    // Window.
    const char* BackendName() const override { return "headless"; }
    bool Create(const std::u16string& title, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Destroy() override;
    bool IsCreated() const override { return mCreated; }
    Rect ScreenRect() const override { return mScreen; }
    Rect WorkArea() const override { return mWorkArea; }
    FrameExtents Frame(WindowStyle style) const override;
    void Place(WindowStyle style, const Rect& outer) override;
    void Show() override { mVisible = mCreated; }
    void Hide() override { mVisible = false; }
    bool IsVisible() const override { return mVisible; }
    WindowStyle Style() const override { return mStyle; }
    Rect ClientRect() const override { return mClient; }
    // The outer rectangle last given to Place.
    Rect OuterRect() const { return mOuter; }
    void SetTitle(const std::u16string& title) override { mTitle = title; }
    std::u16string Title() const override { return mTitle; }
    bool HasFocus() const override { return mFocused; }

    CursorHandle LoadCursor(const uint8_t* data, size_t size) override;
    CursorHandle ArrowCursor() override;
    void SetCursor(CursorHandle cursor) override { mCurrentCursor = cursor; }
    CursorHandle CurrentCursor() const override { return mCurrentCursor; }
    void DestroyCursor(CursorHandle cursor) override;
    size_t CursorCount() const { return mCursors.size(); }

    bool PeekEvent() override;
    bool PollEvent(Event& event) override;
    void WaitEvent() override;

    // InputSource.
    void BeginInputPoll() override;
    bool ReadKeyboard(uint8_t state[256]) override;
    bool ReadMouseButtons(uint8_t buttons[4]) override;
    void DropQueuedButtons() override;
    void GetCursorPosition(int32_t& x, int32_t& y) override;
    bool PointerInWindow() override { return mPointerInside; }
    bool ButtonsSwapped() override { return mSwapped; }
    std::u16string KeyText(uint8_t key) override;
    // The texts of keys set down while up, in that order.
    std::u16string TakePressedText() override;

private:
    Rect mScreen{0, 0, 1024, 768};
    Rect mWorkArea{0, 0, 1024, 768};
    FrameExtents mFrame{3, 26, 3, 3};
    bool mCreated = false;
    bool mVisible = false;
    bool mFocused = true;
    bool mPointerInside = true;
    WindowStyle mStyle = WindowStyle::Windowed;
    Rect mOuter;
    Rect mClient;
    std::u16string mTitle;

    std::mutex mMutex;
    std::condition_variable mArrived;
    std::deque<Event> mEvents;
    std::function<void()> mWaitHook;

    std::array<uint8_t, 256> mKeys{};
    std::array<std::u16string, 256> mKeyText;
    std::u16string mPressedText;
    std::array<uint8_t, 4> mButtons{};
    int32_t mCursorX = 0;
    int32_t mCursorY = 0;
    bool mSwapped = false;
    std::deque<std::function<void(HeadlessWindow&)>> mScript;
    std::deque<std::pair<int, bool>> mQueuedButtons;

    std::vector<std::unique_ptr<Cursor>> mCursors;
    CursorHandle mArrow = nullptr;
    CursorHandle mCurrentCursor = nullptr;
};

} // namespace plat
