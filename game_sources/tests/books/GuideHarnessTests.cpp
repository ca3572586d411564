// The strategy guide and the bonus coins played on the demo's hall
// ("-location hall") as a player plays them. The golden is a page of the
// guide at half size, tolerance 2 per channel for text and model blending.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/ScreenRects.h"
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

// The two pages of the open book: the demo's book picture is 400 texels
// wide, a 6-texel leather edge round its cream and a 6-texel spine down its
// middle.
struct Book
{
    ScreenRect whole, left, right;
    explicit Book(cGameObject* book) : whole(PlacedBox(*book))
    {
        const float texel = (whole.x1 - whole.x0) / 400.0f, middle = whole.CentreX();
        left = {whole.x0 + 6 * texel, whole.y0 + 6 * texel, middle - 3 * texel, whole.y1 - 6 * texel};
        right = {middle + 3 * texel, left.y0, whole.x1 - 6 * texel, left.y1};
    }
    // The page a stretch across the screen lies on, or null when it runs
    // over the fold or off the pages.
    const ScreenRect* PageOf(float x0, float x1) const
    {
        for (const ScreenRect* page : {&left, &right})
            if (x0 >= page->x0 && x1 <= page->x1)
                return page;
        return nullptr;
    }
};

// The object's box on one page; a text object's lines too, on the same
// page, inside its box's height and whole (not cut to fit).
::testing::AssertionResult OnOnePage(const Book& book, cGameObject* object)
{
    if (!object)
        return ::testing::AssertionFailure() << "missing";
    const std::string name = object->GetName().GetString();
    const ScreenRect box = PlacedBox(*object);
    const ScreenRect* page = book.PageOf(box.x0, box.x1);
    if (!page || box.y0 < page->y0 || box.y1 > page->y1)
        return ::testing::AssertionFailure() << name << " at " << box << " is not on a page (" << book.left
                                             << " or " << book.right << ")";
    auto* text = dynamic_cast<cTextMaterial*>(object->GetDrawable());
    if (!text || text->GetText().empty())
        return ::testing::AssertionSuccess();
    const ScreenRect lines = DrawnLines(*object, *text);
    if (book.PageOf(lines.x0, lines.x1) != page)
        return ::testing::AssertionFailure() << name << "'s lines at " << lines << " leave its page";
    const std::string shown = Text(object);
    if (lines.y1 - lines.y0 > box.y1 - box.y0 || (shown.size() >= 3 && shown.substr(shown.size() - 3) == "..."))
        return ::testing::AssertionFailure() << name << "'s lines do not fit its box: \"" << shown << "\"";
    return ::testing::AssertionSuccess();
}

// Every layout's pictures and every text of the guide on one page of the
// book, page by page through the whole guide from its chapter list; the
// page number centred on its page, "Close" on the book. The chapter names
// are those the list shows.
void EveryPageStaysOnItsHalf(GameHarness& game, const std::vector<std::string>& chapters)
{
    ASSERT_TRUE(game.Click("camera/games_panel/guide_root/guide"));
    ASSERT_TRUE(game.StepUntil([] { return Guide() && Guide()->GetState() == cWindow::kShown; }, 3.0f));
    cGameObject* bookPicture = game.Find("camera/screen_guide/book");
    cGameObject* close = game.Find("camera/screen_guide/ok");
    ASSERT_NE(bookPicture, nullptr);
    ASSERT_NE(close, nullptr);
    const Book book(bookPicture);
    const std::string list = "camera/screen_guide/root/chapter_list/", chapter = "camera/screen_guide/root/chapter/";

    EXPECT_TRUE(OnOnePage(book, game.Find(list + "title")));
    for (size_t i = 0; i < chapters.size(); ++i) {
        cGameObject* entry = game.Find(list + "list_" + std::to_string(i + 1));
        EXPECT_EQ(Text(entry), chapters[i]);
        EXPECT_TRUE(OnOnePage(book, entry));
    }
    for (int n = 1; n <= cGuideWindow::kLayouts; ++n)
        for (int j = 1; j <= n; ++j)
            EXPECT_TRUE(OnOnePage(book, game.Find(chapter + "page_" + std::to_string(n) + "/pic_" + std::to_string(j))))
                << "layout " << n;
    EXPECT_NEAR(PlacedBox(*close).CentreX(), book.whole.CentreX(), 1.0f) << "Close at " << PlacedBox(*close);

    ASSERT_TRUE(game.Click(list + "list_1"));
    const size_t pages = Guide()->GetPages().size();
    for (size_t n = 0; n < pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        ASSERT_EQ(cPlayerState::Current()->guidePage, int32_t(n));
        const cGuideWindow::Page& page = Guide()->GetPages()[n];
        EXPECT_EQ(Text(game.Find(chapter + "chapter_name")), chapters[size_t(page.chapter)]);
        EXPECT_EQ(Text(game.Find(chapter + "text")), page.text);
        for (const char* part : {"chapter_name", "text", "page_number", "prev", "next"})
            EXPECT_TRUE(OnOnePage(book, game.Find(chapter + part)));
        EXPECT_TRUE(OnOnePage(book, game.Find("camera/screen_guide/to_list")));
        ASSERT_NE(game.Find(chapter + "page_number"), nullptr);
        const ScreenRect number = PlacedBox(*game.Find(chapter + "page_number"));
        if (const ScreenRect* on = book.PageOf(number.x0, number.x1)) {
            EXPECT_NEAR(number.CentreX(), on->CentreX(), 1.0f) << "the page number at " << number;
        }
        if (n + 1 < pages) {
            ASSERT_TRUE(game.Click(chapter + "next"));
        }
    }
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

// Every page of the demo's guide, every layout of its book and the chapter
// list keep their texts and pictures on one page each, clear of the fold;
// with English settings the guide is the English one.
TEST(GuideHarness, EveryPageAndLayoutStaysOnItsHalfOfTheBook)
{
    GameHarness game({.words = {"-location", "hall"}, .userConfig = "<config><lang value=\"en\"/></config>"});
    ASSERT_TRUE(game.StartInLocation());
    EveryPageStaysOnItsHalf(game, {"The hall", "The study"});
    EXPECT_TRUE(game.EndsWithoutErrors());
}

// With German settings the panel's book opens the German guide, its chapter
// names, titles and pages German, laid out in the same book.
TEST(GuideHarness, GermanSettingsOpenTheGermanGuideLaidOutAsTheEnglish)
{
    GameHarness game({.words = {"-location", "hall"}, .userConfig = "<config><lang value=\"de\"/></config>"});
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Game()->HasGuidePack());
    EveryPageStaysOnItsHalf(game, {"In der Halle", "Im Arbeitszimmer"});
    ASSERT_FALSE(Guide()->GetPages().empty());
    EXPECT_EQ(Guide()->GetPages()[0].text.substr(0, 31), "Das Spiel beginnt in der Halle.");
    EXPECT_TRUE(game.EndsWithoutErrors());
}

} // namespace GuideHarnessTests
