/*
 * Builds the yes/no box from its own scene, declares its two answer events, finds the title and
 * message, and binds the yes and no buttons' clicks. Every answer, whether clicked or keyed, goes
 * through AnswerMessageBox.
 */
#include "windows/cYesNoBox.h"

#include "PlatKeyCodes.h"
#include "cWin32Input.h"
#include "windows/MessageBoxes.h"

const cName& cYesNoBox::OnYesName()
{
    static const cName name("on_yes");
    return name;
}

const cName& cYesNoBox::OnNoName()
{
    static const cName name("on_no");
    return name;
}

cYesNoBox::cYesNoBox(cGameObject* parent) : cModalWindow(cName("window_yn"), parent)
{
    EventSlot(OnYesName());
    EventSlot(OnNoName());
    LoadOwnScene();
    mTitle = FindByMarkerName("title");
    mMessage = FindByMarkerName("message");
    const cName click("on_click");
    BindChildEvent(cName("yes"), click, MakeCallback(this, &cYesNoBox::YesClicked));
    BindChildEvent(cName("no"), click, MakeCallback(this, &cYesNoBox::NoClicked));
}

cYesNoBox::~cYesNoBox()
{
    ForgetMessageBox(this);
}

void cYesNoBox::YesClicked(cGameObject*)
{
    AnswerMessageBox(*this, OnYesName());
}

void cYesNoBox::NoClicked(cGameObject*)
{
    AnswerMessageBox(*this, OnNoName());
}

bool cYesNoBox::HandleInput()
{
    // Keys count only while the box is visible and appearing or shown.
    if (!IsOpen())
        return false;
    const cWin32Input* input = cWin32Input::Instance();
    // Escape is checked first, so both keys pressed in one frame answer no.
    if (input->WasPressed(plat::key::Escape))
        return AnswerMessageBox(*this, OnNoName());
    if (input->WasPressed(cWin32Input::kEnter))
        return AnswerMessageBox(*this, OnYesName());
    return false;
}
