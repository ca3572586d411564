#pragma once
#include "windows/cModalWindow.h"

// "window_difficulty": asked before a new game. Opens with "easy" ticked;
// closing stores the choice (0 easy, 1 medium, 2 otherwise) in the player
// state and its "global" variable "difficulty". Deleted after closing; its
// deletion runs the on-closed handler, which continues the start.
class cDifficultyWindow : public cModalWindow
{
public:
    using ClosedHandler = cSharedPtr<cCallback<void(int32_t)>>;

    cDifficultyWindow(const cName& name, cGameObject* parent);
    ~cDifficultyWindow() override;

    void Show() override;
    void Hide() override;
    void SetOnClosed(const ClosedHandler& handler) { mOnClosed = handler; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    ClosedHandler mOnClosed;
};
