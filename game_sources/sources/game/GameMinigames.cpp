#include "game/GameMinigames.h"

#include "minigames/cMinigame.h"
#include "minigames/cMinigameL05Door.h"
#include "minigames/cMinigameL09.h"
#include "minigames/cMinigameL11.h"
#include "minigames/cMinigameL12Eyes.h"
#include "minigames/cMinigameL13.h"
#include "minigames/cMinigameL16Journal.h"
#include "minigames/cMinigameL18.h"
#include "minigames/cMinigameL21Lock.h"
#include "minigames/cMinigameL22.h"
#include "minigames/cMinigameL22Pic.h"
#include "minigames/cMinigameL26Laba.h"
#include "minigames/cMinigameL27Death.h"

const std::vector<GameMinigameType>& GameMinigameTypes()
{
    static const std::vector<GameMinigameType> types = {
        {"mgame_l05_door", &cMinigameL05Door::Create},
        {"mgame_l09", &cMinigameL09::Create},
        {"mgame_l11", &cMinigameL11::Create},
        {"mgame_l13", &cMinigameL13::Create},
        {"mgame_l18", &cMinigameL18::Create},
        {"mgame_l22", &cMinigameL22::Create},
        {"mgame_l22_pic", &cMinigameL22Pic::Create},
        {"mgame_l21_lock", &cMinigameL21Lock::Create},
        {"mgame_l26_laba", &cMinigameL26Laba::Create},
        {"mgame_l27_death", &cMinigameL27Death::Create},
        {"mgame_l12_eyes", &cMinigameL12Eyes::Create},
        {"mgame_l16_journal", &cMinigameL16Journal::Create},
    };
    return types;
}

void cGame::RegisterMinigames()
{
    for (const GameMinigameType& row : GameMinigameTypes())
        if (row.create)
            mMinigameCreators[cName(row.type)] = row.create;
}
