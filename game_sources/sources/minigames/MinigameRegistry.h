#pragma once
#include <vector>

class cGameObject;
class cMinigame;
class cName;

// The minigame types, in registration order: each row takes its type name
// from its class. The game registers every row with a creator.
struct MinigameKind
{
    const char* type;
    cMinigame* (*create)(const cName& type, cGameObject* parent);
};

const std::vector<MinigameKind>& MinigameKinds();
