#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PlatClock.h"
#include "PlatInstanceLock.h"
#include "PlatWindow.h"
#include "cApplication.h"
#include "cCallback.h"
#include "cScopedLock.h"
#include "cSingleton.h"
#include "cStartupInfo.h"

class cStream;

using cActivationListener = cSharedPtr<cCallback<void(bool)>>;
using cCloseHandler = cSharedPtr<cCallback<void(bool)>>;
using cDisplayChangeListener = cSharedPtr<cCallback<void()>>;

// The application window: the one top-level window, the single-instance
// lock, activation and its listeners, the frame clock and the main loop.
class cWin32Data : public tSingleton<cWin32Data>
{
public:
    cWin32Data();
    ~cWin32Data() override;
    const char* GetClassName() const override { return "cWin32Data"; }

    // Opens the display (or takes the headless window), takes the
    // single-instance lock (in the lock folder, so one copy per folder, under
    // whatever name it is reached), then makes the window, hidden, under the
    // title "Loading...".
    // False when the display named cannot be used, another copy runs or the
    // window cannot be made. A lock file that cannot be used is reported and
    // the lock is held on the user folder instead; where file locks fail the
    // lock file itself is the lock; a lock that cannot be made at all is
    // reported and the copy runs.
    bool Create(const cStartupInfo& startup, const char* className, bool singleInstance);
    // The folder whose one-copy lock Create takes (the game's own user
    // folder); the user-data folder while none is set.
    void SetInstanceLockFolder(const std::string& folder) { mInstanceLockFolder = folder; }
    // The last Create found the lock held by another copy.
    bool AnotherCopyRuns() const { return mAnotherCopyRuns; }
    // Which copy that is, where the lock file tells (empty otherwise).
    const std::string& AnotherCopyNote() const { return mAnotherCopyNote; }
    // The last Create found a display named that cannot be used (reported;
    // no lock was taken).
    bool DisplayFailed() const { return mDisplayFailed; }
    // The window or its display went away during the run (reported; the
    // loop ends as on a close).
    bool DisplayLost() const;
    // Reports a loss of the window or its display once, wherever it is
    // noticed first (an event, the end of a start or of the shutdown); true
    // when one happened. A connection the game closed itself to end while
    // the display did not answer is no loss: one plain line in the log.
    bool ReportDisplayLoss();
    // Once nothing more is written to the user folder.
    void ReleaseInstanceLock();
    // Logs how the last Create's lock stands, for a log placed after it
    // (the settings move the log into their folder).
    void LogInstanceLock() const;
    // The main loop; returns the exit code (0). It is BeginLoop, then
    // events and paced frames until Quit, then EndLoop; a caller with its
    // own clock (tests) runs the same steps itself.
    int32_t Run(cApplication* application);
    // The loop is running and the window active from here on.
    void BeginLoop();
    // One frame: active, the update with the frame time (clamped to 0.5 s;
    // false ends the loop) and the render; inactive, the idle update and
    // the render.
    void RunFrame(cApplication* application, bool active, float frameTime);
    // Handles every event waiting now, without waiting; true when there was one.
    bool HandlePendingEvents();
    // Takes a close request that waits (a signal, the display gone) as the
    // main loop takes it, leaving the window's other events unhandled: true
    // when there was one.
    bool TakeCloseRequest();
    // After the loop: stops every worker thread.
    void EndLoop();
    // Ends the loop after this iteration. `how` names what ended the game,
    // for the log's last lines; the first one named counts.
    bool Quit(const char* how = nullptr);
    // Quit, and the window goes away at once (a close that was granted).
    void QuitAndHide(const char* how);
    // With a close handler: calls it with true (a close that cannot wait);
    // without one: Quit.
    bool RequestClose();
    // What ended the game, as Quit was told or a close found it ("signal
    // SIGTERM", "the window or its display was lost"); empty while nothing did.
    const std::string& EndCause() const { return mEndCause; }

    // Seconds since construction; only moves forward.
    double GetTime();
    int64_t GetTimeMilliseconds();
    // Leaves the time since the last frame out of the next frame time.
    void ResetFrameClock();

    bool SetMode(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen);
    // Shrinks the window into the work area; true when it had to.
    bool FitToWorkArea();

    void SetTitle(const std::string& utf8);
    void SetTitleWide(const std::u16string& title);

    // Cursors: from the bytes of a .cur or .ani file, from a file, or from
    // the program's resources (there are none here: always null). Null when
    // the bytes do not decode.
    plat::CursorHandle LoadCursorFromMemory(cStream& source);
    plat::CursorHandle LoadCursorFromMemory(const void* data, size_t size);
    plat::CursorHandle LoadCursorFromFile(const std::string& path);
    plat::CursorHandle LoadCursorFromResource(uint16_t id);
    void DestroyCursor(plat::CursorHandle cursor);
    plat::CursorHandle GetCurrentCursor() const { return mCurrentCursor; }
    // Null: no cursor over the window.
    void SetCurrentCursor(plat::CursorHandle cursor);
    plat::CursorHandle GetArrowCursor() const { return mArrowCursor; }

    void AddActivationListener(const cActivationListener& listener);
    void RemoveActivationListener(const cActivationListener& listener);
    // The player's close (the window's close button, the window manager's
    // close) goes to the handler, with the quit flag, instead of ending the
    // loop; a termination signal or a lost display never does.
    void SetCloseHandler(const cCloseHandler& handler) { mCloseHandler = handler; }
    // Called when the monitors changed under the window and the mode in
    // force is to be applied anew (the screen size is the new one by then).
    void AddDisplayChangeListener(const cDisplayChangeListener& listener);
    void RemoveDisplayChangeListener(const cDisplayChangeListener& listener);

    // One window event, as the message loop dispatches it.
    void HandleEvent(const plat::Event& event);

    // The setting "lang": empty means the system language.
    const std::string& GetLanguage() const { return mLanguage; }
    void SetLanguage(const std::string& language) { mLanguage = language; }

    const cStartupInfo& GetStartupInfo() const { return mStartup; }
    const char* GetCommandLine() const { return mStartup.commandLine ? mStartup.commandLine : ""; }
    plat::Window* GetWindow() const { return mWindow.get(); }
    int32_t GetScreenWidth() const { return mScreenWidth; }
    int32_t GetScreenHeight() const { return mScreenHeight; }
    const plat::Rect& GetWindowRect() const { return mWindowRect; }
    bool IsActive() const { return mActive; }
    bool IsLoopRunning() const { return mLoopRunning; }
    bool IsQuitting() const { return mQuit; }
    bool IsEmbedded() const { return mEmbedded; }
    bool IsFullScreen() const { return mFullScreen; }
    bool HoldsInstanceLock() const { return mInstanceLock.IsHeld(); }
    // Unclamped time of the last active frame; 0 while inactive.
    float GetFrameTime() const { return mFrameTime; }
    double GetLastTimeStamp() const { return mLastTimeStamp; }

    // Active frames are paced to at most this many per second, window and
    // headless alike (0: as fast as they come).
    void SetFrameRateLimit(int32_t framesPerSecond) { mFrameRateLimit = framesPerSecond; }
    int32_t GetFrameRateLimit() const { return mFrameRateLimit; }

    // Before Create: the window to use instead of the automatic choice.
    void SetWindowBackend(std::unique_ptr<plat::Window> window);
    // The counter behind the clock (tests use a fake one); the clock keeps
    // its total.
    void SetClock(plat::Clock* clock);

private:
    plat::Rect OuterRect(const plat::Rect& client) const;
    // The screen size taken from the window's monitor as it is now; that
    // monitor's rectangle.
    plat::Rect RefreshScreenSize();
    // Writes into the log what the window had to say since the last call
    // (errors let pass, a window manager slow to show it).
    void LogWindowNotes();
    void CallActivationListeners();

    cCriticalSection mLock;
    cStartupInfo mStartup;
    std::vector<cActivationListener> mListeners;
    std::vector<cDisplayChangeListener> mDisplayListeners;
    cCloseHandler mCloseHandler;
    int32_t mScreenWidth = 0;
    int32_t mScreenHeight = 0;
    std::string mLanguage;
    std::string mEndCause;
    bool mQuit = false;
    bool mLoopRunning = false;
    bool mActive = false;
    bool mEmbedded = false;
    bool mFullScreen = false;
    bool mAnotherCopyRuns = false;
    bool mDisplayFailed = false;
    bool mDisplayLost = false;
    bool mReleaseNoted = false;
    plat::Rect mWindowRect;
    std::unique_ptr<plat::Window> mWindow;
    plat::InstanceLock mInstanceLock;
    std::string mInstanceLockFolder;
    std::string mInstanceLockNote;
    std::string mAnotherCopyNote;
    plat::CursorHandle mCurrentCursor = nullptr;
    plat::CursorHandle mArrowCursor = nullptr;
    float mFrameTime = 0.0f;
    double mLastTimeStamp = 0.0;
    plat::Clock* mClock;
    int64_t mFrequency = 1;
    int64_t mLastCounter = 0;
    int64_t mTickTotal = 0;
    int32_t mFrameRateLimit = 60;
};
