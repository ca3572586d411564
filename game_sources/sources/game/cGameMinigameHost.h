/*
 * Declares the game's side of the minigame interface: one object per game, holding only a
 * reference to it. It forwards requests about the shown and live minigames, sounds, events, the
 * panel and the cursor, and writes the hint charge and the panel name into the player state.
 */
#pragma once
#include "minigames/cMinigameHost.h"

class cGame;

// The game as its minigames see it. The game owns one and sets it as the
// minigames' host for its own lifetime.
class cGameMinigameHost : public cMinigameHost
{
public:
    explicit cGameMinigameHost(cGame& game);
    ~cGameMinigameHost() override;
    cGameMinigameHost(const cGameMinigameHost&) = delete;
    cGameMinigameHost& operator=(const cGameMinigameHost&) = delete;

    cMinigame* ShownMinigame() const override;
    void SetShownMinigame(cMinigame* minigame) override;
    void SetLiveMinigame(cMinigame* minigame) override;
    void SetHintCharge(float charge) override;
    void StopLocationSounds() override;
    void MarkLoopedSoundsChanged() override;
    void FireEvent(const std::string& event) override;
    bool IsDialogueQueueEmpty() const override;
    bool IsCheatMode() const override;
    cGameObject* PanelObject(const cName& marker) const override;
    bool BindPanelEvent(const cName& event, const cGameObject::HandlerPtr& handler) override;
    cGameObject* LocationBackObject() const override;
    void SetCursor(const std::string& name) override;
    void SetMinigamePanelName(const std::string& name) override;
    void ClearGameEventHandler(const std::string& event) override;

private:
    // The game must outlive this host, which stays registered for the host's whole lifetime.
    cGame& mGame;
};
