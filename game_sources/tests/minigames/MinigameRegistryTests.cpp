/*
 * Checks the minigame registry against the demo content. Each registered type must appear once,
 * have a creator and have a scene file in the demo. Each type a demo Lua script opens with
 * loc_game must be registered. RegisteredTypes collects the types into a set, which serves both
 * tests: its size against the list's size exposes duplicates, and its count checks each script
 * reference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "minigames/MinigameRegistry.h"
#include "support/GameHarness.h"

namespace MinigameRegistryTests {

namespace fs = std::filesystem;

std::set<std::string> RegisteredTypes()
{
    std::set<std::string> types;
    for (const MinigameKind& kind : MinigameKinds())
        types.insert(kind.type);
    return types;
}

// A content author names a puzzle by its type: each type stands once, with
// a creator, and the demo carries its scene.
TEST(MinigameRegistry, EveryTypeIsRegisteredOnceWithACreatorAndItsSceneInTheDemo)
{
    const std::vector<MinigameKind>& kinds = MinigameKinds();
    ASSERT_FALSE(kinds.empty());
    // A repeated type collapses in the set, so three kinds sharing one type twice give a set of
    // two against a list of three.
    EXPECT_EQ(RegisteredTypes().size(), kinds.size()) << "a type registered twice";
    const fs::path scenes = fs::path(GameHarness::DemoFolder()) / "game_pack" / "scenes";
    for (const MinigameKind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        EXPECT_NE(kind.create, nullptr);
        EXPECT_TRUE(fs::exists(scenes / (std::string(kind.type) + ".resource")));
    }
}

// Every puzzle the demo's location scripts open is one the game can build.
TEST(MinigameRegistry, EveryPuzzleTheDemoScriptsOpenIsRegistered)
{
    const std::set<std::string> types = RegisteredTypes();
    // Captures only a quoted literal as loc_game's second argument; a call passing the type
    // through a variable is not matched and not checked.
    const std::regex opened(R"(loc_game\s*\(\s*\w+\s*,\s*"([^"]+)\")");
    int found = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GameHarness::DemoFolder()) / "game_pack" / "scripts")) {
        if (entry.path().extension() != ".lua")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        for (std::sregex_iterator it(script.begin(), script.end(), opened), end; it != end; ++it) {
            ++found;
            EXPECT_EQ(types.count((*it)[1].str()), 1u) << entry.path().filename() << " opens " << (*it)[1].str();
        }
    }
    // Without this guard a regex that matched nothing would let every script pass unchecked.
    EXPECT_GT(found, 0) << "no puzzle opened by the demo's scripts";
}

} // namespace MinigameRegistryTests
