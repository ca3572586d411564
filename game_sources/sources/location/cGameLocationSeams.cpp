// First bodies of the steps a location asks of the panel, the search, the
// inventory, the dialogues, the minigames and the menus. Each owner replaces
// its bodies when its part of the game exists; until then a location runs
// as if that part were absent (no panel, no list, nothing held).
#include "cGame.h"

void cGame::HidePanelForMenu() {}

bool cGame::IsInGameMenuOpen() const { return false; }

cMinigame* cGame::CreateMinigame(const cName& type, cGameObject* parent)
{
    auto it = mMinigameCreators.find(type);
    return it == mMinigameCreators.end() ? nullptr : it->second(type, parent);
}

void cGame::ShowMinigame(cMinigame*) {}
std::string cGame::ShownMinigameType() const { return {}; }
void cGame::CloseMinigameForMenu() {}
bool cGame::IsMainMenuOpen() const { return false; }
void cGame::HideMainMenu() {}
void cGame::ShowMainMenu() {}
void cGame::AskDifficulty() { ContinueStart(); }
void cGame::ShowPanelHolder() {}
