#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/FrameBands.h"
#include "support/GameHarness.h"
#include "StringUtils.h"
#include "books/cDiary.h"
#include "books/cGlobalMap.h"
#include "cCursor.h"
#include "cMemoryStream.h"
#include "cScriptState.h"
#include "cTextMaterial.h"
#include "game/GameScriptTable.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "panel/cGamePanel.h"
#include "state/cPlayerState.h"
#include "windows/MessageBoxes.h"
#include "windows/cHelpMessage.h"

namespace DiaryHarnessTests {

namespace {

const char* const kGoldens = "game_sources/tests/golden";
constexpr float kFrame = 1.0f / 30.0f;

// A story script's calls, run on the game thread as a location's would be.
void RunStory(const std::string& body)
{
    cScriptState script(cName("diary_story"), cMemoryStream("function go()\n" + body + "\nend\n"));
    script.Call("go");
}

std::string CurrentLocation(GameHarness& game)
{
    cGameLocation* location = game.Game()->GetCurrentLocation();
    return location ? location->GetName().GetString() : std::string();
}

} // namespace

// The player's way through the diary on the demo: the story adds pages and
// places, the panel's button opens the book, a page turns, the map opens
// over it (with its help the first time) and a place is picked to travel.
TEST(DiaryHarness, FromThePanelThroughTheMapToAnotherPlace)
{
    GameHarness game({.words = {"-location", "hall"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGamePanel* panel = cGamePanel::Current();
    ASSERT_NE(panel, nullptr);
    cGameObject* note = panel->GetNoteButton();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->IsVisible()) << "no pages, no diary button";

    RunStory("diary_add_page('page_arrival')\n"
             "diary_add_page('page_study')\n"
             "diary_add_page('page_pantry')\n"
             "diary_set_back(0, 'bg_ink', 'bg_leaf')\n"
             "diary_set_back(1, 'bg_leaf', 'bg_ink')\n"
             "diary_add_map('study')\n"
             "game_diary(true, 'shake')");
    game.Wait(1.0f);
    ASSERT_TRUE(note->IsVisible());

    ASSERT_TRUE(game.Click(note));
    ASSERT_TRUE(game.StepUntil([&] { return game.Game()->IsDiaryShown(); }, 3.0f));
    game.Wait(0.5f);
    cDiary* diary = cDiary::Current();
    ASSERT_NE(diary, nullptr);
    ASSERT_EQ(diary->GetSpreads().size(), 2u);
    EXPECT_TRUE(game.FrameMatches(kGoldens, "diary_spread", 2, true));

    ASSERT_TRUE(game.Click(diary->FindChild(cName("nav_r"))));
    EXPECT_EQ(cPlayerState::Current()->diaryPage, 1);
    game.Wait(0.5f);
    EXPECT_FALSE(diary->FindChild(cName("nav_r"))->IsVisible());

    ASSERT_TRUE(game.Click(diary->FindByMarkerName("map")));
    ASSERT_TRUE(game.StepUntil([&] { return diary->GetGlobalMap() && diary->GetGlobalMap()->GetHelpWindow(); }, 3.0f));
    cGlobalMap* map = diary->GetGlobalMap();
    cHelpMessage* help = map->GetHelpWindow();
    game.Wait(0.5f);
    ASSERT_TRUE(game.Click(help->FindByMarkerName("ok")));
    ASSERT_TRUE(game.StepUntil([&] { return map->GetHelpWindow() == nullptr; }, 3.0f));
    game.Wait(0.5f);
    EXPECT_TRUE(cPlayerState::Current()->newMapPages.empty());
    EXPECT_EQ(map->GetEnabledButtons().size(), 2u); // the hall and the study
    EXPECT_TRUE(game.FrameMatches(kGoldens, "diary_map", 2, true));

    ASSERT_TRUE(game.Click(map->FindChildByName("buttons")->FindChildByName("study")));
    ASSERT_TRUE(game.StepUntil([&] { return CurrentLocation(game) == "study" && !cDiary::Current(); }, 10.0f))
        << CurrentLocation(game);
}

// The demo's short movie (the study's window plays it): the location, the
// panel, the cursor and an open diary go away while it runs; its subtitles show;
// the cursor and the skip button come back after 3 s and a click on "skip"
// ends it.
TEST(DiaryHarness, AMovieWithSubtitlesIsSkippedByAClick)
{
    GameHarness game({.words = {"-location", "study"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    cGameLocation* study = game.Game()->GetCurrentLocation();
    ASSERT_NE(study, nullptr);
    // An open diary hides with the location and comes back after.
    RunStory("diary_add_page('page_arrival')");
    game.Step();
    game.Game()->OpenDiary();
    ASSERT_TRUE(game.StepUntil([&] { return game.Game()->IsDiaryShown(); }, 2.0f));
    RunStory("game_movie('demo_letter')");
    cGameObject* player = game.Find("camera/movie_player/movie");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return !study->IsVisible(); }, 2.0f));
    EXPECT_FALSE(cCursor::Instance()->IsShown());
    game.Step(2);
    EXPECT_FALSE(cDiary::Current()->IsVisible());

    std::string subtitle;
    cGameObject* line = player->FindByMarkerName("subtitle");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(game.StepUntil([&] {
        subtitle = Utf16ToUtf8(static_cast<cTextMaterial*>(line->GetDrawable())->GetText());
        return !subtitle.empty() && line->GetTransform().GetColor().a > 0.9f;
    }, 3.0f)) << "'" << subtitle << "'";
    EXPECT_EQ(subtitle, "A letter from the keeper of this house:");
    EXPECT_FALSE(cCursor::Instance()->IsShown()) << "not before 3 s";
    ASSERT_TRUE(game.StepUntil([&] { return cCursor::Instance()->IsShown(); }, 3.0f));
    game.Wait(0.6f);
    ASSERT_TRUE(game.Click("camera/movie_player/movie/skip"));
    ASSERT_TRUE(game.StepUntil([&] { return study->IsVisible(); }, 2.0f));
    EXPECT_TRUE(cCursor::Instance()->IsShown());
    EXPECT_TRUE(cPlayerState::Current()->pendingMovie.empty());
    ASSERT_NE(cDiary::Current(), nullptr);
    EXPECT_TRUE(cDiary::Current()->IsVisible());
}

// Every one of the game's script functions is there for a script of the
// running game (the diary's and the special address's among them).
TEST(DiaryHarness, EveryGameScriptFunctionIsDefinedForScripts)
{
    GameHarness game({.words = {"-location", "hall"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    std::string script = "function go()\n  local missing = ''\n";
    for (const cGameScriptRow& row : GameScriptTable())
        script += std::string("  if type(") + row.name + ") ~= 'function' then missing = missing .. ' " + row.name + "' end\n";
    script += "  return missing\nend\n";
    cScriptState state(cName("every_function"), cMemoryStream(script));
    state.Call("go");
    ASSERT_EQ(state.GetTop() - state.GetResultBase(), 1);
    EXPECT_EQ(state.GetString(state.GetResultBase() + 1), "");
}

namespace {

// The diary opened from the panel and the map from the diary, up to the
// map's help, which opens by itself the first time: the map, or null.
cGlobalMap* OpenTheMap(GameHarness& game)
{
    game.Wait(1.0f);
    if (!game.Click(cGamePanel::Current()->GetNoteButton()) ||
        !game.StepUntil([&] { return game.Game()->IsDiaryShown(); }, 3.0f))
        return nullptr;
    game.Wait(0.5f);
    cDiary* diary = cDiary::Current();
    if (!diary || !game.Click(diary->FindByMarkerName("map")) ||
        !game.StepUntil([&] { return diary->GetGlobalMap() && diary->GetGlobalMap()->GetHelpWindow(); }, 3.0f))
        return nullptr;
    return diary->GetGlobalMap();
}

} // namespace

// Standing in the study, the map lights the study's place and keeps it lit
// while the pointer stays away; the hall's place is drawn as before.
TEST(DiaryHarness, TheMapLightsThePlaceThePlayerStandsIn)
{
    GameHarness game({.words = {"-location", "study"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    RunStory("diary_add_page('page_arrival')\n"
             "diary_add_map('hall')\n"
             "diary_add_map('study')\n"
             "game_diary(true, 'shake')");
    cGlobalMap* map = OpenTheMap(game);
    ASSERT_NE(map, nullptr);
    game.Wait(0.5f);
    ASSERT_TRUE(game.Click(map->GetHelpWindow()->FindByMarkerName("ok")));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.StepUntil([&] { return map->GetHelpWindow() == nullptr; }, 3.0f));
    game.Wait(1.5f);

    cGameObject* buttons = map->FindChildByName("buttons");
    EXPECT_EQ(buttons->FindChildByName("study")->GetAnimations().GetCurrentName(), cName("show_light"));
    // The lit place is grown: a point just right of a plate's usual edge
    // lies on the study's plate and beside the hall's.
    const auto beside = [&](const char* place) {
        int32_t x = 0, y = 0;
        EXPECT_TRUE(game.ScreenPoint(buttons->FindChildByName(place), x, y));
        const uint32_t p = game.Frame()[size_t(y) * game.FrameWidth() + size_t(x + 80)];
        return std::array<int, 3>{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    };
    const auto hall = beside("hall"), study = beside("study");
    const int apart = std::abs(study[0] - hall[0]) + std::abs(study[1] - hall[1]) + std::abs(study[2] - hall[2]);
    EXPECT_GT(apart, 90) << "the study is not lit: " << study[0] << " " << study[1] << " " << study[2]
                         << " against the hall's " << hall[0] << " " << hall[1] << " " << hall[2];
}

// The map's help dims the panel, its menu button and its lamp as a message
// box over the map does: the panel's band looks the same under both.
TEST(DiaryHarness, TheMapsHelpDimsThePanelAsAMessageBoxDoes)
{
    GameHarness game({.words = {"-location", "hall"}, .frameTime = kFrame});
    ASSERT_TRUE(game.StartInLocation());
    RunStory("diary_add_page('page_arrival')\n"
             "diary_add_map('study')\n"
             "game_diary(true, 'shake')");
    cGlobalMap* map = OpenTheMap(game);
    ASSERT_NE(map, nullptr);
    game.MouseAt(5, 5);
    game.Wait(1.0f);
    const std::vector<uint32_t> underHelp = game.Frame();
    ASSERT_TRUE(game.Click(map->GetHelpWindow()->FindByMarkerName("ok")));
    ASSERT_TRUE(game.StepUntil([&] { return map->GetHelpWindow() == nullptr; }, 3.0f));
    game.Wait(1.0f);
    ShowOkBox(u"Box", u"A box over the map.", MessageBoxPlainAnswer());
    game.MouseAt(5, 5);
    game.Wait(1.0f);
    ASSERT_TRUE(game.IsShownAt("camera/window_ok"));
    const std::vector<uint32_t> underBox = game.Frame();

    // The bottom rows: the panel with the menu button at its left and the
    // lamp at its right. A channel may differ by 8, in at most one pixel of
    // a thousand (the lamp's charge rises meanwhile).
    const size_t width = game.FrameWidth(), height = game.FrameHeight(), band = 110;
    const size_t differing = DifferingInBottomBand(underHelp, underBox, width, height, band, 8, width);
    EXPECT_LE(differing, width * band / 1000) << "of the panel band's " << width * band << " pixels";
}

// "-movie <name>" plays that movie at start instead of the logos, with its
// subtitles; no location loads by itself, during it or after it is skipped.
// The demo's movie shows the keeper's letter.
TEST(DiaryHarness, TheMovieOptionPlaysTheMovieAlone)
{
    GameHarness game({.words = {"-movie", "demo_letter"}, .frameTime = kFrame});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] { return game.Find("camera/movie_player/movie") != nullptr; }, 2.0f));
    EXPECT_EQ(game.Find("camera/logo_manager"), nullptr) << "the logos play as well";
    cGameObject* line = game.Find("camera/movie_player/movie")->FindByMarkerName("subtitle");
    ASSERT_NE(line, nullptr);
    std::string subtitle;
    ASSERT_TRUE(game.StepUntil([&] {
        subtitle = Utf16ToUtf8(static_cast<cTextMaterial*>(line->GetDrawable())->GetText());
        return !subtitle.empty();
    }, 3.0f));
    EXPECT_EQ(subtitle, "A letter from the keeper of this house:");
    ASSERT_TRUE(game.StepUntil([&] { return cCursor::Instance()->IsShown(); }, 4.0f));
    game.Wait(0.6f);

    // The picture (640 x 480 in the middle of the screen) is a letter being
    // written: a light sheet with dark strokes on it, on a dark desk.
    const std::vector<uint32_t> frame = game.Frame();
    const auto luma = [&](int32_t x, int32_t y) {
        const uint32_t p = frame[size_t(y) * game.FrameWidth() + size_t(x)];
        return (int((p >> 16) & 0xFF) * 3 + int((p >> 8) & 0xFF) * 6 + int(p & 0xFF)) / 10;
    };
    int sheet = 0, strokes = 0, all = 0;
    for (int32_t y = 200; y < 400; y += 2)
        for (int32_t x = 320; x < 700; x += 2) {
            ++all;
            sheet += luma(x, y) > 170;
            strokes += luma(x, y) < 110;
        }
    EXPECT_GT(sheet, all / 2) << "no sheet of paper";
    EXPECT_GT(strokes, all / 100) << "no writing on it";
    EXPECT_LT(strokes, all / 3);
    EXPECT_LT(luma(200, 384), 90) << "no desk beside the sheet";
    ASSERT_TRUE(game.Click("camera/movie_player/movie/skip"));
    game.Wait(2.0f);
    EXPECT_EQ(game.Game()->GetCurrentLocation(), nullptr);
}

} // namespace DiaryHarnessTests
