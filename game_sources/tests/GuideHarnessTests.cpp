// The strategy guide and the bonus coins played on the demo's hall
// ("-location hall") as a player plays them. The golden is a page of the
// guide at half size, tolerance 2 per channel for text and model blending.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "StringUtils.h"
#include "cBonusItemsPanel.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cGamePanel.h"
#include "cGuideWindow.h"
#include "cPlayerState.h"
#include "cTextMaterial.h"

namespace {

const char* const kGoldens = "game_sources/tests/golden";

std::string Text(cGameObject* object)
{
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    return text ? Utf16ToUtf8(text->GetText()) : "?";
}

cGuideWindow* Guide()
{
    cGamePanel* panel = cGamePanel::Current();
    return panel ? dynamic_cast<cGuideWindow*>(panel->GetGuideHolder().GetWindow()) : nullptr;
}

::testing::AssertionResult EndsWithoutErrors(GameHarness& game)
{
    game.Shutdown();
    const std::string log = game.UserFile("log.txt");
    if (log.find("rror") != std::string::npos)
        return ::testing::AssertionFailure() << log;
    return ::testing::AssertionSuccess();
}

} // namespace

// The panel's book button opens the guide on its chapter list; the second
// chapter opens on its first page, "Next" turns to the page with two
// pictures, a click on the first enlarges it and the next click puts it
// back without turning the page; "Close" closes the guide.
TEST(GuideHarness, TheGuideOpensFromThePanelTurnsAPageZoomsAPictureAndCloses)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Game()->HasGuidePack());
    ASSERT_NE(game.Find("camera/games_panel/guide_root"), nullptr);
    EXPECT_TRUE(game.Find("camera/games_panel/guide_root")->IsVisible());

    ASSERT_TRUE(game.Click("camera/games_panel/guide_root/guide"));
    ASSERT_TRUE(game.StepUntil([] { return Guide() && Guide()->GetState() == cWindow::kShown; }, 3.0f));
    EXPECT_EQ(Guide()->GetChapters().size(), 2u);
    EXPECT_EQ(Guide()->GetPages().size(), 5u);
    EXPECT_TRUE(game.Find("camera/screen_guide/root/chapter_list")->IsVisible());
    EXPECT_EQ(Text(game.Find("camera/screen_guide/root/chapter_list/list_2")), "The study");
    EXPECT_FALSE(game.Find("camera/screen_guide/root/chapter_list/list_3")->IsVisible());

    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter_list/list_2"));
    EXPECT_EQ(cPlayerState::Current()->guidePage, 3);
    EXPECT_EQ(Text(game.Find("camera/screen_guide/root/chapter/chapter_name")), "The study");
    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter/next"));
    EXPECT_EQ(cPlayerState::Current()->guidePage, 4);
    EXPECT_EQ(Text(game.Find("camera/screen_guide/root/chapter/page_number")), "5");
    EXPECT_TRUE(game.Find("camera/screen_guide/root/chapter/page_2")->IsVisible());
    ASSERT_TRUE(game.Wait(0.3f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "guide_study_page", 2, true));

    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter/page_2/pic_1"));
    EXPECT_TRUE(Guide()->IsZoomed());
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_TRUE(game.FrameMatches(kGoldens, "guide_picture_zoomed", 2, true));
    // The click that puts the picture back lands on "Back" and turns nothing.
    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter/prev"));
    EXPECT_FALSE(Guide()->IsZoomed());
    EXPECT_EQ(cPlayerState::Current()->guidePage, 4);
    ASSERT_TRUE(game.Wait(0.5f));

    ASSERT_TRUE(game.Click("camera/screen_guide/ok"));
    ASSERT_TRUE(game.StepUntil([] { return Guide() == nullptr; }, 3.0f));
    EXPECT_EQ(game.Find("camera/screen_guide"), nullptr);
    EXPECT_FALSE(cPlayerState::Current()->guideAtChapterList);
    EXPECT_TRUE(EndsWithoutErrors(game));
}

// A coin on the hall's wall: the line at the top counts it, the coin goes
// for good, and the second coin found while the line is up counts on in it.
// Coming back to the hall later, the found coins are still gone.
TEST(GuideHarness, BonusCoinsOfTheHallAreCountedInTheLine)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    cPlayerState& state = *cPlayerState::Current();
    state.bonusTotal = 3; // as a new game's start sets it

    ASSERT_TRUE(game.Click("camera/hall/bonus_coin_1"));
    EXPECT_EQ(state.bonusFound, 1);
    ASSERT_TRUE(game.StepUntil([] { return cBonusItemsPanel::Current() && cBonusItemsPanel::Current()->IsOpen(); }));
    cBonusItemsPanel* panel = cBonusItemsPanel::Current();
    EXPECT_EQ(panel->GetParent(), game.Find("camera/hall"));
    EXPECT_EQ(Text(panel->FindByMarkerName("text")), "Bonus coins: 1 of 3 found");
    ASSERT_TRUE(game.Wait(0.5f));
    EXPECT_FALSE(game.Find("camera/hall/bonus_coin_1")->IsEnabled());

    ASSERT_TRUE(game.Click("camera/hall/bonus_coin_2"));
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_EQ(cBonusItemsPanel::Current(), panel);
    EXPECT_EQ(Text(panel->FindByMarkerName("text")), "Bonus coins: 2 of 3 found");
    EXPECT_TRUE(game.FrameMatches(kGoldens, "bonus_line_hall", 2, true));
    ASSERT_TRUE(game.Wait(4.0f));
    EXPECT_FALSE(panel->IsOpen());

    // To the study and back by its book: the study's coin is there, the
    // hall's found ones stay gone, and two of three is not all of them.
    auto in = [&game](const char* place) {
        return [&game, place] { return static_cast<cGameObject*>(game.Game()->GetCurrentLocation()) == game.Find(place); };
    };
    ASSERT_TRUE(game.Click("camera/hall/door"));
    ASSERT_TRUE(game.StepUntil(in("camera/study"), 10.0f));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_TRUE(game.Find("camera/study/bonus_coin_1")->IsVisible());
    ASSERT_TRUE(game.Click("camera/study/book"));
    ASSERT_TRUE(game.StepUntil(in("camera/hall"), 10.0f));
    ASSERT_TRUE(game.Wait(1.0f));
    EXPECT_FALSE(game.Find("camera/hall/bonus_coin_1")->IsVisible());
    EXPECT_FALSE(game.Find("camera/hall/bonus_coin_2")->IsVisible());
    EXPECT_EQ(state.bonusFound, 2);
    EXPECT_EQ(state.variables[cName("global")]["bonus_complete"], "");
    EXPECT_TRUE(EndsWithoutErrors(game));
}
