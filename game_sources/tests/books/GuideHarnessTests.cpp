// The strategy guide and the bonus coins played on the demo's hall
// ("-location hall") as a player plays them. The golden is a page of the
// guide at half size, tolerance 2 per channel for text and model blending.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/GameHarness.h"
#include "StringUtils.h"
#include "books/cGuideWindow.h"
#include "cTextMaterial.h"
#include "cTextMesh.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "panel/cGamePanel.h"
#include "search/cBonusItemsPanel.h"
#include "state/cPlayerState.h"

namespace GuideHarnessTests {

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

// The demo with a guide of one chapter whose title is 5000 characters long
// and whose two pages have 50 lines each and a picture that does not exist.
std::string DemoWithOversizedGuide(const TempFolder& temp)
{
    const std::string content = GameHarness::CopyDemo(temp.File("content"));
    std::string title;
    for (int i = 0; i < 1000; ++i)
        title += "Word ";
    std::string lines;
    for (int i = 1; i <= 50; ++i)
        lines += "<li>Line " + std::to_string(i) + " of a page far longer than its frame.</li>";
    std::ofstream(content + "/game_pack_guide/guide.xml", std::ios::binary | std::ios::trunc)
        << "<guide><chapter><h2>" << title << "</h2>"
        << "<page><img src=\"no_such_picture\"/><ul>" << lines << "</ul></page>"
        << "<page><img src=\"no_such_picture\"/><ul>" << lines << "</ul></page></chapter></guide>";
    return content;
}

// The text object's lines stay inside its frame.
::testing::AssertionResult WithinFrame(cGameObject* object)
{
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    if (!text)
        return ::testing::AssertionFailure() << "no text";
    const cBox& frame = object->GetTransform().GetBounds().GetLocalBox();
    const cBox& lines = text->GetMesh().GetExtents();
    const float frameHeight = frame.max.y - frame.min.y, height = lines.max.y - lines.min.y;
    if (!(frameHeight > 0.0f) || height > frameHeight || height <= 0.0f)
        return ::testing::AssertionFailure() << "lines " << height << " high in a frame of " << frameHeight;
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
    EXPECT_TRUE(game.EndsWithoutErrors());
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
    EXPECT_TRUE(game.EndsWithoutErrors());
}

// A title and pages far larger than their frames are cut to them with
// "..."; the missing picture is logged once however often its page shows.
TEST(GuideHarness, OversizedTextIsCutToItsFramesAndAMissingPictureIsLoggedOnce)
{
    TempFolder temp;
    GameHarness game({.content = DemoWithOversizedGuide(temp), .words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/games_panel/guide_root/guide"));
    ASSERT_TRUE(game.StepUntil([] { return Guide() && Guide()->GetState() == cWindow::kShown; }, 3.0f));
    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter_list/list_1"));
    ASSERT_EQ(cPlayerState::Current()->guidePage, 0);
    cGameObject* title = game.Find("camera/screen_guide/root/chapter/chapter_name");
    cGameObject* page = game.Find("camera/screen_guide/root/chapter/text");
    EXPECT_TRUE(WithinFrame(title));
    EXPECT_TRUE(WithinFrame(page));
    const std::string cutTitle = Text(title), cutPage = Text(page);
    EXPECT_LT(cutTitle.size(), 5000u);
    EXPECT_EQ(cutTitle.substr(cutTitle.size() - 3), "...");
    EXPECT_EQ(cutTitle.substr(0, 10), "Word Word ");
    EXPECT_EQ(cutPage.substr(0, 7), "Line 1 ");
    EXPECT_EQ(cutPage.substr(cutPage.size() - 3), "...");

    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter/next"));
    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter/prev"));
    EXPECT_EQ(cPlayerState::Current()->guidePage, 0);
    game.Shutdown();
    const std::string log = game.UserFile("log.txt");
    size_t count = 0;
    for (size_t at = log.find("Guide picture 'no_such_picture' not found"); at != std::string::npos;
         at = log.find("Guide picture 'no_such_picture' not found", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
}

} // namespace GuideHarnessTests
