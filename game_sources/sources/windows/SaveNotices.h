#pragma once
#include <string>
#include <string_view>

#include "win32.h"

// What the player is told when the game could not be saved, in the game's
// language: the text under `key` with %1 the cause in plain words (the disk
// is full, the folder is read-only, no permission, or the system's refusal)
// and %2 the folder (an engine path, shown as the system writes it).
std::u16string SaveFailedText(std::string_view key, eWriteFailure cause, const std::string& folder);
