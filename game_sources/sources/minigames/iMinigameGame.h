#pragma once
#include <string>

#include "cGameObject.h"
#include "state/cPortSlot.h"

class cMinigame;

// What a minigame asks of the game besides the questions of iGamePlay: the
// shown minigame, the hint charge, the location's looped sounds, the
// dialogue queue, cheat mode, the panel's "exit" and "note" objects and its
// skip event, the location's "back" object, the cursor and the player
// state's minigame texts. The game answers it; cNoGameMinigames answers for
// a minigame that runs alone (no panel, nothing to stop).
class iMinigameGame
{
public:
    virtual ~iMinigameGame() = default;

    // The minigame shown now; null clears it.
    virtual cMinigame* ShownMinigame() const = 0;
    virtual void SetShownMinigame(cMinigame* minigame) = 0;
    // The minigame that exists now, shown or fading out: set when one is
    // built, null when it goes.
    virtual void SetLiveMinigame(cMinigame* minigame) = 0;
    virtual void SetHintCharge(float charge) = 0;
    virtual void StopLocationSounds() = 0;
    // The next frame restarts the location's looped sounds.
    virtual void MarkLoopedSoundsChanged() = 0;
    virtual bool IsDialogueQueueEmpty() const = 0;
    virtual bool IsCheatMode() const = 0;

    // The panel's object with that marker ("exit", "note"); null without one.
    virtual cGameObject* PanelObject(const cName& marker) const = 0;
    // Binds (or, with an empty handler, unbinds) a panel event; false
    // when there is no panel.
    virtual bool BindPanelEvent(const cName& event, const cGameObject::HandlerPtr& handler) = 0;
    // The "back" object of the current main location, or of its innermost
    // open close-up; null when there is none.
    virtual cGameObject* LocationBackObject() const = 0;
    virtual void SetCursor(const std::string& name) = 0;

    // The player state's minigame-panel name (the panel shows the
    // minigame's texts while it is set).
    virtual void SetMinigamePanelName(const std::string& name) = 0;
    // Empties the handler of a game event in the player state's table.
    virtual void ClearGameEventHandler(const std::string& event) = 0;
};

class cNoGameMinigames : public iMinigameGame
{
public:
    cMinigame* ShownMinigame() const override { return nullptr; }
    void SetShownMinigame(cMinigame*) override {}
    void SetLiveMinigame(cMinigame*) override {}
    void SetHintCharge(float) override {}
    void StopLocationSounds() override {}
    void MarkLoopedSoundsChanged() override {}
    bool IsDialogueQueueEmpty() const override { return true; }
    bool IsCheatMode() const override { return false; }
    cGameObject* PanelObject(const cName&) const override { return nullptr; }
    bool BindPanelEvent(const cName&, const cGameObject::HandlerPtr&) override { return false; }
    cGameObject* LocationBackObject() const override { return nullptr; }
    void SetCursor(const std::string&) override {}
    void SetMinigamePanelName(const std::string&) override {}
    void ClearGameEventHandler(const std::string&) override {}
};

// Process-wide: a minigame is built by its type's plain creator function,
// from content by name, with no way to hand it in.
cPortSlot<iMinigameGame>& MinigameGameSlot();
// The one set, else the answer of no game.
inline iMinigameGame& MinigameGame()
{
    return MinigameGameSlot().Get();
}
