#include "GameMinigames.h"

#include "cMinigame.h"
#include "cMinigameL05Door.h"
#include "cMinigameL12Eyes.h"
#include "cMinigameL13.h"
#include "cMinigameL16Journal.h"
#include "cMinigameL18.h"

const std::vector<GameMinigameType>& GameMinigameTypes()
{
    static const std::vector<GameMinigameType> types = {
        {"mgame_l05_door", &cMinigameL05Door::Create},
        {"mgame_l09", nullptr},         // not written yet
        {"mgame_l11", nullptr},         // not written yet
        {"mgame_l13", &cMinigameL13::Create},
        {"mgame_l18", &cMinigameL18::Create},
        {"mgame_l22", nullptr},         // not written yet
        {"mgame_l22_pic", nullptr},     // not written yet
        {"mgame_l21_lock", nullptr},    // not written yet
        {"mgame_l26_laba", nullptr},    // not written yet
        {"mgame_l27_death", nullptr},   // not written yet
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
