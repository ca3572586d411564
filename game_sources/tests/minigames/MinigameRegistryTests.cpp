#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cGame.h"
#include "minigames/MinigameRegistry.h"
#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "minigames/discs/cMinigameL22Pic.h"
#include "minigames/door/cMinigameL05Door.h"
#include "minigames/eyes/cMinigameL12Eyes.h"
#include "minigames/faces/cMinigameL18.h"
#include "minigames/flip_tiles/cMinigameL22.h"
#include "minigames/hop/cMinigameL27Death.h"
#include "minigames/lines/cMinigameL11.h"
#include "minigames/lock/cMinigameL21Lock.h"
#include "minigames/rings/cMinigameL09.h"
#include "minigames/sliding_blocks/cMinigameL13.h"
#include "minigames/squares/cMinigameL26Laba.h"

namespace MinigameRegistryTests {

// The game's minigame types in registration order, each with its class's
// creator and type name (interned once).
TEST(MinigameRegistry, TheTwelveTypesInRegistrationOrder)
{
    struct Row
    {
        const char* type;
        cGame::MinigameCreator create;
        const cName& (*typeName)();
    };
    const std::vector<Row> expected = {
        {"mgame_l05_door", &cMinigameL05Door::Create, &cMinigameL05Door::MinigameType},
        {"mgame_l09", &cMinigameL09::Create, &cMinigameL09::MinigameType},
        {"mgame_l11", &cMinigameL11::Create, &cMinigameL11::MinigameType},
        {"mgame_l13", &cMinigameL13::Create, &cMinigameL13::MinigameType},
        {"mgame_l18", &cMinigameL18::Create, &cMinigameL18::MinigameType},
        {"mgame_l22", &cMinigameL22::Create, &cMinigameL22::MinigameType},
        {"mgame_l22_pic", &cMinigameL22Pic::Create, &cMinigameL22Pic::MinigameType},
        {"mgame_l21_lock", &cMinigameL21Lock::Create, &cMinigameL21Lock::MinigameType},
        {"mgame_l26_laba", &cMinigameL26Laba::Create, &cMinigameL26Laba::MinigameType},
        {"mgame_l27_death", &cMinigameL27Death::Create, &cMinigameL27Death::MinigameType},
        {"mgame_l12_eyes", &cMinigameL12Eyes::Create, &cMinigameL12Eyes::MinigameType},
        {"mgame_l16_journal", &cMinigameL16Journal::Create, &cMinigameL16Journal::MinigameType},
    };
    const std::vector<MinigameKind>& types = MinigameKinds();
    ASSERT_EQ(types.size(), expected.size());
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(expected[i].type);
        EXPECT_EQ(std::string(types[i].type), expected[i].type);
        EXPECT_EQ(types[i].create, expected[i].create);
        EXPECT_EQ(expected[i].typeName().GetString(), expected[i].type);
        EXPECT_EQ(&expected[i].typeName(), &expected[i].typeName()) << "interned once";
    }
}

} // namespace MinigameRegistryTests
