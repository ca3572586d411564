#pragma once
#include "menus/cMainMenuBase.h"

class cExtrasMenu;
class cWindow;
class cWindowLoader;

// The game's main menu "main_menu": "start" starts or continues the game,
// "credits" runs the credits logo sequence; it sets the menu music and
// cursor, carries the cheat sequence, and in cheat mode F8 or U toggles the
// completion flags. "ce" opens the extras menu, which also opens by itself
// the first time the menu shows after the game was completed. Deleted after it has closed; the game builds a new one
// for the next visit.
class cMainMenu : public cMainMenuBase
{
public:
    cMainMenu(const cName& name, cGameObject* parent);
    ~cMainMenu() override;

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;

    void OnStartClicked(cGameObject* button);
    void OnCredits(cGameObject* button);
    void OpenExtras(cGameObject* button);

    cExtrasMenu* GetExtrasMenu() const { return mExtrasMenu; }
    bool IsLoadingExtras() const { return mExtrasLoader != nullptr; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    void UpdateCheat();
    // `own`: opened by the button, they take the menu's place; otherwise
    // they open over the menu, which stays.
    void LoadExtras(bool own);
    void OnExtrasLoaded(cWindow* window, bool own);

    cExtrasMenu* mExtrasMenu = nullptr;
    cWindowLoader* mExtrasLoader = nullptr;
};
