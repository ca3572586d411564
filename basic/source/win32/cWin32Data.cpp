/*
 * Runs the game's single top-level window. Create opens a window backend, takes the one-copy lock
 * and makes the window; then Run drives the loop. Each pass of the loop logs the window's notes
 * and then does one of three things: it dispatches one waiting event through HandleEvent, runs a
 * paced active frame from the accumulated clock, or waits for an event and runs an idle frame.
 * HandleEvent turns activation, close and display events into listener calls, close-handler calls
 * or Quit. Quit only sets the flag the loop checks. Listener lists are shared under mLock, and
 * listeners are called with the lock released.
 */
#include "cWin32Data.h"

#include <algorithm>

#include "BasicReportSites.h"
#include "PlatCloseRequest.h"
#include "ErrorReport.h"
#include "StringUtils.h"
#include "cMemoryStream.h"
#include "cThread.h"
#include "win32.h"

namespace {

// Cursor files are small; a larger stream is not one.
constexpr uint64_t kMaxCursorFileSize = 16u << 20;
// Window sizes and positions are kept well inside the int range, so the
// rectangles built from them (frame extents and centring added) never
// overflow.
constexpr int32_t kMaxClientSide = 1 << 15;
constexpr int32_t kMaxOrigin = 1 << 20;

} // namespace

cWin32Data::cWin32Data() : mClock(&plat::SystemClock())
{
    // The frequency is kept at 1 or more so the division in GetTime cannot be by zero. The first
    // counter reading makes GetTime start from zero.
    mFrequency = std::max<int64_t>(1, mClock->Frequency());
    mLastCounter = mClock->Counter();
}

cWin32Data::~cWin32Data()
{
    // The handler and both listener lists are released before the window is destroyed, and the
    // one-copy lock is released last.
    mCloseHandler = cCloseHandler();
    {
        cScopedLock lock(mLock);
        mListeners.clear();
        mDisplayListeners.clear();
    }
    if (mWindow)
        mWindow->Destroy();
    mWindow.reset();
    mInstanceLock.Release();
}

void cWin32Data::ReleaseInstanceLock()
{
    mInstanceLock.Release();
}

void cWin32Data::LogInstanceLock() const
{
    if (!mInstanceLockNote.empty())
        ENGINE_REPORT(REPORT_PLAIN, kSiteInstanceLockFailed, "%s\n", mInstanceLockNote.c_str());
}

void cWin32Data::SetWindowBackend(std::unique_ptr<plat::Window> window)
{
    // A window that is already created is never replaced. A backend that was set but not yet
    // created can still be swapped.
    if (mWindow && mWindow->IsCreated())
        return;
    mWindow = std::move(window);
}

void cWin32Data::SetClock(plat::Clock* clock)
{
    // Null restores the system clock. The baseline is read again so that the next GetTime adds
    // only ticks of the new counter, while mTickTotal keeps what was counted before.
    mClock = clock ? clock : &plat::SystemClock();
    mFrequency = std::max<int64_t>(1, mClock->Frequency());
    mLastCounter = mClock->Counter();
}

bool cWin32Data::Create(const cStartupInfo& startup, const char* className, bool singleInstance)
{
    // Results of any earlier Create are cleared, so the accessors describe only this attempt.
    mStartup = startup;
    std::string name = className ? className : "";
    mAnotherCopyRuns = false;
    mAnotherCopyNote.clear();
    mInstanceLockNote.clear();
    mDisplayFailed = false;
    // The display first: a copy that cannot show itself takes no lock (the
    // next start would find the game "running") and ends.
    if (!mWindow) {
        std::string problem;
        mWindow = plat::CreateWindowBackend(plat::BackendChoice::Automatic, &problem);
        if (!mWindow && plat::DisplayReleasedToEnd())
            return false; // asked to end while the display did not answer: a close during the start
        if (!mWindow) {
            mDisplayFailed = true;
            ENGINE_REPORT(REPORT_ERROR, kSiteNoDisplay,
                          "No window can be shown: %s. The game ends (ENGINE_HEADLESS=1 runs it without a window)",
                          LogText(problem, 1024).c_str());
            return false;
        }
    }
    if (singleInstance) {
        // The lock sits with what it protects: the user's folder. Its file,
        // the folder and the machine's lock are met by whatever name the
        // folder is reached.
        const plat::InstanceLock::Result lock =
            mInstanceLock.Acquire(mInstanceLockFolder.empty() ? GetUserDataFolder() : mInstanceLockFolder, name);
        const std::string path = LogText(mInstanceLock.Path(), 4096);
        // Only Busy makes Create fail. The other results let the start go on, each with a note
        // kept for LogInstanceLock. The folder, machine and failed cases are also reported at
        // once.
        switch (lock) {
        case plat::InstanceLock::Result::Held:
            mInstanceLockNote = "This copy holds the one-copy lock '" + path + "'";
            break;
        case plat::InstanceLock::Result::Claimed:
            mInstanceLockNote = "This copy holds the one-copy lock '" + path +
                                "' as a file made for it alone (file locks fail here: " + mInstanceLock.Error() + ")";
            break;
        case plat::InstanceLock::Result::Busy:
            mAnotherCopyRuns = true;
            // A note is built only when the lock gave a reason; otherwise AnotherCopyNote stays
            // empty.
            if (!mInstanceLock.Error().empty())
                mAnotherCopyNote = "The one-copy lock '" + path + "' is " + LogText(mInstanceLock.Error(), 4096) + ".";
            return false;
        case plat::InstanceLock::Result::HeldOnFolder:
            mInstanceLockNote = "The one-copy lock file '" + path + "' cannot be used (" + mInstanceLock.Error() +
                                "); the lock is held on the folder '" + LogText(mInstanceLock.FolderPath(), 4096) +
                                "' instead";
            ENGINE_REPORT(REPORT_ERROR, kSiteInstanceLockFailed, "%s", mInstanceLockNote.c_str());
            break;
        case plat::InstanceLock::Result::HeldOnMachine:
            mInstanceLockNote = "The one-copy lock '" + path + "' cannot be made (" + mInstanceLock.Error() +
                                "); this copy holds the lock of this machine alone, which copies on other machines "
                                "do not meet";
            ENGINE_REPORT(REPORT_ERROR, kSiteInstanceLockFailed, "%s", mInstanceLockNote.c_str());
            break;
        case plat::InstanceLock::Result::Failed:
            // Nothing says another copy runs: this one plays on unguarded.
            mInstanceLockNote = "The one-copy lock '" + path + "' cannot be made (" + mInstanceLock.Error() +
                                "); this copy runs without it";
            ENGINE_REPORT(REPORT_ERROR, kSiteInstanceLockFailed, "%s", mInstanceLockNote.c_str());
            break;
        }
    }

    // Embedding into a host window has no counterpart here: the window is
    // always a top-level one.
    mEmbedded = false;
    if (startup.parentWindow)
        ENGINE_REPORT(REPORT_LOCATED, kSiteNoEmbedding,
            "Embedding into a host window is not supported; opening a window of its own");

    // The window starts at the origin at 100 by 100. SetMode is what later places, sizes and shows
    // it.
    if (!mWindow->Create(u"Loading...", 0, 0, 100, 100)) {
        if (plat::DisplayReleasedToEnd())
            return false;
        ENGINE_REPORT(REPORT_LOCATED, kSiteCreateWindowFailed, "Create window failed (%s) %s", mWindow->BackendName(),
                      mWindow->LastError().c_str());
        return false;
    }
    // The screen size is first taken from the monitor the new window is on; RefreshScreenSize
    // updates it later.
    plat::Rect screen = mWindow->ScreenRect();
    mScreenWidth = screen.Width();
    mScreenHeight = screen.Height();
    mArrowCursor = mWindow->ArrowCursor();
    // The arrow becomes the current cursor, and it is the one cursor DestroyCursor refuses to
    // destroy.
    SetCurrentCursor(mArrowCursor);
    return true;
}

bool cWin32Data::DisplayLost() const
{
    // True once ReportDisplayLoss has recorded a loss, or as soon as the window gives a reason,
    // even before that reason has been reported.
    return mDisplayLost || (mWindow && !mWindow->LostReason().empty());
}

plat::Rect cWin32Data::RefreshScreenSize()
{
    // The window's screen now: another monitor than at the start, or one
    // that changed meanwhile.
    const plat::Rect screen = mWindow->ScreenRect();
    // A zero or negative size keeps the last known one, so centring in SetMode goes on from that
    // size. The rectangle itself is returned unchanged.
    if (screen.Width() > 0 && screen.Height() > 0) {
        mScreenWidth = screen.Width();
        mScreenHeight = screen.Height();
    }
    return screen;
}

bool cWin32Data::ReportDisplayLoss()
{
    // Once a loss is recorded, later calls return true without reporting it again.
    if (mDisplayLost)
        return true;
    // The forced release is logged once as a plain line and does not count as a loss by itself:
    // the result depends only on the window's reason.
    if (!mReleaseNoted && plat::DisplayReleasedToEnd()) {
        mReleaseNoted = true;
        ENGINE_REPORT(REPORT_PLAIN, kSiteDisplayLost,
                      "The display did not answer when the game was asked to end: its connection was closed so "
                      "that the game could save and end\n");
    }
    const std::string lost = mWindow ? mWindow->LostReason() : std::string();
    if (lost.empty())
        return false;
    ENGINE_REPORT(REPORT_ERROR, kSiteDisplayLost, "%s. The game saves and ends", LogText(lost, 1024).c_str());
    mDisplayLost = true;
    return true;
}

bool cWin32Data::Quit(const char* how)
{
    // Only the first non-null cause is kept; later calls still set the flag.
    if (how && mEndCause.empty())
        mEndCause = how;
    mQuit = true;
    return true;
}

void cWin32Data::QuitAndHide(const char* how)
{
    Quit(how);
    // The window is kept until exit for the device that draws into it.
    if (mWindow)
        mWindow->Hide();
}

bool cWin32Data::RequestClose()
{
    if (mCloseHandler)
        mCloseHandler->Invoke(true);
    else
        Quit("a close request");
    return true;
}

double cWin32Data::GetTime()
{
    int64_t counter = mClock->Counter();
    // Time is summed from counter differences, so a clock swapped by SetClock continues the total
    // instead of jumping. With a frequency of 1000, a counter moving from 5000 to 5250 adds 0.25
    // s.
    mTickTotal += counter - mLastCounter;
    mLastCounter = counter;
    return double(mTickTotal) / double(mFrequency);
}

int64_t cWin32Data::GetTimeMilliseconds()
{
    // Whole ticks per millisecond, at least 1. With a frequency of 10,000,000 this is 10,000, so a
    // counter of 25,000,000 reads as 2500 ms. This reads the raw counter, not the total since
    // construction.
    int64_t perMs = mFrequency / 1000;
    return mClock->Counter() / (perMs > 0 ? perMs : 1);
}

void cWin32Data::ResetFrameClock()
{
    // The next active frame then measures only from this moment.
    mLastTimeStamp = GetTime();
}

plat::Rect cWin32Data::OuterRect(const plat::Rect& client) const
{
    // Without a window the frame is empty and the outer rectangle equals the client one. The
    // extents are taken off the top-left corner and added to the bottom-right one.
    plat::FrameExtents f = mWindow ? mWindow->Frame(mFullScreen ? plat::WindowStyle::FullScreen
                                                                : plat::WindowStyle::Windowed)
                                   : plat::FrameExtents{};
    return plat::Rect{client.left - f.left, client.top - f.top, client.right + f.right, client.bottom + f.bottom};
}

bool cWin32Data::SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen)
{
    // A width of 0 becomes 1 and 40000 becomes 32768, which keeps x + width and the frame sums
    // inside int32.
    width = std::clamp(width, 1, kMaxClientSide);
    height = std::clamp(height, 1, kMaxClientSide);
    x = std::clamp(x, -kMaxOrigin, kMaxOrigin);
    y = std::clamp(y, -kMaxOrigin, kMaxOrigin);
    mFullScreen = fullScreen;
    // The wanted rectangle is stored even before the window exists, and FitToWorkArea later works
    // from it.
    mWindowRect = plat::Rect{x, y, x + width, y + height};
    if (!mWindow || !mWindow->IsCreated())
        return true;
    // A window shrunk to fit is given this size again once its monitor has
    // room for it.
    if (!fullScreen)
        mWindow->SetWantedSize(width, height);
    const plat::Rect screen = RefreshScreenSize();
    if (fullScreen) {
        // Full screen keeps the current client rectangle; the requested position and size are only
        // kept in mWindowRect.
        mWindow->Place(plat::WindowStyle::FullScreen, mWindow->ClientRect());
    } else {
        // Centred on the window's monitor: a client 1280 wide on a screen 1920 wide whose left
        // edge is 0 starts at x = 320.
        int32_t cx = screen.left + (mScreenWidth - width) / 2;
        int32_t cy = screen.top + (mScreenHeight - height) / 2;
        plat::Rect outer = OuterRect(plat::Rect{cx, cy, cx + width, cy + height});
        // The outer corner goes where the centred client corner would be.
        mWindow->Place(plat::WindowStyle::Windowed,
                       plat::Rect{cx, cy, cx + outer.Width(), cy + outer.Height()});
    }
    mWindow->Show();
    LogWindowNotes();
    return true;
}

bool cWin32Data::FitToWorkArea()
{
    if (!mWindow || !mWindow->IsCreated())
        return false;
    // The stored wanted rectangle with its frame is compared, not the window's current size.
    plat::Rect outer = OuterRect(mWindowRect);
    plat::Rect work = mWindow->WorkArea();
    bool resized = false;
    if (work.Width() < outer.Width() || work.Height() < outer.Height()) {
        // The single-precision 0.9 widened to double, as the figures expect.
        const double factor = double(0.9f);
        // The wanted aspect is kept. A 1600 by 900 client (aspect 1.78) in a 1280 by 1000 work
        // area gives w = 1151, because the widened 0.9f is just under 0.9, and h = 647. The height
        // is used first only when the resulting h would not fit.
        float aspect = float(mWindowRect.Width()) / float(mWindowRect.Height());
        int32_t w = int32_t(work.Width() * factor);
        int32_t h = int32_t(float(w) / aspect);
        if (h > work.Height()) {
            h = int32_t(work.Height() * factor);
            w = int32_t(aspect * float(h));
        }
        // The shrunken size is treated as the outer size; only its width and height are used
        // below.
        outer = plat::Rect{0, 0, w, h};
        resized = true;
    }
    // Centred in the work area, wherever a panel puts its origin.
    int32_t x = work.left + (work.Width() - outer.Width()) / 2;
    int32_t y = work.top + (work.Height() - outer.Height()) / 2;
    mWindow->Place(mFullScreen ? plat::WindowStyle::FullScreen : plat::WindowStyle::Windowed,
                   plat::Rect{x, y, x + outer.Width(), y + outer.Height()});
    LogWindowNotes();
    return resized;
}

void cWin32Data::SetTitle(const std::string& utf8)
{
    // Converted from UTF-8 and passed on; without a window the title is dropped.
    SetTitleWide(Utf8ToWide(utf8));
}

void cWin32Data::SetTitleWide(const std::u16string& title)
{
    if (mWindow)
        mWindow->SetTitle(title);
}

plat::CursorHandle cWin32Data::LoadCursorFromMemory(const void* data, size_t size)
{
    if (!mWindow || !data)
        return nullptr;
    return mWindow->LoadCursor(static_cast<const uint8_t*>(data), size);
}

plat::CursorHandle cWin32Data::LoadCursorFromMemory(cStream& source)
{
    // A stream over the limit is refused before anything is copied, so it is never read into
    // memory.
    if (source.GetSize() > kMaxCursorFileSize)
        return nullptr;
    cMemoryStream bytes;
    // The whole stream is copied so that the backend gets one contiguous buffer.
    bytes.CopyFrom(source, cStream::kAll);
    return LoadCursorFromMemory(bytes.GetData(), size_t(bytes.GetSize()));
}

plat::CursorHandle cWin32Data::LoadCursorFromFile(const std::string& path)
{
    cMemoryStream bytes;
    // A file that cannot be read gives null. Otherwise the bytes go through the size check of the
    // stream overload.
    if (!ReadFileToStream(path, nullptr, bytes))
        return nullptr;
    return LoadCursorFromMemory(bytes);
}

plat::CursorHandle cWin32Data::LoadCursorFromResource(uint16_t id)
{
    // The program carries no resources on this platform.
    ENGINE_REPORT(REPORT_LOCATED, kSiteNoCursor, "No cursor resource %u", unsigned(id));
    return nullptr;
}

void cWin32Data::DestroyCursor(plat::CursorHandle cursor)
{
    // Null and the arrow are never destroyed. A cursor in use is first swapped for the arrow, so
    // the window is not left showing a destroyed one.
    if (!cursor || cursor == mArrowCursor)
        return;
    if (mCurrentCursor == cursor)
        SetCurrentCursor(mArrowCursor);
    if (mWindow)
        mWindow->DestroyCursor(cursor);
}

void cWin32Data::SetCurrentCursor(plat::CursorHandle cursor)
{
    // The handle is recorded even without a window, so GetCurrentCursor reports it.
    mCurrentCursor = cursor;
    if (mWindow)
        mWindow->SetCursor(cursor);
}

void cWin32Data::AddActivationListener(const cActivationListener& listener)
{
    if (!listener)
        return;
    cScopedLock lock(mLock);
    // Duplicates are found with Equals, so adding an equal callback twice keeps one entry.
    for (const cActivationListener& l : mListeners)
        if (l->Equals(*listener))
            return;
    mListeners.push_back(listener);
}

void cWin32Data::RemoveActivationListener(const cActivationListener& listener)
{
    if (!listener)
        return;
    cScopedLock lock(mLock);
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
        if ((*it)->Equals(*listener)) {
            mListeners.erase(it);
            return;
        }
    }
}

void cWin32Data::AddDisplayChangeListener(const cDisplayChangeListener& listener)
{
    if (!listener)
        return;
    cScopedLock lock(mLock);
    for (const cDisplayChangeListener& l : mDisplayListeners)
        if (l->Equals(*listener))
            return;
    mDisplayListeners.push_back(listener);
}

void cWin32Data::RemoveDisplayChangeListener(const cDisplayChangeListener& listener)
{
    if (!listener)
        return;
    cScopedLock lock(mLock);
    // Every equal entry is erased here, whereas RemoveActivationListener stops at the first.
    std::erase_if(mDisplayListeners, [&](const cDisplayChangeListener& l) { return l->Equals(*listener); });
}

void cWin32Data::CallActivationListeners()
{
    // A listener may add or remove listeners while it is called: walk a
    // copy, and skip those removed meanwhile. The lock is not held while a
    // listener runs: it may take the scene's lock, whose holders add listeners.
    std::vector<cActivationListener> snapshot;
    {
        cScopedLock lock(mLock);
        snapshot = mListeners;
    }
    for (cActivationListener& listener : snapshot) {
        bool listed = false;
        {
            cScopedLock lock(mLock);
            // A listener is matched by pointer against the list as it stands now, so one removed
            // by an earlier listener in this pass is skipped.
            listed = std::any_of(mListeners.begin(), mListeners.end(),
                                 [&](const cActivationListener& l) { return l.Get() == listener.Get(); });
        }
        if (listed)
            listener->Invoke(mActive);
    }
    // Handles count without atomics: released under the lock, as taken.
    cScopedLock lock(mLock);
    snapshot.clear();
}

void cWin32Data::HandleEvent(const plat::Event& event)
{
    switch (event.type) {
    case plat::EventType::Activate:
    case plat::EventType::Deactivate: {
        bool active = event.type == plat::EventType::Activate;
        // A repeated activation or deactivation changes nothing and calls no one.
        if (active == mActive)
            break;
        mActive = active;
        // Before BeginLoop the state is recorded, but no listener is called.
        if (mLoopRunning)
            CallActivationListeners();
        break;
    }
    case plat::EventType::Close:
        // A lost display comes before any close cause, and the handler is not asked.
        if (ReportDisplayLoss()) {
            // Nobody can be asked any more: the loop ends and the shutdown
            // saves what the player had.
            Quit("the window or its display was lost");
        } else if (event.close == plat::CloseCause::Window && mCloseHandler) {
            // The handler gets the quit flag, so it can tell a close that arrives while the game
            // is already ending.
            mCloseHandler->Invoke(mQuit);
        } else if (event.close == plat::CloseCause::Window) {
            QuitAndHide("the window's close button");
        } else {
            // A signal or a request: nobody is asked, the end cannot wait.
            const int signal = plat::CloseSignal();
            // The temporary string lives until the end of the full expression, so Quit copies it
            // into mEndCause while the pointer is still valid.
            QuitAndHide(signal ? ("signal " + plat::SignalName(signal)).c_str() : "a close request");
        }
        break;
    case plat::EventType::DisplayChange: {
        // The screen size is refreshed before the listeners run, so they see the new monitor's
        // size.
        if (mWindow)
            RefreshScreenSize();
        std::vector<cDisplayChangeListener> listeners;
        {
            cScopedLock lock(mLock);
            listeners = mDisplayListeners;
        }
        for (cDisplayChangeListener& listener : listeners)
            listener->Invoke();
        LogWindowNotes();
        break;
    }
    case plat::EventType::Paint:
    case plat::EventType::Input:
        break;
    }
}

int32_t cWin32Data::Run(cApplication* application)
{
    BeginLoop();
    double carry = 0.0;
    int64_t frameStart = 0;
    while (!mQuit) {
        plat::Event event;
        // PeekEvent only asks whether an event waits, and PollEvent takes it. One event is handled
        // per pass, so mQuit is checked again after each one.
        const bool waiting = mWindow && mWindow->PeekEvent();
        LogWindowNotes();
        if (waiting && mWindow->PollEvent(event)) {
            HandleEvent(event);
        } else if (mActive) {
            if (mFrameRateLimit > 0) {
                // Without this an idle frame would take a whole core.
                int64_t due = frameStart + mFrequency / mFrameRateLimit;
                if (frameStart != 0 && mClock->Counter() < due)
                    mClock->WaitUntil(due);
                frameStart = mClock->Counter();
            }
            double now = GetTime();
            double d = now - mLastTimeStamp + carry;
            float f = float(d);
            // What the float rounding drops is carried into the next frame, so the frame times add
            // up to the double clock over the run.
            carry = d - double(f);
            mLastTimeStamp = now;
            RunFrame(application, true, f);
        } else {
            mFrameTime = 0.0f;
            if (mWindow)
                mWindow->WaitEvent();
            RunFrame(application, false, 0.0f);
            // The clock restarts after the wait, so the time spent inactive is not counted in the
            // next active frame.
            mLastTimeStamp = GetTime();
        }
    }
    EndLoop();
    return 0;
}

void cWin32Data::BeginLoop()
{
    mLoopRunning = true;
    // The loop starts as active, whatever activation events came before it, and frame timing
    // starts from this moment.
    mActive = true;
    mLastTimeStamp = GetTime();
}

void cWin32Data::RunFrame(cApplication* application, bool active, float frameTime)
{
    if (active) {
        mFrameTime = frameTime;
        // The clamp applies only to what Update receives; mFrameTime keeps the unclamped value. A
        // false from Update ends the loop after this frame's render.
        if (application && !application->Update(std::min(frameTime, 0.5f)))
            mQuit = true;
    } else {
        mFrameTime = 0.0f;
        if (application)
            application->IdleUpdate(0.0f);
    }
    // Render runs in both the active and the inactive case.
    if (application)
        application->Render();
}

void cWin32Data::LogWindowNotes()
{
    if (!mWindow)
        return;
    // TakeNote empties the note, so each note is logged only once.
    if (const std::string note = mWindow->TakeNote(); !note.empty())
        ENGINE_REPORT(REPORT_PLAIN, kSiteWindowNote, "%s", note.c_str());
}

bool cWin32Data::HandlePendingEvents()
{
    bool handled = false;
    plat::Event event;
    // The loop stops as soon as PeekEvent reports that no event waits.
    while (mWindow && mWindow->PeekEvent() && mWindow->PollEvent(event)) {
        HandleEvent(event);
        handled = true;
    }
    LogWindowNotes();
    return handled;
}

bool cWin32Data::TakeCloseRequest()
{
    if (!plat::TakeTerminationRequest())
        return false;
    plat::Event close;
    // A Close event with only its type set goes through the same choice of branches in HandleEvent
    // as a real one.
    close.type = plat::EventType::Close;
    HandleEvent(close);
    return true;
}

void cWin32Data::EndLoop()
{
    StopAllThreads();
}
