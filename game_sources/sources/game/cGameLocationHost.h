/*
 * Declares the two objects through which locations reach the game. cGameLocationHost implements
 * cLocationHost and owns a cGameLocationPanel, which implements both the panel and dialogue
 * interfaces. Ports() hands locations a cLocationPorts bundle built from the play interface, the
 * host itself, that panel object and the search port. Both classes keep only a reference to the
 * game, which must outlive them.
 */
#pragma once
#include "location/cLocationHost.h"

class cGame;
class iGameMenu;
class iGamePlay;

// The panel and the dialogues as the game's locations reach them: the
// panel the game holds now and its dialogue manager.
class cGameLocationPanel : public iLocationPanel, public iLocationDialogues
{
public:
    explicit cGameLocationPanel(cGame& game);

    void SetPanelCursor(const std::string& cursor) override;
    bool IsMouseOverPanel() const override;
    bool IsMouseInPanelClip() const override;
    bool IsMouseOverPanelTree() const override;
    bool IsMouseOverPanelExit() const override;
    void ShowPanelMarker(float x, float y, float z) override;
    void HidePanelMarker() override;
    bool HasPanelForFades() const override;
    void AddPanelFade(cGameObject* object, bool fadeOut) override;
    void FinishPanelFadesWithin(cGameObject* root) override;
    void DropPanelFadesWithin(cGameObject* root) override;
    void EnablePanelNote() override;
    void DeliverPanelFliers() override;
    bool IsFoundItemsWindowOpen() const override;

    std::string GetInventoryHeldName() const override;
    void SetInventoryHeldName(const std::string& path) override;
    bool GetInventoryHeldCount(int32_t& count) const override;
    void DropInventoryHeld() override;

    void DialogueClick() override;
    void QueueWrongItemRemark(const std::string& item, const std::string& object) override;

private:
    // Only a reference is kept; the panel and the dialogue manager are fetched from the game on
    // each call.
    cGame& mGame;
};

// The game's answers to its locations (the registry and the current
// location, game flow, the click), and the ports it hands them: these, the
// panel's and dialogues' above and the search's own.
class cGameLocationHost : public cLocationHost
{
public:
    cGameLocationHost(cGame& game, const iGameMenu& menu, iGamePlay& play);
    ~cGameLocationHost() override;
    // Copying is deleted because mPorts refers to this host and its own mPanel, so a copy would
    // still point at the original.
    cGameLocationHost(const cGameLocationHost&) = delete;
    cGameLocationHost& operator=(const cGameLocationHost&) = delete;

    // The references inside stay valid only as long as this host lives.
    const cLocationPorts& Ports() const { return mPorts; }

    LocationHandle ReserveHandle() override;
    void Publish(LocationHandle handle, cGameLocation* location) override;
    void Unpublish(LocationHandle handle) override;
    cGameLocation* FindPublished(LocationHandle handle) const override;
    cGameLocation* GetCurrentLocation() const override;
    void SetCurrentLocation(cGameLocation* location) override;

    bool IsInGameMenuOpen() const override;
    void MarkLoopedSoundsChanged() override;
    bool IsMoviePlayerOpen() const override;
    void PlayMovie(const std::string& name) override;
    bool IsMinigameShown() const override;
    std::string ShownMinigameType() const override;
    void RunMinigame(cGameLocation* location, const std::string& type) override;
    bool IsLoadingScreenOpen() const override;
    void HideLoadingScreen() override;
    void OnLocationReady(cGameLocation* location) override;
    void OnLocationMissing() override;

    void SetLastClicked(cGameObject* object) override;
    void SetClickHandled(bool handled) override;
    bool IsClickHandled() const override;

private:
    cGame& mGame;
    // Held by reference, so the menu must outlive the host.
    const iGameMenu& mMenu;
    // Declared before mPorts so it is built first, because mPorts is initialised with references
    // to it.
    cGameLocationPanel mPanel;
    cLocationPorts mPorts;
};
