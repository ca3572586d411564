#include "cGameSession.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "ErrorReport.h"
#include "GameMain.h"
#include "ObjectTypeNames.h"
#include "PlatServerRelease.h"
#include "StringUtils.h"
#include "VideoStartup.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cGameScene.h"
#include "cScriptServer.h"
#include "cSettings.h"
#include "cSnd.h"
#include "cTextManager.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "game/GameContent.h"
#include "game/GameCreators.h"
#include "game/cGame.h"
#include "state/GameGlobals.h"
#include "win32.h"

namespace {
// Where these reports say they come from: the entry file.
constexpr cReportSite kSiteBuildTime{"game_sources\\Corvelle\\GameMain", 60};
constexpr cReportSite kSiteExitDuringPlay{"game_sources\\Corvelle\\GameMain", 90};
constexpr cReportSite kSiteEnded{"game_sources\\Corvelle\\GameMain", 110};

// From the start to the end of the shutdown. exit() called meanwhile (by a
// library, from any thread) would destroy the process-wide objects under the
// running game: the process ends at once instead.
std::atomic<bool> gRunning{false};

void OnExitDuringRun()
{
    if (gRunning.load())
        ENGINE_REPORT(REPORT_FATAL, kSiteExitDuringPlay,
                      "The program was ended from inside (exit) while the game ran; what was not saved is lost");
}

void GuardExit()
{
    // Registered after the singleton registry was made, so run before it
    // is destroyed.
    static const bool registered = std::atexit(&OnExitDuringRun) == 0;
    (void)registered;
    gRunning.store(true);
}
} // namespace

namespace {

std::function<void(std::string_view)>& Observer()
{
    static std::function<void(std::string_view)> observer;
    return observer;
}

void Step(std::string_view name)
{
    if (Observer())
        Observer()(name);
}

} // namespace

void SetStartupObserver(std::function<void(std::string_view step)> observer)
{
    Observer() = std::move(observer);
}

namespace {

// A close asked for during the start (a signal, the display gone) is taken
// as the main loop would take it, and no further step is made: the
// shutdown follows, saving what there is to save. The window's other
// events are left alone: handled after the window was hidden, they could
// name a window manager's frame that has gone with it.
bool CloseAsked()
{
    return cWin32Data::Instance()->TakeCloseRequest();
}

} // namespace

cGameSession::cGameSession() = default;

cGameSession::~cGameSession()
{
    Shutdown();
}

bool cGameSession::Start(const cStartupInfo& startup)
{
    // First: from here on a closed terminal or pipe ends the game through
    // its shutdown, never in the middle of a write.
    plat::CatchTerminationSignals();
    plat::MarkExitSaved(false);
    GuardExit();
    StartLog();
    cWin32Data* window = cWin32Data::Instance();
    window->SetInstanceLockFolder(UserFolder());
    if (!window->Create(startup, "Kelvash_Morvance", true)) {
        // Another copy ends with status 0 all the same: the game the player
        // wanted runs. A display that cannot be used was reported by the
        // window (status 1).
        if (window->AnotherCopyRuns()) {
            std::fputs("The game is running already (one copy at a time); this copy ends.\n", stderr);
            if (!window->AnotherCopyNote().empty())
                std::fprintf(stderr, "%s\n", window->AnotherCopyNote().c_str());
        }
        return false;
    }
    // Without a window nothing else would show that the game runs; a run
    // that only writes the packs plays nothing, headless or not.
    std::vector<std::string> words;
    SplitCommandLine(startup.commandLine, words);
    if (std::find(words.begin(), words.end(), "-pack") != words.end())
        std::fputs("Writing the pack files into 'packed' in the current folder; the game ends when they are written.\n",
                   stderr);
    else if (plat::Window* w = window->GetWindow(); w && std::string_view(w->BackendName()) == "headless")
        std::fputs("No display: the game runs headless, without a window. Ctrl+C ends it.\n", stderr);
    Step("window");
    if (CloseAsked())
        return false;
    cCursor::Instance()->SetSystemMode(false);
    mSettings = std::make_unique<cSettings>("velkorine", GetProductId(), false);
    Step("settings");
    if (CloseAsked())
        return false;
    // The settings have moved the log: it keeps the lock's line.
    window->LogInstanceLock();
    cDirectGraphics::BindSettings(*mSettings);
    cCursor::Instance()->HookSettings();
    cSnd::Instance();
    ENGINE_REPORT(REPORT_PLAIN, kSiteBuildTime, "Build time: %s\n", BuildTimeString().c_str());
    Step("build time");
    if (CloseAsked())
        return false;
    return RunGame();
}

bool cGameSession::RunGame()
{
    // Without content no profile is loaded, so none is written over.
    if (!GameContentFound()) {
        mNoContent = true;
        return false;
    }
    cDirectGraphics* graphics = cDirectGraphics::Instance();
    cDisplayMode wanted = cDirectGraphics::ModeFromSettings(mSettings->GetRequestedMode());
    Step("graphics");
    if (!graphics->Init(wanted, 0, 0, 1024, 768, 0, 0)) {
        // Nothing can be shown: no success (the settings are still written).
        mNoDevice = true;
        return false;
    }
    if (CloseAsked())
        return false;
    graphics->SetPointFilterWhenUnscaled();
    graphics->SetDepthTest(false);
    cWin32Input::Instance()->Init();
    Step("input");
    if (CloseAsked())
        return false;

    cTextManager::Instance();
    cGameScene* scene = cGameScene::Instance();
    cScriptServer::Instance();
    VideoStartup();
    Step("services");
    if (CloseAsked())
        return false;
    cCursor::Instance()->Show(true);

    scene->GetCreators()[TypeNameInventory()] = &CreateInventoryCell;
    scene->GetCreators()[TypeNameDiaryButton()] = &CreateDiaryButton;
    Step("creators");
    InventoryPageSize = 7;

    mGame = std::make_unique<cGame>();
    Step("game");
    if (CloseAsked())
        return false;
    cCursor::Instance()->SetCursor(cName("cursor"));
    const bool run = mGame->Run();
    mOptionRefused = mGame->IsOptionRefused();
    return run;
}

void cGameSession::RunMainLoop()
{
    Step("loop");
    cWin32Data::Instance()->Run(mGame.get());
}

void cGameSession::BeginFrames()
{
    Step("loop");
    cWin32Data::Instance()->BeginLoop();
    mFramesBegun = true;
}

bool cGameSession::Frame(float frameTime)
{
    cWin32Data* window = cWin32Data::Instance();
    window->HandlePendingEvents();
    if (window->IsQuitting())
        return false;
    window->RunFrame(mGame.get(), window->IsActive(), frameTime);
    return !window->IsQuitting();
}

void cGameSession::Shutdown()
{
    if (mShutDown)
        return;
    mShutDown = true;
    if (mFramesBegun)
        cWin32Data::Instance()->EndLoop();
    const bool played = mGame != nullptr;
    const char* profileSave = "no save of the player's game was due";
    if (mGame) {
        mGame->Shutdown();
        Step("shutdown");
        const cGame::ExitSave saved = mGame->SaveProfileAtExit();
        if (saved == cGame::ExitSave::Saved) {
            Step("profile saved");
            profileSave = "the player's game was saved";
        } else if (saved == cGame::ExitSave::Failed) {
            profileSave = "the player's game could NOT be saved (what was on disk is kept)";
        }
        mExitSaveFailed = saved == cGame::ExitSave::Failed;
        mGame.reset();
    }
    const char* settingsSave = "the settings were not written";
    if (mSettings && (mNoContent || mOptionRefused)) {
        // Nothing was played: the player's settings stay as they were.
        mSettings->LeaveFileAlone();
        mSettings.reset();
        Step("settings left");
        settingsSave = "the settings were left as they were";
    } else if (mSettings) {
        // Written here rather than when the object goes, so that a failure
        // counts.
        if (!mSettings->Save()) {
            mExitSaveFailed = true;
            settingsSave = "the settings could NOT be saved";
        } else {
            settingsSave = "the settings were saved";
        }
        mSettings->LeaveFileAlone();
        mSettings.reset();
        Step("settings saved");
    }
    cWin32Data* window = cWin32Data::Existing();
    // A loss noticed by no event (during the start, or the shutdown) is
    // reported all the same: the status it gives says why.
    if (window)
        window->ReportDisplayLoss();
    if (played) {
        // The log's last word on the run: what ended it and what was kept.
        std::string how = window ? window->EndCause() : std::string();
        if (how.empty())
            how = window && window->DisplayLost() ? "the window or its display was lost" : "the game's own end";
        ENGINE_REPORT(REPORT_PLAIN, kSiteEnded, "The game ended (%s): %s, %s; exit status %d\n", how.c_str(),
                      profileSave, settingsSave, ExitStatus());
    }
    // Everything is written: another copy may have the user folder now.
    if (window)
        window->ReleaseInstanceLock();
    plat::MarkExitSaved(true);
    gRunning.store(false);
}

int32_t cGameSession::ExitStatus() const
{
    if (mNoContent)
        return kExitNoContent;
    if (mOptionRefused)
        return kExitUnknownName;
    // Before the display's status: what the player played is what matters.
    if (mExitSaveFailed)
        return kExitNotSaved;
    if (mNoDevice)
        return kExitNoDevice;
    cWin32Data* window = cWin32Data::Existing();
    return window && (window->DisplayFailed() || window->DisplayLost()) ? kExitNoDisplay : 0;
}
