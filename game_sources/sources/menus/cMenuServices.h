#pragma once
#include <string>

#include "cCallback.h"

class cWindow;

// What the menus ask of the rest of the game: the global message boxes and
// the game's flow. One process-wide instance: this plain one shows the
// global boxes and has no game (the flow requests do nothing); the game puts
// in its own while it runs, and tests theirs to answer the boxes and watch
// the flow.
class cMenuServices
{
public:
    using Answer = cSharedPtr<cCallback<void()>>;

    virtual ~cMenuServices() = default;

    virtual void ShowOkBox(const std::u16string& title, const std::u16string& message, const Answer& onOk);
    virtual void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                              const Answer& onNo);
    virtual void ShowTextInputBox(const std::u16string& title, const std::u16string& message,
                                  const std::u16string& initial, const Answer& onAccept, const Answer& onClose);
    virtual std::u16string GetTextInputBoxText();
    virtual void CloseCurrentMessageBox();
    // Whether the current box is visible and appearing or shown.
    virtual bool IsMessageBoxOpen();

    // A new game or the saved one, from the main menu.
    virtual void StartGame(cWindow* /*menu*/) {}
    virtual void ToMainMenu() {}
    virtual void FireGameEvent(const std::string& /*event*/) {}
    // A minigame by type over the scene, without a location.
    virtual void RunMinigame(const std::string& /*type*/) {}
    // A function of the game's main script.
    virtual void CallMainScript(const std::string& /*function*/) {}
    // The in-game panel disappears at once (leaving through the in-game menu).
    virtual void HidePanel() {}
    virtual void Quit();

    static cMenuServices& Get();
    // Puts in another instance (null: the game's own); returns the previous.
    static cMenuServices* Set(cMenuServices* services);
    // Puts `previous` back while `services` is still in place; one put in
    // later keeps its slot.
    static void Remove(cMenuServices* services, cMenuServices* previous);
};

// Shorthands for the menus' callbacks.
template <class T>
cMenuServices::Answer MenuAnswer(T* object, void (T::*method)())
{
    return MakeCallback(object, method);
}
