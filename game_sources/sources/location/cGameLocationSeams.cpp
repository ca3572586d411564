// The shutdown's delete of the location, and the first bodies of the steps a
// location asks of the minigames (the panel's, inventory's and dialogues'
// steps are in panel/, the menus' in menus/). The minigames' owner replaces
// them; until then a location runs as if none existed.
#include "cGame.h"
#include "cGameLocation.h"

// The location (with an open close-up, which goes as its child) records
// its objects as it goes: the profile saved after the shutdown holds what
// the player last saw, not the state of the last location change.
void cGame::DeleteCurrentLocation()
{
    cGameLocation* location = mCurrentLocation;
    mCurrentLocation = nullptr;
    delete location;
}

cMinigame* cGame::CreateMinigame(const cName& type, cGameObject* parent)
{
    auto it = mMinigameCreators.find(type);
    return it == mMinigameCreators.end() ? nullptr : it->second(type, parent);
}

void cGame::ShowMinigame(cMinigame*) {}
