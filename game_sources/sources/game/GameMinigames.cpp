#include "GameMinigames.h"

#include "cMinigame.h"
#include "cMinigameL05Door.h"
#include "cMinigameL12Eyes.h"
#include "cMinigameL18.h"
#include "cMinigameL26Laba.h"
#include "cMinigameL27Death.h"

const std::vector<GameMinigameType>& GameMinigameTypes()
{
    static const std::vector<GameMinigameType> types = {
        {"mgame_l05_door", &cMinigameL05Door::Create},
        {"mgame_l09", nullptr},         // not written yet
        {"mgame_l11", nullptr},         // not written yet
        {"mgame_l13", nullptr},         // not written yet
        {"mgame_l18", &cMinigameL18::Create},
        {"mgame_l22", nullptr},         // not written yet
        {"mgame_l22_pic", nullptr},     // not written yet
        {"mgame_l21_lock", nullptr},    // not written yet
        {"mgame_l26_laba", &cMinigameL26Laba::Create},
        {"mgame_l27_death", &cMinigameL27Death::Create},
        {"mgame_l12_eyes", &cMinigameL12Eyes::Create},
        {"mgame_l16_journal", nullptr}, // not written yet
    };
    return types;
}

void cGame::RegisterMinigames()
{
    for (const GameMinigameType& row : GameMinigameTypes())
        if (row.create)
            mMinigameCreators[cName(row.type)] = row.create;
}
