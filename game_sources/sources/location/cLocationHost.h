#pragma once
#include <cstdint>
#include <string>

class cGameLocation;
class cGameObject;
class iGamePlay;

// Scripts receive a location as its handle; 0 is no location.
using LocationHandle = int32_t;

// What a location asks of the rest of the game when it is built, published,
// shown, left and clicked, as four ports, one for each part that answers:
// the game, the panel, the search and the dialogues, beside the questions
// every area asks (iGamePlay). The game hands them in
// together (cLocationPorts) and takes them out again; with none a location
// runs alone, as if no game, panel or search existed.

// The game object: its registry of live locations, its flow and the click
// being handled.
class cLocationHost
{
public:
    virtual ~cLocationHost() = default;

    // Handles and the registry of live locations. Handles are reserved on
    // any thread; everything else runs on the game thread.
    virtual LocationHandle ReserveHandle() = 0;
    virtual void Publish(LocationHandle handle, cGameLocation* location) = 0;
    virtual void Unpublish(LocationHandle handle) = 0;
    virtual cGameLocation* FindPublished(LocationHandle handle) const = 0;
    virtual cGameLocation* GetCurrentLocation() const = 0;
    virtual void SetCurrentLocation(cGameLocation* location) = 0;

    // Game flow: the in-game menu, the looped-sound set, movies, minigames
    // and the loading screen.
    virtual bool IsInGameMenuOpen() const = 0;
    virtual void MarkLoopedSoundsChanged() = 0;
    virtual bool IsMoviePlayerOpen() const = 0;
    virtual void PlayMovie(const std::string& name) = 0;
    virtual bool IsMinigameShown() const = 0;
    virtual std::string ShownMinigameType() const = 0;
    virtual void RunMinigame(cGameLocation* location, const std::string& type) = 0;
    virtual bool IsLoadingScreenOpen() const = 0;
    // Only asks: the screen goes once its minimum time is over.
    virtual void HideLoadingScreen() = 0;
    // The location behind the loading screen starts running.
    virtual void OnLocationReady(cGameLocation* location) = 0;
    // A main location asked for has no scene: the game stays where it was.
    virtual void OnLocationMissing() = 0;

    // The click being handled: scripts mark it handled.
    virtual void SetLastClicked(cGameObject* object) = 0;
    virtual void SetClickHandled(bool handled) = 0;
    virtual bool IsClickHandled() const = 0;
};

// The panel: cursor, what the mouse is over, the active-object marker,
// object fades, the note button, fliers, the found-items window and the
// inventory's held item.
class iLocationPanel
{
public:
    virtual ~iLocationPanel() = default;

    virtual void SetPanelCursor(const std::string& cursor) = 0;
    virtual bool IsMouseOverPanel() const = 0;
    virtual bool IsMouseInPanelClip() const = 0;
    virtual bool IsMouseOverPanelTree() const = 0;
    virtual bool IsMouseOverPanelExit() const = 0;
    virtual void ShowPanelMarker(float x, float y, float z) = 0;
    virtual void HidePanelMarker() = 0;
    virtual bool HasPanelForFades() const = 0;
    virtual void AddPanelFade(cGameObject* object, bool fadeOut) = 0;
    // Every fade inside `root` ends in its final state; null: every fade.
    virtual void FinishPanelFadesWithin(cGameObject* root) = 0;
    virtual void DropPanelFadesWithin(cGameObject* root) = 0;
    virtual void EnablePanelNote() = 0;
    virtual void DeliverPanelFliers() = 0;
    virtual bool IsFoundItemsWindowOpen() const = 0;

    virtual std::string GetInventoryHeldName() const = 0;
    virtual void SetInventoryHeldName(const std::string& path) = 0;
    // False without a held cell; `count` gets the held cell's count.
    virtual bool GetInventoryHeldCount(int32_t& count) const = 0;
    virtual void DropInventoryHeld() = 0;
};

// The hidden-object search being played and its hints.
class iLocationSearch
{
public:
    virtual ~iLocationSearch() = default;

    virtual bool IsIspyPageOpen() const = 0;
    // True when the shown list takes the click on `candidate`.
    virtual bool IspyTakesClick(cGameObject* candidate) = 0;
    virtual void FinishPendingIspyPage() = 0;
    virtual void DeleteHintEffects() = 0;
};

// The dialogues.
class iLocationDialogues
{
public:
    virtual ~iLocationDialogues() = default;

    virtual void DialogueClick() = 0;
    virtual void QueueWrongItemRemark(const std::string& item, const std::string& object) = 0;
};

struct cLocationPorts
{
    iGamePlay& play;
    cLocationHost& game;
    iLocationPanel& panel;
    iLocationSearch& search;
    iLocationDialogues& dialogues;
};

// The ports every location asks; null when no game runs. The game sets them
// at construction and clears them at destruction (locations may outlive it).
// Process-wide: loaders and open close-ups build locations by name, and
// a location may outlive the game that would hand them in.
void SetLocationPorts(const cLocationPorts* ports);
const cLocationPorts* LocationPorts();
// The game's port of those; null when none are set.
cLocationHost* LocationHost();
