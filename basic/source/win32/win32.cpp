/*
 * Carries the engine's file, folder and system calls to the plat layer, mostly one call each, and
 * adds what the engine needs on top. The user-data folder lives in one heap state shared by all
 * threads under its own mutex, and setting it also hands it to the crash report. Whole-file reads
 * and writes move bytes between a file and a cMemoryStream while the caller's critical section is
 * held. The desktop extras check the base name and find the pictures folder through ExtrasFolder,
 * then write their files and ask the platform to apply them, only logging when it cannot.
 */
#include "win32.h"

#include <cerrno>
#include <exception>
#include <mutex>
#include <vector>

#include "BasicReportSites.h"
#include "ErrorReport.h"
#include "FileFolders.h"
#include "LogPath.h"
#include "PlatWholeFile.h"
#include "cMemoryStream.h"
#include "GfxBmpWriter.h"
#include "PlatCrash.h"
#include "PlatFolders.h"
#include "PlatPath.h"
#include "PlatShell.h"
#include "PlatThread.h"

namespace {

// The mutex guards the folder text, so GetUserDataFolder and SetUserDataFolder may run on any
// thread.
struct cUserFolder
{
    std::mutex lock;
    std::string folder;
};

// Built on the first call whatever the order of static initialization; the object is never
// deleted.
cUserFolder& UserFolder()
{
    static cUserFolder* state = new cUserFolder; // reports at exit may still read it
    return *state;
}

// The whole stream from its start.
bool StreamBytes(cStream& stream, std::string& out)
{
    // The limit 0x7fffffff is the largest signed 32-bit value; a 3 GiB stream returns false before
    // anything is read, leaving out as it was.
    uint64_t size = stream.GetSize();
    if (size > 0x7fffffffu)
        return false;
    out.clear();
    out.reserve(static_cast<size_t>(size));
    // Reading starts at 0 whatever the stream's position was; the loop appends 64 KiB pieces until
    // Read gives 0 bytes.
    stream.Seek(0, cStream::Begin);
    char buf[65536];
    while (uint32_t n = stream.Read(buf, sizeof buf))
        out.append(buf, n);
    return true;
}

bool IsSafeBaseName(const std::string& name)
{
    // Empty names, names with either slash and names with ".." anywhere are refused, so "a..b" is
    // refused as well as "../a".
    return !name.empty() && name.find_first_of("\\/") == std::string::npos && name.find("..") == std::string::npos;
}

// A file of the install that could not be written or put in place.
void ReportNotWritten(const std::string& path, std::string* failed)
{
    ENGINE_REPORT(REPORT_LOCATED, kSiteScreensaverWrite, "Could not write '%s'", LogPath(path).c_str());
    // failed is optional; when given, it gets the path in the system's form rather than the
    // engine's.
    if (failed)
        *failed = plat::ToNativePath(path);
}

// Writes the stream to `target`; a failure names `path`, the file the
// player would look for.
bool WriteFromStream(const std::string& target, const std::string& path, cStream& stream, std::string* failed)
{
    std::string bytes;
    // The write is only tried when the stream fit in memory; either failure reports the final
    // path, not the temporary target.
    if (!StreamBytes(stream, bytes) || !plat::WriteWholeFileSafely(target, bytes.data(), bytes.size())) {
        ReportNotWritten(path, failed);
        return false;
    }
    return true;
}

// The pictures folder for the desktop extras, ending with a backslash; empty
// when the name is unsafe or there is no such folder (both reported).
std::string ExtrasFolder(const std::string& baseName)
{
    if (!IsSafeBaseName(baseName)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteDesktopNameRefused, "Refused desktop file name '%s'", LogText(baseName).c_str());
        return std::string();
    }
    std::string folder = plat::GetPicturesFolder();
    if (folder.empty()) {
        ENGINE_REPORT(REPORT_ERROR, kSiteNoPicturesFolder, "No pictures folder for '%s'", LogText(baseName).c_str());
        return std::string();
    }
    // The backslash is added here so callers join the folder and a file name directly.
    return AppendBackslash(folder);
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
    // The copy is made under the lock, so a concurrent SetUserDataFolder is never seen
    // half-written.
    std::lock_guard<std::mutex> guard(u.lock);
    return u.folder;
}

void SetUserDataFolder(const std::string& folder)
{
    cUserFolder& u = UserFolder();
    std::lock_guard<std::mutex> guard(u.lock);
    u.folder = folder;
    plat::SetCrashUserDataFolder(folder); // the crash report's fallback folder
}

std::string FindUserDataFolder(std::string* why)
{
    // No stand-in: saves kept in the current folder (the game's content)
    // would be lost to the player.
    std::string folder = plat::GetAppDataFolder(why);
    // Stored even when empty, so a failed lookup clears a folder set before.
    SetUserDataFolder(folder);
    return folder;
}

std::string GetHomeFolder()
{
    return plat::GetHomeFolder();
}

bool MakeUserFolder(const std::string& path, std::string* why)
{
    return plat::MakeFolderPath(path, true, why);
}

bool RemoveFile(const std::string& path)
{
    return plat::RemoveFile(path);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return plat::RenamePath(from, to);
}

bool IsRealFolder(const std::string& path)
{
    return plat::IsRealFolder(path);
}

eFileRead ReadFileToStreamChecked(const std::string& path, cCriticalSection* section, cMemoryStream& stream,
                                  std::string* why, uint64_t maxBytes)
{
    cScopedLock lock(section);
    std::string bytes;
    // Each platform result maps to one eFileRead; on every result but Read the stream is left
    // untouched.
    switch (plat::ReadRegularFile(path, bytes, maxBytes, why)) {
    case plat::ReadResult::Missing:
        return eFileRead::kMissing;
    case plat::ReadResult::Refused:
        return eFileRead::kRefused;
    case plat::ReadResult::Unreadable:
        return eFileRead::kUnreadable;
    case plat::ReadResult::Read:
        break;
    }
    // Position plus size must stay at or below 0x7fffffff: with the position at 0x7ff00000 that
    // leaves 0xfffff bytes, so a 2 MiB file is refused and the stream is unchanged.
    if (bytes.size() > 0x7fffffffu - static_cast<uint64_t>(stream.GetPosition())) {
        if (why)
            *why = "too large for memory";
        return eFileRead::kRefused;
    }
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Rewinding to 0 rather than to the old position means bytes already in the stream are read
    // before the appended file.
    stream.Seek(0, cStream::Begin);
    return eFileRead::kRead;
}

bool ReadFileToStream(const std::string& path, cCriticalSection* section, cMemoryStream& stream)
{
    return ReadFileToStreamChecked(path, section, stream, nullptr) == eFileRead::kRead;
}

namespace {

bool WriteStream(const std::string& path, cCriticalSection* section, cMemoryStream& stream, bool trial,
                 eWriteFailure* failure, std::string* why)
{
    stream.Seek(0, cStream::Begin);
    cScopedLock lock(section);
    plat::WriteFailure kind = plat::WriteFailure::None;
    std::string reason;
    // Both platform functions share one signature, so the trial flag only changes which one is
    // called; the stream's whole buffer from GetData is written.
    const auto write = trial ? &plat::TryWritingWholeFile : &plat::WriteWholeFileSafely;
    const bool written = write(path, stream.GetData(), static_cast<size_t>(stream.GetSize()), &kind, &reason);
    // why gets the platform's reason even when the write succeeded.
    if (why)
        *why = reason;
    if (failure) {
        // Each platform kind maps to the eWriteFailure of the same name.
        switch (kind) {
        case plat::WriteFailure::None:
            *failure = eWriteFailure::kNone;
            break;
        case plat::WriteFailure::DiskFull:
            *failure = eWriteFailure::kDiskFull;
            break;
        case plat::WriteFailure::ReadOnly:
            *failure = eWriteFailure::kReadOnly;
            break;
        case plat::WriteFailure::NoPermission:
            *failure = eWriteFailure::kNoPermission;
            break;
        case plat::WriteFailure::Other:
            *failure = eWriteFailure::kOther;
            break;
        }
    }
    // Failures are logged here as well as returned, trial writes marked as such.
    if (!written) {
        ENGINE_REPORT(REPORT_LOCATED, kSiteWallpaperWrite, "Could not write '%s'%s (%s)", LogPath(path).c_str(),
                      trial ? " (a trial before leaving)" : "", reason.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WriteStreamToFile(const std::string& path, cCriticalSection* section, cMemoryStream& stream,
                       eWriteFailure* failure, std::string* why)
{
    return WriteStream(path, section, stream, false, failure, why);
}

bool TryWritingStreamToFile(const std::string& path, cCriticalSection* section, cMemoryStream& stream,
                            eWriteFailure* failure, std::string* why)
{
    return WriteStream(path, section, stream, true, failure, why);
}

std::string InstallScreensaver(const std::string& baseName, cStream& screensaver, cStream& data, std::string* failed)
{
    std::string folder = ExtrasFolder(baseName);
    if (folder.empty())
        return folder;
    // The program without its data would not run: both or neither. Both
    // go to hidden files beside them first and are then renamed into place,
    // so a pair installed before stays whole when the new one cannot be
    // written.
    const std::string scr = folder + baseName + ".scr", dat = folder + baseName + "_data.dat";
    const std::string scrNew = folder + "." + baseName + ".scr.new", datNew = folder + "." + baseName + "_data.dat.new";
    // The && stops at the first failed write, so failed names that file and the data is not
    // written after a failed program write.
    bool placed = WriteFromStream(scrNew, scr, screensaver, failed) && WriteFromStream(datNew, dat, data, failed);
    // Renames go data first, then the program; a failed rename reports the final path.
    if (placed && !plat::RenamePath(datNew, dat)) {
        ReportNotWritten(dat, failed);
        placed = false;
    }
    if (placed && !plat::RenamePath(scrNew, scr)) {
        ReportNotWritten(scr, failed);
        placed = false;
    }
    // Any failure removes both temporary files, whichever of them were written.
    if (!placed) {
        plat::RemoveFile(scrNew);
        plat::RemoveFile(datNew);
        return std::string();
    }
    // A platform that cannot apply the screensaver only logs it; the files stay and the folder is
    // returned.
    if (!plat::ApplyScreensaver(scr)) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteScreensaverSaved,
            "Screensaver saved as '%s'; installing it is not supported on this system\n",
            LogPath(scr).c_str());
    }
    return folder;
}

std::string SetDesktopWallpaper(const std::string& baseName, cStream& bitmap, std::string* failed)
{
    std::string folder = ExtrasFolder(baseName);
    if (folder.empty())
        return folder;
    std::string bmp = folder + baseName + ".bmp";
    // The file is what its name says, whatever kind of picture it came from.
    std::string picture, bytes;
    // The stream is read whole and converted to BMP bytes; a stream too large, or one FromPicture
    // does not accept, is refused before anything is written.
    if (!StreamBytes(bitmap, picture) ||
        !plat::GfxBmpWriter::FromPicture(reinterpret_cast<const uint8_t*>(picture.data()), picture.size(), bytes)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteWallpaperNoPicture, "Wallpaper '%s' is no picture; nothing written\n",
            LogText(baseName).c_str());
        return std::string();
    }
    // Unlike the screensaver, the picture is written straight to its final name, with no rename
    // step.
    if (!plat::WriteWholeFileSafely(bmp, bytes.data(), bytes.size())) {
        ReportNotWritten(bmp, failed);
        return std::string();
    }
    if (!plat::ApplyDesktopWallpaper(bmp)) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteWallpaperSaved,
            "Wallpaper saved as '%s'; setting it is not supported on this system\n",
            LogPath(bmp).c_str());
    }
    return folder;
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
    // A nonzero code is logged in hex and returned unchanged; success is logged and followed by a
    // one-second pause before 0 is returned.
    if (rc != 0) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteOpenUrl,
            "Error execute file '%s' [errno: 0x%08X]", LogText(address).c_str(), static_cast<unsigned>(rc));
        return rc;
    }
    ENGINE_REPORT(REPORT_PLAIN, kSiteOpenUrl, "URL Exec succeeded. URL: '%s'", LogText(address).c_str());
    SleepMs(1000);
    return 0;
}

bool ProtectedCall(const cSharedPtr<cCallback<void()>>& callback)
{
    // An empty handle counts as success without any call.
    if (!callback)
        return true;
    // catch (...) takes an exception of any type and discards it; only the false result tells the
    // caller.
    try {
        callback->Invoke();
    } catch (...) {
        return false;
    }
    return true;
}

uint32_t GetLastSystemError()
{
    // errno is read as it stands, so the value only means something right after a failed call that
    // set it.
    return static_cast<uint32_t>(errno);
}

// Fixed answers: a system cursor, widescreen switching, low quality and a mouse pointer are
// reported available on every call.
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

// No platform text input and no virtual keyboard; the keyboard calls below do nothing.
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

// No extra packs are listed; the vector is left as it was.
void ListExtraPacks(std::vector<std::string>&) {}

// No variant: the empty string.
std::string GetPlatformVariant()
{
    return std::string();
}
