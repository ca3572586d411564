#pragma once
#include <memory>

#include "search/cHintButton.h"
#include "search/cIspyManager.h"

class cGameObject;
class cGamePanel;
class iBrickBreakerSearch;
class iLocationSearch;
class iPanelSearch;

// The hidden-object search and the hint button of one panel. The panel
// calls these through its port from its constructor, destructor, show,
// hide, update and input (PanelSearchBlocksInput: the wrong-click penalty
// is running), and its hint callback is cHintButton::UseHint.
struct cPanelSearch
{
    explicit cPanelSearch(cGamePanel* owner) : panel(owner), ispy(owner), hints(owner, &ispy) {}

    cGamePanel* const panel;
    cIspyManager ispy;
    cHintButton hints;

    // The search of the panel being played; null without one.
    static cPanelSearch* Current();

    // What the game asks of the search being played; each does nothing, or
    // answers false, without one.
    // A found page still waiting for its fliers turns now.
    static void FinishPendingIspyPage();
    static void LeaveBrickBreaker();
    static bool IsBrickBreakerRunning();
};

// The search side of the locations' port, over the search being played;
// the game hands it to its locations.
iLocationSearch& LocationSearchPort();

// The search side of the panel's port (iPanelSearch), over the functions
// below; the game hands it to the panel.
iPanelSearch& PanelSearchPort();

// The search side of the brick-breaker window's port, over the search being
// played; the search hands it in when it builds the window.
iBrickBreakerSearch& BrickBreakerSearch();

void AttachPanelSearch(cGamePanel* panel);
void DetachPanelSearch(cGamePanel* panel);
void PanelSearchShown(cGamePanel* panel);
void PanelSearchHidden(cGamePanel* panel);
void PanelSearchUpdate(cGamePanel* panel, float dt);
bool PanelSearchBlocksInput(cGamePanel* panel);
