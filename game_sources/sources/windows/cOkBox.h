#pragma once
#include "windows/cModalWindow.h"

// The OK box ("window_ok"): a title, a message and one answer, "on_ok".
// Escape and Enter answer like a click on "ok".
class cOkBox : public cModalWindow
{
public:
    explicit cOkBox(cGameObject* parent = nullptr);
    ~cOkBox() override;

    bool HandleInput() override;

    cGameObject* GetTitle() const { return mTitle; }
    cGameObject* GetMessage() const { return mMessage; }

    static const cName& OnOkName();

private:
    void OkClicked(cGameObject* button);

    cGameObject* mTitle = nullptr;
    cGameObject* mMessage = nullptr;
};
