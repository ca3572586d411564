#include "win32.h"

#include <cerrno>
#include <exception>
#include <mutex>
#include <vector>

#include "ErrorReport.h"
#include "PlatFolders.h"
#include "PlatShell.h"
#include "PlatThread.h"

namespace {

struct cUserFolder
{
    std::mutex lock;
    std::string folder;
};

cUserFolder& UserFolder()
{
    static cUserFolder* state = new cUserFolder; // reports at exit may still read it
    return *state;
}

} // namespace

bool CreateFolder(const std::string& path)
{
    return plat::CreateFolder(path);
}

bool SetCurrentFolder(const std::string& path)
{
    return plat::SetCurrentFolder(path);
}

std::string GetCurrentFolder()
{
    std::string folder = plat::GetCurrentFolder();
    return folder.size() > 2000 ? std::string() : folder;
}

std::string GetUserDataFolder()
{
    cUserFolder& u = UserFolder();
    std::lock_guard<std::mutex> guard(u.lock);
    return u.folder;
}

void SetUserDataFolder(const std::string& folder)
{
    cUserFolder& u = UserFolder();
    std::lock_guard<std::mutex> guard(u.lock);
    u.folder = folder;
}

std::string FindUserDataFolder()
{
    std::string folder = plat::GetAppDataFolder();
    if (folder.empty())
        folder = GetCurrentFolder();
    SetUserDataFolder(folder);
    return folder;
}

bool RemoveFile(const std::string& path)
{
    return plat::RemoveFile(path);
}

void SleepMs(uint32_t milliseconds)
{
    plat::SleepMs(milliseconds);
}

std::string GetSystemLanguage()
{
    return plat::GetSystemLanguage();
}

int OpenUrl(const std::string& address)
{
    int rc = plat::OpenUrl(address);
    SetReportContext(REPORT_PLAIN, __FILE__, __LINE__);
    if (rc != 0) {
        ReportError("Error execute file '%s' [errno: 0x%08X]", address.c_str(), static_cast<unsigned>(rc));
        return rc;
    }
    ReportError("URL Exec succeeded. URL: '%s'", address.c_str());
    SleepMs(1000);
    return 0;
}

bool ProtectedCall(const cSharedPtr<cCallback<void()>>& callback)
{
    if (!callback)
        return true;
    try {
        callback->Invoke();
    } catch (...) {
        return false;
    }
    return true;
}

uint32_t GetLastSystemError()
{
    return static_cast<uint32_t>(errno);
}

bool CanUseSystemCursor()
{
    return true;
}

bool CanSwitchWidescreen()
{
    return true;
}

bool CanUseLowQuality()
{
    return true;
}

bool HasMousePointer()
{
    return true;
}

bool HasPlatformTextInput()
{
    return false;
}

bool HasVirtualKeyboard()
{
    return false;
}

void ShowVirtualKeyboard(const std::u16string&) {}

void UpdateVirtualKeyboard(const std::u16string&) {}

void OnMessageBoxClosed() {}

void ListExtraPacks(std::vector<std::string>&) {}

std::string GetPlatformVariant()
{
    return std::string();
}
