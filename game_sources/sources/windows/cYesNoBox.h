#pragma once
#include "windows/cModalWindow.h"

// The yes/no box ("window_yn"): a title, a message and two answers,
// "on_yes" and "on_no". Enter answers yes, Escape no.
class cYesNoBox : public cModalWindow
{
public:
    explicit cYesNoBox(cGameObject* parent = nullptr);
    ~cYesNoBox() override;

    bool HandleInput() override;

    cGameObject* GetTitle() const { return mTitle; }
    cGameObject* GetMessage() const { return mMessage; }

    static const cName& OnYesName();
    static const cName& OnNoName();

private:
    void YesClicked(cGameObject* button);
    void NoClicked(cGameObject* button);

    cGameObject* mTitle = nullptr;
    cGameObject* mMessage = nullptr;
};
