/*
 * Tests the hidden-object search on the rig's loft. The cases cover list slots filled from the
 * record's layout, finds by clicking, items flying to their lines, page end and saving, and
 * resuming a saved list. They also cover the difficulty-based penalty for wrong clicks, the
 * standby event, line fonts, a follow-on list, the brick-breaker switch, cheat keys, buttons that
 * outlive the search and a demo attic loaded from source files. Each test builds its own SearchRig
 * and acts through clicks at named spots, key presses, Lua snippets and timed runs. Outcomes are
 * read from the search manager, the slots, the sound log and location script variables such as
 * "ends", "clicks" and "standby", where "E" or "S" means the callback fired once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/SearchRig.h"
#include "cCursor.h"
#include "cMemoryStream.h"
#include "state/cProfileManager.h"

namespace SearchTests {

using namespace search_test;

namespace {

TEST(Search, ListedObjectsAreFoundLineByLineAndThePageEndsOnceTheFliersLand)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    cIspyManager& ispy = rig.Ispy();
    ASSERT_TRUE(ispy.IsListShown());
    EXPECT_TRUE(rig.PanelPlaying("show_ispy_panel"));
    EXPECT_FALSE(rig.panel->FindChild(cName("inv_panel"))->IsEnabled()) << "the list covers the inventory";
    ASSERT_EQ(ispy.GetSlots().size(), 3u) << "layout field_1";
    EXPECT_EQ(rig.SlotText(0), u"Cup x 3");
    EXPECT_EQ(rig.SlotText(1), u"Key");
    EXPECT_EQ(rig.SlotText(2), u"");

    // Each click finds one cup. The line counts down from "Cup x 3" to "Cup x 2" to "Cup", and
    // only the third cup strikes it, dropping its alpha to 0.4.
    struct Step
    {
        const char* what;
        Spot at;
        std::u16string cupLine;
        float cupAlpha;
    } steps[] = {
        {"first cup", kCup1, u"Cup x 2", 1.0f},
        {"second cup", kCup2, u"Cup", 1.0f},
        {"last cup strikes the line", kCup3, u"Cup", 0.4f},
    };
    for (const Step& s : steps) {
        // The log is cleared per step so the sound count covers only this click.
        rig.log.clear();
        rig.ClickAt(s.at);
        EXPECT_EQ(rig.Count("snd:found_item"), 1) << s.what;
        EXPECT_EQ(rig.SlotText(0), s.cupLine) << s.what;
        EXPECT_FLOAT_EQ(rig.SlotAlpha(0), s.cupAlpha) << s.what;
    }
    ASSERT_NE(rig.Record(), nullptr);
    EXPECT_EQ(rig.Record()->addedNames, std::vector<std::string>{"key"});
    // Only the key is still listed, and the finished cup line leaves one found name, that of its
    // last cup.
    EXPECT_EQ(rig.Record()->foundNames, std::vector<std::string>{"cup3"}) << "the name of the last of its line, once";

    // The key behind the nearer crate: the crate takes the click.
    rig.log.clear();
    rig.ClickAt(kKeyBehind);
    EXPECT_EQ(rig.Count("snd:found_item"), 0);
    const std::string clicks = LocationRig::Var("clicks");
    // "clicks" is a ';'-separated list with a trailing ';'. Searching back from size-2 skips that
    // last separator, so the substring is the final entry. For "key;crate;" rfind lands on index 3
    // and yields "crate;". With one entry rfind gives npos, and npos+1 wraps to 0, so the whole
    // string is kept.
    EXPECT_EQ(clicks.substr(clicks.rfind(';', clicks.size() - 2) + 1), "crate;") << clicks;
    EXPECT_EQ(ispy.GetListed().size(), 1u);

    rig.ClickAt(kKeyAlone);
    // The page is finished as soon as the key is found, but on_ispy_end waits until the flying key
    // reaches its slot.
    EXPECT_TRUE(ispy.IsPageFinished());
    EXPECT_FLOAT_EQ(rig.SlotAlpha(1), 0.4f);
    ASSERT_FALSE(rig.panel->GetFliers().empty()) << "the key flies to its line";
    EXPECT_EQ(rig.panel->GetFliers().back()->GetTarget(), ispy.GetSlots()[1]);
    EXPECT_EQ(LocationRig::Var("ends"), "") << "the page waits for the fliers";

    // Two seconds lets the fliers land, after which the page ends once, the list panel hides and
    // the inventory is enabled again.
    rig.Run(2.0f);
    EXPECT_EQ(LocationRig::Var("ends"), "E") << "on_ispy_end once";
    EXPECT_FALSE(ispy.IsListShown());
    EXPECT_FALSE(ispy.IsPageFinished());
    EXPECT_TRUE(rig.PanelCurrent("hide_ispy_panel"));
    EXPECT_TRUE(rig.panel->FindChild(cName("inv_panel"))->IsEnabled());
    EXPECT_EQ(rig.Record(), nullptr) << "the finished list leaves the record";
    EXPECT_FALSE(rig.game->GetCurrentLocation()->FindItem("key")->IsVisible()) << "faded out and hidden";

    // The saved slot has no list either.
    cMemoryStream saved;
    // A write and read round trip of the player state checks that the finished list is not saved
    // either.
    LocationRig::Player().Write(saved);
    saved.Seek(0, cStream::Begin);
    cPlayerState reloaded;
    ASSERT_TRUE(reloaded.Read(saved));
    EXPECT_EQ(reloaded.ispy.count("loft"), 0u);
}

TEST(Search, ContinuingMidListStrikesFoundLinesWithoutAnimation)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    for (Spot at : {kCup1, kCup2, kCup3})
        rig.ClickAt(at);
    rig.Run(1.0f);

    // Quit: the slot is written; continue: a fresh state read back from it
    // and a new panel.
    cMemoryStream saved;
    LocationRig::Player().Write(saved);
    saved.Seek(0, cStream::Begin);
    delete rig.panel;
    LocationRig::Player().Clear();
    ASSERT_TRUE(LocationRig::Player().Read(saved));
    LocationRig::Player().listsChanged = true;
    rig.log.clear();
    rig.ShowGamePanel();

    cIspyManager& ispy = rig.Ispy();
    EXPECT_EQ(ispy.GetListed().size(), 1u) << "only the key is left";
    EXPECT_EQ(rig.SlotText(0), u"Cup");
    EXPECT_FLOAT_EQ(rig.SlotAlpha(0), 0.4f);
    // The strike animation's progress is already complete, so resuming shows finished lines struck
    // with no animation, sound or fliers.
    EXPECT_GE(ispy.GetSlots()[0]->GetAnimations().GetProgress(cName("complete")), 1.0f) << "struck at once";
    EXPECT_EQ(rig.SlotText(1), u"Key");
    EXPECT_FLOAT_EQ(rig.SlotAlpha(1), 1.0f);
    EXPECT_EQ(rig.Count("snd:found_item"), 0);
    EXPECT_TRUE(rig.panel->GetFliers().empty());

    rig.ClickAt(kKeyAlone);
    rig.Run(1.0f);
    EXPECT_EQ(LocationRig::Var("ends"), "E");
}

TEST(Search, WrongClickPenaltyByDifficulty)
{
    // Each case sets a difficulty and a number of misses on empty space, optionally followed by a
    // quiet pause and more misses. penalty says whether the wrong-click window and its sound must
    // appear.
    struct Case
    {
        const char* what;
        int32_t difficulty;
        int missesBeforePause, missesAfterPause;
        bool penalty;
    } cases[] = {
        {"easy never punishes", 0, 6, 0, false},
        {"medium: five in one window", 1, 5, 0, true},
        {"hard: five in one window", 2, 5, 0, true},
        {"medium: four, a quiet window, one more", 1, 4, 1, false},
        {"no difficulty chosen", -1, 6, 0, false},
    };
    for (const Case& c : cases) {
        SearchRig rig;
        ASSERT_NE(rig.EnterLoft(c.difficulty), nullptr) << c.what;
        cIspyManager& ispy = rig.Ispy();
        ASSERT_NE(ispy.GetWrongClickWindow(), nullptr);
        rig.log.clear();
        for (int i = 0; i < c.missesBeforePause; ++i)
            rig.ClickAt(kEmpty);
        if (c.missesAfterPause) {
            // A 3.1 s pause without clicks lets the earlier misses lapse, so the one miss after it
            // does not complete the five.
            rig.Run(3.1f);
            for (int i = 0; i < c.missesAfterPause; ++i)
                rig.ClickAt(kEmpty);
        }
        // A frame runs before the check so a window triggered by the last miss has had its update.
        rig.Frame();
        EXPECT_EQ(ispy.IsWrongClickShown(), c.penalty) << c.what;
        EXPECT_EQ(rig.Count("snd:missclick"), c.penalty ? 1 : 0) << c.what;
        if (!c.penalty)
            continue;
        EXPECT_TRUE(cCursor::Instance()->mLocked) << c.what;

        // Swallowed: a listed object is no find while the window is up.
        rig.ClickAt(kCup1);
        EXPECT_EQ(ispy.GetListed().size(), 4u) << c.what;
        EXPECT_EQ(LocationRig::Var("clicks"), "") << c.what << ": the location got nothing either";

        // 1.2 s lets the window's animation end, which unlocks the cursor, and the same click then
        // counts as a find.
        rig.Run(1.2f);
        EXPECT_FALSE(ispy.IsWrongClickShown()) << c.what << ": over once its animation ended";
        EXPECT_FALSE(cCursor::Instance()->mLocked) << c.what;
        rig.ClickAt(kCup1);
        EXPECT_EQ(ispy.GetListed().size(), 3u) << c.what << ": clicks count again";
    }
}

TEST(Search, AClickOnANonListedObjectIsNoMiss)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(1), nullptr);
    // Clicks on the crate, an object that is not listed, never raise the miss count. Only the
    // empty spot does, and a find resets the count to 0.
    for (int i = 0; i < 6; ++i)
        rig.ClickAt({170, 50}); // the crate alone
    EXPECT_EQ(rig.Ispy().GetMissCount(), 0);
    rig.ClickAt(kEmpty);
    EXPECT_EQ(rig.Ispy().GetMissCount(), 1);
    rig.ClickAt(kCup1);
    EXPECT_EQ(rig.Ispy().GetMissCount(), 0) << "a find starts the count again";
}

TEST(Search, StandbyFiresOnceFifteenSecondsAfterTheLastRebuild)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    // Registers the standby handler. The first 10 s stay under the 15 s wait.
    rig.Lua(R"(game_set_event("onIspyStandby", "loft.onStandby"))");
    rig.Run(10.0f, 0.25f);
    // A script change rebuilds the list and starts the wait again.
    rig.Lua(R"(game_set_interactives("loft", "key"))");
    rig.Frame();
    EXPECT_EQ(rig.Ispy().GetStandbyTimer(), 0.0f);
    rig.Run(14.5f, 0.25f);
    EXPECT_EQ(LocationRig::Var("standby"), "");
    rig.Run(1.0f, 0.25f);
    EXPECT_EQ(LocationRig::Var("standby"), "S");
    // Registering the handler again without a rebuild does not fire it again, even after 20 more
    // seconds.
    rig.Lua(R"(game_set_event("onIspyStandby", "loft.onStandby"))");
    rig.Run(20.0f, 0.25f);
    EXPECT_EQ(LocationRig::Var("standby"), "S") << "once per rebuilt list";
}

TEST(Search, InteractiveLinesUseTheInteractiveFont)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    // The text object's font is write-only: watch what is written.
    int32_t fonts[2] = {0, 0};
    // Replaces each slot's font_id property with an accessor that records the value written into
    // fonts. Both start at 0, so any nonzero value proves a write.
    for (size_t i = 0; i < 2; ++i)
        rig.Ispy().GetSlots()[i]->GetProperties().AddInt(
            cName("font_id"), [&fonts, i](int32_t& out) { out = fonts[i]; },
            [&fonts, i](const int32_t& v) { fonts[i] = v; });
    rig.Lua(R"(game_set_interactives("loft", "key"))");
    rig.Frame();
    EXPECT_EQ(fonts[0], 1) << "Cup: usual";
    EXPECT_EQ(fonts[1], 2) << "Key: interactive";
}

TEST(Search, TheNextListFollowsOnTheSamePanel)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    // With the "next" variable set to "cup2", the page end does not hide the panel. A new list
    // follows, whose record uses layout field_2 with a single slot.
    LocationRig::SetVar("next", "cup2");
    for (Spot at : {kCup1, kCup2, kCup3, kKeyAlone})
        rig.ClickAt(at);
    rig.Run(1.0f);
    EXPECT_EQ(LocationRig::Var("ends"), "E");
    EXPECT_FALSE(rig.PanelCurrent("hide_ispy_panel"));
    EXPECT_TRUE(rig.Ispy().IsListShown());
    // The found cup is hidden: a list of a hidden object waits (cheat keys
    // aside) but still shows its line.
    EXPECT_EQ(rig.Ispy().GetListed().size(), 1u);
    EXPECT_EQ(rig.Ispy().GetSlots().size(), 1u) << "the record's layout field_2";
    EXPECT_EQ(rig.SlotText(0), u"Cup");
}

TEST(Search, BrickBreakerSwitchFillsAndEmptiesTheChargeAndEndsWithThePage)
{
    SearchRig rig;
    cGameLocation* loft = rig.EnterLoft();
    ASSERT_NE(loft, nullptr);
    cIspyManager& ispy = rig.Ispy();
    cGameObject* list = rig.panel->FindChild(cName("ispy_panel"));
    cGameObject* toGame = list->FindChild(cName("switch_arcanoid"));
    cGameObject* toList = list->FindChild(cName("switch_ispy"));
    EXPECT_TRUE(toGame->IsEnabled());
    EXPECT_FALSE(toList->IsEnabled());

    // Switching to the brick-breaker creates it once, hides the loft, fills the hint charge to 1
    // and swaps which switch button is enabled. While it runs, the game reports input as not free.
    toGame->FireEvent(cName("on_click"));
    EXPECT_EQ(FakeBrickBreaker::made, 1);
    EXPECT_TRUE(ispy.IsArcanoidRunning());
    EXPECT_FALSE(loft->IsVisible());
    EXPECT_EQ(LocationRig::Player().hintCharge, 1.0f);
    EXPECT_FALSE(toGame->IsEnabled());
    EXPECT_TRUE(toList->IsEnabled());
    EXPECT_FALSE(rig.game->IsInputFree()) << "the running game holds the location";

    // Switching back resumes the search, shows the loft and empties the charge.
    toList->FireEvent(cName("on_click"));
    EXPECT_FALSE(ispy.IsArcanoidRunning());
    EXPECT_TRUE(loft->IsVisible());
    EXPECT_EQ(LocationRig::Player().hintCharge, 0.0f);

    toGame->FireEvent(cName("on_click"));
    EXPECT_EQ(FakeBrickBreaker::made, 1) << "resumed, not made again";
    // Flowers freed in the game are finds: all cups at once, then the key.
    ispy.FoundByArcanoid();
    EXPECT_FLOAT_EQ(rig.SlotAlpha(0), 0.4f);
    ASSERT_NE(rig.Record(), nullptr);
    EXPECT_EQ(rig.Record()->foundNames.size(), 3u);
    // The list rests while the game holds the location: no standby time.
    const float standby = ispy.GetStandbyTimer();
    rig.Run(0.5f);
    EXPECT_EQ(ispy.GetStandbyTimer(), standby);
    // The last flower empties the list; the game ends the page itself.
    ispy.FoundByArcanoid();
    EXPECT_TRUE(ispy.IsPageFinished());
    rig.Run(0.5f);
    EXPECT_EQ(LocationRig::Var("ends"), "") << "no page end from the resting search";
    ASSERT_TRUE(ispy.GetListed().empty());
    // With the list empty, the page ends only when NextPage is called. That end brings the loft
    // back and releases the brick-breaker, and brickCalls records the whole resume, stop and close
    // sequence.
    ispy.NextPage();
    EXPECT_EQ(LocationRig::Var("ends"), "E");
    EXPECT_TRUE(loft->IsVisible()) << "the page end brings the location back";
    EXPECT_EQ(ispy.GetBrickBreaker(), nullptr);
    EXPECT_EQ(rig.brickCalls, (std::vector<std::string>{"resume", "stop", "resume", "stop", "close"}));
}

TEST(Search, CheatKeysFindTheFirstObjectOrEndThePage)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    // Cheat keys act only in cheat mode. Enter finds the first listed object and Space ends the
    // page, after which the hidden list takes no clicks.
    rig.PressKey(0x1C); // Enter without cheat mode: nothing
    EXPECT_EQ(rig.Ispy().GetListed().size(), 4u);

    cProfileManager::Instance()->SetCheatMode(true);
    rig.PressKey(0x1C); // Enter finds the first listed object
    EXPECT_EQ(rig.Ispy().GetListed().size(), 3u);
    EXPECT_EQ(rig.SlotText(0), u"Cup x 2");
    rig.PressKey(0x39); // Space ends the page at once
    EXPECT_EQ(LocationRig::Var("ends"), "E");
    EXPECT_EQ(rig.Record(), nullptr);
    EXPECT_FALSE(rig.Ispy().IsListShown());
    rig.log.clear();
    rig.ClickAt(kCup2);
    EXPECT_EQ(rig.Count("snd:found_item"), 0) << "the hidden list takes no finds";
    // Cheat mode lives on the profile manager instance, so it is turned off again before the test
    // ends.
    cProfileManager::Instance()->SetCheatMode(false);
}

TEST(Search, ButtonsOutlivingTheSearchDoNothing)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    LocationRig::Player().hintCharge = 1.0f;
    // After DetachPanelSearch, both the switch and the hint button do nothing: no brick-breaker is
    // made, the charge stays at 1 and no current search remains.
    DetachPanelSearch(rig.panel);
    rig.panel->FindChild(cName("ispy_panel"))->FindChild(cName("switch_arcanoid"))->FireEvent(cName("on_click"));
    rig.panel->FindChild(cName("hint"))->FireEvent(cName("on_click"));
    EXPECT_EQ(FakeBrickBreaker::made, 0);
    EXPECT_EQ(LocationRig::Player().hintCharge, 1.0f);
    EXPECT_EQ(cPanelSearch::Current(), nullptr);
}

TEST(Search, SwitchWithAnEmptyListDoesNothing)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    // With the list reset to empty, switching to the brick-breaker creates nothing and leaves the
    // hint charge near zero.
    rig.Ispy().ResetList();
    rig.Ispy().SwitchToArcanoid();
    EXPECT_EQ(FakeBrickBreaker::made, 0);
    EXPECT_LT(LocationRig::Player().hintCharge, 0.01f) << "only the refill";
}

} // namespace

namespace {

TEST(Search, TheDemoAtticListsItsFourObjectsAndEndsOnce)
{
    const char* root = std::getenv("ENGINE_TEST_SOURCE_DIR");
    // This test needs the demo sources, so it is skipped when their directory is not given.
    if (!root)
        GTEST_SKIP() << "ENGINE_TEST_SOURCE_DIR is not set";
    SearchRig rig;
    // The attic's own files and the pictures its quads use, under a
    // container name of their own; the panel stays the rig's.
    for (const char* file : {"scenes/demo_attic.resource", "scenes/search_sprites.gscene", "scripts/demo_attic.lua",
                             "textures/background.png", "textures/location_white.png", "textures/search_list_sheet.png",
                             "textures/search_strike.png", "textures/search_hint.png", "textures/search_gauge.png",
                             "textures/search_glow.png", "textures/search_ring.png", "textures/search_arrow.png",
                             "textures/search_wrong.png", "textures/search_cup.png", "textures/search_key.png",
                             "textures/search_candle.png", "textures/search_quill.png"}) {
        // Copies each listed demo file into a temporary pack, keeping its relative path, and
        // mounts that pack alongside the rig's own files.
        const std::filesystem::path to = rig.temp.File("demo_pack") + "/" + file;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::string(root) + "/demo/game_pack/" + file, to);
    }
    rig.Mount(rig.temp.File("demo_pack"));
    cGameLocation* loft = rig.Enter("demo_attic");
    ASSERT_NE(loft, nullptr);
    rig.ShowGamePanel();

    cIspyManager& ispy = rig.Ispy();
    ASSERT_EQ(ispy.GetListed().size(), 4u);
    for (cGameObject* object : ispy.GetListed())
        EXPECT_NE(object, nullptr) << "every listed name has its object";
    EXPECT_EQ(rig.SlotText(0), u"Cup x 3");
    EXPECT_EQ(rig.SlotText(1), u"Key");
    // Two FoundByArcanoid calls find the cups line and then the key, emptying the list. Half a
    // second then lets the attic's script mark itself done and drop its record.
    ispy.FoundByArcanoid();
    ispy.FoundByArcanoid();
    rig.Run(0.5f);
    EXPECT_EQ(LocationRig::Player().variables[cName("demo_attic")]["done"], "1");
    EXPECT_FALSE(ispy.IsListShown());
    EXPECT_EQ(LocationRig::Player().ispy.count("demo_attic"), 0u);
    // No "not found" report may appear; on failure the full report text is printed.
    EXPECT_EQ(rig.Reports().Count("not found"), 0) << rig.Reports().Text();
}

} // namespace

} // namespace SearchTests
