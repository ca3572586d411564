#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "cCallback.h"
#include "cGameApplication.h"
#include "cName.h"
#include "cScopedLock.h"
#include "cScriptResource.h"
#include "game/cDeferredScriptCalls.h"
#include "location/cLocationHost.h"
#include "windows/cClickOwner.h"

class cDiary;
class cDirectGraphics;
class cDialogManager;
class cGameBookPort;
class cGameLocation;
class cGameLocationHost;
class cGameMenuPort;
class cGameMinigamePort;
class cGameObject;
class cGamePanel;
class cGamePanelPort;
class cGamePlayPort;
class cGameSearchPort;
class cLoadingScreen;
class cMinigame;
struct cPanelPorts;
struct cScriptCall;
class cViewCamera;
class cWindow;
class cWindowHolder;

// The one game object the main loop drives. It owns what lives for the
// whole run: the loading screen, the movie player, the dialogue manager, the
// holders of the named windows, the loaded locations, the looped location
// sounds, the minigame creators and the main script.
//
// Each area of the game (locations, panel, search, menus) reaches the game
// through an interface of its own; the game implements them in the adapters
// beside this file and hands them in. The areas' script functions and the
// game's own (GameFlowScripts.cpp) are registered from the one ordered table
// in GameScriptTable.cpp.
class cGame : public cGameApplication
{
public:
    using MinigameCreator = cMinigame* (*)(const cName& type, cGameObject* parent);
    using LocationHandle = ::LocationHandle;

    cGame();
    ~cGame() override;

    // The game being run; null before construction and after destruction.
    static cGame* Instance();

    bool Update(float frameTime) override;
    void IdleUpdate(float frameTime) override;
    void Render() override;
    bool Start(const std::vector<std::string>& words) override;
    // After the main loop, before the profile is saved and the game deleted.
    void Shutdown();
    // Saves the current profile unless it is the cheat profile, the start
    // refused an option, or a location was asked for and none has loaded in
    // this run (the save would hold no place to return to), and the profile
    // list when its file is gone. Failed: a save that was due could not be
    // written.
    enum class ExitSave
    {
        Saved,
        NotDue, // nothing to save, or a save refused on purpose (saving off)
        Failed,
    };
    // `trial`: whether the profile could be saved now (TrySave), nothing
    // written over it; the list, when due, is written.
    ExitSave SaveProfileAtExit(bool trial = false);
    // Before the player leaves (Leave, the window's close): the exit save
    // tried and the settings written, so that a failure can be told while
    // the player can still go back. False when either failed.
    bool SaveBeforeLeaving();

    // Game flow (events, location change, menu, start of a game).
    void FireEvent(const std::string& event);
    void ToMainMenu();
    void StartGame();
    void ContinueStart();
    // False only when the type has no minigame to create.
    bool RunMinigame(cGameLocation* location, const std::string& type);
    // The type name of the shown minigame; empty when none is shown.
    std::string ShownMinigameType() const;
    // Back to the main menu: the shown minigame hides, its location record
    // keeping the in-progress name.
    void CloseMinigameForMenu();
    // Shutdown: the minigame that exists now is deleted at once.
    void DeleteShownMinigame();
    void OnLocationReady(cGameObject* location);
    void OnLocationMissing() { mLocationMissing = true; }

    // Movies and sounds.
    void PlayMovie(const std::string& name);
    void StopLocationSounds();
    void MarkLoopedSoundsChanged() { mLoopedSoundsChanged = true; }
    bool AreLoopedSoundsChanged() const { return mLoopedSoundsChanged; }
    // Plays the names in the sound group (looping) unless playing already and
    // stops, at once, what the previous list had and this one lacks.
    void RebuildLoopedSounds(const std::vector<std::string>& names);

    // Queries other parts of the game ask.
    bool IsInputFree() const;
    bool IsDiaryShown() const;
    // The diary window when it is in the shown state.
    cDiary* ShownDiary() const;
    void OpenDiary();
    void OnMessageYes();
    void OnMessageNo();

    // Locations by handle; 0 is no location.
    LocationHandle AddLocation(cGameLocation* location);
    void RemoveLocation(LocationHandle handle);
    cGameLocation* FindLocation(LocationHandle handle) const;
    const std::map<LocationHandle, cGameLocation*>& GetLocations() const { return mLocations; }

    cGameLocation* GetCurrentLocation() const { return mCurrentLocation; }
    void SetCurrentLocation(cGameLocation* location) { mCurrentLocation = location; }
    bool IsStarted() const { return mStarted; }
    void SetStarted(bool started) { mStarted = started; }
    cGamePanel* GetPanel() const { return mPanel; }
    void SetPanel(cGamePanel* panel) { mPanel = panel; }
    cMinigame* GetShownMinigame() const { return mShownMinigame; }
    void SetShownMinigame(cMinigame* minigame) { mShownMinigame = minigame; }
    // The minigame that exists now, shown or fading out.
    void SetLiveMinigame(cMinigame* minigame) { mLiveMinigame = minigame; }
    cDialogManager* GetDialogManager() const { return mDialogManager; }
    cLoadingScreen* GetLoadingScreen() const { return mLoadingScreen; }
    cWindow* GetMoviePlayer() const { return mMoviePlayer; }
    cGameObject* GetLastClicked() const { return mLastClicked; }
    void SetLastClicked(cGameObject* object) { mLastClicked = object; }
    bool IsClickHandled() const { return mClickHandled; }
    void SetClickHandled(bool handled) { mClickHandled = handled; }
    bool HasGuidePack() const { return mGuidePack; }
    const std::vector<std::string>& GetLoopedSounds() const { return mLoopedSounds; }
    std::map<cName, MinigameCreator>& GetMinigameCreators() { return mMinigameCreators; }

    // What a panel is handed when it is built.
    cPanelPorts PanelPorts() const;

    cWindowHolder& GetMainMenuHolder() { return *mMainMenuHolder; }
    cWindowHolder& GetComicsHolder() { return *mComicsHolder; }
    cWindowHolder& GetPanelHolder() { return *mPanelHolder; }
    cWindowHolder& GetDiaryHolder() { return *mDiaryHolder; }
    cWindowHolder& GetDifficultyHolder() { return *mDifficultyHolder; }

    cViewCamera* GetViewCamera() const { return mViewCamera.get(); }
    const cResourcePtr<cScriptResource>& GetMainScript() const { return mMainScript; }

    // Tests follow the steps of a frame update through this (one name per
    // step as it starts); empty in the program.
    static void SetUpdateObserver(std::function<void(std::string_view step)> observer);

    // The current location and its loading screen.
    cLoadingScreen* CreateLoadingScreen();
    bool IsLoadingScreenOpen() const;
    void StartLocationLoad(const std::string& name);
    std::vector<std::string> CollectLoopedSounds() const;
    void HideLocationForMovie();
    void ShowLocationAfterMovie();
    bool IsCurrentLocationShown() const;
    bool IsCurrentLocationAttached() const;

    // Locations: handles (reserved on any thread, published on the main
    // thread once attached), the command line, and the loading screen.
    LocationHandle ReserveLocationHandle();
    void PublishLocation(LocationHandle handle, cGameLocation* location);
    // The developer options of the command line; false when none applied.
    bool StartFromCommandLine(const std::vector<std::string>& words);
    // An option named what the content lacks: the start ended before any
    // change, and nothing is to be saved.
    bool IsOptionRefused() const { return mOptionRefused; }
    void HideLoadingScreen();

protected:
    void CreateMessageBoxes() override;
    void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                      const Answer& onNo) override;

private:
    void RegisterScriptFunctions();
    void RegisterMinigames();
    // Reports a non-empty problem and marks the start refused.
    bool RefuseOption(const std::string& problem);
    void SaveFrameShot(cDirectGraphics& graphics);
    void UpdateMovie();
    void UpdateCheatKeys();
    void UpdateGameFlow();
    // A save that failed, or saving working again, is told in the OK box.
    void UpdateSaveNews();
    // The player's close of the window: as Leave, once no load is under
    // way. `forced`: a close that cannot wait, or a second one while a load
    // holds the first.
    void OnCloseAsked(bool forced);
    void LeaveByClose();
    void UpdateLoopedSounds();
    void DeleteCurrentLocation();
    cMinigame* CreateMinigame(const cName& type, cGameObject* parent);
    void ShowMinigame(cMinigame* minigame);

    cCriticalSection mLock;
    cDeferredScriptCalls mDeferredCalls;
    cClickOwner mClickOwner;
    std::unique_ptr<cGameLocationHost> mLocationHost;
    std::unique_ptr<cGamePlayPort> mPlayPort;
    std::unique_ptr<cGameSearchPort> mSearchPort;
    std::unique_ptr<cGameMinigamePort> mMinigamePort;
    std::unique_ptr<cGamePanelPort> mPanelPort;
    std::unique_ptr<cGameBookPort> mBookPort;
    std::unique_ptr<cGameMenuPort> mMenuPort;
    bool mGuidePack = false;
    std::map<cName, MinigameCreator> mMinigameCreators;
    cWindow* mMoviePlayer = nullptr;
    cGameObject* mLastClicked = nullptr;
    std::unique_ptr<cViewCamera> mViewCamera;
    cGameLocation* mCurrentLocation = nullptr;
    bool mStarted = false;
    bool mLocationLoaded = false;
    bool mLocationMissing = false;
    bool mOptionRefused = false;
    cDialogManager* mDialogManager = nullptr;
    cLoadingScreen* mLoadingScreen = nullptr;
    cMinigame* mShownMinigame = nullptr;
    cMinigame* mLiveMinigame = nullptr;
    std::vector<std::string> mLoopedSounds;
    cResourcePtr<cScriptResource> mMainScript;
    std::map<LocationHandle, cGameLocation*> mLocations;
    cWindowHolder* mMainMenuHolder = nullptr;
    cWindowHolder* mComicsHolder = nullptr;
    cWindowHolder* mPanelHolder = nullptr;
    cWindowHolder* mDiaryHolder = nullptr;
    cWindowHolder* mDifficultyHolder = nullptr;
    cGamePanel* mPanel = nullptr;
    bool mClickHandled = false;
    bool mLoopedSoundsChanged = false;

    bool mFrameShotDone = false;
    bool mCloseWaiting = false;
};

class cProfile;
// The profile manager's factory: a new player state.
cProfile* CreatePlayerState();
