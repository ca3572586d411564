/*
 * Builds the box from "window_ok", with "ok" clicks and the Escape and Enter keys answering
 * "on_ok" through AnswerMessageBox. The destructor makes the message-box functions forget the box,
 * so none of them keeps pointing at it.
 */
#include "windows/cOkBox.h"

#include "PlatKeyCodes.h"
#include "cWin32Input.h"
#include "windows/MessageBoxes.h"

const cName& cOkBox::OnOkName()
{
    static const cName name("on_ok");
    return name;
}

cOkBox::cOkBox(cGameObject* parent) : cModalWindow(cName("window_ok"), parent)
{
    EventSlot(OnOkName());
    LoadOwnScene();
    mTitle = FindByMarkerName("title");
    mMessage = FindByMarkerName("message");
    BindChildEvent(cName("ok"), cName("on_click"), MakeCallback(this, &cOkBox::OkClicked));
}

cOkBox::~cOkBox()
{
    ForgetMessageBox(this);
}

void cOkBox::OkClicked(cGameObject*)
{
    AnswerMessageBox(*this, OnOkName());
}

bool cOkBox::HandleInput()
{
    // Buttons take clicks in every state, so this returns false otherwise.
    const cWin32Input* input = cWin32Input::Instance();
    if (IsOpen() && (input->WasPressed(plat::key::Escape) || input->WasPressed(cWin32Input::kEnter)))
        return AnswerMessageBox(*this, OnOkName());
    return false;
}
