#include "minigames/iMinigameGame.h"

// Never destroyed: windows torn down at exit still ask.
cPortSlot<iMinigameGame>& MinigameGameSlot()
{
    static auto* slot = new cPortSlot<iMinigameGame>(*new cNoGameMinigames);
    return *slot;
}
