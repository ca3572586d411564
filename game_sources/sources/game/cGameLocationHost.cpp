#include "game/cGameLocationHost.h"

#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cGameMenuWindow.h"
#include "panel/PanelSteps.h"
#include "search/cPanelSearch.h"
#include "windows/cWindow.h"

cGameLocationHost::cGameLocationHost(cGame& game) : mGame(game) {}

cGameLocationHost::~cGameLocationHost() = default;

// ---- Handles and the registry ----------------------------------------------

LocationHandle cGameLocationHost::ReserveHandle()
{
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

bool cGameLocationHost::IsInputFree() const
{
    return mGame.IsInputFree();
}

bool cGameLocationHost::IsInGameMenuOpen() const
{
    return cGameMenuWindow::Current() != nullptr;
}

void cGameLocationHost::MarkLoopedSoundsChanged()
{
    mGame.MarkLoopedSoundsChanged();
}

bool cGameLocationHost::IsMoviePlayerOpen() const
{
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

// ---- The panel -------------------------------------------------------------

void cGameLocationHost::SetPanelCursor(const std::string& cursor)
{
    PanelSteps::SetCursor(mGame.GetPanel(), cursor);
}

bool cGameLocationHost::IsMouseOverPanel() const
{
    return PanelSteps::IsMouseOver(mGame.GetPanel());
}

bool cGameLocationHost::IsMouseInPanelClip() const
{
    return PanelSteps::IsMouseInClip(mGame.GetPanel());
}

bool cGameLocationHost::IsMouseOverPanelTree() const
{
    return PanelSteps::IsMouseOverTree(mGame.GetPanel());
}

bool cGameLocationHost::IsMouseOverPanelExit() const
{
    return PanelSteps::IsMouseOverExit(mGame.GetPanel());
}

void cGameLocationHost::ShowPanelMarker(float x, float y, float z)
{
    PanelSteps::ShowMarker(mGame.GetPanel(), x, y, z);
}

void cGameLocationHost::HidePanelMarker()
{
    PanelSteps::HideMarker(mGame.GetPanel());
}

bool cGameLocationHost::HasPanelForFades() const
{
    return mGame.GetPanel() != nullptr;
}

void cGameLocationHost::AddPanelFade(cGameObject* object, bool fadeOut)
{
    PanelSteps::AddFade(mGame.GetPanel(), object, fadeOut);
}

void cGameLocationHost::FinishPanelFadesWithin(cGameObject* root)
{
    PanelSteps::FinishFadesWithin(mGame.GetPanel(), root);
}

void cGameLocationHost::DropPanelFadesWithin(cGameObject* root)
{
    PanelSteps::DropFadesWithin(mGame.GetPanel(), root);
}

void cGameLocationHost::EnablePanelNote()
{
    PanelSteps::EnableNote(mGame.GetPanel());
}

void cGameLocationHost::DeliverPanelFliers()
{
    PanelSteps::DeliverFliers(mGame.GetPanel());
}

bool cGameLocationHost::IsFoundItemsWindowOpen() const
{
    return PanelSteps::IsFoundItemsWindowOpen();
}

// ---- The inventory's held item ---------------------------------------------

std::string cGameLocationHost::GetInventoryHeldName() const
{
    return PanelSteps::HeldName(mGame.GetPanel());
}

void cGameLocationHost::SetInventoryHeldName(const std::string& path)
{
    PanelSteps::SetHeldName(mGame.GetPanel(), path);
}

bool cGameLocationHost::GetInventoryHeldCount(int32_t& count) const
{
    return PanelSteps::HeldCount(mGame.GetPanel(), count);
}

void cGameLocationHost::DropInventoryHeld()
{
    PanelSteps::DropHeld(mGame.GetPanel());
}

// ---- The click -------------------------------------------------------------

void cGameLocationHost::SetLastClicked(cGameObject* object)
{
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

// ---- The search and the hints ----------------------------------------------

bool cGameLocationHost::IsIspyPageOpen() const
{
    return cPanelSearch::IsIspyPageOpen();
}

bool cGameLocationHost::IspyTakesClick(cGameObject* candidate)
{
    return cPanelSearch::IspyTakesClick(candidate);
}

void cGameLocationHost::FinishPendingIspyPage()
{
    cPanelSearch::FinishPendingIspyPage();
}

void cGameLocationHost::DeleteHintEffects()
{
    cPanelSearch::DeleteHintEffects();
}

// ---- The dialogues ---------------------------------------------------------

void cGameLocationHost::DialogueClick()
{
    PanelSteps::DialogueClick(mGame.GetDialogManager());
}

void cGameLocationHost::QueueWrongItemRemark(const std::string& item, const std::string& object)
{
    PanelSteps::QueueWrongItemRemark(mGame.GetDialogManager(), item, object);
}
