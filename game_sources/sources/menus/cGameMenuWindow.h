#pragma once
#include "windows/cModalWindow.h"

class cOptionsWindow;

// The in-game menu "window_game_menu": back to the game, the options, or
// out to the main menu (after the menu has disappeared). While it exists
// the locations, the panel and the brick-breaker game hold still.
class cGameMenuWindow : public cModalWindow
{
public:
    cGameMenuWindow(const cName& name, cGameObject* parent);
    ~cGameMenuWindow() override;

    void Show() override;
    void Hide() override;

    void OnExit(cGameObject* argument);
    void OnGame(cGameObject* argument);
    void OnOptions(cGameObject* argument);

    cOptionsWindow* GetOptionsWindow() const { return mOptions; }
    // The open in-game menu, or null.
    static cGameMenuWindow* Current();

    static cGameObject* Create(const cName& name, cGameObject* parent);
    // The panel's "menu" button: builds and shows the menu under the camera
    // object unless one is open.
    static void Open();

private:
    cOptionsWindow* mOptions = nullptr;
    bool mExitRequest = false;
};
