/*
 * Builds the text-entry box from "window_create". Each edit stores the trimmed text and enables
 * "ok" only while that text is non-empty. "ok" and "cancel" answer through AnswerMessageBox with
 * "on_accept" or "on_close". Enter accepts only while the box is open and "ok" and every ancestor
 * up to the box is enabled.
 */
#include "windows/cTextInputBox.h"

#include "StringUtils.h"
#include "cWin32Input.h"
#include "state/cProfile.h"
#include "win32.h"
#include "windows/MessageBoxes.h"

const cName& cTextInputBox::OnAcceptName()
{
    static const cName name("on_accept");
    return name;
}

const cName& cTextInputBox::OnCloseName()
{
    static const cName name("on_close");
    return name;
}

cTextInputBox::cTextInputBox(cGameObject* parent) : cModalWindow(cName("window_create"), parent)
{
    EventSlot(OnAcceptName());
    EventSlot(OnCloseName());
    LoadOwnScene();
    mTitle = FindByMarkerName("title");
    mMessage = FindByMarkerName("message");
    mEditField = FindByMarkerName("edit_field");
    mOk = FindByMarkerName("ok");
    BindChildEvent(cName("edit_field"), cName("on_change"), MakeCallback(this, &cTextInputBox::TextChanged));
    const cName click("on_click");
    BindChildEvent(cName("ok"), click, MakeCallback(this, &cTextInputBox::AcceptClicked));
    BindChildEvent(cName("cancel"), click, MakeCallback(this, &cTextInputBox::CancelClicked));
}

cTextInputBox::~cTextInputBox()
{
    ForgetMessageBox(this);
}

void cTextInputBox::TextChanged(cGameObject*)
{
    if (!mEditField)
        return;
    std::string text;
    mEditField->GetProperties().Get(cName("text"))->GetText(text);
    // For example, "  Bob " is stored as "Bob", while "   " becomes empty and disables "ok".
    mEntered = TrimWhitespace(Utf8ToWide(text));
    if (mOk)
        mOk->SetEnabled(!mEntered.empty());
}

bool cTextInputBox::IsOkEnabled() const
{
    // The walk goes from "ok" up to the box, because an enabled button under a disabled panel
    // still cannot be pressed.
    for (const cGameObject* o = mOk; o && o != this; o = o->GetParent())
        if (!o->IsEnabled())
            return false;
    // Without an "ok" object, Enter never accepts.
    return mOk != nullptr;
}

void cTextInputBox::AcceptClicked(cGameObject*)
{
    if (AnswerMessageBox(*this, OnAcceptName()))
        OnMessageBoxClosed();
}

void cTextInputBox::CancelClicked(cGameObject*)
{
    if (AnswerMessageBox(*this, OnCloseName()))
        OnMessageBoxClosed();
}

bool cTextInputBox::HandleInput()
{
    // Escape does nothing here: only "cancel" dismisses the box.
    if (IsOpen() && IsOkEnabled() && cWin32Input::Instance()->WasPressed(cWin32Input::kEnter)) {
        AcceptClicked(nullptr);
        return true;
    }
    // Any other input gets the modal window's usual handling.
    return cModalWindow::HandleInput();
}
