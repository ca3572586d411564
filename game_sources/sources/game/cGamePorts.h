#pragma once
#include "books/iBookGame.h"
#include "menus/iMenuGame.h"
#include "minigames/iMinigameGame.h"
#include "panel/iPanelGame.h"
#include "search/iSearchGame.h"
#include "state/iGamePlay.h"

class cGame;

// The game's answers to what its areas ask. The game hands them in where it
// builds the asker; one an area looks up process-wide puts itself in on
// construction and takes itself out on destruction, and the game makes and
// drops it at the points of its own life where the areas may start and must
// stop asking.

class cGamePlayPort : public iGamePlay
{
public:
    explicit cGamePlayPort(cGame& game);
    ~cGamePlayPort() override;
    cGamePlayPort(const cGamePlayPort&) = delete;
    cGamePlayPort& operator=(const cGamePlayPort&) = delete;

    cGameObject* CurrentLocation() const override;
    void FireEvent(const std::string& event) override;
    bool IsInputFree() const override;

private:
    cGame& mGame;
};

class cGamePanelPort : public iPanelGame
{
public:
    explicit cGamePanelPort(cGame& game);
    ~cGamePanelPort() override;
    cGamePanelPort(const cGamePanelPort&) = delete;
    cGamePanelPort& operator=(const cGamePanelPort&) = delete;

    // The "menu" button and the return to the program open the in-game
    // menu from here on (once the game has started).
    void LinkMenuButton() { mMenuButton = true; }

    void SetPanel(cGamePanel* panel) override;
    void OpenDiary() override;
    bool IsDiaryShown() const override;
    void OpenGameMenu() override;
    bool IsGameMenuOpen() const override;
    cGameObject* GameMenuWindow() const override;
    bool HasGuidePack() const override;
    cWindowHolder::Creator GuideCreator() const override;
    bool IsMoviePlaying() const override;
    void CallSpecialHandler(const std::string& button) override;
    void CloseMessageBox() override;
    bool IsMessageBoxOpen() const override;
    iPanelSearch* Search() const override;

private:
    cGame& mGame;
    bool mMenuButton = false;
};

class cGameBookPort : public iBookGame
{
public:
    explicit cGameBookPort(cGame& game);
    cGameBookPort(const cGameBookPort&) = delete;
    cGameBookPort& operator=(const cGameBookPort&) = delete;

    void OpenDiary() override;

private:
    cGame& mGame;
};

class cGameSearchPort : public iSearchGame
{
public:
    explicit cGameSearchPort(cGame& game);
    ~cGameSearchPort() override;
    cGameSearchPort(const cGameSearchPort&) = delete;
    cGameSearchPort& operator=(const cGameSearchPort&) = delete;

    bool IsMinigameShown() const override;
    cLocationState* PrepareLocationRecord(const std::string& name) override;
    void CallMainScript(const std::string& function) override;

private:
    cGame& mGame;
};

class cGameMinigamePort : public iMinigameGame
{
public:
    explicit cGameMinigamePort(cGame& game);
    ~cGameMinigamePort() override;
    cGameMinigamePort(const cGameMinigamePort&) = delete;
    cGameMinigamePort& operator=(const cGameMinigamePort&) = delete;

    cMinigame* ShownMinigame() const override;
    void SetShownMinigame(cMinigame* minigame) override;
    void SetLiveMinigame(cMinigame* minigame) override;
    void SetHintCharge(float charge) override;
    void StopLocationSounds() override;
    void MarkLoopedSoundsChanged() override;
    bool IsDialogueQueueEmpty() const override;
    bool IsCheatMode() const override;
    cGameObject* PanelObject(const cName& marker) const override;
    bool BindPanelEvent(const cName& event, const cGameObject::HandlerPtr& handler) override;
    cGameObject* LocationBackObject() const override;
    void SetCursor(const std::string& name) override;
    void SetMinigamePanelName(const std::string& name) override;
    void ClearGameEventHandler(const std::string& event) override;

private:
    cGame& mGame;
};

// The message boxes and quitting as with no game (the global boxes); the
// flow requests go to the game.
class cGameMenuPort : public cNoGameMenus
{
public:
    explicit cGameMenuPort(cGame& game);
    ~cGameMenuPort() override;
    cGameMenuPort(const cGameMenuPort&) = delete;
    cGameMenuPort& operator=(const cGameMenuPort&) = delete;

    void StartGame(cWindow* menu) override;
    void ToMainMenu() override;
    bool RunMinigame(const std::string& type) override;
    void CallMainScript(const std::string& function) override;
    void HidePanel() override;
    bool SaveBeforeLeaving() override;

private:
    cGame& mGame;
};
