/*
 * Defines the inventory page size, the product folder name and the exit-save check.
 */
#include "state/GameGlobals.h"

int32_t InventoryPageSize = 0;

std::string GetProductId()
{
    return "Ostrid_Morvance";
}

bool ShouldSaveProfileAtExit(const std::u16string* currentProfileName)
{
    // A null name means there is no current profile, so nothing is saved.
    return currentProfileName && *currentProfileName != CheatProfileName();
}
