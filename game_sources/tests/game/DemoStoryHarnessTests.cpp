// The demo's story gates as a new player meets them: a game started from
// the main menu ("Play", a difficulty) sets the story going, and the
// rooms then hold back what "-location" jumps find open. Frames of 1/30 s
// keep the runs short; one game per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/GameHarness.h"
#include "StringUtils.h"
#include "cMemoryStream.h"
#include "cScriptState.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "panel/cInventoryCell.h"
#include "search/cIspyManager.h"
#include "search/cPanelSearch.h"
#include "state/cHintRecord.h"
#include "state/cPlayerState.h"
#include "windows/cWindow.h"

namespace DemoStoryHarnessTests {

namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::string Var(const char* section, const char* key)
{
    return cPlayerState::Current()->variables[cName(section)][key];
}

// A script's calls, run on the game thread as a location's would be.
void RunStory(const std::string& body)
{
    cScriptState script(cName("story_probe"), cMemoryStream("function go()\n" + body + "\nend\n"));
    script.Call("go");
}

int32_t Held(const std::string& item)
{
    int32_t count = 0;
    for (cInventoryCell* cell : cGamePanel::Current()->GetInventoryBar().GetUsedCells())
        if (cell->GetItem() == item)
            count += cell->GetCount();
    return count;
}

// What the hint button would point at in the room: the mark's name.
std::string NextHint(const char* room)
{
    cHintRecord record;
    std::vector<cName> route{cName(room)};
    return cPlayerState::Current()->FindHint(cName(room), record, &route) ? record.objectName : "(none)";
}

std::string TextAt(GameHarness& game, const std::string& path)
{
    cGameObject* object = game.Find(path);
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    return text ? Utf16ToUtf8(text->GetText()) : std::string();
}

cIspyManager& Ispy()
{
    return cPanelSearch::Current()->ispy;
}

// A line of the panel's list: its text and whether it is struck (faded).
std::string ListLine(size_t i)
{
    const auto& slots = Ispy().GetSlots();
    auto* slot = i < slots.size() ? dynamic_cast<cTextObject*>(slots[i]) : nullptr;
    if (!slot)
        return "?";
    const bool struck = slot->GetMaterial()->GetColor().a < 0.5f;
    return Utf16ToUtf8(slot->GetMaterial()->GetText()) + (struck ? " (struck)" : "");
}

struct StoryGame
{
    StoryGame() = default;
    explicit StoryGame(GameHarnessOptions options) : game(std::move(options)) {}

    GameHarness game{{.frameTime = kFrame}};

    bool LocationShown(const char* name)
    {
        cGame* g = game.Game();
        cGameLocation* location = g->GetCurrentLocation();
        return location && location->GetName().GetString() == name && g->IsCurrentLocationShown() &&
               location->IsVisible() && !g->IsLoadingScreenOpen();
    }

    // The logos clicked away, a player named, "Play", the difficulty's
    // OK: the hall of a new game.
    ::testing::AssertionResult NewGame()
    {
        if (auto menu = game.StartAsNewPlayer("Ida"); !menu)
            return menu;
        if (!game.Click("camera/main_menu/start") ||
            !game.StepUntil([&] { return game.IsShownAt("camera/window_difficulty"); }))
            return ::testing::AssertionFailure() << "no difficulty";
        if (!game.Click("camera/window_difficulty/ok") ||
            !game.StepUntil([&] { return LocationShown("hall"); }, 20.0f))
            return ::testing::AssertionFailure() << "no hall";
        game.Wait(0.5f);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Travel(const char* name)
    {
        RunStory(std::string("game_location_run('") + name + "')");
        if (!game.StepUntil([&] { return LocationShown(name); }, 20.0f))
            return ::testing::AssertionFailure() << "not in " << name;
        game.Wait(0.5f);
        return ::testing::AssertionSuccess();
    }

    bool ClickItem(const char* item) { return game.Click("camera/" + Here() + "/" + item); }

    std::string Here() { return game.Game()->GetCurrentLocation()->GetName().GetString(); }

    // With a full gauge, a press on the hint button: its ring comes over
    // the object at `path`.
    ::testing::AssertionResult HintRingOver(const std::string& path)
    {
        cPlayerState::Current()->hintCharge = 1.0f;
        if (!game.Wait(0.5f) || !game.Click("camera/games_panel/hint") || !game.Wait(0.3f))
            return ::testing::AssertionFailure() << "no press on the hint button";
        int32_t ringX = 0, ringY = 0, x = 0, y = 0;
        if (!game.ScreenPoint("camera/hint", ringX, ringY))
            return ::testing::AssertionFailure() << "no ring";
        if (!game.ScreenPoint(path, x, y))
            return ::testing::AssertionFailure() << path << " not on screen";
        const int off = std::abs(ringX - x) + std::abs(ringY - y);
        if (off >= 12)
            return ::testing::AssertionFailure() << "the ring is " << off << " pixels off " << path;
        return ::testing::AssertionSuccess();
    }

    // A click where nothing of the room answers turns a phrase.
    void ClickAway() { game.ClickAt(60, 60); }

    // The girl's one-line remark, then its dismissal.
    std::string Remark()
    {
        if (!game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 1; }, 3.0f) || !game.Wait(1.0f))
            return "(none)";
        std::string text = TextAt(game, "camera/dialog_window_girl/cloud/text");
        ClickAway();
        game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 0; }, 3.0f);
        return text;
    }
};

} // namespace

// The hatch in the hall is dark: a click earns a remark and leads nowhere,
// until the oil lamp taken from the strip is used on it; then the hatch is
// lit for good and leads up to the attic.
TEST(DemoStoryHarness, TheHatchRefusesUntilTheLampLightsIt)
{
    StoryGame story;
    ASSERT_TRUE(story.NewGame());
    EXPECT_EQ(Var("global", "story"), "1");
    EXPECT_TRUE(story.game.Game()->GetCurrentLocation()->IsItemVisible("task_note")) << "the task, from the first room";
    EXPECT_EQ(NextHint("hall"), "hint_door") << "the way to the study first";

    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(story.ClickItem("hatch"));
        EXPECT_EQ(story.Remark(), "It is pitch dark up there. I need a light.") << attempt;
        EXPECT_TRUE(story.LocationShown("hall"));
    }

    RunStory("game_update_inventory('lamp', 1)");
    ASSERT_TRUE(story.game.StepUntil([] { return Held("lamp") == 1; }, 3.0f));
    ASSERT_TRUE(story.game.Wait(1.0f));
    EXPECT_EQ(NextHint("hall"), "hint_hatch") << "the lamp held: the hatch";
    // A full gauge: the hint button's ring pulses over the hatch.
    EXPECT_TRUE(story.HintRingOver("camera/hall/hatch"));
    ASSERT_TRUE(story.game.Wait(3.0f));
    ASSERT_TRUE(story.game.Click(GameHarness::InventoryCellPath("lamp")));
    ASSERT_EQ(cGamePanel::Current()->GetInventoryBar().GetHeldItem(), "lamp");
    ASSERT_TRUE(story.ClickItem("hatch"));
    EXPECT_EQ(Var("hall", "hatch"), "lit");
    EXPECT_EQ(Held("lamp"), 0) << "the lamp stays up there";
    EXPECT_EQ(GameHarness::OpenSpeechWindows(), 0u) << "a use that worked earns no remark";
    ASSERT_TRUE(story.game.Wait(1.0f));
    EXPECT_TRUE(story.game.Game()->GetCurrentLocation()->IsItemVisible("hatch_light"));

    ASSERT_TRUE(story.ClickItem("hatch_light"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.LocationShown("demo_attic"); }, 20.0f));
}

// The story's pantry starts without the key and coins; its door says it is
// locked; the keeper's talk ends with the key in the found-items window,
// and the key opens the door onto the hall.
TEST(DemoStoryHarness, TheKeepersTalkEndsWithTheKeyThatOpensTheDoor)
{
    StoryGame story;
    ASSERT_TRUE(story.NewGame());
    ASSERT_TRUE(story.Travel("pantry"));
    EXPECT_EQ(Held("key"), 0);
    EXPECT_EQ(Held("coin"), 0);
    EXPECT_EQ(NextHint("pantry"), "hint_portrait");

    ASSERT_TRUE(story.ClickItem("door"));
    EXPECT_EQ(story.Remark(), "The door is locked. The keeper may have a key.");

    ASSERT_TRUE(story.ClickItem("portrait"));
    ASSERT_TRUE(story.game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f));
    EXPECT_NE(story.game.Find("camera/dialog_window_talk"), nullptr);
    for (int phrase = 0; phrase < 8 && !cFoundItemsWindow::Current(); ++phrase) {
        EXPECT_EQ(Var("pantry", "key"), "") << "not before the talk ends";
        story.game.Wait(0.5f);
        story.ClickAway();
    }
    ASSERT_TRUE(story.game.StepUntil(
        [] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }, 3.0f));
    EXPECT_EQ(Var("pantry", "key"), "given");
    ASSERT_TRUE(story.game.Wait(1.0f));
    ASSERT_TRUE(story.game.Click("camera/pantry/item_found/ok"));
    ASSERT_TRUE(story.game.StepUntil([] { return Held("key") == 1; }, 3.0f));
    EXPECT_EQ(NextHint("pantry"), "hint_cupboard") << "the key given: the lamp next";

    // Clicked again, the portrait opens its puzzle and gives no second key.
    ASSERT_TRUE(story.game.Wait(0.5f));
    ASSERT_TRUE(story.game.Click(GameHarness::InventoryCellPath("key")));
    ASSERT_TRUE(story.ClickItem("door"));
    EXPECT_EQ(Var("pantry", "door"), "open");
    ASSERT_TRUE(story.game.Wait(1.0f));
    ASSERT_TRUE(story.ClickItem("doorway"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.LocationShown("hall"); }, 20.0f));
    EXPECT_EQ(Held("key"), 0);
}

// The crate's board solved: the coin in the found-items window, then the
// ending message; its OK leaves for the main menu, which opens the extras
// (the extra game; winning that opens the rest).
TEST(DemoStoryHarness, TheEndingMessageLeadsToTheMainMenuAndItsExtras)
{
    StoryGame story;
    ASSERT_TRUE(story.NewGame());
    ASSERT_TRUE(story.Travel("demo_attic"));
    ASSERT_TRUE(story.ClickItem("crate"));
    EXPECT_EQ(story.Remark(), "The lid will not move. First I find what is on the list.");

    RunStory("game_set_event('on_minigame_won', 'demo_attic.onBoardWon')");
    story.game.Game()->FireEvent("on_minigame_won");
    ASSERT_TRUE(story.game.StepUntil(
        [] { return cFoundItemsWindow::Current() && cFoundItemsWindow::Current()->IsOpen(); }, 3.0f));
    EXPECT_EQ(Var("global", "game_complete"), "true");
    EXPECT_EQ(Var("global", "extra_game_complete"), "");
    ASSERT_TRUE(story.game.Wait(1.0f));
    EXPECT_FALSE(story.game.IsShownAt("camera/window_ok")) << "the coin is shown first";
    ASSERT_TRUE(story.game.Click("camera/demo_attic/item_found/ok"));

    ASSERT_TRUE(story.game.StepUntil([&] { return story.game.IsShownAt("camera/window_ok"); }, 5.0f));
    EXPECT_EQ(TextAt(story.game, "camera/window_ok/box/title_text"), "The end");
    EXPECT_NE(TextAt(story.game, "camera/window_ok/box/message_text").find("main menu"), std::string::npos);
    ASSERT_TRUE(story.game.Wait(0.5f));
    ASSERT_TRUE(story.game.Click("camera/window_ok/box/ok_button"));
    ASSERT_TRUE(story.game.StepUntil([&] { return !story.game.Game()->IsStarted(); }, 5.0f));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.game.IsShownAt("camera/menu_extra"); }, 10.0f))
        << "the extras open by themselves once the story is over";
    EXPECT_TRUE(cPlayerState::Current()->extrasOpened);
    EXPECT_NE(story.game.Find("camera/main_menu/ce"), nullptr);

    // The story is over: "Play" starts it again (the difficulty asked anew,
    // the hall's task note back); the extras stay open.
    EXPECT_TRUE(cPlayerState::Current()->restart);
    ASSERT_TRUE(story.game.Click("camera/menu_extra/back_to_menu"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.game.IsShownAt("camera/main_menu"); }, 5.0f));
    ASSERT_TRUE(story.game.Click("camera/main_menu/start"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.game.IsShownAt("camera/window_difficulty"); }, 5.0f));
    ASSERT_TRUE(story.game.Click("camera/window_difficulty/ok"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.LocationShown("hall"); }, 20.0f));
    ASSERT_TRUE(story.game.Wait(0.5f));
    EXPECT_EQ(Var("demo_attic", "board"), "");
    EXPECT_EQ(Var("global", "game_complete"), "true");
    EXPECT_TRUE(story.game.Game()->GetCurrentLocation()->IsItemVisible("task_note"));
}

// The study's first visit in the story lists three candles and a quill; the
// door answers a remark until they are found (a trip out and back keeps the
// list), then opens its tile puzzle.
TEST(DemoStoryHarness, TheStudysDoorWaitsForItsListOfCandlesAndAQuill)
{
    StoryGame story;
    ASSERT_TRUE(story.NewGame());
    ASSERT_TRUE(story.Travel("study"));
    ASSERT_TRUE(story.game.StepUntil([] { return Ispy().IsListShown(); }, 3.0f));
    EXPECT_EQ(ListLine(0), "Candle x 3");
    EXPECT_EQ(ListLine(1), "Quill");
    EXPECT_EQ(ListLine(2), "");
    const char* finds[] = {"candle1", "candle2", "candle3", "quill"};
    for (const char* find : finds)
        EXPECT_TRUE(story.game.Find(std::string("camera/study/") + find)->IsVisible()) << find;

    ASSERT_TRUE(story.ClickItem("door"));
    EXPECT_EQ(story.Remark(), "Not yet: first I find what is on the list.");
    EXPECT_EQ(story.game.Find("camera/study/mgame_l05_door"), nullptr) << "no puzzle before the list is done";

    // A full gauge points at the list's first object, not at the door.
    EXPECT_TRUE(story.HintRingOver("camera/study/candle1"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.game.Find("camera/hint") == nullptr; }, 5.0f));

    const char* lines[][2] = {
        {"Candle x 2", "Quill"},
        {"Candle", "Quill"},
        {"Candle (struck)", "Quill"},
        {"Candle (struck)", "Quill (struck)"},
    };
    for (size_t i = 0; i < std::size(finds); ++i) {
        ASSERT_TRUE(story.ClickItem(finds[i])) << finds[i];
        ASSERT_TRUE(story.game.Wait(1.0f));
        EXPECT_EQ(ListLine(0), lines[i][0]) << finds[i];
        EXPECT_EQ(ListLine(1), lines[i][1]) << finds[i];
        if (i == 0) {
            // Out to the hall and back: the list and the found candle stay as they were.
            ASSERT_TRUE(story.Travel("hall"));
            ASSERT_TRUE(story.Travel("study"));
            ASSERT_TRUE(story.game.StepUntil([] { return Ispy().IsListShown(); }, 3.0f));
            EXPECT_EQ(ListLine(0), "Candle x 2");
            EXPECT_FALSE(story.game.Find("camera/study/candle1")->IsVisible());
            EXPECT_TRUE(story.game.Find("camera/study/candle2")->IsVisible());
        }
    }
    ASSERT_TRUE(story.game.StepUntil([] { return !Ispy().IsListShown(); }, 5.0f));
    EXPECT_EQ(Var("study", "done"), "1");
    for (const char* find : finds)
        EXPECT_FALSE(story.game.Find(std::string("camera/study/") + find)->IsVisible()) << find;

    ASSERT_TRUE(story.game.Wait(1.0f));
    ASSERT_TRUE(story.ClickItem("door"));
    ASSERT_TRUE(story.game.StepUntil([&] { return story.game.Find("camera/study/mgame_l05_door") != nullptr; }, 5.0f));
    EXPECT_EQ(GameHarness::OpenSpeechWindows(), 0u);
}

// The demo's "debug" script, as "-script <function>" runs it for a content
// author: each shortcut lands in its room with the story's gates there as a
// player leaves them, so the room's next step works.
struct DebugShortcut
{
    const char* function;
    const char* room;
    std::function<::testing::AssertionResult(StoryGame&)> nextStep;
};

class DemoDebugScript : public ::testing::TestWithParam<DebugShortcut>
{
};

::testing::AssertionResult Holds(bool what, const char* why)
{
    return what ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << why;
}

::testing::AssertionResult OpensPuzzle(StoryGame& story, const char* item, const std::string& puzzle)
{
    if (!story.ClickItem(item))
        return ::testing::AssertionFailure() << "no " << item;
    return Holds(story.game.StepUntil([&] { return story.game.Find("camera/" + story.Here() + "/" + puzzle); }, 5.0f),
                 "no puzzle");
}

TEST_P(DemoDebugScript, LandsInItsRoomWithTheNextStepOpen)
{
    const DebugShortcut& row = GetParam();
    StoryGame story({.words = {"-script", row.function}, .frameTime = kFrame});
    ASSERT_TRUE(story.game.StartInLocation());
    ASSERT_TRUE(story.game.StepUntil([&] { return story.LocationShown(row.room); }, 20.0f)) << story.Here();
    ASSERT_TRUE(story.game.Wait(1.0f));
    EXPECT_EQ(Var("global", "story"), "1") << "a story begun";
    EXPECT_TRUE(row.nextStep(story));
    EXPECT_TRUE(story.game.EndsWithoutErrors());
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, DemoDebugScript,
    ::testing::Values(
        DebugShortcut{"study", "study",
                      [](StoryGame&) {
                          return Holds(Ispy().IsListShown() && Held("gem") == 1, "the list and the chest's gem");
                      }},
        DebugShortcut{"pantry", "pantry",
                      [](StoryGame& story) {
                          if (NextHint("pantry") != "hint_portrait")
                              return ::testing::AssertionFailure() << "hint " << NextHint("pantry");
                          return Holds(story.ClickItem("portrait") &&
                                           story.game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f),
                                       "the keeper does not talk");
                      }},
        DebugShortcut{"hall_lamp", "hall",
                      [](StoryGame&) {
                          return Holds(Held("lamp") == 1 && NextHint("hall") == "hint_hatch", "the lamp for the hatch");
                      }},
        DebugShortcut{"attic", "demo_attic",
                      [](StoryGame&) { return Holds(Ispy().IsListShown(), "the attic's list"); }},
        DebugShortcut{"crate", "demo_attic",
                      [](StoryGame& story) { return OpensPuzzle(story, "crate", "mgame_l18"); }},
        DebugShortcut{"full_lamp", "hall",
                      [](StoryGame&) {
                          return Holds(cPlayerState::Current()->hintCharge >= 1.0f, "the lamp is not full");
                      }}),
    [](const ::testing::TestParamInfo<DebugShortcut>& shortcut) { return std::string(shortcut.param.function); });

} // namespace DemoStoryHarnessTests
