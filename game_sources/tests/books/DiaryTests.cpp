#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/MenuTestUtil.h"
#include "books/cDiary.h"
#include "books/cGlobalMap.h"
#include "cScriptServer.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"
#include "windows/cHelpMessage.h"

namespace DiaryTests {

namespace {

using Names = std::vector<std::string>;

// The diary: a dark backdrop over the whole screen, the book ("background")
// in the middle, previous/next/map/back buttons on the book, five pages and
// two backgrounds a side. The map: three place buttons and a close button.
// Positions are the lower-left corners of 32 x 16 quads.
struct DiaryRig
{
    WidgetRig rig;
    cPlayerState state;
    std::vector<std::string> pressed; // places the map script was asked about
    std::string current;              // the current location's name

    // The game's current location, an object named `current`; none while
    // that is empty.
    struct CurrentPlace : cNoGamePlay
    {
        const std::string& name;
        mutable std::unique_ptr<cGameObject> place;

        explicit CurrentPlace(const std::string& shown) : name(shown) { GamePlaySlot().Set(this); }
        ~CurrentPlace() override { GamePlaySlot().Unset(this); }
        CurrentPlace(const CurrentPlace&) = delete;
        CurrentPlace& operator=(const CurrentPlace&) = delete;
        cGameObject* CurrentLocation() const override
        {
            if (name.empty())
                return nullptr;
            if (!place || place->GetName().GetString() != name)
                place = std::make_unique<cGameObject>(cName(name), nullptr);
            return place.get();
        }
    } play{current};

    static constexpr float kPrev[2] = {40, 40}, kNext[2] = {184, 40}, kMap[2] = {112, 140}, kBack[2] = {112, 40};
    static constexpr float kPlaces[3][2] = {{20, 20}, {100, 100}, {200, 160}};

    // Without a "hint_show" button the map explains itself at every opening.
    explicit DiaryRig(const std::string& answer = "false", bool hintShow = true)
    {
        state.Activate();
        cScriptServer::Instance(); // the "lua" resource type
        MenuScene diary("diary");
        diary.Add("geometry", "kp_dark", 0, 0, "screen");
        diary.Add("geometry", "background", 68, 90, "track").marker.clear(); // 120 x 20
        diary.Add("button", "nav_l", kPrev[0], kPrev[1]);
        diary.Add("button", "nav_r", kNext[0], kNext[1]);
        diary.Add("button", "map", kMap[0], kMap[1]);
        diary.Add("button", "back", kBack[0], kBack[1]);
        // A node stays valid only until its parent gets another child.
        SceneFixtureNode& pages = diary.Add("object", "pages", 0, 0, "");
        for (const char* page : {"p1", "p2", "p3", "p4", "p5"})
            diary.Add(pages, "object", page, 0, 0, "");
        SceneFixtureNode& left = diary.Add("object", "left", 0, 0, "");
        for (const char* back : {"l1", "l2"})
            diary.Add(left, "object", back, 0, 0, "");
        SceneFixtureNode& right = diary.Add("object", "right", 0, 0, "");
        for (const char* back : {"r1", "r2"})
            diary.Add(right, "object", back, 0, 0, "");
        rig.MountFolder(diary.f, "diary");

        MenuScene map("map");
        map.Add("button", "close", 220, 4);
        if (hintShow)
            map.Add("button", "hint_show", 220, 170);
        SceneFixtureNode& buttons = map.Add("object", "buttons", 0, 0, "");
        int i = 0;
        for (const char* place : {"hall", "study", "attic"}) {
            map.Add(buttons, "geometry", place, kPlaces[i][0], kPlaces[i][1]);
            ++i;
        }
        map.f.files.push_back({"map", "lua", "scripts",
                               "pressed = {}\nfunction onElementPressed(name) log(name) return " + answer + " end\n"});
        rig.MountFolder(map.f, "map");

        MenuScene help("hint_global_map");
        help.Add("button", "ok", 100, 100);
        rig.MountFolder(help.f, "hint_global_map");
    }

    cDiary* Open()
    {
        cDiary* diary = static_cast<cDiary*>(cDiary::Create(cName("diary"), nullptr));
        diary->SetParent(cGameScene::Instance()->GetCamera());
        diary->Show();
        rig.Idle();
        rig.Idle();
        return diary;
    }
    void Click(float x, float y)
    {
        rig.Mouse(int32_t(x) + 16, int32_t(y) + 8, false);
        rig.Mouse(int32_t(x) + 16, int32_t(y) + 8, true);
        rig.Mouse(int32_t(x) + 16, int32_t(y) + 8, false);
        rig.Idle();
    }
    std::string Names5(const cDiary::Spread& s) const
    {
        auto name = [](cGameObject* o) { return o ? std::string(o->GetName().c_str()) : std::string("-"); };
        return name(s.leftBack) + " " + name(s.leftPage) + " | " + name(s.rightPage) + " " + name(s.rightBack);
    }
    static bool Shown(cGameObject* o) { return o && o->IsVisible(); }
};

} // namespace

TEST(Diary, SpreadsFollowPagesAndBackgrounds)
{
    DiaryRig r;
    r.state.diaryPages = {"p1", "p2", "p3", "missing", "p5", "p4"};
    r.state.diaryBacks = {{"l1", "r1"}, {"l1", "r2"}};
    r.state.diaryPage = 7;
    cDiary* diary = r.Open();
    ASSERT_EQ(diary->GetSpreads().size(), 3u);
    EXPECT_EQ(r.Names5(diary->GetSpreads()[0]), "l1 p1 | p2 r1");
    EXPECT_EQ(r.Names5(diary->GetSpreads()[1]), "l1 p3 | - r2");
    EXPECT_EQ(r.Names5(diary->GetSpreads()[2]), "- p5 | p4 -");
    // The saved spread is capped to the last one and stored.
    EXPECT_EQ(r.state.diaryPage, 2);
    EXPECT_TRUE(DiaryRig::Shown(diary->FindChild(cName("nav_l"))));
    EXPECT_FALSE(DiaryRig::Shown(diary->FindChild(cName("nav_r"))));
    // Pages sit under the side they are shown on.
    EXPECT_EQ(diary->GetSpreads()[2].rightPage->GetParent(), diary->FindChild(cName("right")));

    const struct
    {
        const float* button;
        int32_t page;
        bool prev, next;
    } steps[] = {
        {DiaryRig::kPrev, 1, true, true},
        {DiaryRig::kPrev, 0, false, true},
        {DiaryRig::kNext, 1, true, true},
        {DiaryRig::kNext, 2, true, false},
    };
    for (const auto& step : steps) {
        r.Click(step.button[0], step.button[1]);
        EXPECT_EQ(r.state.diaryPage, step.page);
        EXPECT_EQ(DiaryRig::Shown(diary->FindChild(cName("nav_l"))), step.prev) << step.page;
        EXPECT_EQ(DiaryRig::Shown(diary->FindChild(cName("nav_r"))), step.next) << step.page;
    }
    delete diary;
}

TEST(Diary, NoPagesHidesBothButtons)
{
    DiaryRig r;
    r.state.diaryPage = 4;
    cDiary* diary = r.Open();
    EXPECT_TRUE(diary->GetSpreads().empty());
    EXPECT_EQ(r.state.diaryPage, 0);
    EXPECT_FALSE(DiaryRig::Shown(diary->FindChild(cName("nav_l"))));
    EXPECT_FALSE(DiaryRig::Shown(diary->FindChild(cName("nav_r"))));
    diary->SetSpread(1); // nothing to switch to
    EXPECT_EQ(r.state.diaryPage, 0);
    delete diary;
}

TEST(Diary, ABackdropClickClosesButTheBookAndItsButtonsDoNot)
{
    DiaryRig r;
    r.state.diaryPages = {"p1", "p2", "p3"};
    cDiary* diary = r.Open();
    bool deleted = false;
    diary->SetEventHandler(cName("on_delete"), MakeFunctionCallback<void(cGameObject*)>([&](cGameObject*) { deleted = true; }));
    ASSERT_EQ(diary->GetState(), cWindow::kShown);
    r.Click(84, 92); // the book
    r.Click(DiaryRig::kNext[0], DiaryRig::kNext[1]);
    EXPECT_EQ(r.state.diaryPage, 1);
    r.Click(DiaryRig::kPrev[0], DiaryRig::kPrev[1]);
    EXPECT_EQ(diary->GetState(), cWindow::kShown);
    EXPECT_FALSE(deleted);
    r.Click(2, 2); // the dark backdrop: the diary closes and goes
    EXPECT_TRUE(deleted);
}

TEST(Diary, TheMapDropsNewPlacesInTurnAndLightsTheCurrentOne)
{
    DiaryRig r;
    r.state.diaryPages = {"p1"};
    r.state.mapPages = {"hall", "study", "attic"};
    r.state.newMapPages = {"study", "attic"};
    r.state.disabledMapPages = {"attic"};
    r.state.variables[cName("global")]["globalmap_help_shown"] = "true";
    r.current = "hall";
    cDiary* diary = r.Open();
    r.Click(DiaryRig::kMap[0], DiaryRig::kMap[1]);
    cGlobalMap* map = diary->GetGlobalMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(DiaryRig::Shown(diary->FindChild(cName("map"))));
    EXPECT_EQ(map->GetParent(), diary);
    EXPECT_EQ(map->GetHoveredButton(), map->FindByMarkerName("hall"));

    // The two new places fall one after another, 0.05 s apart.
    std::vector<size_t> left;
    for (int frame = 0; frame < 12; ++frame) {
        r.rig.Idle(0.02f);
        left.push_back(map->GetNewButtons().size());
    }
    EXPECT_EQ(left.back(), 0u);
    const auto firstOne = std::find(left.begin(), left.end(), 1u) - left.begin();
    const auto firstNone = std::find(left.begin(), left.end(), 0u) - left.begin();
    EXPECT_GE(firstNone - firstOne, 2); // at least 0.04 s between the two drops
    EXPECT_TRUE(r.state.newMapPages.empty());
    EXPECT_EQ(map->GetEnabledButtons().size(), 2u);
    ASSERT_EQ(map->GetDisabledButtons().size(), 1u);
    EXPECT_EQ(map->GetDisabledButtons()[0]->GetName().c_str(), std::string("attic"));
    // The current place lights up after the last drop; the help was seen before.
    EXPECT_EQ(map->GetHoveredButton(), nullptr);
    EXPECT_EQ(map->GetState(), cWindow::kShown);
    EXPECT_EQ(map->GetHelpWindow(), nullptr);

    // A disabled place cannot be hovered; an enabled one can.
    r.rig.Mouse(int32_t(DiaryRig::kPlaces[2][0]) + 16, int32_t(DiaryRig::kPlaces[2][1]) + 8, false);
    r.rig.Idle();
    EXPECT_EQ(map->GetHoveredButton(), nullptr);
    r.rig.Mouse(int32_t(DiaryRig::kPlaces[1][0]) + 16, int32_t(DiaryRig::kPlaces[1][1]) + 8, false);
    r.rig.Idle();
    EXPECT_EQ(map->GetHoveredButton(), map->FindByMarkerName("study"));

    // A false answer keeps both open; the backdrop is ignored while the map is.
    r.Click(DiaryRig::kPlaces[1][0], DiaryRig::kPlaces[1][1]);
    EXPECT_EQ(map->GetState(), cWindow::kShown);
    r.Click(2, 2);
    EXPECT_EQ(diary->GetState(), cWindow::kShown);
    delete diary;
}

// Over the book the map shows one close, its own; the book's comes back
// with the map's button when the map has gone, and closes the book again.
TEST(Diary, WhileTheMapIsOpenOnlyItsCloseShows)
{
    bool deleted = false; // outlives the rig, which deletes a diary left open
    DiaryRig r;
    r.current = "hall"; // the help, seen before, does not open again
    r.state.diaryPages = {"p1"};
    r.state.mapPages = {"hall"};
    r.state.variables[cName("global")]["globalmap_help_shown"] = "true";
    cDiary* diary = r.Open();
    cGameObject* back = diary->FindByMarkerName("back");
    ASSERT_TRUE(DiaryRig::Shown(back));
    r.Click(DiaryRig::kMap[0], DiaryRig::kMap[1]);
    cGlobalMap* map = diary->GetGlobalMap();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 60 && map->GetState() != cWindow::kShown; ++i)
        r.rig.Idle();
    ASSERT_EQ(map->GetState(), cWindow::kShown);
    EXPECT_TRUE(DiaryRig::Shown(map->FindByMarkerName("close")));
    EXPECT_FALSE(DiaryRig::Shown(back));
    diary->SetEventHandler(cName("on_delete"), MakeFunctionCallback<void(cGameObject*)>([&](cGameObject*) { deleted = true; }));
    r.Click(220, 4); // the map's close
    for (int i = 0; i < 60 && diary->GetGlobalMap(); ++i)
        r.rig.Idle();
    ASSERT_EQ(diary->GetGlobalMap(), nullptr);
    EXPECT_TRUE(DiaryRig::Shown(back));
    EXPECT_TRUE(DiaryRig::Shown(diary->FindChild(cName("map"))));
    EXPECT_EQ(diary->GetState(), cWindow::kShown);
    r.Click(DiaryRig::kBack[0], DiaryRig::kBack[1]);
    for (int i = 0; i < 60 && !deleted; ++i)
        r.rig.Idle();
    EXPECT_TRUE(deleted);
}

TEST(Diary, ATrueAnswerClosesTheMapAndThenTheDiary)
{
    DiaryRig r("true");
    r.current = "study";
    r.state.diaryPages = {"p1"};
    r.state.mapPages = {"hall", "study"};
    r.state.variables[cName("global")]["globalmap_help_shown"] = "true";
    cDiary* diary = r.Open();
    std::vector<std::string> gone;
    auto watch = [&](cGameObject* window) {
        window->SetEventHandler(cName("on_delete"), MakeFunctionCallback<void(cGameObject*)>(
                                                        [&](cGameObject* o) { gone.push_back(o->GetName().c_str()); }));
    };
    watch(diary);
    r.Click(DiaryRig::kMap[0], DiaryRig::kMap[1]);
    for (int i = 0; i < 10; ++i)
        r.rig.Idle();
    ASSERT_NE(diary->GetGlobalMap(), nullptr);
    watch(diary->GetGlobalMap());
    r.Click(DiaryRig::kPlaces[0][0], DiaryRig::kPlaces[0][1]);
    for (int i = 0; i < 10 && gone.size() < 2; ++i)
        r.rig.Idle();
    // The map goes with the diary, its parent, once it has disappeared.
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (Names{"diary", "map"}));
}

TEST(Diary, TheMapHelpOpensOnceAndHoldsTheButtons)
{
    const struct
    {
        bool hintShow;
        const char* seen; // "globalmap_help_shown" before
        bool opens;
    } cases[] = {
        {true, "", true},
        {true, "true", false},
        {false, "true", true},
    };
    for (const auto& c : cases) {
        DiaryRig r("false", c.hintShow);
        r.state.diaryPages = {"p1"};
        r.state.mapPages = {"hall"};
        r.state.variables[cName("global")]["globalmap_help_shown"] = c.seen;
        r.current = "hall";
        cDiary* diary = r.Open();
        r.Click(DiaryRig::kMap[0], DiaryRig::kMap[1]);
        for (int i = 0; i < 10; ++i)
            r.rig.Idle();
        cGlobalMap* map = diary->GetGlobalMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetHelpWindow() != nullptr, c.opens) << c.hintShow << " '" << c.seen << "'";
        EXPECT_EQ(r.state.variables[cName("global")]["globalmap_help_shown"], "true");
        // While the help is open the places do not react.
        r.rig.Mouse(int32_t(DiaryRig::kPlaces[0][0]) + 16, int32_t(DiaryRig::kPlaces[0][1]) + 8, false);
        r.rig.Idle();
        EXPECT_EQ(map->GetHoveredButton() == nullptr, c.opens);
        delete diary;
    }
}

TEST(Diary, AMovieHidesTheDiaryAndTheMapAndBringsThemBack)
{
    DiaryRig r;
    r.state.diaryPages = {"p1"};
    r.state.variables[cName("global")]["globalmap_help_shown"] = "true";
    cDiary* diary = r.Open();
    r.Click(DiaryRig::kMap[0], DiaryRig::kMap[1]);
    cGlobalMap* map = diary->GetGlobalMap();
    ASSERT_NE(map, nullptr);
    diary->HideForMovie();
    EXPECT_FALSE(diary->IsVisible());
    EXPECT_FALSE(map->IsVisible());
    diary->ShowAfterMovie();
    EXPECT_TRUE(diary->IsVisible());
    EXPECT_TRUE(map->IsVisible());
    delete diary;
}

} // namespace DiaryTests
