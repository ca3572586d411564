#include "windows/MessageBoxes.h"

#include "StringUtils.h"
#include "cGameScene.h"
#include "cSceneResource.h"
#include "cWin32Data.h"
#include "state/GameReportSites.h"
#include "windows/cOkBox.h"
#include "windows/cTextInputBox.h"
#include "windows/cYesNoBox.h"

namespace {

struct BoxState
{
    cOkBox* ok = nullptr;
    cYesNoBox* yesNo = nullptr;
    cTextInputBox* textInput = nullptr;
    cWindow* current = nullptr;
};

BoxState& Boxes()
{
    static BoxState state;
    return state;
}

bool HasSceneResource(const char* name)
{
    cResourcePtr<cSceneResource> handle;
    SetSceneResource(handle, cName(name));
    return handle && handle->GetRoot();
}

// Hidden, the whole tree drawn above the game's windows, and queued for
// the camera object.
template <class Box>
Box* MakeBox(const char* resource)
{
    if (!HasSceneResource(resource))
        return nullptr;
    Box* box = new Box(nullptr);
    box->SetSort(1000, true);
    cGameScene* scene = cGameScene::Instance();
    scene->AttachLater(box, scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot());
    return box;
}

void SetChildText(cGameObject* child, const std::u16string& text)
{
    if (child)
        child->GetProperties().Get(cName("text"))->SetText(Utf16ToUtf8(text));
}

bool CurrentIsOpen()
{
    const cWindow* current = Boxes().current;
    return current && current->IsOpen();
}

void RestartFrameClock()
{
    cWin32Data::Instance()->ResetFrameClock();
}

MessageBoxAnswer Adapt(const MessageBoxPlainAnswer& answer)
{
    if (!answer)
        return {};
    return MakeFunctionCallback<void(cGameObject*)>([answer](cGameObject*) { answer->Invoke(); });
}

} // namespace

void CreateMessageBoxes()
{
    BoxState& s = Boxes();
    s = BoxState{};
    s.ok = MakeBox<cOkBox>("window_ok");
    s.yesNo = MakeBox<cYesNoBox>("window_yn");
    s.textInput = MakeBox<cTextInputBox>("window_create");
}

void ShowOkBox(const std::u16string& title, const std::u16string& message, const MessageBoxAnswer& onOk)
{
    BoxState& s = Boxes();
    if (!CurrentIsOpen() && s.ok) {
        s.current = s.ok;
        SetChildText(s.ok->GetTitle(), title);
        SetChildText(s.ok->GetMessage(), message);
        s.ok->SetEventHandler(cOkBox::OnOkName(), onOk);
        s.ok->Show();
    }
    RestartFrameClock();
}

void ShowOkBox(const std::u16string& title, const std::u16string& message, const MessageBoxPlainAnswer& onOk)
{
    ShowOkBox(title, message, Adapt(onOk));
}

void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const MessageBoxAnswer& onYes,
                  const MessageBoxAnswer& onNo)
{
    BoxState& s = Boxes();
    if (!s.yesNo) {
        ENGINE_REPORT(REPORT_ERROR, kSiteNoYesNoBox, "No yes/no box for '%s'; answering yes\n",
                      Utf16ToUtf8(title).c_str());
        if (onYes) {
            MessageBoxAnswer keep = onYes;
            keep->Invoke(nullptr);
        }
    } else if (!CurrentIsOpen()) {
        s.current = s.yesNo;
        SetChildText(s.yesNo->GetTitle(), title);
        SetChildText(s.yesNo->GetMessage(), message);
        s.yesNo->SetEventHandler(cYesNoBox::OnYesName(), onYes);
        s.yesNo->SetEventHandler(cYesNoBox::OnNoName(), onNo);
        s.yesNo->Show();
    }
    RestartFrameClock();
}

void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const MessageBoxPlainAnswer& onYes,
                  const MessageBoxPlainAnswer& onNo)
{
    ShowYesNoBox(title, message, Adapt(onYes), Adapt(onNo));
}

void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                      const MessageBoxAnswer& onAccept, const MessageBoxAnswer& onClose)
{
    BoxState& s = Boxes();
    if (!CurrentIsOpen() && s.textInput) {
        cTextInputBox* box = s.textInput;
        s.current = box;
        SetChildText(box->GetTitle(), title);
        SetChildText(box->GetMessage(), message);
        // Writing "text" fires the field's "on_change": the entered text and
        // the ok button follow the initial text.
        SetChildText(box->GetEditField(), initial);
        box->SetEventHandler(cTextInputBox::OnAcceptName(), onAccept);
        box->SetEventHandler(cTextInputBox::OnCloseName(), onClose);
        box->Show();
    }
    RestartFrameClock();
}

void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                      const MessageBoxPlainAnswer& onAccept, const MessageBoxPlainAnswer& onClose)
{
    ShowTextInputBox(title, message, initial, Adapt(onAccept), Adapt(onClose));
}

std::u16string GetTextInputBoxText()
{
    const cTextInputBox* box = Boxes().textInput;
    return box ? box->GetEnteredText() : std::u16string();
}

void CloseCurrentMessageBox()
{
    BoxState& s = Boxes();
    if (CurrentIsOpen()) {
        s.current->Hide();
        s.current = nullptr;
    }
}

bool IsMessageBoxOpen()
{
    return CurrentIsOpen();
}

cOkBox* GetOkBox()
{
    return Boxes().ok;
}
cYesNoBox* GetYesNoBox()
{
    return Boxes().yesNo;
}
cTextInputBox* GetTextInputBox()
{
    return Boxes().textInput;
}
cWindow* GetCurrentMessageBox()
{
    return Boxes().current;
}

void ForgetMessageBox(const cWindow* box)
{
    BoxState& s = Boxes();
    if (s.ok == box)
        s.ok = nullptr;
    if (s.yesNo == box)
        s.yesNo = nullptr;
    if (s.textInput == box)
        s.textInput = nullptr;
    if (s.current == box)
        s.current = nullptr;
}

bool AnswerMessageBox(cWindow& box, const cName& event)
{
    if (!box.IsOpen())
        return false;
    box.Hide();
    // A copy: the callback may bind the next question's handler to this slot.
    MessageBoxAnswer answer = box.EventSlot(event);
    if (answer)
        answer->Invoke(nullptr);
    return true;
}
