/*
 * Loads the scene of its own name and deletes itself when closed. A primary click hides it unless
 * it is already disappearing.
 */
#include "windows/cNamedWindow.h"

#include "cWin32Input.h"

cNamedWindow::cNamedWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    LoadOwnScene();
    SetDeleteWhenClosed(true);
}

bool cNamedWindow::HandleInput()
{
    if (cWin32Input::Instance()->WasPressed(cWin32Input::kMousePrimary) && GetState() != kDisappearing)
        Hide();
    // After a hide, the state is no longer shown, so the click is taken.
    return GetState() != kShown;
}

cWindow* cNamedWindow::Create(const cName& name, cGameObject* parent)
{
    return new cNamedWindow(name, parent);
}
