#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cCallback.h"
#include "cScopedLock.h"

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
// The system's application-data folder, else the current folder; stored as
// the user-data folder (no trailing backslash yet) and returned.
std::string FindUserDataFolder();
bool RemoveFile(const std::string& path);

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
