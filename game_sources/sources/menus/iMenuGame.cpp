/*
 * Forwards cNoGameMenus' message-box methods to the global message-box functions and its Quit to
 * cWin32Data. It also creates the process-wide slot for the menus' game port, with a cNoGameMenus
 * as its fallback answer.
 */
#include "menus/iMenuGame.h"

#include "cWin32Data.h"
#include "windows/MessageBoxes.h"

// The :: prefix calls the global function of the same name, not this member.
void cNoGameMenus::ShowOkBox(const std::u16string& title, const std::u16string& message, const Answer& onOk)
{
    ::ShowOkBox(title, message, onOk);
}

void cNoGameMenus::ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                                const Answer& onNo)
{
    ::ShowYesNoBox(title, message, onYes, onNo);
}

void cNoGameMenus::ShowTextInputBox(const std::u16string& title, const std::u16string& message,
                                    const std::u16string& initial, const Answer& onAccept, const Answer& onClose)
{
    ::ShowTextInputBox(title, message, initial, onAccept, onClose);
}

std::u16string cNoGameMenus::GetTextInputBoxText()
{
    return ::GetTextInputBoxText();
}

void cNoGameMenus::CloseCurrentMessageBox()
{
    ::CloseCurrentMessageBox();
}

bool cNoGameMenus::IsMessageBoxOpen()
{
    return ::IsMessageBoxOpen();
}

void cNoGameMenus::Quit(const char* how)
{
    cWin32Data::Instance()->Quit(how);
}

// Never destroyed: windows torn down at exit still ask.
cPortSlot<iMenuGame>& MenuGameSlot()
{
    // The slot and its cNoGameMenus are created together on the first call. Initialization of a
    // function-local static makes that first call thread-safe.
    static auto* slot = new cPortSlot<iMenuGame>(*new cNoGameMenus);
    return *slot;
}
