#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class cScriptFunctionSet;
class iBookGame;

// The diary's script functions ("diary_add_page", "diary_set_back",
// "diary_show", "diary_add_map", "diary_remove_map", "diary_enable_map")
// and "open_special_url". They act on the current player state; the diary
// opens through `game`, which must outlive the set and whatever it is
// registered with.
void AddBookScriptFunctions(cScriptFunctionSet& set, iBookGame& game);

namespace BookScripts {
// Diary backgrounds past this index are capped to it.
inline constexpr int32_t kMaxDiaryBack = 255;
// The longest address open_special_url hands to the system.
inline constexpr size_t kMaxAddressBytes = 2048;

// The address "open_special_url" would open from the game's folder: the URL
// line of "url.url" when that file is not empty, else the text of "url.txt"
// up to its first zero byte. Empty when neither gives one.
std::string SpecialAddress();
// Only web and mail addresses are handed to the opener.
bool IsOpenableAddress(const std::string& address);
} // namespace BookScripts
