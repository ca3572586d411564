/*
 * Builds the help pop-up from its own scene. When the scene has no "black" marker, it adds the
 * "kp_dark" scene with input disabled, and it binds "ok" to Close. Close hides the window first
 * and then runs the "on_ok" handler. HandleInput closes it on one of two key presses or on a
 * primary click that hits the backdrop but misses the clip area.
 */
#include "windows/cHelpMessage.h"

#include "StringUtils.h"
#include "cSceneResource.h"
#include "cWin32Input.h"
#include "windows/MenuUtil.h"
#include "windows/MessageBoxes.h"

const cName& cHelpMessage::OnOkName()
{
    static const cName name("on_ok");
    return name;
}

cHelpMessage::cHelpMessage(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    EventSlot(OnOkName());
    LoadOwnScene();
    mTitle = FindByMarkerName("title");
    mMessage = FindByMarkerName("message");
    if (!FindByMarkerName("black")) {
        cResourcePtr<cSceneResource> dark;
        SetSceneResourceByName(dark, "kp_dark");
        if (dark && dark->GetRoot()) {
            // The children are counted before the load, so only those the backdrop adds are
            // disabled below.
            const size_t before = GetChildren().size();
            LoadFromDesc(*dark->GetRoot());
            // The added backdrop only darkens: it takes no input.
            const std::vector<cGameObject*> children = GetChildren();
            for (size_t i = before; i < children.size(); ++i)
                children[i]->SetEnabled(false);
        }
    }
    mClip = FindByMarkerName("clip_rect");
    // The lookup runs after the possible load, so a "black" marker brought in by "kp_dark" is
    // found too.
    mBackdrop = FindByMarkerName("black");
    MenuUtil::BindClick(this, cName("ok"), MakeCallback(this, &cHelpMessage::OnOkClicked));
    // Its backdrop dims the panel as a message box's does.
    SetSort(kMessageBoxSort, true);
}

cHelpMessage::~cHelpMessage() = default;

void cHelpMessage::SetTitle(const std::u16string& text)
{
    MenuUtil::SetText(mTitle, cName("text"), Utf16ToUtf8(text));
}

void cHelpMessage::SetMessage(const std::u16string& text)
{
    MenuUtil::SetText(mMessage, cName("text"), Utf16ToUtf8(text));
}

void cHelpMessage::Close(cGameObject* argument)
{
    // The window is hidden before the handler runs, so the handler sees it already closed.
    Hide();
    // A copy keeps the handler alive if it replaces itself.
    HandlerPtr handler = EventSlot(OnOkName());
    if (handler)
        handler->Invoke(argument);
}

void cHelpMessage::OnOkClicked(cGameObject* argument)
{
    Close(argument);
}

bool cHelpMessage::HandleInput()
{
    // While appearing or disappearing, the pop-up takes the input without acting on it.
    if (GetState() != kShown)
        return true;
    cWin32Input* input = cWin32Input::Existing();
    // Without an input object nothing closes, and the input is not taken.
    if (!input)
        return false;
    bool close = input->WasPressed(0x01) || input->WasPressed(cWin32Input::kEnter);
    if (!close && mClip && mBackdrop && input->WasPressed(cWin32Input::kMousePrimary))
        close = !mClip->HitTestShape() && mBackdrop->HitTestShape();
    if (!close)
        return false;
    // A key close passes the window itself to the handler; the "ok" path forwards the button's
    // argument.
    Close(this);
    return true;
}
