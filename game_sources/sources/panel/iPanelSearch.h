#pragma once

class cGamePanel;

// The hidden-object search and hint button that live in a panel, as the
// panel drives them: the panel offers this port, the search fills it and
// the game hands it to the panel through iPanelGame::Search(). A panel
// built with none has no list and no hints.
class iPanelSearch
{
public:
    virtual ~iPanelSearch() = default;

    // From the panel's constructor and destructor.
    virtual void Attach(cGamePanel* panel) = 0;
    virtual void Detach(cGamePanel* panel) = 0;
    virtual void Shown(cGamePanel* panel) = 0;
    virtual void Hidden(cGamePanel* panel) = 0;
    virtual void Update(cGamePanel* panel, float dt) = 0;
    // The wrong-click penalty is running: the panel takes no input.
    virtual bool BlocksInput(cGamePanel* panel) = 0;
    // One hint from the hint button; true when the charge was used.
    virtual bool UseHint(cGamePanel* panel) = 0;
    // The difficulty turns hints off: the hint button keeps its label hidden.
    virtual bool AreHintsOff(cGamePanel* panel) = 0;
};
