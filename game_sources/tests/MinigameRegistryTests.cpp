#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameMinigames.h"
#include "cMinigameL05Door.h"
#include "cMinigameL12Eyes.h"
#include "cMinigameL18.h"
#include "cMinigameL26Laba.h"
#include "cMinigameL27Death.h"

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
        {"mgame_l09", nullptr},         // still to be written
        {"mgame_l11", nullptr},         // still to be written
        {"mgame_l13", nullptr},         // still to be written
        {"mgame_l18", &cMinigameL18::Create},
        {"mgame_l22", nullptr},         // still to be written
        {"mgame_l22_pic", nullptr},     // still to be written
        {"mgame_l21_lock", nullptr},    // still to be written
        {"mgame_l26_laba", &cMinigameL26Laba::Create},
        {"mgame_l27_death", &cMinigameL27Death::Create},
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
    EXPECT_EQ(cMinigameL18::MinigameType().GetString(), "mgame_l18");
    EXPECT_EQ(&cMinigameL18::MinigameType(), &cMinigameL18::MinigameType()) << "interned once";
    EXPECT_EQ(cMinigameL12Eyes::MinigameType().GetString(), "mgame_l12_eyes");
    EXPECT_EQ(&cMinigameL12Eyes::MinigameType(), &cMinigameL12Eyes::MinigameType()) << "interned once";
    EXPECT_EQ(cMinigameL26Laba::MinigameType().GetString(), "mgame_l26_laba");
    EXPECT_EQ(&cMinigameL26Laba::MinigameType(), &cMinigameL26Laba::MinigameType()) << "interned once";
    EXPECT_EQ(cMinigameL27Death::MinigameType().GetString(), "mgame_l27_death");
    EXPECT_EQ(&cMinigameL27Death::MinigameType(), &cMinigameL27Death::MinigameType()) << "interned once";
}
