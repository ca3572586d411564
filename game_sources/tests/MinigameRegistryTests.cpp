#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameMinigames.h"
#include "cMinigameL05Door.h"
#include "cMinigameL09.h"
#include "cMinigameL11.h"
#include "cMinigameL12Eyes.h"
#include "cMinigameL18.h"
#include "cMinigameL21Lock.h"
#include "cMinigameL22.h"
#include "cMinigameL22Pic.h"

// The game's minigame types in registration order. A row without a creator
// is a type whose class is still to be written; it is filled in as the
// class arrives.
TEST(MinigameRegistry, TheTwelveTypesInRegistrationOrder)
{
    struct Row
    {
        const char* type;
        cGame::MinigameCreator create;
    };
    const std::vector<Row> expected = {
        {"mgame_l05_door", &cMinigameL05Door::Create},
        {"mgame_l09", &cMinigameL09::Create},
        {"mgame_l11", &cMinigameL11::Create},
        {"mgame_l13", nullptr},         // still to be written
        {"mgame_l18", &cMinigameL18::Create},
        {"mgame_l22", &cMinigameL22::Create},
        {"mgame_l22_pic", &cMinigameL22Pic::Create},
        {"mgame_l21_lock", &cMinigameL21Lock::Create},
        {"mgame_l26_laba", nullptr},    // still to be written
        {"mgame_l27_death", nullptr},   // still to be written
        {"mgame_l12_eyes", &cMinigameL12Eyes::Create},
        {"mgame_l16_journal", nullptr}, // still to be written
    };
    const std::vector<GameMinigameType>& types = GameMinigameTypes();
    ASSERT_EQ(types.size(), expected.size());
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(expected[i].type);
        EXPECT_EQ(std::string(types[i].type), expected[i].type);
        EXPECT_EQ(types[i].create, expected[i].create);
    }
    EXPECT_EQ(cMinigameL05Door::MinigameType().GetString(), "mgame_l05_door");
    EXPECT_EQ(&cMinigameL05Door::MinigameType(), &cMinigameL05Door::MinigameType()) << "interned once";
    EXPECT_EQ(cMinigameL09::MinigameType().GetString(), "mgame_l09");
    EXPECT_EQ(cMinigameL11::MinigameType().GetString(), "mgame_l11");
    EXPECT_EQ(cMinigameL18::MinigameType().GetString(), "mgame_l18");
    EXPECT_EQ(&cMinigameL18::MinigameType(), &cMinigameL18::MinigameType()) << "interned once";
    EXPECT_EQ(cMinigameL12Eyes::MinigameType().GetString(), "mgame_l12_eyes");
    EXPECT_EQ(&cMinigameL12Eyes::MinigameType(), &cMinigameL12Eyes::MinigameType()) << "interned once";
    EXPECT_EQ(cMinigameL21Lock::MinigameType().GetString(), "mgame_l21_lock");
    EXPECT_EQ(cMinigameL22::MinigameType().GetString(), "mgame_l22");
    EXPECT_EQ(cMinigameL22Pic::MinigameType().GetString(), "mgame_l22_pic");
}
