#include "cMenuServices.h"

#include "ErrorReport.h"
#include "GameReportSites.h"
#include "MessageBoxes.h"
#include "StringUtils.h"
#include "cWin32Data.h"

// The game's own answers. Until the message-box windows and the game's flow
// take over these bodies, a box is answered at once (OK, yes, or closed
// without a text) and the flow requests are only reported.

void cMenuServices::ShowOkBox(const std::u16string& title, const std::u16string&, const Answer& onOk)
{
    ENGINE_REPORT(REPORT_ERROR, kSiteMenuNoBox, "No OK box for '%s'; confirming it\n", Utf16ToUtf8(title).c_str());
    if (onOk)
        onOk->Invoke();
}

void cMenuServices::ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                                 const Answer& onNo)
{
    ::ShowYesNoBox(title, message, onYes, onNo);
}

void cMenuServices::ShowTextInputBox(const std::u16string& title, const std::u16string&, const std::u16string&,
                                     const Answer&, const Answer& onClose)
{
    ENGINE_REPORT(REPORT_ERROR, kSiteMenuNoBox, "No text box for '%s'; closing it\n", Utf16ToUtf8(title).c_str());
    if (onClose)
        onClose->Invoke();
}

std::u16string cMenuServices::GetTextInputBoxText()
{
    return {};
}

void cMenuServices::CloseCurrentMessageBox() {}

bool cMenuServices::IsMessageBoxOpen()
{
    return false;
}

void cMenuServices::StartGame(cWindow*)
{
    ENGINE_REPORT(REPORT_ERROR, kSiteMenuNoFlow, "No game flow to start the game\n");
}

void cMenuServices::ToMainMenu()
{
    ENGINE_REPORT(REPORT_ERROR, kSiteMenuNoFlow, "No game flow to return to the main menu\n");
}

void cMenuServices::FireGameEvent(const std::string& event)
{
    ENGINE_REPORT(REPORT_ERROR, kSiteMenuNoFlow, "No game flow for the event '%s'\n", event.c_str());
}

void cMenuServices::HidePanel() {}

void cMenuServices::Quit()
{
    cWin32Data::Instance()->Quit();
}

namespace {
cMenuServices*& Installed()
{
    static cMenuServices* services = nullptr;
    return services;
}
} // namespace

cMenuServices& cMenuServices::Get()
{
    static cMenuServices own;
    cMenuServices* installed = Installed();
    return installed ? *installed : own;
}

cMenuServices* cMenuServices::Set(cMenuServices* services)
{
    cMenuServices* previous = Installed();
    Installed() = services;
    return previous;
}
