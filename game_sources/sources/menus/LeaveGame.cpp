/*
 * Leaves the game after trying the save due at the end. When that save cannot be written, any open
 * message box is closed and a yes/no box explains the cause and folder; only Yes quits.
 */
#include "menus/LeaveGame.h"

#include "cCallback.h"
#include "menus/iMenuGame.h"
#include "state/cProfileManager.h"
#include "windows/MenuUtil.h"
#include "windows/SaveNotices.h"

void LeaveAfterSave(const char* how)
{
    if (MenuGame().SaveBeforeLeaving()) {
        MenuGame().Quit(how);
        return;
    }
    cProfileManager* profiles = cProfileManager::Instance();
    // Told here, not again by the game.
    profiles->TakeSaveNews();
    // With no failing folder recorded, the profile folder is shown instead, minus one trailing
    // backslash, so "Profiles\" becomes "Profiles".
    const cProfileManager::SaveNews failing = profiles->Failing();
    std::string folder = failing.folder;
    if (folder.empty()) {
        folder = profiles->GetFolder();
        if (!folder.empty() && folder.back() == '\\')
            folder.pop_back();
    }
    // Only a recorded failure carries a cause; any other news is explained as kOther.
    const eWriteFailure cause =
        failing.kind == cProfileManager::SaveNews::Kind::Failed ? failing.cause : eWriteFailure::kOther;
    MenuGame().CloseCurrentMessageBox();
    MenuGame().ShowYesNoBox(MenuUtil::Text("save_failed_title"),
                            SaveFailedText("save_failed_leave_message", cause, folder),
                            MakeFunctionCallback<void()>([how] { MenuGame().Quit(how); }), {});
}
