#pragma once
#include <functional>
#include <string>

#include "windows/cWindowHolder.h"

class cGameObject;
class cGamePanel;
class iPanelSearch;

// What the panel, the inventory, the found-items window and the dialogues
// ask of the game object and of the location being played. The game fills
// the hooks when it builds its dialogue manager; an empty hook acts as a
// game with no location and nothing holding the player up, so these parts
// also run on their own (tests, tools).
struct cPanelGameLink
{
    std::function<bool()> isInputFree;                      // the player may act
    std::function<void(const std::string&)> fireEvent;      // a one-shot game event
    std::function<cGameObject*()> currentLocation;          // the current main location
    std::function<void(cGamePanel*)> setPanel;              // the game keeps its panel
    std::function<void()> openDiary;                        // the "note" button
    std::function<bool()> isDiaryShown;
    std::function<void()> openGameMenu;                     // the "menu" button
    std::function<bool()> isGameMenuOpen;                   // the in-game menu window exists
    std::function<cGameObject*()> gameMenuWindow;           // that window, null when none
    std::function<bool()> hasGuidePack;                     // else the panel hides its "guide_root"
    cWindowHolder::Creator guideCreator;                    // the strategy guide window, none: nothing opens
    std::function<bool()> isMoviePlaying;                   // the movie player is visible and appearing or shown
    std::function<void(const std::string&)> callSpecialHandler; // "onGameSpecial" of the main script
    std::function<void()> closeMessageBox;                  // the message box shown now, if any
    iPanelSearch* search = nullptr;                         // the search a new panel holds, none: no list, no hints

    bool IsInputFree() const { return !isInputFree || isInputFree(); }
    void FireEvent(const std::string& event) const
    {
        if (fireEvent)
            fireEvent(event);
    }
    cGameObject* CurrentLocation() const { return currentLocation ? currentLocation() : nullptr; }
    bool HasGuidePack() const { return !hasGuidePack || hasGuidePack(); }
    bool IsMoviePlaying() const { return isMoviePlaying && isMoviePlaying(); }
    bool IsGameMenuOpen() const { return isGameMenuOpen && isGameMenuOpen(); }
    cGameObject* GameMenuWindow() const { return gameMenuWindow ? gameMenuWindow() : nullptr; }
};

// The process-wide link (created on first use).
cPanelGameLink& PanelGameLink();
