/*
 * Serves the game's locations. cGameLocationHost answers requests about the registry, the current
 * location, game flow and clicks by passing each to cGame, except the in-game menu check, which
 * asks the menu. cGameLocationPanel does the same for the panel, the inventory and the dialogues
 * through PanelSteps. Each call fetches the game's panel or dialogue manager anew, so calls made
 * before the panel exists pass null and later calls see whichever panel the game holds then.
 */
#include "game/cGameLocationHost.h"

#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/iGameMenu.h"
#include "panel/PanelSteps.h"
#include "search/cPanelSearch.h"
#include "windows/cWindow.h"

// mPorts takes references to this host and to mPanel, which is built just before it. mPanel serves
// as both the panel port and the dialogue port, and the search port is whatever LocationSearchPort
// returns.
cGameLocationHost::cGameLocationHost(cGame& game, const iGameMenu& menu, iGamePlay& play)
    : mGame(game)
    , mMenu(menu)
    , mPanel(game)
    , mPorts{play, *this, mPanel, LocationSearchPort(), mPanel}
{}

cGameLocationHost::~cGameLocationHost() = default;

// ---- Handles and the registry ----------------------------------------------

LocationHandle cGameLocationHost::ReserveHandle()
{
    // Handles and the published locations all live in the game; this host keeps none of them.
    return mGame.ReserveLocationHandle();
}

void cGameLocationHost::Publish(LocationHandle handle, cGameLocation* location)
{
    mGame.PublishLocation(handle, location);
}

void cGameLocationHost::Unpublish(LocationHandle handle)
{
    mGame.RemoveLocation(handle);
}

cGameLocation* cGameLocationHost::FindPublished(LocationHandle handle) const
{
    return mGame.FindLocation(handle);
}

cGameLocation* cGameLocationHost::GetCurrentLocation() const
{
    return mGame.GetCurrentLocation();
}

void cGameLocationHost::SetCurrentLocation(cGameLocation* location)
{
    mGame.SetCurrentLocation(location);
}

// ---- Game flow -------------------------------------------------------------

bool cGameLocationHost::IsInGameMenuOpen() const
{
    // The menu is only asked whether it is open.
    return mMenu.IsOpen();
}

void cGameLocationHost::MarkLoopedSoundsChanged()
{
    mGame.MarkLoopedSoundsChanged();
}

bool cGameLocationHost::IsMoviePlayerOpen() const
{
    // False while the game has no movie player window.
    cWindow* player = mGame.GetMoviePlayer();
    return player && player->IsOpen();
}

void cGameLocationHost::PlayMovie(const std::string& name)
{
    mGame.PlayMovie(name);
}

bool cGameLocationHost::IsMinigameShown() const
{
    return mGame.GetShownMinigame() != nullptr;
}

std::string cGameLocationHost::ShownMinigameType() const
{
    return mGame.ShownMinigameType();
}

void cGameLocationHost::RunMinigame(cGameLocation* location, const std::string& type)
{
    // The game's result, false when the type cannot be made, is dropped here.
    mGame.RunMinigame(location, type);
}

bool cGameLocationHost::IsLoadingScreenOpen() const
{
    return mGame.IsLoadingScreenOpen();
}

void cGameLocationHost::HideLoadingScreen()
{
    mGame.HideLoadingScreen();
}

void cGameLocationHost::OnLocationReady(cGameLocation* location)
{
    mGame.OnLocationReady(location);
}

void cGameLocationHost::OnLocationMissing()
{
    mGame.OnLocationMissing();
}

// ---- The click -------------------------------------------------------------

void cGameLocationHost::SetLastClicked(cGameObject* object)
{
    // The game keeps the click state, so locations and the game share one record of the last click
    // and whether it was handled.
    mGame.SetLastClicked(object);
}

void cGameLocationHost::SetClickHandled(bool handled)
{
    mGame.SetClickHandled(handled);
}

bool cGameLocationHost::IsClickHandled() const
{
    return mGame.IsClickHandled();
}

// ---- The panel and the dialogues -------------------------------------------

cGameLocationPanel::cGameLocationPanel(cGame& game) : mGame(game) {}

void cGameLocationPanel::SetPanelCursor(const std::string& cursor)
{
    // GetPanel may be null before the panel is built, and PanelSteps receives it as it is.
    PanelSteps::SetCursor(mGame.GetPanel(), cursor);
}

bool cGameLocationPanel::IsMouseOverPanel() const
{
    return PanelSteps::IsMouseOver(mGame.GetPanel());
}

bool cGameLocationPanel::IsMouseInPanelClip() const
{
    return PanelSteps::IsMouseInClip(mGame.GetPanel());
}

bool cGameLocationPanel::IsMouseOverPanelTree() const
{
    return PanelSteps::IsMouseOverTree(mGame.GetPanel());
}

bool cGameLocationPanel::IsMouseOverPanelExit() const
{
    return PanelSteps::IsMouseOverExit(mGame.GetPanel());
}

void cGameLocationPanel::ShowPanelMarker(float x, float y, float z)
{
    PanelSteps::ShowMarker(mGame.GetPanel(), x, y, z);
}

void cGameLocationPanel::HidePanelMarker()
{
    PanelSteps::HideMarker(mGame.GetPanel());
}

bool cGameLocationPanel::HasPanelForFades() const
{
    // Lets a location skip fades while no panel exists.
    return mGame.GetPanel() != nullptr;
}

void cGameLocationPanel::AddPanelFade(cGameObject* object, bool fadeOut)
{
    PanelSteps::AddFade(mGame.GetPanel(), object, fadeOut);
}

void cGameLocationPanel::FinishPanelFadesWithin(cGameObject* root)
{
    PanelSteps::FinishFadesWithin(mGame.GetPanel(), root);
}

void cGameLocationPanel::DropPanelFadesWithin(cGameObject* root)
{
    PanelSteps::DropFadesWithin(mGame.GetPanel(), root);
}

void cGameLocationPanel::EnablePanelNote()
{
    PanelSteps::EnableNote(mGame.GetPanel());
}

void cGameLocationPanel::DeliverPanelFliers()
{
    PanelSteps::DeliverFliers(mGame.GetPanel());
}

bool cGameLocationPanel::IsFoundItemsWindowOpen() const
{
    // This query takes no panel argument, so it answers even while the game has no panel.
    return PanelSteps::IsFoundItemsWindowOpen();
}

// ---- The inventory's held item ---------------------------------------------

std::string cGameLocationPanel::GetInventoryHeldName() const
{
    return PanelSteps::HeldName(mGame.GetPanel());
}

void cGameLocationPanel::SetInventoryHeldName(const std::string& path)
{
    PanelSteps::SetHeldName(mGame.GetPanel(), path);
}

bool cGameLocationPanel::GetInventoryHeldCount(int32_t& count) const
{
    return PanelSteps::HeldCount(mGame.GetPanel(), count);
}

void cGameLocationPanel::DropInventoryHeld()
{
    PanelSteps::DropHeld(mGame.GetPanel());
}

void cGameLocationPanel::DialogueClick()
{
    // Dialogue steps go to the game's dialogue manager rather than to the panel.
    PanelSteps::DialogueClick(mGame.GetDialogManager());
}

void cGameLocationPanel::QueueWrongItemRemark(const std::string& item, const std::string& object)
{
    PanelSteps::QueueWrongItemRemark(mGame.GetDialogManager(), item, object);
}
