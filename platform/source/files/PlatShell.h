#pragma once
#include <string>

namespace plat {

// The user's application-data folder: $XDG_DATA_HOME, else ~/.local/share.
// Created when missing. Engine path without a trailing separator; empty when
// there is none or it cannot be made, with the reason in `why`.
std::string GetAppDataFolder(std::string* why = nullptr);

// The user's home folder: $HOME, else the one the system's user list gives.
// Engine path without a trailing separator; empty when there is none.
std::string GetHomeFolder();

// The user's pictures folder: $XDG_PICTURES_DIR, else the entry of
// user-dirs.dirs in $XDG_CONFIG_HOME (else ~/.config), else ~/Pictures.
// Created when missing. Engine path without a trailing separator; empty when
// there is none.
std::string GetPicturesFolder();

// Two lower-case letters from LC_ALL, else LC_MESSAGES, else LANG (the first
// that is set and not empty); "C", "POSIX", nothing or anything unreadable
// gives "en".
std::string GetSystemLanguage();

// Starts the desktop's opener with the address as its one argument (never
// through a shell) and does not wait for it. 0 when it started, else the
// system's error code.
int OpenUrl(const std::string& address);

// Replaces the opener program (tests); an empty text restores "xdg-open".
void SetUrlOpener(const std::string& program);

// Desktop wallpaper and screensaver installation have no counterpart here:
// both return false (not applied).
bool ApplyDesktopWallpaper(const std::string& imagePath);
bool ApplyScreensaver(const std::string& screensaverPath);

} // namespace plat
