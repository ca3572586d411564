#pragma once
#include <string>

#include "windows/cModalWindow.h"

// A modal help pop-up with a title, a message, an "ok" button and a dark
// backdrop ("black", or the scene "kp_dark" added when the window has
// none). Closes on "ok", Escape, Enter, or a click on the backdrop outside
// the clip area, and fires "on_ok" when it closes.
class cHelpMessage : public cModalWindow
{
public:
    cHelpMessage(const cName& name, cGameObject* parent);
    ~cHelpMessage() override;

    bool HandleInput() override;
    // Its creators make it delete itself after closing.
    using cWindow::SetDeleteWhenClosed;

    void OnOkClicked(cGameObject* argument);
    void SetTitle(const std::u16string& text);
    void SetMessage(const std::u16string& text);

    static const cName& OnOkName();

private:
    void Close(cGameObject* argument);

    cGameObject* mTitle = nullptr;
    cGameObject* mMessage = nullptr;
    cGameObject* mClip = nullptr;
    cGameObject* mBackdrop = nullptr;
};
