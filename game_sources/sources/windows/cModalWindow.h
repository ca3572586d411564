#pragma once
#include "windows/cWindow.h"

// A window on the scene's modal stack while appearing or shown: while it is
// the top, only its subtree takes input.
class cModalWindow : public cWindow
{
public:
    cModalWindow(const cName& name, cGameObject* parent) : cWindow(name, parent) {}

    void SetState(int32_t state) override;
};
