#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/LocationRig.h"
#include "StringUtils.h"
#include "cTextManager.h"
#include "cTextMaterial.h"
#include "search/cBonusItemsPanel.h"

namespace BonusPanelTests {

namespace {

// The main script counts its "onCollectAll" calls; the hall runs any code.
const char* kMainScript = R"(
function on_start_game() end
function onCollectAll() game_set_var("test", "all", game_get_var("test", "all") .. "A") end
)";

// LocationRig's world with the scripts above and the panel's scene
// "bonus_items": a text line marked "text" and a show cycle of "appear"
// 0.2 s, "working" 0.4 s and "disappear" 0.2 s (each `slow` times as long).
std::string WriteBonusWorld(const TempFolder& temp, float slow = 1.0f)
{
    const std::string folder = temp.File("world");
    LocationRig::WriteWorld(folder);
    std::ofstream(folder + "/main.lua", std::ios::binary) << kMainScript;
    std::ofstream(folder + "/hall.lua", std::ios::binary)
        << kHallScript << "\nfunction run(loc, code) assert(loadstring(code))() end\n";

    SceneDescFixture panel;
    panel.sceneName = "bonus_items";
    GSceneFixture& g = panel.GScene("bonus_models");
    SceneDescFixture::AddMotion(g, "cycle", {0, 1}, {}, {}, {}, {},
                                {{"appear", 0, 1, 0.2f * slow}, {"working", 0, 1, 0.4f * slow}, {"disappear", 1, 0, 0.2f * slow}});
    SceneFixtureNode& back = SceneDescFixture::Object(panel.root, "object", "back");
    SceneDescFixture::Set(back, "motion", "bonus_models", "cycle");
    SceneDescFixture::Object(panel.root, "text", "line").marker = "text";
    panel.WriteFolder(folder);
    return folder;
}

struct BonusRig
{
    TempFolder content;
    LocationRig rig;

    explicit BonusRig(float slow = 1.0f) : rig(false, 256, 192, WriteBonusWorld(content, slow))
    {
        cTextManager::Instance()->Load({{cName("default"), cName("default"), cName("bonus_item_1"), u"Found "},
                                        {cName("default"), cName("default"), cName("bonus_item_2"), u" of "},
                                        {cName("default"), cName("default"), cName("bonus_item_3"), u"."}});
        EXPECT_NE(rig.Enter("hall"), nullptr);
    }
    void Lua(const std::string& code) { rig.game->GetCurrentLocation()->CallScript("run", {code}); }
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60)
            rig.Tick();
    }
    // The panels hanging under the current location.
    std::vector<cBonusItemsPanel*> Panels() const
    {
        std::vector<cBonusItemsPanel*> out;
        for (cGameObject* child : rig.game->GetCurrentLocation()->GetChildren())
            if (auto* panel = dynamic_cast<cBonusItemsPanel*>(child))
                out.push_back(panel);
        return out;
    }
    static std::string Line(cBonusItemsPanel* panel)
    {
        cGameObject* line = panel->FindByMarker(cName("text"));
        auto* text = line ? dynamic_cast<cTextMaterial*>(line->GetDrawable()) : nullptr;
        return text ? Utf16ToUtf8(text->GetText()) : "?";
    }
};

} // namespace

TEST(BonusPanel, TheCountLineFollowsFindsWhileOpenWithoutReplayingTheShowCycle)
{
    BonusRig b;
    b.Lua("game_bonus_max(3) game_bonus_found()");
    b.rig.Tick();
    ASSERT_EQ(b.Panels().size(), 1u);
    cBonusItemsPanel* panel = b.Panels()[0];
    EXPECT_EQ(cBonusItemsPanel::Current(), panel);
    EXPECT_EQ(BonusRig::Line(panel), "Found 1 of 3.");
    b.Run(0.25f);
    ASSERT_EQ(panel->GetState(), cWindow::kShown);
    const float working = panel->GetAnimations().GetProgress(cWindow::WorkingName());

    // A second find while it is open: the same panel, the new count, the
    // show cycle carries on where it was.
    b.Lua("game_bonus_found()");
    b.rig.Tick();
    EXPECT_EQ(b.Panels().size(), 1u);
    EXPECT_EQ(BonusRig::Line(panel), "Found 2 of 3.");
    EXPECT_EQ(panel->GetState(), cWindow::kShown);
    EXPECT_FALSE(panel->GetAnimations().IsPlaying(cWindow::AppearName()));
    EXPECT_GE(panel->GetAnimations().GetProgress(cWindow::WorkingName()), working);

    // Closed, it stays hidden under the location; the next find builds a
    // new one.
    b.Run(1.0f);
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_EQ(b.Panels().size(), 1u);
    EXPECT_FALSE(cBonusItemsPanel::IsOpenNow());
    b.Lua("game_bonus_found()");
    b.rig.Tick();
    ASSERT_EQ(b.Panels().size(), 2u);
    EXPECT_NE(cBonusItemsPanel::Current(), panel);
    EXPECT_EQ(BonusRig::Line(cBonusItemsPanel::Current()), "Found 3 of 3.");
    EXPECT_EQ(BonusRig::Line(panel), "Found 2 of 3."); // a closed panel is not updated
    EXPECT_EQ(LocationRig::Var("all"), "");
}

TEST(BonusPanel, TheMainScriptHearsOfTheLastFindWhenTheLocationHoldingThePanelGoes)
{
    const struct
    {
        const char* finds;
        const char* calls; // "onCollectAll" calls once the hall is gone
    } cases[] = {
        {"game_bonus_max(2) game_bonus_found() game_bonus_found()", "A"},
        {"game_bonus_max(3) game_bonus_found()", ""},
        // Without a total every find is the last.
        {"game_bonus_found()", "A"},
    };
    for (const auto& c : cases) {
        BonusRig b;
        b.Lua(c.finds);
        b.Run(1.0f);
        ASSERT_EQ(b.Panels().size(), 1u) << c.finds;
        EXPECT_EQ(LocationRig::Var("all"), "") << c.finds;
        b.Lua("game_location_run('study')");
        ASSERT_TRUE(b.rig.WaitFor("study")) << c.finds;
        b.Run(2.0f);
        EXPECT_EQ(cBonusItemsPanel::Current(), nullptr) << c.finds;
        EXPECT_EQ(LocationRig::Var("all"), c.calls) << c.finds;
    }
}

// The panel only tells: a click in a close-up opened after it reaches the
// close-up while the panel comes, while it shows and while it goes (a
// puzzle opened right after a find took no clicks until the panel had gone).
TEST(BonusPanel, ClicksPassThePanelWhileItComesShowsAndGoes)
{
    BonusRig b(5.0f); // the panel comes in 1 s, shows 2 s and goes in 1 s
    b.Lua("game_bonus_max(3) game_bonus_found()");
    b.rig.Tick();
    ASSERT_EQ(b.Panels().size(), 1u);
    cBonusItemsPanel* panel = b.Panels()[0];
    b.rig.Click(30, 30); // the chest: its close-up hangs after the panel
    for (int i = 0; i < 40; ++i)
        b.rig.Tick();
    for (const cWindow::State state : {cWindow::kAppearing, cWindow::kShown, cWindow::kDisappearing}) {
        for (int i = 0; i < 240 && panel->GetState() != state; ++i)
            b.rig.Tick();
        ASSERT_EQ(panel->GetState(), state);
        LocationRig::SetVar("zoom_click", "");
        b.rig.Click(120, 100); // the close-up's gem
        EXPECT_EQ(LocationRig::Var("zoom_click"), "gem") << "panel state " << state;
    }
}

TEST(BonusPanel, TheFoundCountStopsAtTheLargest)
{
    BonusRig b;
    b.Lua("game_bonus_max(2147483647)");
    cPlayerState::Current()->bonusFound = cPlayerState::kMaxCount;
    b.Lua("game_bonus_found()");
    b.rig.Tick();
    EXPECT_EQ(cPlayerState::Current()->bonusFound, cPlayerState::kMaxCount);
    EXPECT_EQ(cPlayerState::Current()->bonusTotal, cPlayerState::kMaxCount);
    ASSERT_FALSE(b.Panels().empty());
    EXPECT_EQ(BonusRig::Line(b.Panels().back()), "Found 1000000 of 1000000.");
}

} // namespace BonusPanelTests
