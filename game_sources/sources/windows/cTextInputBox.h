#pragma once
#include <string>

#include "windows/cModalWindow.h"

// The text-entry box ("window_create"): a title, a message, an edit field
// and the answers "on_accept" ("ok" or Enter) and "on_close" ("cancel").
// The entered text is the field's text without leading and trailing
// blanks; "ok" is enabled only while it is not empty.
class cTextInputBox : public cModalWindow
{
public:
    explicit cTextInputBox(cGameObject* parent = nullptr);
    ~cTextInputBox() override;

    bool HandleInput() override;

    cGameObject* GetTitle() const { return mTitle; }
    cGameObject* GetMessage() const { return mMessage; }
    cGameObject* GetEditField() const { return mEditField; }
    cGameObject* GetOk() const { return mOk; }
    const std::u16string& GetEnteredText() const { return mEntered; }

    static const cName& OnAcceptName();
    static const cName& OnCloseName();

private:
    void TextChanged(cGameObject* field);
    void AcceptClicked(cGameObject* button);
    void CancelClicked(cGameObject* button);
    bool IsOkEnabled() const;

    cGameObject* mTitle = nullptr;
    cGameObject* mMessage = nullptr;
    cGameObject* mOk = nullptr;
    cGameObject* mEditField = nullptr;
    std::u16string mEntered;
};
