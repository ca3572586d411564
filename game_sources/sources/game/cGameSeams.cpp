#include "cGame.h"

#include <set>

#include "GameReportSites.h"
#include "cGamePanel.h"
#include "cPlayerState.h"
#include "cWindowHolder.h"

// First bodies of the seams: what each step does while its owner does not
// exist yet. Each owner replaces its bodies with the real ones.

// Menus, diary, minigames.
void cGame::DeleteShownMinigame()
{
    mShownMinigame = nullptr;
}

void cGame::HideDiaryForMovie() {}

void cGame::ShowDiaryAfterMovie() {}

void cGame::RegisterMinigames() {}

// Game flow: events (the location part of the search comes with the
// locations).
