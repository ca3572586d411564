#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "win32.h"

// What the player is told when the game could not be saved, in the game's
// language: the text under `key` with %1 the cause in plain words (the disk
// is full, the folder is read-only, no permission, or the system's refusal)
// and %2 the folder (an engine path, shown as the system writes it, made
// short enough for the message boxes by ShortenedFolder with the user's
// home folder).
std::u16string SaveFailedText(std::string_view key, eWriteFailure cause, const std::string& folder);
// The same with `home` (an engine path) standing for the user's home folder.
std::u16string SaveFailedText(std::string_view key, eWriteFailure cause, const std::string& folder,
                              const std::string& home);

// What `text` makes of a folder or file (native form) named in a message
// box: the path made short enough for the box's message, as laid out in the
// OK and the yes/no box, by ShortenedFolder with `home` (native form; empty
// for none). Where no box can measure it, the path is kept to 40 characters.
std::u16string TextWithFolder(std::u16string_view folder, std::u16string_view home,
    const std::function<std::u16string(std::u16string_view shown)>& text);

// A folder (native form) as shown where room is short: whole when `fits`
// takes it; else with `home` shown as "~"; else with an ellipsis ("…") for
// the folder names in its middle, keeping its first name and as many of its
// last names as fit; else with an ellipsis for characters in its middle,
// keeping more of its end. What it returns fits, but a lone ellipsis when
// nothing does.
std::u16string ShortenedFolder(std::u16string_view folder, std::u16string_view home,
                               const std::function<bool(std::u16string_view)>& fits);
