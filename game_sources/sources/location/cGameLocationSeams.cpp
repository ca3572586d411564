// First bodies of the steps a location asks of the minigames (the panel's,
// inventory's and dialogues' steps are in panel/, the menus' in menus/). The
// minigames' owner replaces them; until then a location runs as if none
// existed.
#include "cGame.h"

cMinigame* cGame::CreateMinigame(const cName& type, cGameObject* parent)
{
    auto it = mMinigameCreators.find(type);
    return it == mMinigameCreators.end() ? nullptr : it->second(type, parent);
}

void cGame::ShowMinigame(cMinigame*) {}
