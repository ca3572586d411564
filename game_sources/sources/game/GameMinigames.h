#pragma once
#include <vector>

#include "game/cGame.h"

// The minigame types the game creates, in registration order. A row whose
// class is not written yet has no creator and is not registered.
struct GameMinigameType
{
    const char* type;
    cGame::MinigameCreator create;
};

const std::vector<GameMinigameType>& GameMinigameTypes();
