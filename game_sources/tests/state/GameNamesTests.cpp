/*
 * Checks that each game name constant equals a name built from its own text, that constants
 * sharing a text give one name, and that chosen constants from different groups and from the
 * engine coincide.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EngineNames.h"
#include "state/GameNames.h"

namespace GameNamesTests {

TEST(GameNames, EveryConstantIsItsTextAndSameTextsAreOneName)
{
    std::map<std::string, cName> byText;
    for (const cNameConst* c : gamenames::kAll) {
        SCOPED_TRACE(c->Text());
        EXPECT_EQ(c->Get(), cName(c->Text()));
        // emplace keeps the first name seen for a text, so any later constant with the same text
        // must match it.
        auto [it, fresh] = byText.emplace(c->Text(), c->Get());
        if (!fresh) {
            EXPECT_EQ(it->second, c->Get());
        }
    }
    // Across groups and with the engine's own constants.
    EXPECT_EQ(gamenames::brick::kOnDelete.Get(), kNameOnDelete.Get());
    EXPECT_EQ(gamenames::brick::kNormal.Get(), gamenames::minigame::kNormal.Get());
    EXPECT_EQ(gamenames::global_map::kShow.Get(), gamenames::minigame::kShow.Get());
    EXPECT_EQ(cName(gamenames::kCursorTexts[6]).GetString(), "cur_right_up");
}

} // namespace GameNamesTests
