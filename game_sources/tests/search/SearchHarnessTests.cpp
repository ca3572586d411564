// The hidden-object search played on the demo content through the play
// harness: a new game, up the hall's hatch into the attic, its list of three
// cups and a key found by clicks, the list kept in the saved slot, the hint
// button and the wrong-click penalty of the demo's panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <lua.hpp>

#include "support/DemoRun.h"
#include "support/GameHarness.h"
#include "cCursor.h"
#include "cScriptResource.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "panel/cDialogManager.h"
#include "panel/cGamePanel.h"
#include "search/cIspyManager.h"
#include "search/cPanelSearch.h"
#include "state/cPlayerState.h"
#include "state/cProfile.h"
#include "state/cProfileManager.h"
#include "windows/cWindow.h"

namespace SearchHarnessTests {

namespace {


cIspyManager& Ispy()
{
    return cPanelSearch::Current()->ispy;
}

cTextObject* Slot(size_t i)
{
    return i < Ispy().GetSlots().size() ? dynamic_cast<cTextObject*>(Ispy().GetSlots()[i]) : nullptr;
}

std::u16string SlotText(size_t i)
{
    cTextObject* slot = Slot(i);
    return slot ? slot->GetMaterial()->GetText() : u"?";
}

float SlotAlpha(size_t i)
{
    cTextObject* slot = Slot(i);
    return slot ? slot->GetMaterial()->GetColor().a : -1.0f;
}

std::string AtticVar(const char* key)
{
    return cPlayerState::Current()->variables[cName("demo_attic")][key];
}

// The lamp's light: the progress of the panel's "hint_fill".
float Gauge()
{
    return cGamePanel::Current()->GetAnimations().GetProgress(cName("hint_fill"));
}

// The girl is saying the remark ("global", name).
bool Saying(const char* name)
{
    const auto& queue = cPlayerState::Current()->dialogQueue;
    return GameHarness::OpenSpeechWindows() > 0 && !queue.empty() &&
           queue.front() == std::pair<std::string, std::string>("global", name);
}

// Pixels of the square of 97 round (x, y) that differ by more than 40 in a
// channel between two frames of the game.
int ChangedAround(const GameHarness& game, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int32_t x,
                  int32_t y)
{
    int changed = 0;
    const int32_t w = int32_t(game.FrameWidth()), h = int32_t(game.FrameHeight());
    for (int32_t row = std::max(y - 48, 0); row <= std::min(y + 48, h - 1); ++row)
        for (int32_t col = std::max(x - 48, 0); col <= std::min(x + 48, w - 1); ++col) {
            const uint32_t p = a[size_t(row * w + col)], q = b[size_t(row * w + col)];
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 40) {
                    ++changed;
                    break;
                }
        }
    return changed;
}

// One player's game on the demo content, past the logos.
struct DemoSearch : DemoRun
{
    // Back to the main menu, then the slot is read again from its file: the
    // player switches to another profile and back.
    bool QuitAndReload()
    {
        g->ToMainMenu();
        // A player continues from the main menu once it is up.
        if (!game.StepUntil([&] {
                cWindow* menu = g->GetMainMenuHolder().GetWindow();
                return !g->IsStarted() && menu && menu->GetState() == cWindow::kShown;
            }) || !game.Wait(0.5f))
            return false;
        cProfileManager& profiles = *cProfileManager::Instance();
        if (!profiles.GetProfiles().count(u"Y") && !profiles.Create(u"Y"))
            return false;
        profiles.Select(u"Y");
        profiles.Select(u"X");
        return cPlayerState::Current() && profiles.GetCurrent()->GetPlayerName() == u"X";
    }

    // Continue where the slot left off (the attic).
    bool Continue()
    {
        g->StartGame();
        return game.StepUntil([&] { return LocationShown("demo_attic"); }, 20.0f) && game.Wait(0.5f);
    }

    cGameObject* Attic(const char* name) { return g->GetCurrentLocation()->FindChild(cName(name)); }
};

} // namespace

// Every listed object found by clicks: "x N" counts down, then the line is
// struck; the page ends once the fliers have landed, "on_ispy_end" runs
// once, the list part hides and the inventory comes back; the saved slot
// has no list left and the attic shows none after a reload.
TEST(SearchHarness, EveryObjectFoundEndsThePageOnceAndTheSlotKeepsNoList)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    ASSERT_TRUE(run.ClimbToAttic());
    cGamePanel* panel = run.g->GetPanel();
    ASSERT_NE(panel, nullptr);
    cGameObject* inventory = panel->FindChild(cName("inv_panel"));
    cGameObject* listPart = panel->FindChild(cName("ispy_panel"));
    ASSERT_TRUE(inventory && listPart);
    EXPECT_FALSE(inventory->IsEnabled()) << "the list stands in for the inventory";
    ASSERT_EQ(Ispy().GetListed().size(), 4u);
    EXPECT_EQ(SlotText(0), u"Cup x 3");
    EXPECT_EQ(SlotText(1), u"Key");
    EXPECT_EQ(SlotText(2), u"");

    struct Find
    {
        const char* object;
        const char16_t* cupLine;
        float cupAlpha;
    };
    const Find finds[] = {
        {"cup1", u"Cup x 2", 1.0f},
        {"cup2", u"Cup", 1.0f},
        {"cup3", u"Cup", 0.4f},
        {"key", u"Cup", 0.4f},
    };
    for (const Find& find : finds) {
        run.game.ClearSounds();
        ASSERT_TRUE(run.game.Click(run.Attic(find.object))) << find.object;
        EXPECT_EQ(run.game.SoundNames(), "found_item") << find.object;
        EXPECT_EQ(SlotText(0), find.cupLine) << find.object;
        EXPECT_FLOAT_EQ(SlotAlpha(0), find.cupAlpha) << find.object;
    }
    EXPECT_FLOAT_EQ(SlotAlpha(1), 0.4f) << "the key's line";
    EXPECT_TRUE(Ispy().IsPageFinished());
    EXPECT_EQ(AtticVar("done"), "") << "the fliers are still on their way";

    ASSERT_TRUE(run.game.StepUntil([] { return !Ispy().IsListShown(); }, 5.0f));
    EXPECT_EQ(AtticVar("done"), "1");
    ASSERT_TRUE(run.game.Wait(2.0f));
    EXPECT_EQ(AtticVar("done"), "1") << "the list-end callback runs once";
    EXPECT_TRUE(inventory->IsEnabled());
    EXPECT_FLOAT_EQ(listPart->GetTransform().GetColor().a, 0.0f) << "the list part has faded out";
    EXPECT_EQ(cPlayerState::Current()->ispy.count("demo_attic"), 0u);

    ASSERT_TRUE(run.QuitAndReload());
    EXPECT_EQ(cPlayerState::Current()->ispy.count("demo_attic"), 0u);
    EXPECT_EQ(cPlayerState::Current()->currentLocation, "demo_attic");
    ASSERT_TRUE(run.Continue());
    EXPECT_FALSE(Ispy().IsListShown());
    EXPECT_TRUE(Ispy().GetListed().empty());
    EXPECT_EQ(AtticVar("done"), "1");
}

// Quitting with the cups found and the key still listed: the continued
// game shows the cups' line struck at once (no animation running) and the
// key listed; the key then ends the page. The golden shows the list part
// of the demo's panel with one struck and one open line.
TEST(SearchHarness, QuittingMidListKeepsFoundLinesStruckAndTheRestListed)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    ASSERT_TRUE(run.ClimbToAttic());
    for (const char* cup : {"cup1", "cup2", "cup3"})
        ASSERT_TRUE(run.game.Click(run.Attic(cup))) << cup;
    ASSERT_TRUE(run.game.Wait(2.0f));

    ASSERT_TRUE(run.QuitAndReload());
    auto record = cPlayerState::Current()->ispy.find("demo_attic");
    ASSERT_NE(record, cPlayerState::Current()->ispy.end());
    EXPECT_EQ(record->second.addedNames, (std::vector<std::string>{"key"}));
    EXPECT_EQ(record->second.foundNames, (std::vector<std::string>{"cup3"}));

    ASSERT_TRUE(run.Continue());
    ASSERT_TRUE(Ispy().IsListShown());
    ASSERT_EQ(Ispy().GetListed().size(), 1u);
    EXPECT_EQ(SlotText(0), u"Cup");
    EXPECT_FLOAT_EQ(SlotAlpha(0), 0.4f);
    const cName complete("complete");
    EXPECT_TRUE(Slot(0)->GetAnimations().IsCurrent(complete));
    EXPECT_FALSE(Slot(0)->GetAnimations().IsPlaying(complete)) << "struck without animation";
    EXPECT_FLOAT_EQ(Slot(0)->GetAnimations().GetProgress(complete), 1.0f);
    EXPECT_EQ(SlotText(1), u"Key");
    EXPECT_FLOAT_EQ(SlotAlpha(1), 1.0f);
    EXPECT_EQ(Slot(1)->GetAnimations().GetProgress(complete), 0.0f) << "the key's stroke at its unseen start";
    run.game.MouseAt(20, 20);
    ASSERT_TRUE(run.game.Wait(1.0f));
    EXPECT_TRUE(run.game.FrameMatches("game_sources/tests/golden", "search_list_continued", 2, true));

    ASSERT_TRUE(run.game.Click(run.Attic("key")));
    ASSERT_TRUE(run.game.StepUntil([] { return !Ispy().IsListShown(); }, 5.0f));
    EXPECT_EQ(AtticVar("done"), "1");
}

// The demo's hint button: a full charge flashes the button and plays
// "hint_ready"; a press points at the first listed object with the demo's
// "hint_ispy" pointer, empties the charge, and the pointer goes once its
// animation has ended.
TEST(SearchHarness, TheHintButtonPointsAtTheFirstListedObject)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    ASSERT_TRUE(run.ClimbToAttic());
    cGamePanel* panel = run.g->GetPanel();
    cGameObject* hint = panel->FindChild(cName("hint"));
    ASSERT_NE(hint, nullptr);

    run.game.ClearSounds();
    cPlayerState::Current()->hintCharge = 1.0f;
    ASSERT_TRUE(run.game.Step());
    EXPECT_EQ(run.game.SoundNames(), "hint_ready");
    EXPECT_TRUE(panel->FindChild(cName("hint_glow"))->GetAnimations().IsPlaying(cName("hint_complete")));

    run.game.ClearSounds();
    ASSERT_TRUE(run.game.Click(hint));
    // The lamp's own button click, then the hint's.
    EXPECT_EQ(run.game.SoundNames(), "button hint");
    EXPECT_LT(cPlayerState::Current()->hintCharge, 0.01f) << "a list hint uses the charge (refilling since)";
    cGameObject* camera = run.game.Find("camera");
    ASSERT_NE(camera, nullptr);
    cGameObject* pointer = camera->FindChild(cName("hint"));
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->FindChild(cName("pulse")), nullptr) << "built from the demo's hint_ispy";
    const cVector3 at = pointer->GetWorld().GetTranslation();
    const cVector3 cup = run.Attic("cup1")->GetWorld().GetTranslation();
    EXPECT_FLOAT_EQ(at.x, cup.x);
    EXPECT_FLOAT_EQ(at.y, cup.y);

    ASSERT_TRUE(run.game.StepUntil([&] { return camera->FindChild(cName("hint")) == nullptr; }, 5.0f))
        << "the pointer goes when its pulse has ended";
}

// The demo's wrong-click penalty on medium: five clicks on nothing within
// three seconds show the sign with the red cursor, clicks on a listed
// object meanwhile are swallowed, and once the sign's animation has ended
// the cursor is back and a click finds again.
TEST(SearchHarness, FiveWrongClicksOnMediumRunTheDemoPenaltyToItsEnd)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    cPlayerState::Current()->difficulty = 1;
    ASSERT_TRUE(run.ClimbToAttic());
    cWindow* sign = Ispy().GetWrongClickWindow();
    ASSERT_NE(sign, nullptr) << "the demo has a wrong_click scene";

    run.game.ClearSounds();
    for (int click = 0; click < 5; ++click)
        run.game.ClickAt(400 + 20 * click, 100); // bare attic floor
    ASSERT_TRUE(run.game.Step());
    EXPECT_TRUE(Ispy().IsWrongClickShown());
    EXPECT_EQ(run.game.SoundNames(), "missclick");
    EXPECT_EQ(cCursor::Instance()->GetCurrent(), cCursor::Instance()->Find(cName("cur_wrong_click")));

    ASSERT_TRUE(run.game.Click(run.Attic("cup1")));
    EXPECT_EQ(Ispy().GetListed().size(), 4u) << "swallowed during the penalty";

    ASSERT_TRUE(run.game.StepUntil([] { return !Ispy().IsWrongClickShown(); }, 5.0f));
    EXPECT_EQ(cCursor::Instance()->GetCurrent(), cCursor::Instance()->Find(cName("cursor")));
    ASSERT_TRUE(run.game.Click(run.Attic("cup1")));
    EXPECT_EQ(Ispy().GetListed().size(), 3u);
}

// The hint button with no list and no hint records in the hall: the demo's
// remark ("global", "no_hints") is spoken and the charge is kept.
TEST(SearchHarness, AHintWithNothingToPointAtGivesTheDemoRemark)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    cPlayerState::Current()->hints.clear(); // the story's records that lead on
    cPlayerState::Current()->hintCharge = 1.0f;
    ASSERT_TRUE(run.game.Wait(0.5f));
    run.game.ClearSounds();
    ASSERT_TRUE(run.game.Click(run.g->GetPanel()->FindChild(cName("hint"))));
    EXPECT_EQ(run.game.SoundNames(), "button hint");
    ASSERT_TRUE(run.game.StepUntil([] {
        cDialogManager* dialogues = cDialogManager::Current();
        return dialogues && dialogues->GetOpenWindows().count(cName("dialog_window_girl"));
    }, 3.0f));
    EXPECT_TRUE(cDialogManager::Current()->HasDialogue("global", "no_hints"));
    EXPECT_EQ(cPlayerState::Current()->hintCharge, 1.0f);
    EXPECT_EQ(run.game.Find("camera/hint"), nullptr) << "no pointer";
}

// While a remark holds the player up the charge rests, and so does the lamp:
// it keeps showing what a press would give (its light used to rise to full
// by itself meanwhile and drop back once the remark had gone, so a lamp that
// looked full gave nothing). A press before it is full says why.
TEST(SearchHarness, TheLampShowsItsChargeWhileThePlayerMayNotAct)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    cPlayerState::Current()->hintCharge = 0.3f;
    ASSERT_TRUE(run.game.Step());
    ASSERT_TRUE(run.game.Click(run.g->GetCurrentLocation()->FindChild(cName("hatch")))); // too dark up there
    ASSERT_TRUE(run.game.StepUntil([] { return GameHarness::OpenSpeechWindows() > 0; }, 3.0f));
    ASSERT_TRUE(run.game.Wait(2.0f));
    ASSERT_FALSE(run.g->IsInputFree());
    const float charge = cPlayerState::Current()->hintCharge;
    EXPECT_NEAR(charge, 0.3f, 0.01f);
    EXPECT_NEAR(Gauge(), charge, 0.01f) << "the lamp shows more than it holds";

    run.game.ClickAt(600, 560); // the remark goes
    ASSERT_TRUE(run.game.StepUntil([] { return GameHarness::OpenSpeechWindows() == 0; }, 3.0f));
    EXPECT_NEAR(Gauge(), cPlayerState::Current()->hintCharge, 0.01f);
    ASSERT_TRUE(run.game.Click(run.g->GetPanel()->FindChild(cName("hint"))));
    EXPECT_TRUE(run.game.StepUntil([] { return Saying("hint_not_ready"); }, 3.0f)) << "a press on a filling lamp";
    EXPECT_EQ(run.game.Find("camera/hint"), nullptr);
    EXPECT_LT(cPlayerState::Current()->hintCharge, 0.4f);
}

// Full and nearly full look apart: a full lamp, once its halo has pulsed,
// keeps a halo and a brighter light, which a nearly full one has not; when
// the charge drops again (here as a puzzle or a script empties it) they go.
TEST(SearchHarness, AFullLampLooksUnlikeANearlyFullOne)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    ASSERT_TRUE(run.game.Wait(0.5f));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(run.game.ScreenPoint(run.g->GetPanel()->FindChild(cName("hint")), x, y));
    run.game.MouseAt(600, 560);
    cPlayerState::Current()->hintCharge = 0.985f;
    ASSERT_TRUE(run.game.Step(2));
    const std::vector<uint32_t> nearlyFull = run.game.Frame();
    cPlayerState::Current()->hintCharge = 1.0f;
    ASSERT_TRUE(run.game.Wait(3.0f));
    const std::vector<uint32_t> full = run.game.Frame();
    EXPECT_GT(ChangedAround(run.game, nearlyFull, full, x, y), 600) << "full looks like nearly full";

    cPlayerState::Current()->hintCharge = 0.985f;
    ASSERT_TRUE(run.game.Step(2));
    EXPECT_LT(ChangedAround(run.game, nearlyFull, run.game.Frame(), x, y), 20) << "the full look stays";
}

// On hard there are no hints: the lamp is dark and unlabelled, and the full
// charge the brick-breaker brings rings no bell and lights no halo.
TEST(SearchHarness, OnHardTheLampIsDarkAndNeverRings)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    cPlayerState::Current()->difficulty = 2;
    ASSERT_TRUE(run.ClimbToAttic()); // the attic's panel takes the difficulty
    cGamePanel* panel = run.g->GetPanel();
    cGameObject* hint = panel->FindChild(cName("hint"));
    EXPECT_FALSE(hint->IsEnabled());
    EXPECT_FALSE(panel->FindByMarker(cName("hint_text"))->IsVisible());
    int32_t x = 0, y = 0;
    ASSERT_TRUE(run.game.ScreenPoint(hint, x, y));
    const uint32_t glass = run.game.Frame()[size_t(y) * run.game.FrameWidth() + size_t(x)];
    EXPECT_LT(std::max({(glass >> 16) & 0xFF, (glass >> 8) & 0xFF, glass & 0xFF}), 100u) << std::hex << glass;

    run.game.ClearSounds();
    ASSERT_TRUE(run.game.Click(GameHarness::FindDeep(panel, "switch_arcanoid")));
    ASSERT_TRUE(run.game.Wait(1.0f));
    EXPECT_EQ(cPlayerState::Current()->hintCharge, 1.0f);
    EXPECT_EQ(run.game.SoundNames().find("hint_ready"), std::string::npos) << run.game.SoundNames();
    EXPECT_FALSE(panel->FindChild(cName("hint_glow"))->GetAnimations().IsPlaying(cName("hint_complete")));
}

// On hard the lamp stays unlabelled: leaving a puzzle does not bring its
// "Hint" back.
TEST(SearchHarness, OnHardTheLampStaysUnlabelledAfterAPuzzleIsLeft)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    cPlayerState::Current()->difficulty = 2;
    ASSERT_TRUE(run.ClimbToAttic());
    cGameObject* label = run.g->GetPanel()->FindByMarker(cName("hint_text"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsVisible());
    ASSERT_TRUE(run.game.Click(run.g->GetCurrentLocation()->FindChild(cName("squares_box"))));
    ASSERT_TRUE(run.game.StepUntil(
        [&] { return run.g->GetShownMinigame() && run.g->GetShownMinigame()->GetState() == cWindow::kShown; }, 5.0f));
    ASSERT_TRUE(run.game.Click("camera/games_panel/mgame_panel/exit"));
    ASSERT_TRUE(run.game.StepUntil([&] { return run.g->GetShownMinigame() == nullptr; }, 5.0f));
    ASSERT_TRUE(run.game.Wait(1.0f));
    EXPECT_FALSE(label->IsVisible()) << "the lamp reads \"Hint\" on hard";
}

// The list, brick-breaker, hint, panel and bonus script functions called from
// the attic's own script in the running game: what each leaves in the player
// state and on the demo's panel (conversions: nearest integer, clamped
// percents, NaN as 0, duplicate names once, booleans as 0/1).
TEST(SearchHarness, ScriptFunctionsFromTheAtticScript)
{
    DemoSearch run;
    ASSERT_TRUE(run.NewGame());
    ASSERT_TRUE(run.ClimbToAttic());
    cResourcePtr<cScriptResource> attic;
    SetScriptByName(attic, "demo_attic");
    ASSERT_TRUE(attic && attic->GetState());
    lua_State* lua = attic->GetState()->GetLua();
    cPlayerState& p = *cPlayerState::Current();
    auto list = [&p]() -> cIspyRecord& { return p.Ispy("study"); };
    struct Case
    {
        const char* lua;
        std::function<bool()> holds;
    } cases[] = {
        {R"(game_add_items("study", "a", "b", "a"))",
         [&] { return list().addedNames == std::vector<std::string>{"a", "b"} && p.listsChanged; }},
        {R"(game_set_interactives("study", "x", "x", "y") game_remove_interactives("study", "x", "z"))",
         [&] { return list().interactiveNames == std::deque<std::string>{"y"}; }},
        {R"(game_set_ispy_field("study", "field_2"))", [&] { return list().fieldLayout == "field_2"; }},
        {R"(game_arcanoid_map("study", 260, 3.6, "7", -1))",
         [&] { return list().cellCodes == std::vector<uint8_t>{4, 4, 7, 255}; }},
        {R"(game_arcanoid_bonus("study", "a", -5) game_arcanoid_bonus("study", "b", 150)
            game_arcanoid_bonus("study", "c", 12.3456) game_arcanoid_bonus("study", "d", 0/0))",
         [&] {
             return list().bonuses == std::map<std::string, int32_t>{{"a", 0}, {"b", 100000}, {"c", 12345}, {"d", 0}};
         }},
        {R"(game_set_hint("0.25"))", [&] { return p.hintCharge == 0.25f; }},
        {R"(game_bonus_max(7.4))", [&] { return p.bonusTotal == 7; }},
        {R"(game_special_handlers("a", "b", "a"))",
         [&] { return p.specialHandlers == std::vector<std::string>{"a", "b"}; }},
        {R"(game_add_hint("demo_attic", 3, "use", "hatch", "rope", 2.6))",
         [&] {
             const auto& r = p.hints["demo_attic"];
             return r.size() == 1 && r[0].id == 3 && r[0].target == "rope" && r[0].value == 3;
         }},
        {R"(game_remove_hint("demo_attic", "3"))", [&] { return p.hints["demo_attic"].empty(); }},
        {R"(game_hints_show(false))", [&] { return !p.hintsShown && !cPanelSearch::Current()->hints.IsShown(); }},
        {R"(game_hints_show(0))", [&] { return p.hintsShown && cPanelSearch::Current()->hints.IsShown(); }},
    };
    for (const Case& c : cases) {
        p.listsChanged = false;
        ASSERT_EQ(luaL_dostring(lua, c.lua), 0) << lua_tostring(lua, -1);
        EXPECT_TRUE(c.holds()) << c.lua;
        ASSERT_TRUE(run.game.Step());
    }
    // The attic's own list is untouched by another location's record.
    EXPECT_EQ(Ispy().GetListed().size(), 4u);
}

} // namespace SearchHarnessTests
