#pragma once
#include <string>

#include "state/cPortSlot.h"
#include "windows/cWindowHolder.h"

class cGameObject;
class cGamePanel;
class iGamePlay;
class iPanelSearch;

// What the panel, the inventory, the found-items window and the dialogues
// ask of the game besides the questions of iGamePlay: its diary, its in-game
// menu, its guide and movie, the main script's special handler and the
// message box. The game answers it; cNoGamePanel answers for a panel that
// runs alone (tests, tools).
class iPanelGame
{
public:
    virtual ~iPanelGame() = default;

    // The game keeps its panel; null when it goes.
    virtual void SetPanel(cGamePanel* panel) = 0;
    // The "note" button.
    virtual void OpenDiary() = 0;
    virtual bool IsDiaryShown() const = 0;
    // The "menu" button.
    virtual void OpenGameMenu() = 0;
    // The in-game menu window exists.
    virtual bool IsGameMenuOpen() const = 0;
    // That window; null when none.
    virtual cGameObject* GameMenuWindow() const = 0;
    // Else the panel hides its "guide_root".
    virtual bool HasGuidePack() const = 0;
    // The strategy guide window; none: nothing opens.
    virtual cWindowHolder::Creator GuideCreator() const = 0;
    // The movie player is visible and appearing or shown.
    virtual bool IsMoviePlaying() const = 0;
    // "onGameSpecial" of the main script.
    virtual void CallSpecialHandler(const std::string& button) = 0;
    // The message box shown now, if any.
    virtual void CloseMessageBox() = 0;
    // A message box is up (appearing or shown).
    virtual bool IsMessageBoxOpen() const = 0;
    // The search a new panel holds; none: no list, no hints.
    virtual iPanelSearch* Search() const = 0;
};

// The answer of no game: no diary, menu, guide, movie or search.
class cNoGamePanel : public iPanelGame
{
public:
    void SetPanel(cGamePanel*) override {}
    void OpenDiary() override {}
    bool IsDiaryShown() const override { return false; }
    void OpenGameMenu() override {}
    bool IsGameMenuOpen() const override { return false; }
    cGameObject* GameMenuWindow() const override { return nullptr; }
    bool HasGuidePack() const override { return true; }
    cWindowHolder::Creator GuideCreator() const override { return {}; }
    bool IsMoviePlaying() const override { return false; }
    void CallSpecialHandler(const std::string&) override {}
    void CloseMessageBox() override {}
    bool IsMessageBoxOpen() const override { return false; }
    iPanelSearch* Search() const override { return nullptr; }
};

// What a panel is handed when it is built, and keeps.
struct cPanelPorts
{
    iGamePlay& play;
    iPanelGame& game;
};

// Process-wide: the panel's script functions, the found-items window they
// build and the one search every panel shares ask it with no builder to hand
// it in.
cPortSlot<iPanelGame>& PanelGameSlot();
// The one set, else the answer of no game.
inline iPanelGame& PanelGame()
{
    return PanelGameSlot().Get();
}
