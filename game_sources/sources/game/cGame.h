#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "cCallback.h"
#include "cScopedLock.h"
#include "cGameApplication.h"
#include "cName.h"
#include "cScriptResource.h"
#include "cDeferredScriptCalls.h"

class cDirectGraphics;
class cDialogManager;
class cGameLocation;
class cGameObject;
class cGamePanel;
class cLoadingScreen;
class cMinigame;
struct cScriptCall;
class cViewCamera;
class cWindow;
class cWindowHolder;

// The one game object the main loop drives. It owns what lives for the
// whole run: the loading screen, the movie player, the dialogue manager, the
// holders of the named windows, the loaded locations, the looped location
// sounds, the minigame creators and the main script.
//
// The game's script functions are members; each group lives in its own
// source file (cGameScript*.cpp) and is registered from the one table in
// cGameScriptTable.cpp, in the game's registration order.
class cGame : public cGameApplication
{
public:
    using MinigameCreator = cMinigame* (*)(const cName& type, cGameObject* parent);
    using LocationHandle = int32_t;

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
    // Saves the current profile unless it is the cheat profile; false when
    // nothing was saved (no profile, the cheat profile, or a failed write).
    bool SaveProfileAtExit();

    // Game flow (events, location change, menu, start of a game).
    void FireEvent(const std::string& event);
    void ToMainMenu();
    void StartGame();
    void ContinueStart();
    void RunMinigame(cGameLocation* location, const std::string& type);
    void OnLocationReady(cGameObject* location);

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

    // Seams: the steps of the construction, frame and queries that the
    // location, panel, dialogue and menu code own. Their first bodies live in
    // cGameSeams.cpp; an owner moves a body into its own source file.
    cLoadingScreen* CreateLoadingScreen();                 // locations
    bool IsLoadingScreenOpen() const;                      // locations
    void StartLocationLoad(const std::string& name);       // locations
    std::vector<std::string> CollectLoopedSounds() const;  // locations
    void HideLocationForMovie();                           // locations
    void ShowLocationAfterMovie();                         // locations
    bool IsCurrentLocationShown() const;                   // locations
    bool IsCurrentLocationAttached() const;                // locations
    cDialogManager* CreateDialogManager();                 // dialogues
    void DestroyDialogManager();                           // dialogues
    void StepDialogues(float dt);                          // dialogues
    bool IsDialogueBlocking() const;                       // dialogues
    void DeliverPanelFliers();                             // panel
    void HidePanelForMovie();                              // panel
    void ShowPanelAfterMovie();                            // panel
    bool IsComicsPageShown() const;                        // menus
    bool IsBrickBreakerRunning() const;                    // brick-breaker
    // Which window class each named holder builds (panel, menus, diary).
    void InstallHolderCreators();
    // The panel's "menu" button and its questions about the in-game menu.
    void InstallMenuLinks();
    void HideDiaryForMovie();                              // diary
    void ShowDiaryAfterMovie();                            // diary
    // Shutdown: the panel finishes a complete page, hides and ends its fades.
    void ShutdownPanel();                                  // panel
    void DeletePanel();                                    // panel
    void DeleteShownMinigame();                            // minigames
    void DeleteCurrentLocation();                          // locations

    // Panel, inventory and dialogues: script functions.
    void game_add_dialog(cScriptCall* call);
    void game_items_found(cScriptCall* call);
    void game_update_inventory(cScriptCall* call);
    void game_in_inventory(cScriptCall* call);
    void game_release_inventory(cScriptCall* call);
    void game_set_item_count(cScriptCall* call);
    void game_panel(cScriptCall* call);
    void game_inv_panel(cScriptCall* call);
    void game_panel_special(cScriptCall* call);
    void game_special_handlers(cScriptCall* call);
    void game_minigame_panel(cScriptCall* call);
    void game_diary(cScriptCall* call);

    // Locations: script functions of game flow, location objects and
    // location sounds (cGameScriptFlow.cpp, cGameScriptLocation.cpp,
    // cGameScriptLocationSound.cpp).
    void game_location_run(cScriptCall* call);
    void game_set_event(cScriptCall* call);
    void game_comics_run(cScriptCall* call);
    void game_set_var(cScriptCall* call);
    void game_get_var(cScriptCall* call);
    void game_restart(cScriptCall* call);
    void game_restart_loc(cScriptCall* call);
    void game_to_main_menu(cScriptCall* call);
    void game_movie(cScriptCall* call);
    void game_music(cScriptCall* call);
    void game_message_box(cScriptCall* call);
    void game_report(cScriptCall* call);
    void game_mouse_lock(cScriptCall* call);
    void game_get_location(cScriptCall* call);
    void game_disable(cScriptCall* call);
    void loc_enable(cScriptCall* call);
    void loc_show(cScriptCall* call);
    void loc_show_special(cScriptCall* call);
    void loc_fade(cScriptCall* call);
    void loc_is_visible(cScriptCall* call);
    void loc_is_enabled(cScriptCall* call);
    void loc_is_animation(cScriptCall* call);
    void loc_play_anim(cScriptCall* call);
    void loc_stop_anim(cScriptCall* call);
    void loc_anim_sequence(cScriptCall* call);
    void loc_anim_sequence_abort(cScriptCall* call);
    void loc_anim_wait(cScriptCall* call);
    void loc_set_delay(cScriptCall* call);
    void loc_set_state(cScriptCall* call);
    void loc_set_callback(cScriptCall* call);
    void loc_set_var(cScriptCall* call);
    void loc_get_var(cScriptCall* call);
    void loc_get_obj_var(cScriptCall* call);
    void loc_add_parent(cScriptCall* call);
    void loc_play_snd(cScriptCall* call);
    void loc_stop_snd(cScriptCall* call);
    void loc_replay_snd(cScriptCall* call);
    void loc_ambient(cScriptCall* call);
    void loc_sub_loc(cScriptCall* call);
    void loc_close(cScriptCall* call);
    void loc_close_all(cScriptCall* call);
    void loc_exit_lock(cScriptCall* call);
    void loc_force_check(cScriptCall* call);
    void loc_attach_cursor(cScriptCall* call);
    void loc_call(cScriptCall* call);
    void loc_game(cScriptCall* call);
    void loc_ispy_generate(cScriptCall* call);
    void loc_restart_ispy(cScriptCall* call);

    // Locations: handles (reserved on any thread, published on the main
    // thread once attached), the command line, and the loading screen.
    LocationHandle ReserveLocationHandle();
    void PublishLocation(LocationHandle handle, cGameLocation* location);
    // Also finds a location still being built on the calling thread.
    cGameLocation* LocationFromHandle(LocationHandle handle) const;
    // The developer options of the command line; false when none applied.
    bool StartFromCommandLine(const std::vector<std::string>& words);
    void HideLoadingScreen();

    // Locations: steps that the panel, search, inventory, dialogue, minigame
    // and menu code own. First bodies in location/cGameLocationSeams.cpp.
    void SetPanelCursor(const std::string& cursor);
    bool IsMouseOverPanel() const;
    bool IsMouseInPanelClip() const;
    bool IsMouseOverPanelTree() const;
    bool IsMouseOverPanelExit() const;
    void ShowPanelMarker(float x, float y, float z);
    void HidePanelMarker();
    bool HasPanelForFades() const;
    void AddPanelFade(cGameObject* object, bool fadeOut);
    void FinishPanelFadesWithin(cGameObject* root);
    void DropPanelFadesWithin(cGameObject* root);
    void DeletePanelHintEffects();
    void EnablePanelNote();
    void ShowPanelForLocation();
    void HidePanelForMenu();
    void ResetPanelInventory();
    std::string GetInventoryHeldName() const;
    void SetInventoryHeldName(const std::string& path);
    // False without a held cell; `count` gets the held cell's count.
    bool GetInventoryHeldCount(int32_t& count) const;
    void DropInventoryHeld();
    bool IsIspyPageOpen() const;
    bool IspyTakesClick(cGameObject* candidate);
    void FinishPendingIspyPage();
    void LeaveBrickBreaker();
    bool IsFoundItemsWindowOpen() const;
    bool IsInGameMenuOpen() const;
    void DialogueClick();
    void QueueWrongItemRemark(const std::string& item, const std::string& object);
    void StopDialogueForMenu();
    cMinigame* CreateMinigame(const cName& type, cGameObject* parent);
    void ShowMinigame(cMinigame* minigame);
    std::string ShownMinigameType() const;
    // Closes the shown minigame; returns its location's in-progress name.
    void CloseMinigameForMenu();
    bool IsMainMenuOpen() const;
    void HideMainMenu();
    void ShowMainMenu();
    // Shows the difficulty window; its close continues the start.
    void AskDifficulty();
    void ShowPanelHolder();

    // Hidden-object search, hints and bonus items: script functions
    // (search/cGameScriptIspy.cpp, search/cGameScriptHints.cpp).
    void game_add_items(cScriptCall* call);
    void game_set_ispy_field(cScriptCall* call);
    void game_set_interactives(cScriptCall* call);
    void game_remove_interactives(cScriptCall* call);
    void game_arcanoid_map(cScriptCall* call);
    void game_arcanoid_bonus(cScriptCall* call);
    void game_enable_object(cScriptCall* call);
    void game_show_object(cScriptCall* call);
    void game_hints_show(cScriptCall* call);
    void game_set_hint(cScriptCall* call);
    void game_add_hint(cScriptCall* call);
    void game_remove_hint(cScriptCall* call);
    void game_bonus_max(cScriptCall* call);
    void game_bonus_found(cScriptCall* call);
    // The bonus-items panel (seam: a plain window "bonus_items" until the
    // panel's own class exists).
    bool IsBonusPanelOpen() const;
    void OpenBonusPanel();

protected:
    void CreateMessageBoxes() override;
    void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                      const Answer& onNo) override;

private:
    void RegisterScriptFunctions();
    void RegisterMinigames();
    void SaveFrameShot(cDirectGraphics& graphics);
    void UpdateMovie();
    void UpdateCheatKeys();
    void UpdateGameFlow();
    void UpdateLoopedSounds();

    cCriticalSection mLock;
    cDeferredScriptCalls mDeferredCalls;
    bool mGuidePack = false;
    std::map<cName, MinigameCreator> mMinigameCreators;
    cWindow* mMoviePlayer = nullptr;
    cGameObject* mLastClicked = nullptr;
    std::unique_ptr<cViewCamera> mViewCamera;
    cGameLocation* mCurrentLocation = nullptr;
    bool mStarted = false;
    cDialogManager* mDialogManager = nullptr;
    cLoadingScreen* mLoadingScreen = nullptr;
    cMinigame* mShownMinigame = nullptr;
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
};

class cProfile;
// The profile manager's factory: a new player state.
cProfile* CreatePlayerState();
