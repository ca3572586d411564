#include "game/cGame.h"
#include "minigames/MinigameRegistry.h"

// Copies each registry row that has a creator into mMinigameCreators under its type name.
void cGame::RegisterMinigames()
{
    for (const MinigameKind& row : MinigameKinds())
        if (row.create)
            mMinigameCreators[cName(row.type)] = row.create;
}
