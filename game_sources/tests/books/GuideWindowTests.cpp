/*
 * Checks how guide XML is parsed into chapters and pages, and how the guide window behaves in a
 * mounted test scene. GuideScene builds the scene: list entries, four picture layouts, texts, four
 * buttons and a zoom object. GuideRig mounts that scene with an active cPlayerState and a
 * cWindowHolder that creates cGuideWindow. It clicks at screen points worked out from the same
 * placement formulas GuideScene uses. The player state's guidePage and guideAtChapterList carry
 * the reader's position from one opening to the next. The last test puts the guide behind the
 * in-game panel's "guide" button.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "support/MenuTestUtil.h"
#include "support/PanelTestRig.h"
#include "books/cGuideWindow.h"
#include "cMemoryStream.h"
#include "cSpriteMaterial.h"
#include "cTextMaterial.h"
#include "cTextureResource.h"
#include "cXmlDocument.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryCell.h"
#include "panel/iPanelGame.h"
#include "search/cPanelSearch.h"
#include "state/iGamePlay.h"
#include "windows/MenuUtil.h"
#include "windows/cWindowHolder.h"

namespace GuideWindowTests {

namespace {

// Two chapters of three and two pages. Page 1 has one picture, page 2 two,
// page 3 five (more than any layout), page 4 none, and page 5 one real
// picture beside an empty and a missing "src".
const char* kGuide = R"(<guide>
  <chapter>
    <h2>Arrival</h2>
    <page><img src="guide_a"/><ul><li>Open the door.</li><li>Take the key.</li></ul></page>
    <page><img src="guide_a"/><img src="guide_b"/><ul><li>Two things.</li></ul></page>
    <page><img src="guide_a"/><img src="guide_b"/><img src="guide_a"/><img src="guide_b"/><img src="guide_a"/>
      <ul><li>Too many.</li></ul></page>
  </chapter>
  <chapter>
    <h2>Study</h2>
    <page><ul><li>No picture.</li></ul></page>
    <page><img src=""/><img/><img src="guide_b"/><ul><li>Last.</li></ul></page>
  </chapter>
</guide>)";

// "screen_guide" on a 256 x 192 screen: "root\chapter_list" with three
// entries down the left, "root\chapter" with the four layouts (layout N
// has pictures pic_1..pic_N, 32 x 16 each, along y = 100), the texts and
// the four buttons along the bottom, and "pic_anim" whose "zoom" lasts
// 0.3 s.
SceneDescFixture GuideScene(const std::string& xml)
{
    MenuScene s("screen_guide");
    // The names match the "src" values in kGuide, and the tests compare the pictures shown against
    // these textures by pointer.
    s.f.AddSolidTexture("guide_a", 0xFFFF0000);
    s.f.AddSolidTexture("guide_b", 0xFF0000FF);
    // The "zoom" animation lasts 0.3 s, so the 0.5 s runs in the zoom test always let it finish.
    SceneDescFixture::AddMotion(s.f.GScene("mn_models"), "zoom_motion", {0, 1}, {}, {}, {}, {},
                                {{"zoom", 0, 1, 0.3f}});
    SceneFixtureNode& root = s.Add("object", "root", 0, 0, "");
    SceneFixtureNode& list = s.Add(root, "object", "chapter_list", 0, 0, "");
    // Entry i sits at y = 170 - 20i, which gives 150, 130 and 110, and ClickEntry uses the same
    // formula. Three entries for two chapters leave list_3 for the test to find hidden.
    for (int i = 1; i <= 3; ++i)
        s.Add(list, "button_text", "list_" + std::to_string(i), 10, 170.0f - 20.0f * float(i));
    SceneFixtureNode& chapter = s.Add(root, "object", "chapter", 0, 0, "");
    // Layout n holds pictures 1..n at x = 60 + 40(j - 1), which gives 60, 100, 140 and 160 along y
    // = 100, matching ClickPicture.
    for (int n = 1; n <= cGuideWindow::kLayouts; ++n) {
        SceneFixtureNode& layout = s.Add(chapter, "object", "page_" + std::to_string(n), 0, 0, "");
        for (int j = 1; j <= n; ++j)
            s.Add(layout, "geometry", "pic_" + std::to_string(j), 60.0f + 40.0f * float(j - 1), 100);
    }
    // The texts sit at the origin, away from every point the rig clicks.
    for (const char* text : {"text", "chapter_name", "page_number"})
        s.Add(chapter, "text", text, 0, 0, "");
    const char* buttons[] = {"prev", "next", "to_list", "ok"};
    // The buttons go at the top level, outside "root", at x = 10, 60, 110 and 160. Their index is
    // the one ClickButton takes.
    for (int i = 0; i < 4; ++i)
        s.Add("button", buttons[i], 10.0f + 50.0f * float(i), 10);
    // The zoom object sits apart from the layout pictures, so a click on a picture never lands on
    // it.
    SceneFixtureNode& zoom = s.Add("geometry", "pic_anim", 200, 150);
    SceneDescFixture::Set(zoom, "motion", "mn_models", "zoom_motion");
    // An empty string adds no guide file at all, which the "no guide" case relies on.
    if (!xml.empty())
        s.f.files.push_back({"guide", "xml", "xml", xml});
    return s.f;
}

std::string Text(cGameObject* object)
{
    // Gives "?" when the object is missing or draws no text, so a comparison fails instead of
    // crashing.
    auto* text = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    return text ? Utf16ToUtf8(text->GetText()) : "?";
}

cDirectGraphicsTexture* Shown(cGameObject* object)
{
    auto* sprite = object ? dynamic_cast<cSpriteMaterial*>(object->GetDrawable()) : nullptr;
    // Gives nullptr unless the object is a sprite whose first subset has at least one texture.
    if (!sprite || sprite->GetModel().Subsets().empty() || sprite->GetModel().Subsets()[0].textures.empty())
        return nullptr;
    return sprite->GetModel().Subsets()[0].textures[0];
}

struct GuideRig : WidgetRig
{
    cPlayerState state;
    cWindowHolder holder;

    explicit GuideRig(const std::string& xml = kGuide)
    {
        // The tests read and preset this state's guidePage and guideAtChapterList, so it is
        // activated before any window opens.
        state.Activate();
        MountFolder(GuideScene(xml), "guide");
        holder.Set("screen_guide", cGameScene::Instance()->GetCamera(), false);
        holder.SetCreator(&cGuideWindow::Create, false);
    }
    ~GuideRig()
    {
        // The held textures are released before Clear tears down what the rig mounted.
        held.clear();
        Clear();
    }

    // Held by the rig: a texture nobody holds may come back elsewhere.
    std::map<std::string, cResourcePtr<cTextureResource>> held;
    cDirectGraphicsTexture* Texture(const char* name)
    {
        // operator[] makes an empty slot on the first call for a name, and SetTextureByText fills
        // it. A texture that did not load gives nullptr.
        cResourcePtr<cTextureResource>& texture = held[name];
        SetTextureByText(texture, name);
        return texture ? texture->GetTexture() : nullptr;
    }

    cGuideWindow* Open()
    {
        // Show creates the window at once, as the closing test shows. The two frames let it reach
        // kShown before any click.
        holder.Show();
        Idle();
        Idle();
        return Window();
    }
    cGuideWindow* Window() const { return static_cast<cGuideWindow*>(holder.GetWindow()); }
    cGameObject* Find(const std::string& path) const { return Window()->FindChildByPath(cObjectPath(path)); }
    void ClickAt(int32_t x, int32_t y)
    {
        // A press and a release at the same point count as one click.
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    // The middle of an object placed at (x, y) with the 32 x 16 quad.
    void ClickQuad(float x, float y) { ClickAt(int32_t(x) + 16, int32_t(y) + 8); }
    // Index 0 is "prev", 1 is "next", 2 is "to_list" and 3 is "ok". For example, i = 3 gives x =
    // 160 and a click at (176, 18).
    void ClickButton(int i) { ClickQuad(10.0f + 50.0f * float(i), 10); }
    // For example, i = 2 gives y = 130 and a click at (26, 138).
    void ClickEntry(int i) { ClickQuad(10, 170.0f - 20.0f * float(i)); }
    // For example, j = 2 gives x = 100 and a click at (116, 108).
    void ClickPicture(int j) { ClickQuad(60.0f + 40.0f * float(j - 1), 100); }
    void Run(float seconds)
    {
        // Each Idle is one 1/60 s frame, so 0.5 s is about 30 frames.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            Idle();
    }
    // Which layouts are visible ("1".."4"), "-" for none.
    std::string Layouts() const
    {
        std::string out;
        // Each layout is looked up by its full path, and the result is used without a null check.
        for (int n = 1; n <= cGuideWindow::kLayouts; ++n)
            if (Find("root\\chapter\\page_" + std::to_string(n))->IsVisible())
                out += std::to_string(n);
        return out.empty() ? "-" : out;
    }
    // Both conditions are needed: the list must show and the chapter must be hidden.
    bool OnList() const { return Find("root\\chapter_list")->IsVisible() && !Find("root\\chapter")->IsVisible(); }
};

// Chapters as "name@first", pages as "chapter:pictures:text" (line feeds as "/").
std::string Describe(const std::vector<cGuideWindow::Chapter>& chapters, const std::vector<cGuideWindow::Page>& pages)
{
    std::string out;
    for (const auto& c : chapters)
        out += c.name + "@" + std::to_string(c.firstPage) + " ";
    out += "|";
    for (const auto& p : pages) {
        // The page text is copied so that line feeds can become "/" without changing the page.
        std::string pictures, text = p.text;
        for (const std::string& name : p.pictures)
            pictures += (pictures.empty() ? "" : ",") + name;
        for (char& ch : text)
            if (ch == '\n')
                ch = '/';
        out += " " + std::to_string(p.chapter) + ":" + pictures + ":" + text;
    }
    return out;
}

} // namespace

TEST(GuideWindow, GuideXmlGivesChaptersAndPages)
{
    const struct
    {
        const char* xml;
        const char* expected;
    } cases[] = {
        // The shape: a chapter with a title and two pages.
        {R"(<guide><chapter><h2>One</h2><page><img src="a"/><ul><li>x</li><li>y</li></ul></page>
            <page><img src="b"/><ul><li>z</li></ul></page></chapter></guide>)",
         "One@0 | 0:a:x/y 0:b:z"},
        // A later title replaces an earlier one; titles after pages still name the chapter.
        {R"(<guide><chapter><h2>Old</h2><page/><h2>New</h2></chapter></guide>)", "New@0 | 0::"},
        // Empty and missing "src" are no pictures; lines of several lists join.
        {R"(<guide><chapter><page><img src=""/><img/><img src="c"/><ul><li>p</li></ul><ul><li>q</li></ul></page>
            </chapter></guide>)",
         "@0 | 0:c:p/q"},
        // A chapter without pages has the next chapter's first page.
        {R"(<guide><chapter><h2>A</h2><page/></chapter><chapter><h2>B</h2></chapter>
            <chapter><h2>C</h2><page/></chapter></guide>)",
         "A@0 B@1 C@1 | 0:: 2::"},
        // Other elements are ignored at every level ("li" outside "ul", "p" inside "ul").
        {R"(<guide><intro/><chapter><h3>no</h3><page><li>lost</li><ul><p>lost</p><li>kept</li></ul></page>
            </chapter></guide>)",
         "@0 | 0::kept"},
        // Every "guide" element under another root, in order.
        {R"(<book><guide><chapter><h2>A</h2><page/></chapter></guide><other/>
            <guide><chapter><h2>B</h2><page/></chapter></guide></book>)",
         "A@0 B@1 | 0:: 1::"},
        {R"(<book><chapter><h2>A</h2><page/></chapter></book>)", "|"},
    };
    for (const auto& c : cases) {
        // Each case is read from memory, and a case whose XML fails to load stops here before
        // Parse.
        cMemoryStream bytes{std::string_view(c.xml)};
        cXmlDocument document(bytes);
        ASSERT_TRUE(document.GetLastError().empty()) << c.xml;
        std::vector<cGuideWindow::Chapter> chapters;
        std::vector<cGuideWindow::Page> pages;
        // In the last case the root holds chapters but no "guide" element, so nothing is found and
        // the description is a bare "|".
        cGuideWindow::Parse(document.GetRoot(), chapters, pages);
        EXPECT_EQ(Describe(chapters, pages), c.expected) << c.xml;
    }
}

TEST(GuideWindow, ListEntriesNameTheChaptersAndAChapterClickOpensItsFirstPage)
{
    GuideRig rig;
    cGuideWindow* guide = rig.Open();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->GetState(), cWindow::kShown);
    // A new player state starts on the list.
    EXPECT_TRUE(rig.OnList());
    EXPECT_FALSE(rig.Find("to_list")->IsVisible());
    EXPECT_EQ(Text(rig.Find("root\\chapter_list\\list_1")), "Arrival");
    EXPECT_EQ(Text(rig.Find("root\\chapter_list\\list_2")), "Study");
    EXPECT_FALSE(rig.Find("root\\chapter_list\\list_3")->IsVisible());

    rig.ClickEntry(2);
    EXPECT_FALSE(rig.OnList());
    EXPECT_TRUE(rig.Find("to_list")->IsVisible());
    // "Study" starts after the three pages of "Arrival", at index 3. The shown number is the index
    // plus one.
    EXPECT_EQ(rig.state.guidePage, 3);
    EXPECT_FALSE(rig.state.guideAtChapterList);
    EXPECT_EQ(Text(rig.Find("root\\chapter\\page_number")), "4");
    EXPECT_EQ(Text(rig.Find("root\\chapter\\chapter_name")), "Study");
    EXPECT_EQ(Text(rig.Find("root\\chapter\\text")), "No picture.");
    // Page 4 has no picture, so every layout stays hidden.
    EXPECT_EQ(rig.Layouts(), "-");

    rig.ClickButton(2); // "to_list"
    EXPECT_TRUE(rig.OnList());
    EXPECT_TRUE(rig.state.guideAtChapterList);
    rig.ClickEntry(1);
    // The first chapter starts at page 0, whose two list items are joined by a line feed.
    EXPECT_EQ(rig.state.guidePage, 0);
    EXPECT_EQ(Text(rig.Find("root\\chapter\\text")), "Open the door.\nTake the key.");
}

TEST(GuideWindow, PagesTurnWithinTheGuideAndShowTheLayoutOfTheirPictures)
{
    GuideRig rig;
    rig.Open();
    rig.ClickEntry(1);
    ASSERT_EQ(rig.state.guidePage, 0);
    // The textures are fetched through the rig so they stay loaded while their pointers are
    // compared.
    cDirectGraphicsTexture* a = rig.Texture("guide_a");
    cDirectGraphicsTexture* b = rig.Texture("guide_b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(rig.Layouts(), "1");
    EXPECT_EQ(Shown(rig.Find("root\\chapter\\page_1\\pic_1")), a);

    // "prev" on the first page is off: a click turns nothing.
    EXPECT_FALSE(rig.Window()->FindByMarker(cName("prev"))->IsEnabled());
    EXPECT_TRUE(rig.Window()->FindByMarker(cName("next"))->IsEnabled());
    rig.ClickButton(0);
    EXPECT_EQ(rig.state.guidePage, 0);
    EXPECT_EQ(Text(rig.Find("root\\chapter\\page_number")), "1");

    rig.ClickButton(1); // page 2: two pictures
    EXPECT_EQ(rig.state.guidePage, 1);
    EXPECT_TRUE(rig.Window()->FindByMarker(cName("prev"))->IsEnabled());
    EXPECT_EQ(rig.Layouts(), "2");
    EXPECT_EQ(Shown(rig.Find("root\\chapter\\page_2\\pic_1")), a);
    EXPECT_EQ(Shown(rig.Find("root\\chapter\\page_2\\pic_2")), b);

    // Page 3 has five pictures: no layout shows, and none of the layouts'
    // pictures changes (the fourth layout's last picture keeps its own).
    cDirectGraphicsTexture* before = Shown(rig.Find("root\\chapter\\page_4\\pic_4"));
    // Page 3 has five pictures, more than the kLayouts layouts can hold.
    rig.ClickButton(1);
    EXPECT_EQ(rig.state.guidePage, 2);
    EXPECT_EQ(rig.Layouts(), "-");
    EXPECT_EQ(Shown(rig.Find("root\\chapter\\page_4\\pic_4")), before);
    EXPECT_EQ(Text(rig.Find("root\\chapter\\text")), "Too many.");
    // Nothing there to enlarge.
    rig.ClickPicture(1);
    EXPECT_FALSE(rig.Window()->IsZoomed());

    rig.ClickButton(1);
    rig.ClickButton(1); // page 5: one picture of three "img"
    EXPECT_EQ(rig.state.guidePage, 4);
    EXPECT_EQ(rig.Layouts(), "1");
    // The empty and the missing "src" on page 5 are dropped, so layout 1 now shows guide_b where
    // it showed guide_a on page 1.
    EXPECT_EQ(Shown(rig.Find("root\\chapter\\page_1\\pic_1")), b);
    EXPECT_FALSE(rig.Window()->FindByMarker(cName("next"))->IsEnabled()) << "off on the last page";
    // "next" is off on the last page, so the click leaves the page unchanged.
    rig.ClickButton(1);
    EXPECT_EQ(rig.state.guidePage, 4);
    EXPECT_EQ(Text(rig.Find("root\\chapter\\chapter_name")), "Study");
}

TEST(GuideWindow, AZoomedPictureSwallowsTheNextClick)
{
    GuideRig rig;
    rig.Open();
    rig.ClickEntry(1);
    rig.ClickButton(1); // page 2
    ASSERT_EQ(rig.state.guidePage, 1);
    cGameObject* zoom = rig.Find("pic_anim");

    // Picture 2 of layout 2 is guide_b, at (100, 100).
    rig.ClickPicture(2);
    EXPECT_TRUE(rig.Window()->IsZoomed());
    EXPECT_EQ(Shown(zoom), rig.Texture("guide_b"));
    EXPECT_TRUE(zoom->GetAnimations().IsPlaying(cName("zoom")));
    // 0.5 s is longer than the 0.3 s "zoom", so the picture is fully enlarged before the next
    // click.
    rig.Run(0.5f);

    // The click on "next" only shrinks the picture back.
    rig.ClickButton(1);
    EXPECT_FALSE(rig.Window()->IsZoomed());
    EXPECT_EQ(rig.state.guidePage, 1);
    // "zoom" is playing again, now as the picture shrinks back.
    EXPECT_TRUE(zoom->GetAnimations().IsPlaying(cName("zoom")));
    // While it shrinks, clicks go nowhere.
    rig.ClickButton(1);
    EXPECT_EQ(rig.state.guidePage, 1);
    EXPECT_FALSE(rig.Window()->IsZoomed());
    // Once the shrink has ended, clicks reach the buttons again and "next" turns the page.
    rig.Run(0.5f);
    rig.ClickButton(1);
    EXPECT_EQ(rig.state.guidePage, 2);
}

TEST(GuideWindow, PicturesOfAPageHiddenBehindTheListAreNotZoomed)
{
    GuideRig rig;
    rig.state.guidePage = 1; // page 2, left on the list
    rig.state.guideAtChapterList = true;
    rig.Open();
    ASSERT_TRUE(rig.OnList());
    // Layout 2's first picture lies under the shown list, but the chapter is hidden, so no zoom
    // starts.
    rig.ClickPicture(1);
    EXPECT_FALSE(rig.Window()->IsZoomed());
    EXPECT_FALSE(rig.Find("pic_anim")->GetAnimations().IsPlaying(cName("zoom")));
}

TEST(GuideWindow, TheGuideReopensWhereItWasClosed)
{
    GuideRig rig;
    rig.Open();
    rig.ClickEntry(2);
    // Entry 2 opens page index 3, and "next" moves to index 4, which is page 5.
    rig.ClickButton(1); // page 5
    rig.ClickButton(3); // "ok"
    // 0.2 s is enough for the closing window to disappear and be deleted.
    rig.Run(0.2f);
    EXPECT_EQ(rig.Window(), nullptr); // deleted after closing

    rig.Open();
    EXPECT_FALSE(rig.OnList());
    EXPECT_EQ(Text(rig.Find("root\\chapter\\page_number")), "5");
    EXPECT_EQ(Text(rig.Find("root\\chapter\\text")), "Last.");
    // "to_list" and then "ok" close the guide on the list, and the next opening starts there with
    // guidePage still 4.
    rig.ClickButton(2);
    rig.ClickButton(3);
    rig.Run(0.2f);

    rig.Open();
    EXPECT_TRUE(rig.OnList());
    EXPECT_EQ(rig.state.guidePage, 4);
}

TEST(GuideWindow, ASavedPageOutsideTheGuideShowsTheEmptyPanel)
{
    GuideRig rig;
    // Page index 9 lies past the five pages. It is shown as page "10", and the saved index is left
    // as it is.
    rig.state.guidePage = 9;
    rig.state.guideAtChapterList = false;
    cGuideWindow* guide = rig.Open();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(rig.OnList());
    EXPECT_EQ(Text(rig.Find("root\\chapter\\page_number")), "10");
    EXPECT_EQ(rig.state.guidePage, 9);
    rig.ClickPicture(1);
    EXPECT_FALSE(guide->IsZoomed());
    // From the empty page, "to_list" and entry 1 still lead back into the guide.
    rig.ClickButton(2);
    rig.ClickEntry(1);
    EXPECT_EQ(rig.state.guidePage, 0);
}

TEST(GuideWindow, TheLargestSavedPageShowsNoPicturesAndTheButtonsTurnIntoTheGuide)
{
    GuideRig rig;
    rig.state.guidePage = std::numeric_limits<int32_t>::max();
    rig.state.guideAtChapterList = false;
    ASSERT_NE(rig.Open(), nullptr);
    // The shown number is one more than INT32_MAX, so it has to be formed without 32-bit overflow.
    EXPECT_EQ(Text(rig.Find("root\\chapter\\page_number")), "2147483648");
    EXPECT_EQ(rig.Layouts(), "-");
    EXPECT_TRUE(rig.Window()->FindByMarker(cName("next"))->IsEnabled()) << "it leads into the guide";
    rig.ClickButton(1); // "next": the nearest page of the guide, the last
    EXPECT_EQ(rig.state.guidePage, 4);
    EXPECT_EQ(Text(rig.Find("root\\chapter\\page_number")), "5");
    // From the last page, "prev" moves to the one before it.
    rig.ClickButton(0);
    EXPECT_EQ(rig.state.guidePage, 3);
}

TEST(GuideWindow, WithoutChaptersTheGuideClosesAtOnce)
{
    const struct
    {
        const char* name;
        std::string xml;
        bool reported;
    } cases[] = {
        {"no guide", "", false},
        {"no chapter", "<guide><page/></guide>", false},
        {"damaged", "<guide><chapter><h2>A</h2><page></chapter></guide>", true},
    };
    for (const auto& c : cases) {
        GuideRig rig(c.xml);
        // Show alone already leaves a guide without chapters disappearing, with no frame run.
        rig.holder.Show();
        cGuideWindow* guide = rig.Window();
        ASSERT_NE(guide, nullptr) << c.name;
        EXPECT_TRUE(guide->GetChapters().empty()) << c.name;
        EXPECT_EQ(guide->GetState(), cWindow::kDisappearing) << c.name;
        EXPECT_EQ(rig.SceneDrawRig::log.Count("Strategy guide not readable") > 0, c.reported) << c.name;
        rig.Run(0.2f);
        EXPECT_EQ(rig.Window(), nullptr) << c.name;
    }
}

// The in-game panel's "guide" button, inside "guide_root".
TEST(GuideWindow, ThePanelsGuideButtonOpensTheGuideOnlyWithTheGuidePack)
{
    const struct
    {
        bool pack;
        bool movie;
        bool rootShown;
        bool opens;
    } cases[] = {
        {true, false, true, true},
        {true, true, true, false},
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.pack ? "pack" : "no pack") + (c.movie ? ", movie" : "");
        WidgetRig rig;
        cPlayerState state;
        state.Activate();
        // The panel scene needs the inventory cell creator registered.
        cGameScene::Instance()->GetCreators()[cInventoryCell::TypeNameStatic()] = &cInventoryCell::Create;
        SceneDescFixture panelScene = panel_test::PanelScene(2);
        // A "guide_box" object marked "guide_root" holds the marked "guide" button the panel looks
        // for.
        SceneFixtureNode& root = SceneDescFixture::Object(panelScene.root, "object", "guide_box");
        root.marker = "guide_root";
        SceneDescFixture::Object(root, "button", "guide").marker = "guide";
        rig.MountFolder(panelScene, "panel");
        // The guide scene is mounted too, so the panel's guide holder has "screen_guide" to build
        // from.
        rig.MountFolder(GuideScene(kGuide), "guide");
        struct GuideGame : cNoGamePanel
        {
            bool pack = false, movie = false;
            bool HasGuidePack() const override { return pack; }
            bool IsMoviePlaying() const override { return movie; }
            cWindowHolder::Creator GuideCreator() const override { return &cGuideWindow::Create; }
            iPanelSearch* Search() const override { return &PanelSearchPort(); }
        } game;
        game.pack = c.pack;
        game.movie = c.movie;

        auto* panel = new cGamePanel(cName("games_panel"), cGameScene::Instance()->GetCamera(), {NoGamePlay(), game});
        panel->Show();
        rig.Idle();
        EXPECT_EQ(panel->FindByMarker(cName("guide_root"))->IsVisible(), c.rootShown) << what;
        EXPECT_EQ(panel->GetGuideHolder().GetName().GetString(), "screen_guide") << what;
        EXPECT_EQ(panel->GetGuideHolder().GetParent(), cGameScene::Instance()->GetCamera()) << what;
        if (c.rootShown)
            Click(panel, "guide");
        rig.Idle();
        cWindow* guide = panel->GetGuideHolder().GetWindow();
        EXPECT_EQ(guide != nullptr, c.opens) << what;
        if (guide) {
            EXPECT_NE(dynamic_cast<cGuideWindow*>(guide), nullptr) << what;
            EXPECT_EQ(guide->GetParent(), cGameScene::Instance()->GetCamera()) << what;
            EXPECT_TRUE(guide->IsOpen()) << what;
        }
        delete panel; // takes the guide with it
        // Each case clears the rig so the next one mounts its scenes afresh.
        rig.Clear();
    }
}

} // namespace GuideWindowTests
