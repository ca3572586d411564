#pragma once

class cGameObject;

// The in-game menu as the rest of the game asks after it: the menus fill
// it and the game hands it to the panel, the locations and the
// brick-breaker, which hold still while it exists.
class iGameMenu
{
public:
    virtual ~iGameMenu() = default;

    // The open in-game menu; null when none.
    virtual cGameObject* Window() const = 0;
    bool IsOpen() const { return Window() != nullptr; }
    // Builds and shows the menu unless one is open (the panel's "menu" button).
    virtual void Open() = 0;
};

// The menus' answer, for the game to hand in.
iGameMenu& GameMenuPort();
