// The game object's steps that belong to the hidden-object search and the
// hints.
#include "cGame.h"
#include "cPanelSearch.h"

// Gives the same answer as the location port: a list that is shown and whose page has not
// finished.
bool cGame::IsIspyPageOpen() const
{
    cPanelSearch* search = cPanelSearch::Current();
    return search && search->ispy.IsListShown() && !search->ispy.IsPageFinished();
}

// candidate is a copy, so any object OnClick puts in its place does not reach the caller. Only the
// taken flag does.
bool cGame::IspyTakesClick(cGameObject* candidate)
{
    cPanelSearch* search = cPanelSearch::Current();
    return search && search->ispy.OnClick(candidate);
}

void cGame::FinishPendingIspyPage()
{
    if (cPanelSearch* search = cPanelSearch::Current())
        search->ispy.FinishPendingPage();
}

void cGame::LeaveBrickBreaker()
{
    if (cPanelSearch* search = cPanelSearch::Current())
        search->ispy.LeaveArcanoid();
}

void cGame::DeletePanelHintEffects()
{
    if (cPanelSearch* search = cPanelSearch::Current())
        search->hints.DeleteEffects();
}

bool cGame::IsBrickBreakerRunning() const
{
    cPanelSearch* search = cPanelSearch::Current();
    return search && search->ispy.IsArcanoidRunning();
}
