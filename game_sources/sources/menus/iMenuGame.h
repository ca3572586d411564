#pragma once
#include <string>

#include "cCallback.h"
#include "state/cPortSlot.h"

class cWindow;

// What the menus ask of the game besides the questions of iGamePlay: the
// message boxes and the game's flow. The game answers it; cNoGameMenus
// answers for menus that run alone: it shows the global boxes and the flow
// requests do nothing.
class iMenuGame
{
public:
    using Answer = cSharedPtr<cCallback<void()>>;

    virtual ~iMenuGame() = default;

    virtual void ShowOkBox(const std::u16string& title, const std::u16string& message, const Answer& onOk) = 0;
    virtual void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                              const Answer& onNo) = 0;
    virtual void ShowTextInputBox(const std::u16string& title, const std::u16string& message,
                                  const std::u16string& initial, const Answer& onAccept, const Answer& onClose) = 0;
    virtual std::u16string GetTextInputBoxText() = 0;
    virtual void CloseCurrentMessageBox() = 0;
    // Whether the current box is visible and appearing or shown.
    virtual bool IsMessageBoxOpen() = 0;

    // A new game or the saved one, from the main menu.
    virtual void StartGame(cWindow* menu) = 0;
    virtual void ToMainMenu() = 0;
    // A minigame by type over the scene, without a location; false when the
    // type has no minigame to create (a type without a class is logged, not
    // reported as an error: the caller tells the player).
    virtual bool RunMinigame(const std::string& type) = 0;
    // A function of the game's main script.
    virtual void CallMainScript(const std::string& function) = 0;
    // The in-game panel disappears at once (leaving through the in-game menu).
    virtual void HidePanel() = 0;
    // Before the game is left: the save due at exit, made now. False when it
    // could not be written.
    virtual bool SaveBeforeLeaving() = 0;
    // The game ends; `how` names the way for the log.
    virtual void Quit(const char* how) = 0;
};

class cNoGameMenus : public iMenuGame
{
public:
    void ShowOkBox(const std::u16string& title, const std::u16string& message, const Answer& onOk) override;
    void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                      const Answer& onNo) override;
    void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                          const Answer& onAccept, const Answer& onClose) override;
    std::u16string GetTextInputBoxText() override;
    void CloseCurrentMessageBox() override;
    bool IsMessageBoxOpen() override;
    void StartGame(cWindow*) override {}
    void ToMainMenu() override {}
    bool RunMinigame(const std::string&) override { return false; }
    void CallMainScript(const std::string&) override {}
    void HidePanel() override {}
    bool SaveBeforeLeaving() override { return true; }
    void Quit(const char* how) override;
};

// Process-wide: the menus are windows built from content by name, and the
// way in starts before any of them.
cPortSlot<iMenuGame>& MenuGameSlot();
// The one set, else the answer of no game.
inline iMenuGame& MenuGame()
{
    return MenuGameSlot().Get();
}
