/*
 * Default menu services: the message-box calls forward to global functions, and Quit goes through
 * cWin32Data. Get returns the installed replacement if there is one, otherwise a built-in
 * instance. Set installs a replacement and returns the one it replaced; Remove restores that one
 * only while the given services are still installed, so nested installs unwind in order.
 */
#include "menus/cMenuServices.h"

#include "cWin32Data.h"
#include "windows/MessageBoxes.h"

void cMenuServices::ShowOkBox(const std::u16string& title, const std::u16string& message, const Answer& onOk)
{
    ::ShowOkBox(title, message, onOk);
}

void cMenuServices::ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                                 const Answer& onNo)
{
    ::ShowYesNoBox(title, message, onYes, onNo);
}

void cMenuServices::ShowTextInputBox(const std::u16string& title, const std::u16string& message,
                                     const std::u16string& initial, const Answer& onAccept, const Answer& onClose)
{
    ::ShowTextInputBox(title, message, initial, onAccept, onClose);
}

std::u16string cMenuServices::GetTextInputBoxText()
{
    return ::GetTextInputBoxText();
}

void cMenuServices::CloseCurrentMessageBox()
{
    ::CloseCurrentMessageBox();
}

bool cMenuServices::IsMessageBoxOpen()
{
    return ::IsMessageBoxOpen();
}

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
    // The built-in instance is there as the fallback whenever nothing is installed.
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

void cMenuServices::Remove(cMenuServices* services, cMenuServices* previous)
{
    // Removing services that are no longer installed leaves the current ones in place.
    if (Installed() == services)
        Installed() = previous;
}
