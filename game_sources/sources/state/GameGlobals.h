#pragma once
#include <cstdint>
#include <string>

// The product folder under the maker folder in the user's data folder.
std::string GetProductId();

// How many cells the inventory bar shows at once (set by the entry).
extern int32_t InventoryPageSize;

// The profile that is never saved at exit.
inline const char16_t* CheatProfileName()
{
    return u"*gravlok*";
}
// At exit a current profile is saved unless its name is the cheat name.
bool ShouldSaveProfileAtExit(const std::u16string* currentProfileName);
