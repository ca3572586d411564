#include "cGameLocationHost.h"

#include "cGame.h"
#include "cGameLocation.h"
#include "cPanelSearch.h"
#include "cWindow.h"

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
    return mGame.IsInGameMenuOpen();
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
    mGame.SetPanelCursor(cursor);
}

bool cGameLocationHost::IsMouseOverPanel() const
{
    return mGame.IsMouseOverPanel();
}

bool cGameLocationHost::IsMouseInPanelClip() const
{
    return mGame.IsMouseInPanelClip();
}

bool cGameLocationHost::IsMouseOverPanelTree() const
{
    return mGame.IsMouseOverPanelTree();
}

bool cGameLocationHost::IsMouseOverPanelExit() const
{
    return mGame.IsMouseOverPanelExit();
}

void cGameLocationHost::ShowPanelMarker(float x, float y, float z)
{
    mGame.ShowPanelMarker(x, y, z);
}

void cGameLocationHost::HidePanelMarker()
{
    mGame.HidePanelMarker();
}

bool cGameLocationHost::HasPanelForFades() const
{
    return mGame.HasPanelForFades();
}

void cGameLocationHost::AddPanelFade(cGameObject* object, bool fadeOut)
{
    mGame.AddPanelFade(object, fadeOut);
}

void cGameLocationHost::FinishPanelFadesWithin(cGameObject* root)
{
    mGame.FinishPanelFadesWithin(root);
}

void cGameLocationHost::DropPanelFadesWithin(cGameObject* root)
{
    mGame.DropPanelFadesWithin(root);
}

void cGameLocationHost::EnablePanelNote()
{
    mGame.EnablePanelNote();
}

void cGameLocationHost::DeliverPanelFliers()
{
    mGame.DeliverPanelFliers();
}

bool cGameLocationHost::IsFoundItemsWindowOpen() const
{
    return mGame.IsFoundItemsWindowOpen();
}

// ---- The inventory's held item ---------------------------------------------

std::string cGameLocationHost::GetInventoryHeldName() const
{
    return mGame.GetInventoryHeldName();
}

void cGameLocationHost::SetInventoryHeldName(const std::string& path)
{
    mGame.SetInventoryHeldName(path);
}

bool cGameLocationHost::GetInventoryHeldCount(int32_t& count) const
{
    return mGame.GetInventoryHeldCount(count);
}

void cGameLocationHost::DropInventoryHeld()
{
    mGame.DropInventoryHeld();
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
    cPanelSearch* search = cPanelSearch::Current();
    return search && search->ispy.IsListShown() && !search->ispy.IsPageFinished();
}

bool cGameLocationHost::IspyTakesClick(cGameObject* candidate)
{
    cPanelSearch* search = cPanelSearch::Current();
    return search && search->ispy.OnClick(candidate);
}

void cGameLocationHost::FinishPendingIspyPage()
{
    if (cPanelSearch* search = cPanelSearch::Current())
        search->ispy.FinishPendingPage();
}

void cGameLocationHost::DeleteHintEffects()
{
    if (cPanelSearch* search = cPanelSearch::Current())
        search->hints.DeleteEffects();
}

// ---- The dialogues ---------------------------------------------------------

void cGameLocationHost::DialogueClick()
{
    mGame.DialogueClick();
}

void cGameLocationHost::QueueWrongItemRemark(const std::string& item, const std::string& object)
{
    mGame.QueueWrongItemRemark(item, object);
}
