#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cCallback.h"
#include "cScopedLock.h"

class cMemoryStream;
class cStream;

// The engine's doors to the operating system. Paths are engine paths
// (backslashes); the platform layer converts them.

// Folders and files.
bool CreateFolder(const std::string& path);
bool SetCurrentFolder(const std::string& path);
// The current folder; empty when it is longer than 2000 characters.
std::string GetCurrentFolder();
// The user's application-data folder as the program entry set it.
std::string GetUserDataFolder();
void SetUserDataFolder(const std::string& folder);
// The system's application-data folder, made when missing; stored as the
// user-data folder (no trailing backslash yet) and returned. Empty when there
// is none that can be made, with the reason in `why`.
std::string FindUserDataFolder(std::string* why = nullptr);
// The user's home folder, without a trailing backslash; empty when there is
// none. For paths shown to the player, never for where files go.
std::string GetHomeFolder();
// Makes a folder of the user's with its parents and checks that files can
// be kept in it; false with the reason in `why`.
bool MakeUserFolder(const std::string& path, std::string* why);
bool RemoveFile(const std::string& path);
// Renames within one folder tree; a link is renamed, not what it points at.
bool RenameFile(const std::string& from, const std::string& to);
// A folder that is not a symbolic link.
bool IsRealFolder(const std::string& path);

// Whole-file transfers under the caller's lock (null allowed). Reads take
// regular files only (a pipe or device in a file's place is refused, never
// waited on) of at most kMaxWholeFileBytes; anything larger is refused.
inline constexpr uint64_t kMaxWholeFileBytes = uint64_t(64) << 20;
enum class eFileRead
{
    kRead,
    kMissing,
    kRefused,    // there but unusable (not a regular file, too large); `why` says why
    kUnreadable, // the system would not read it (access, a name too long, an I/O error); `why` says why
};
// Appends the whole file at the stream's position and rewinds the stream to
// 0; the stream is unchanged unless the file was read. A reader with a
// smaller limit of its own passes it as `maxBytes`.
eFileRead ReadFileToStreamChecked(const std::string& path, cCriticalSection* section, cMemoryStream& stream,
                                  std::string* why, uint64_t maxBytes = kMaxWholeFileBytes);
// The same, false unless read.
bool ReadFileToStream(const std::string& path, cCriticalSection* section, cMemoryStream& stream);
// Why a whole-file write failed, in the terms a player can act on.
enum class eWriteFailure
{
    kNone,
    kDiskFull,
    kReadOnly,
    kNoPermission,
    kOther,
};
// Rewinds the stream (before taking the lock) and replaces the file with its
// bytes. The path holds the old file or the whole new one, never a part:
// false, with the old file intact, when the write fails; `failure` and `why`
// (the system's words) then tell the cause.
bool WriteStreamToFile(const std::string& path, cCriticalSection* section, cMemoryStream& stream,
                       eWriteFailure* failure = nullptr, std::string* why = nullptr);
// Whether WriteStreamToFile could write the file now: the same write to a
// temporary file beside it, which is removed; the file is never touched.
bool TryWritingStreamToFile(const std::string& path, cCriticalSection* section, cMemoryStream& stream,
                            eWriteFailure* failure = nullptr, std::string* why = nullptr);

// Desktop extras: write "<base>.scr" and "<base>_data.dat", or "<base>.bmp",
// into the user's pictures folder and return that folder (ending with a
// backslash). The desktop itself is not changed on this platform (logged).
// A base name with a separator or "..", or no pictures folder, writes
// nothing and returns an empty text. A file that cannot be written leaves
// none of the install behind, returns an empty text and puts that file's
// path, in the system's form, in `failed`. The wallpaper's stream holds a
// picture of any kind the engine reads and is written as a BMP (a BMP byte
// for byte); anything else is refused (logged) and writes nothing.
std::string InstallScreensaver(const std::string& baseName, cStream& screensaver, cStream& data,
                               std::string* failed = nullptr);
std::string SetDesktopWallpaper(const std::string& baseName, cStream& bitmap, std::string* failed = nullptr);

// System.
void SleepMs(uint32_t milliseconds);
// Two-letter lower-case code of the system language ("en", "de", ...).
std::string GetSystemLanguage();
// Opens a web address or file with the desktop's opener. 0 on success
// (after a pause of one second), else the system's error code; both
// outcomes are logged.
int OpenUrl(const std::string& address);
// Runs the callback; true when the handle is empty or the callback returned,
// false when it threw.
bool ProtectedCall(const cSharedPtr<cCallback<void()>>& callback);
// The error code of the thread's last failed system call (for Win32Error).
uint32_t GetLastSystemError();

// Capability queries: fixed answers on this platform.
bool CanUseSystemCursor();
bool CanSwitchWidescreen();
bool CanUseLowQuality();
bool HasMousePointer();
bool HasPlatformTextInput();
bool HasVirtualKeyboard();
void ShowVirtualKeyboard(const std::u16string& text);
void UpdateVirtualKeyboard(const std::u16string& text);
void OnMessageBoxClosed();
void ListExtraPacks(std::vector<std::string>& packs);
std::string GetPlatformVariant();
