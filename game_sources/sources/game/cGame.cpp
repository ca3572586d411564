/*
 * Drives the game from the main loop. The constructor builds the window holders, ports, movie
 * player and dialogue manager in a fixed order and publishes itself as the instance; the
 * destructor tears them down in a set order. Each frame, Update steps the movie, input, scene,
 * dialogues, cursor and sound, then runs the deferred script calls, cheat keys, game flow, save
 * news and looped sounds, naming each step to an optional observer. Game flow reads the current
 * player state to load the location it names, show comics or raise its pending message box. A
 * close of the window waits while a load runs, then leaves through the exit save.
 */
#include "game/cGame.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "FileFolders.h"
#include "GfxHeadlessPresenter.h"
#include "StringUtils.h"
#include "books/BookScripts.h"
#include "cCamera.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cGCamera.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cSceneLoaderBase.h"
#include "cSceneResource.h"
#include "cScriptServer.h"
#include "cSettings.h"
#include "cSnd.h"
#include "cTextManager.h"
#include "cViewCamera.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "game/GameFlowScripts.h"
#include "game/GamePanelWiring.h"
#include "game/GameScriptTable.h"
#include "game/cGameLocationHost.h"
#include "game/cGamePorts.h"
#include "location/LocationScripts.h"
#include "location/cGameLocation.h"
#include "location/cLoadingScreen.h"
#include "menus/IntroSequence.h"
#include "menus/LeaveGame.h"
#include "menus/cComicsWindow.h"
#include "menus/iGameMenu.h"
#include "minigames/cMinigame.h"
#include "panel/PanelScripts.h"
#include "panel/PanelSteps.h"
#include "panel/cDialogManager.h"
#include "panel/cGamePanel.h"
#include "search/SearchScripts.h"
#include "search/cPanelSearch.h"
#include "state/GameGlobals.h"
#include "state/GameReportSites.h"
#include "state/ScriptArgs.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/MenuUtil.h"
#include "windows/MessageBoxes.h"
#include "windows/SaveNotices.h"
#include "windows/WindowTeardown.h"
#include "windows/cWindow.h"
#include "windows/cWindowHolder.h"

namespace {

// Keyboard codes of the cheat keys.
constexpr int32_t kKeyS = 0x1F;
constexpr int32_t kKeyH = 0x23;
constexpr int32_t kKeyF4 = 0x3E;
constexpr int32_t kKeyF5 = 0x3F;

// Set near the end of the constructor and cleared in the destructor only while it still points to
// that game; Instance returns it.
cGame* gGame = nullptr;

// A function-local static, so an observer can be set before any game is built, without an
// instance.
std::function<void(std::string_view)>& UpdateObserver()
{
    static std::function<void(std::string_view)> observer;
    return observer;
}

// Does nothing while the observer is empty, which is the program's case.
void Trace(std::string_view step)
{
    if (UpdateObserver())
        UpdateObserver()(step);
}

// Falls back to the scene root when the scene has no camera, so the holders and the movie player
// get a parent either way.
cGameObject* SceneCamera()
{
    cGameScene* scene = cGameScene::Instance();
    return scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot();
}

// Null when no sound system is current; callers then skip every play and stop.
cSndGroup* SoundGroup()
{
    cSnd* snd = cSnd::Current();
    return snd ? &snd->GetSoundGroup() : nullptr;
}

} // namespace

cGame* cGame::Instance()
{
    return gGame;
}

void cGame::SetUpdateObserver(std::function<void(std::string_view step)> observer)
{
    UpdateObserver() = std::move(observer);
}

cGame::cGame()
{
    // 1-2: the application base has mounted the packs; the lock and the
    // creator table start empty.
    SetWindowTeardown(false);
    MarkGameThread();

    // 3: the view camera copies the scene's camera.
    cGameScene* scene = cGameScene::Instance();
    // A scene camera that is not a cCamera, or no camera at all, gives the view camera a default
    // cGCamera.
    if (auto* camera = dynamic_cast<cCamera*>(scene->GetCamera()))
        mViewCamera = std::make_unique<cViewCamera>(camera->GetCamera());
    else
        mViewCamera = std::make_unique<cViewCamera>(cGCamera());

    // 4: the holders, each with its delegate.
    mMainMenuHolder = new cWindowHolder;
    mComicsHolder = new cWindowHolder;
    mPanelHolder = new cWindowHolder;
    mDiaryHolder = new cWindowHolder;
    mDifficultyHolder = new cWindowHolder;
    InstallGameHolderCreators(*this);

    // 5-6: the minigame creators.
    RegisterMinigames();
    SetFontById(mViewCamera->FpsText().FontHandle(), 1);

    // 7: the loading screen; no panel yet.
    mLoadingScreen = CreateLoadingScreen();
    mPanel = nullptr;

    // 8: the profiles.
    cProfileManager::Instance()->Init("velkorine", GetProductId(), &CreatePlayerState, nullptr, 1);

    // 9: the holders' names, all under the scene's camera object.
    cGameObject* camera = SceneCamera();
    mComicsHolder->Set("comics", camera, false);
    mPanelHolder->Set("games_panel", camera, false);
    mDiaryHolder->Set("diary", camera, false);
    mDifficultyHolder->Set("window_difficulty", camera, true);
    mMainMenuHolder->Set("main_menu", camera, true);

    // 10
    mPlayPort = std::make_unique<cGamePlayPort>(*this);
    mLocationHost = std::make_unique<cGameLocationHost>(*this, GameMenuPort(), *mPlayPort);
    mSearchPort = std::make_unique<cGameSearchPort>(*this);
    mMinigamePort = std::make_unique<cGameMinigamePort>(*this);
    mBookPort = std::make_unique<cGameBookPort>(*this);
    // Must follow the port creation above, because it dereferences the location host and the
    // search, play and book ports.
    RegisterScriptFunctions();

    // 11: the movie player, drawn above the game when it has a scene.
    static const cName moviePlayer("movie_player");
    mMoviePlayer = new cWindow(moviePlayer, camera);
    if (mMoviePlayer->LoadOwnScene())
        mMoviePlayer->SetSort(100, true);

    // 12-16
    mLastClicked = nullptr;
    mCurrentLocation = nullptr;
    mStarted = false;
    mPanelPort = std::make_unique<cGamePanelPort>(*this);
    LinkMovieCursor();
    mDialogManager = new cDialogManager(*mPlayPort);
    // The instance becomes reachable only here, after the dialogue manager and most ports exist;
    // the menu port is created after it.
    gGame = this;
    // The destructor clears this only while the installed ports are still this host's.
    SetLocationPorts(&mLocationHost->Ports());
    mMenuPort = std::make_unique<cGameMenuPort>(*this);
    mShownMinigame = nullptr;
    SetScriptByName(mMainScript, "main");
    cProfileManager::Instance()->SetCheatMode(false);

    // 17: the strategy guide's pack beside the language pack.
    std::string guide = FindLanguagePack("game_pack_guide");
    // The guide may be a folder or a single file. Only when one is found is it added as a resource
    // container and mGuidePack set.
    if (FolderExists(guide) || FileExists(guide)) {
        mGuidePack = true;
        cResourceManager::Instance()->AddContainer(guide);
    }

    // The player's close of the window leaves as Leave does.
    cWin32Data::Instance()->SetCloseHandler(
        MakeFunctionCallback<void(bool)>([this](bool forced) { OnCloseAsked(forced); }));
}

cGame::~cGame()
{
    // The close handler captures this, so it is cleared first; window data that no longer exists
    // is left alone.
    if (cWin32Data* window = cWin32Data::Existing())
        window->SetCloseHandler({});
    cWindowTeardownScope teardown;
    // The shown minigame and the current location are deleted while the ports and holders they
    // were built with still exist.
    DeleteShownMinigame();
    DeleteCurrentLocation();
    mMinigamePort.reset();
    // Cleared only while it still names this game, so a newer instance stays published.
    if (gGame == this)
        gGame = nullptr;
    if (LocationPorts() == &mLocationHost->Ports())
        SetLocationPorts(nullptr);
    mSearchPort.reset();
    mMenuPort.reset();
    // Reverse order of declaration; each deletes the window it holds.
    delete mDifficultyHolder;
    delete mDiaryHolder;
    delete mPanelHolder;
    delete mComicsHolder;
    delete mMainMenuHolder;
    mDifficultyHolder = mDiaryHolder = mPanelHolder = mComicsHolder = mMainMenuHolder = nullptr;
    // The map holds raw pointers, so clearing it deletes no location.
    mLocations.clear();
    mMainScript.Reset();
    mLoopedSounds.clear(); // nothing is stopped
    delete mDialogManager;
    mDialogManager = nullptr;
    mPanelPort.reset();
    mPlayPort.reset();
    UnlinkMovieCursor();
}

bool cGame::Update(float frameTime)
{
    Trace("movie");
    UpdateMovie();
    Trace("input");
    cWin32Input::Instance()->Update(frameTime);
    cGameScene* scene = cGameScene::Instance();
    // Click ownership is settled from this frame's input before the scene processes that input.
    mClickOwner.BeforeInput(*cWin32Input::Instance(), *scene);
    Trace("scene input");
    scene->ProcessInput();
    Trace("scene update");
    scene->Update(frameTime);
    // Dialogues step only while no loading screen is open and a current location is attached.
    if (!IsLoadingScreenOpen() && mCurrentLocation && IsCurrentLocationAttached()) {
        Trace("dialogues");
        PanelSteps::StepDialogues(mDialogManager, frameTime);
    }
    Trace("cursor");
    cCursor::Instance()->Update(frameTime);
    Trace("sound");
    if (cSnd* snd = cSnd::Current())
        snd->Update(frameTime);
    // Calls posted from other threads run here, after the sound step and before the cheat keys and
    // game flow of the same frame.
    mDeferredCalls.RunPending();
    UpdateCheatKeys();
    UpdateGameFlow();
    UpdateSaveNews();
    UpdateLoopedSounds();
    // A close that arrived during a load is carried out on the first frame with no load running.
    if (mCloseWaiting && !IsLoading())
        LeaveByClose();
    // Returns true on every path.
    return true;
}

void cGame::OnCloseAsked(bool forced)
{
    // A forced close, or a second close while the first waits on a load, quits at once without the
    // exit save; the reason text tells the two apart.
    if (forced || mCloseWaiting) {
        cWin32Data::Instance()->QuitAndHide(forced ? "a close request" : kLeftByClose);
        return;
    }
    // A room being built is not saved from under its loader.
    if (IsLoading()) {
        mCloseWaiting = true;
        return;
    }
    LeaveByClose();
}

void cGame::LeaveByClose()
{
    // Cleared first, so Update and IdleUpdate stop calling this.
    mCloseWaiting = false;
    Trace("close");
    LeaveAfterSave(kLeftByClose);
    cWin32Data* window = cWin32Data::Instance();
    // The window is hidden only when the leave has begun quitting; otherwise the game stays up as
    // it is.
    if (window->IsQuitting())
        window->QuitAndHide(kLeftByClose);
}

void cGame::UpdateMovie()
{
    if (!mMoviePlayer || mMoviePlayer->GetState() != cWindow::kShown)
        return;
    // The location is hidden on every frame the player is shown, so one that became current during
    // the movie is hidden too.
    if (mCurrentLocation) {
        HideLocationForMovie();
    }
    static const cName movie("movie");
    // Guards the player's animations, which PlayMovie starts under the same lock.
    cScopedLock lock(&mLock);
    if (mMoviePlayer->GetAnimations().IsPlaying(movie))
        return;
    Trace("movie ended");
    if (cPlayerState* state = cPlayerState::Current())
        state->pendingMovie.clear();
    mMoviePlayer->GetAnimations().StopAll();
    mMoviePlayer->Hide();
    cCursor::Instance()->Show(true);
    if (mCurrentLocation) {
        ShowLocationAfterMovie();
    }
    PanelSteps::ShowAfterMovie(mPanel);
    // The event fires last, once the cursor, the location and the panel are back.
    FireEvent("on_movie_played");
}

void cGame::UpdateCheatKeys()
{
    cProfileManager* profiles = cProfileManager::Existing();
    cPlayerState* state = cPlayerState::Current();
    if (!profiles || !profiles->IsCheatMode() || !state)
        return;
    Trace("cheat keys");
    cWin32Input* input = cWin32Input::Instance();
    // The else-if gives F5 precedence: when F5 and a hint key are pressed in the same frame, only
    // the save happens.
    if (input->WasPressed(kKeyF5)) {
        state->Save();
    } else if (input->WasPressed(kKeyF4) || input->WasPressed(kKeyH) || input->WasPressed(kKeyS)) {
        state->hintCharge = 1.0f;
    }
}

void cGame::UpdateGameFlow()
{
    // Nothing flows before the start or while a location loads, nor while the main menu is
    // visible.
    if (IsLoading() || !mStarted)
        return;
    cWindow* menu = mMainMenuHolder->GetWindow();
    if (menu && menu->IsVisible())
        return;
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    Trace("game flow");
    // The loader-pending check keeps a comics window from being asked for again while its loader
    // runs.
    if (!state->comics.empty() && !mComicsHolder->GetWindow() && !mComicsHolder->IsLoaderPending())
        mComicsHolder->Show();
    // A named location with none current starts loading. Fliers go to the panel first, and the
    // frame ends here, so a pending box waits for the new location.
    if (!state->currentLocation.empty() && !mCurrentLocation) {
        if (mPanel)
            PanelSteps::DeliverFliers(mPanel);
        StartLocationLoad(state->currentLocation);
        return;
    }
    const cPlayerState::MessageBox& box = state->pendingMessageBox;
    // A pending box is shown only when a location is current and shown, input is free and no other
    // box is up. It stays pending until OnMessageYes or OnMessageNo clears it.
    if (box.message.empty() || IsMessageBoxOpen() || !IsInputFree() || !mCurrentLocation ||
        !IsCurrentLocationShown())
        return;
    cTextManager* texts = cTextManager::Instance();
    std::u16string title = texts->FindByPath(box.title), message = texts->FindByPath(box.message);
    // An OK box answers through OnMessageYes, so it fires on_mb_yes.
    if (box.yesNo)
        ShowYesNoBox(title, message, MakeCallback(this, &cGame::OnMessageYes), MakeCallback(this, &cGame::OnMessageNo));
    else
        ShowOkBox(title, message, MakeCallback(this, &cGame::OnMessageYes));
}

void cGame::UpdateSaveNews()
{
    // Told once the room being built stands and no other box is up; the
    // game plays on meanwhile.
    cProfileManager* profiles = cProfileManager::Existing();
    if (!profiles || IsLoading() || IsMessageBoxOpen())
        return;
    // The news is taken only when its box can be shown, not while a load runs or another box is
    // open.
    const cProfileManager::SaveNews news = profiles->TakeSaveNews();
    if (news.kind == cProfileManager::SaveNews::Kind::Failed) {
        Trace("save failed");
        ShowOkBox(MenuUtil::Text("save_failed_title"), SaveFailedText("save_failed_message", news.cause, news.folder),
                  MessageBoxPlainAnswer());
    } else if (news.kind == cProfileManager::SaveNews::Kind::Resumed) {
        Trace("saved again");
        ShowOkBox(MenuUtil::Text("save_resumed_title"), MenuUtil::Text("save_resumed_message"),
                  MessageBoxPlainAnswer());
    }
}

void cGame::UpdateLoopedSounds()
{
    // The loading flag first: a location being built may set the changed
    // flag from its loader thread.
    if (IsLoading() || !mLoopedSoundsChanged || !mCurrentLocation)
        return;
    Trace("looped sounds");
    // Cleared before the rebuild, so a change marked during it causes another rebuild on a later
    // frame.
    mLoopedSoundsChanged = false;
    RebuildLoopedSounds(CollectLoopedSounds());
}

void cGame::RebuildLoopedSounds(const std::vector<std::string>& names)
{
    // After the loop, previous holds only the old names the new list lacks, because each new name
    // removes one match from it. Example: old {rain, wind}, new {wind, fire}: wind and fire play
    // unless already playing, and previous keeps rain, which is then stopped.
    std::vector<std::string> previous = std::move(mLoopedSounds);
    mLoopedSounds = names;
    cSndGroup* group = SoundGroup();
    for (const std::string& name : mLoopedSounds) {
        cSndResourcePtr sound;
        SetSoundResourceByName(sound, name);
        // A sound already playing is not restarted. A name with no resource plays nothing but is
        // still removed from previous.
        if (group && sound && !group->IsPlaying(sound))
            group->Play(sound, true);
        auto it = std::find(previous.begin(), previous.end(), name);
        if (it != previous.end())
            previous.erase(it);
    }
    for (const std::string& name : previous) {
        cSndResourcePtr sound;
        SetSoundResourceByName(sound, name);
        if (group && sound)
            group->Stop(sound);
    }
}

// Stops every name in the current list, playing or not, then empties the list, so the next rebuild
// starts from nothing.
void cGame::StopLocationSounds()
{
    cSndGroup* group = SoundGroup();
    for (const std::string& name : mLoopedSounds) {
        cSndResourcePtr sound;
        SetSoundResourceByName(sound, name);
        if (group && sound)
            group->Stop(sound);
    }
    mLoopedSounds.clear();
}

void cGame::PlayMovie(const std::string& name)
{
    // A movie asked for while another is visible is ignored.
    if (!mMoviePlayer || mMoviePlayer->IsVisible())
        return;
    if (cSnd* snd = cSnd::Current())
        snd->GetMusicGroup().StopAll();
    static const cName movie("movie");
    cScopedLock lock(&mLock);
    cCursor::Instance()->Show(false);
    // The marker object's video property names the movie; without the marker, the animation still
    // plays.
    if (cGameObject* object = mMoviePlayer->FindByMarker(movie))
        object->GetProperties().Get(cName("video"))->SetText(name);
    mMoviePlayer->GetAnimations().Play(movie);
    mMoviePlayer->Show();
    PanelSteps::HideForMovie(mPanel);
}

bool cGame::IsInputFree() const
{
    if (mMoviePlayer && mMoviePlayer->IsVisible())
        return false;
    return !cComicsWindow::IsPageShown() && !cPanelSearch::IsBrickBreakerRunning() &&
           !PanelSteps::IsDialogueBlocking(mDialogManager);
}

bool cGame::IsDiaryShown() const
{
    cWindow* diary = mDiaryHolder ? mDiaryHolder->GetWindow() : nullptr;
    return diary && diary->GetState() == cWindow::kShown;
}

void cGame::OpenDiary()
{
    cPlayerState* state = cPlayerState::Current();
    // A player with no diary pages gets no diary.
    if (state && !state->diaryPages.empty())
        mDiaryHolder->Show();
}

void cGame::OnMessageYes()
{
    FireEvent("on_mb_yes");
    if (cPlayerState* state = cPlayerState::Current())
        state->pendingMessageBox = cPlayerState::MessageBox();
}

void cGame::OnMessageNo()
{
    FireEvent("on_mb_no");
    if (cPlayerState* state = cPlayerState::Current())
        state->pendingMessageBox = cPlayerState::MessageBox();
}

cGame::LocationHandle cGame::ReserveLocationHandle()
{
    // Any thread (loaders reserve theirs). Counting up from 1 and wrapping
    // before the int range ends: non-zero and exact as a Lua number; handles
    // still in the map are skipped once published (see AddLocation).
    static std::atomic<LocationHandle> next{1};
    // The compare-exchange loop hands each caller a distinct value: a failed compare_exchange_weak
    // reloads handle and recomputes following. Example: at INT32_MAX the caller gets INT32_MAX and
    // next becomes 1, so 0 is never returned.
    LocationHandle handle = next.load();
    LocationHandle following;
    do
        following = handle == INT32_MAX ? 1 : handle + 1;
    while (!next.compare_exchange_weak(handle, following));
    return handle;
}

cGame::LocationHandle cGame::AddLocation(cGameLocation* location)
{
    // Null maps to 0, the handle of no location.
    if (!location)
        return 0;
    // A location already in the map keeps its handle, so adding it twice leaves one entry.
    for (const auto& [handle, held] : mLocations)
        if (held == location)
            return handle;
    // After a wrap, reserved handles still in use are skipped and used up, until a free one is
    // found.
    for (;;) {
        LocationHandle handle = ReserveLocationHandle();
        if (!mLocations.count(handle)) {
            PublishLocation(handle, location);
            return handle;
        }
    }
}

void cGame::PublishLocation(LocationHandle handle, cGameLocation* location)
{
    // Overwrites any location already stored under the handle.
    mLocations[handle] = location;
}

void cGame::RemoveLocation(LocationHandle handle)
{
    // An unknown handle changes nothing, and the location itself is not deleted.
    mLocations.erase(handle);
}

cGameLocation* cGame::FindLocation(LocationHandle handle) const
{
    auto it = mLocations.find(handle);
    return it == mLocations.end() ? nullptr : it->second;
}

void cGame::IdleUpdate(float)
{
    // Input, sound and the scene are serviced with zero elapsed time.
    cWin32Input::Instance()->Update(0.0f);
    if (cSnd* snd = cSnd::Current())
        snd->Update(0.0f);
    cGameScene::Instance()->Update(0.0f);
    // A window closed from the task bar while inactive.
    if (mCloseWaiting && !IsLoading())
        LeaveByClose();
}

void cGame::Render()
{
    cDirectGraphics* graphics = cDirectGraphics::Existing();
    if (!graphics)
        return;
    graphics->BeginFrame();
    cGameScene::Instance()->BuildRenderList();
    cCursor::Instance()->Render();
    graphics->Present();
    // Runs after Present, so the saved frame is the one just shown.
    SaveFrameShot(*graphics);
}

void cGame::SaveFrameShot(cDirectGraphics& graphics)
{
    // ENGINE_FRAME_SHOT=<file.png>: a headless run writes its first frame
    // there and ends (checks of what the game shows).
    if (mFrameShotDone)
        return;
    // Set before the checks, so the variable is read only on the first rendered frame, even when
    // it is unset.
    mFrameShotDone = true;
    const char* path = std::getenv("ENGINE_FRAME_SHOT");
    auto* presenter = dynamic_cast<plat::GfxHeadlessPresenter*>(graphics.GetPresenter());
    if (!path || !*path || !presenter)
        return;
    if (!presenter->SavePng(path))
        ENGINE_REPORT(REPORT_ERROR, kSiteGameFrameShot, "Frame could not be written to %s\n", path);
    // Quits once the write has been tried, whether it succeeded or not.
    cWin32Data::Instance()->Quit();
}

bool cGame::Start(const std::vector<std::string>& words)
{
    cGameApplication::Start(words);
    mPanelPort->LinkMenuButton();
    // Options that applied skip the intro, and a refused option makes Start return false.
    if (StartFromCommandLine(words))
        return !mOptionRefused;
    // The logos end in "on_main_menu", which the menu services turn into
    // ToMainMenu.
    StartIntroSequence();
    return true;
}

void cGame::Shutdown()
{
    cWindowTeardownScope teardown;
    if (mPanel) {
        // The brick-breaker lends a full hint charge while it is up: the save
        // holds what the switch back leaves, as on the way to the main menu.
        cPanelSearch::LeaveBrickBreaker();
        // A found page still waiting to turn is turned now, so the save holds it.
        cPanelSearch::FinishPendingIspyPage();
        PanelSteps::Close(mPanel);
    }
    DeleteShownMinigame();
    // The location is deleted before the panel is deleted below.
    DeleteCurrentLocation();
    // The holder forgets the panel through its "on_delete".
    delete mPanel;
    mPanel = nullptr;
}

// The location (with an open close-up, which goes as its child) records
// its objects as it goes: the profile saved after the shutdown holds what
// the player last saw, not the state of the last location change.
void cGame::DeleteCurrentLocation()
{
    // Cleared before the delete, so code run by the location's destructor finds no current
    // location.
    cGameLocation* location = mCurrentLocation;
    mCurrentLocation = nullptr;
    delete location;
}

cGame::ExitSave cGame::SaveProfileAtExit(bool trial)
{
    cProfileManager* profiles = cProfileManager::Existing();
    cProfile* profile = profiles ? profiles->GetCurrent() : nullptr;
    // A refused option, or a profile that should not be saved, ends as NotDue without writing
    // anything.
    if (mOptionRefused || !ShouldSaveProfileAtExit(profile ? &profile->GetPlayerName() : nullptr))
        return ExitSave::NotDue;
    // Example: a run whose asked-for location was missing and that never loaded one keeps the old
    // save, and the result is NotDue.
    if (mLocationMissing && !mLocationLoaded) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteProfileKeptAtExit,
                      "The profile is not saved at exit: no location was loaded in this run; the saved game stays "
                      "as it was\n");
        return ExitSave::NotDue;
    }
    // When the profile write returns false, the result is Failed only if the profile reports that
    // its last save failed; otherwise it is NotDue.
    if (!(trial ? profile->TrySave() : profile->Save()))
        return profile->LastSaveFailed() ? ExitSave::Failed : ExitSave::NotDue;
    // The slot was written, so saving is on: a list not written failed.
    return profiles->SaveIfDue() ? ExitSave::Saved : ExitSave::Failed;
}

bool cGame::SaveBeforeLeaving()
{
    // Only Failed counts as a failure; NotDue passes.
    const bool profile = SaveProfileAtExit(true) != ExitSave::Failed;
    // Written again at the end; written now, a failure is told with the rest.
    bool settings = true;
    if (cSettings* current = cSettings::Current()) {
        eWriteFailure cause = eWriteFailure::kNone;
        settings = current->Save(&cause);
        // The settings outcome and its cause are noted with the profile manager whether the write
        // succeeded or not.
        if (cProfileManager* profiles = cProfileManager::Existing())
            profiles->NoteSave(current->GetFilePath(), settings, cause);
    }
    // The settings are written even when the profile save failed; both must succeed for true.
    return profile && settings;
}

void cGame::CreateMessageBoxes()
{
    ::CreateMessageBoxes();
}

void cGame::ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                         const Answer& onNo)
{
    ::ShowYesNoBox(title, message, onYes, onNo);
}

cPanelPorts cGame::PanelPorts() const
{
    // The ports are owned by the game and reset in its destructor.
    return {*mPlayPort, *mPanelPort};
}

cProfile* CreatePlayerState()
{
    // Handed to the profile manager in the constructor as the factory of its profiles.
    return new cPlayerState;
}

void cGame::RegisterScriptFunctions()
{
    // Collects each area's functions into one set, then registers them with the script server
    // along with the deferred-call queue.
    cScriptFunctionSet offered;
    AddPanelScriptFunctions(offered);
    AddGameFlowScriptFunctions(offered, *this);
    AddLocationScriptFunctions(offered, *mLocationHost);
    AddSearchScriptFunctions(offered, *mSearchPort, *mPlayPort);
    AddBookScriptFunctions(offered, *mBookPort);
    RegisterGameScriptFunctions(cScriptServer::Instance(), offered, mDeferredCalls);
}
