#pragma once
#include "location/cLocationHost.h"

class cGame;

// The game's answers to its locations: the registry and the current
// location, game flow, and the panel, inventory, search and dialogue steps
// the game reaches.
class cGameLocationHost : public cLocationHost
{
public:
    explicit cGameLocationHost(cGame& game);
    ~cGameLocationHost() override;

    LocationHandle ReserveHandle() override;
    void Publish(LocationHandle handle, cGameLocation* location) override;
    void Unpublish(LocationHandle handle) override;
    cGameLocation* FindPublished(LocationHandle handle) const override;
    cGameLocation* GetCurrentLocation() const override;
    void SetCurrentLocation(cGameLocation* location) override;

    bool IsInputFree() const override;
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

    void SetLastClicked(cGameObject* object) override;
    void SetClickHandled(bool handled) override;
    bool IsClickHandled() const override;

    bool IsIspyPageOpen() const override;
    bool IspyTakesClick(cGameObject* candidate) override;
    void FinishPendingIspyPage() override;
    void DeleteHintEffects() override;

    void DialogueClick() override;
    void QueueWrongItemRemark(const std::string& item, const std::string& object) override;

private:
    cGame& mGame;
};
