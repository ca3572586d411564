#include "MessageBoxes.h"

#include "ErrorReport.h"
#include "StringUtils.h"
#include "cWin32Data.h"

namespace {
// Where these reports say they come from.
constexpr cReportSite kSiteNoYesNoBox{"game_sources\\sources\\MessageBoxes", 14};
constexpr cReportSite kSiteNoOkBox{"game_sources\\sources\\MessageBoxes", 30};
} // namespace

// Seam: the message-box windows are not written yet, so no box is made and
// every question is answered yes.
void CreateMessageBoxes() {}

void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const cSharedPtr<cCallback<void()>>& onYes,
                  const cSharedPtr<cCallback<void()>>& onNo)
{
    (void)message;
    (void)onNo;
    ENGINE_REPORT(REPORT_ERROR, kSiteNoYesNoBox, "No yes/no box for '%s'; answering yes\n", Utf16ToUtf8(title).c_str());
    if (onYes)
        onYes->Invoke();
    cWin32Data::Instance()->ResetFrameClock();
}

void ShowOkBox(const std::u16string& title, const std::u16string&, const cSharedPtr<cCallback<void()>>& onOk)
{
    ENGINE_REPORT(REPORT_ERROR, kSiteNoOkBox, "No OK box for '%s'; answering OK\n", Utf16ToUtf8(title).c_str());
    if (onOk)
        onOk->Invoke();
    cWin32Data::Instance()->ResetFrameClock();
}

bool IsMessageBoxOpen()
{
    return false;
}
