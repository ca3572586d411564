#pragma once
#include <memory>

#include "cHintButton.h"
#include "cIspyManager.h"

class cGamePanel;

// The hidden-object search and the hint button of one panel. The panel
// calls these from its constructor, destructor, show, hide, update and
// input (PanelSearchBlocksInput: the wrong-click penalty is running), and
// its hint callback is cHintButton::UseHint.
struct cPanelSearch
{
    explicit cPanelSearch(cGamePanel* panel) : ispy(panel), hints(panel, &ispy) {}

    cIspyManager ispy;
    cHintButton hints;

    // The search of the panel being played; null without one.
    static cPanelSearch* Current();
};

void AttachPanelSearch(cGamePanel* panel);
void DetachPanelSearch(cGamePanel* panel);
void PanelSearchShown(cGamePanel* panel);
void PanelSearchHidden(cGamePanel* panel);
void PanelSearchUpdate(cGamePanel* panel, float dt);
bool PanelSearchBlocksInput(cGamePanel* panel);
