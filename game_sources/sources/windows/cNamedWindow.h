#pragma once
#include "windows/cModalWindow.h"

// A modal window built from the scene resource of its own name; any new
// left click closes it, and it deletes itself once closed.
class cNamedWindow : public cModalWindow
{
public:
    cNamedWindow(const cName& name, cGameObject* parent);

    bool HandleInput() override;

    static cWindow* Create(const cName& name, cGameObject* parent);
};
