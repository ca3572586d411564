/*
 * Tests of the search rig's hint button in the loft: how the charge refills for each difficulty,
 * how a charge above one is clamped, what a press does below full, and which pointer a press
 * creates. The pointer cases cover the item list, chains of registered hint records, a close-up,
 * and a screen already holding five pointers. Each test builds its own SearchRig and enters the
 * loft. It sets the player's charge and dialogue queue directly, presses by firing the button's
 * "on_click" event, then reads the effects, charge, remark queue and logged sounds. DropList runs
 * first wherever the registered records must be consulted, because while the loft's list is shown
 * a press points at the list instead.
 */
#include <gtest/gtest.h>

#include "support/SearchRig.h"

namespace HintTests {

using namespace search_test;

namespace {

// The name of an effect's content (the described tree under "hint").
std::string EffectKind(const cGameObject* effect)
{
    // An effect with no children yields "", which is also what the tables use for no effect at
    // all.
    return effect->GetChildren().empty() ? "" : effect->GetChildren()[0]->GetName().GetString();
}

// The loft without its list, so the hint records speak.
void DropList(SearchRig& rig)
{
    LocationRig::Player().ispy.clear();
    // The flag is raised with the clear, and the frame after it must hide the list, as the assert
    // checks.
    LocationRig::Player().listsChanged = true;
    rig.Frame();
    ASSERT_FALSE(rig.Ispy().IsListShown());
}

// Fires the event on the "hint" child straight away, without a mouse position, so nothing else on
// screen can catch the press.
void Press(SearchRig& rig)
{
    rig.panel->FindChild(cName("hint"))->FireEvent(cName("on_click"));
}

TEST(Hints, ChargeRefillsByDifficultyAndHardTurnsHintsOff)
{
    struct Case
    {
        int32_t difficulty;
        float after30s;
        bool off;
    } cases[] = {{-1, 0.5f, false}, {0, 0.5f, false}, {1, 0.25f, false}, {2, 0.0f, true}};
    for (const Case& c : cases) {
        SearchRig rig;
        ASSERT_NE(rig.EnterLoft(c.difficulty), nullptr);
        cHintButton& hints = rig.Hints();
        EXPECT_EQ(hints.AreHintsOff(), c.off) << c.difficulty;
        EXPECT_EQ(rig.panel->FindByMarker(cName("hint"))->IsEnabled(), !c.off) << c.difficulty;
        EXPECT_EQ(rig.panel->FindByMarker(cName("hint_text"))->IsVisible(), !c.off) << c.difficulty;
        // Emptied first so the 30 s reading measures a fill from zero.
        LocationRig::Player().hintCharge = 0.0f;
        rig.Run(30.0f, 0.5f);
        EXPECT_NEAR(LocationRig::Player().hintCharge, c.after30s, 0.02f) << c.difficulty;
        if (c.off)
            continue;
        // Cleared so the count below sees only this fill's sounds: exactly one "snd:hint_ready"
        // means it rings once on reaching full, not on each frame it stays full.
        rig.log.clear();
        // From 0.5 at 1/60 per s the rest takes 30 s, so 35 s passes full; from 0.25 at 1/120 per
        // s the remaining 0.75 takes 90 s, so 95 s.
        rig.Run(c.difficulty == 1 ? 95.0f : 35.0f, 0.5f);
        EXPECT_EQ(LocationRig::Player().hintCharge, 1.0f) << c.difficulty;
        EXPECT_EQ(hints.GetState(), cHintButton::kReady) << c.difficulty;
        EXPECT_EQ(rig.Count("snd:hint_ready"), 1) << c.difficulty;
    }
}

// A press below full gives nothing but says why (the remark "hint_not_ready").
TEST(Hints, AChargeAboveOneIsBroughtBackAndAPressBelowOneOnlySaysWhy)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    LocationRig::Player().hintCharge = 2.5f;
    rig.Frame();
    EXPECT_EQ(LocationRig::Player().hintCharge, 1.0f);

    LocationRig::Player().hintCharge = 0.9f;
    LocationRig::Player().dialogQueue.clear();
    rig.log.clear();
    Press(rig);
    EXPECT_EQ(LocationRig::Player().dialogQueue,
              (std::vector<std::pair<std::string, std::string>>{{"global", "hint_not_ready"}}));
    rig.Frame();
    EXPECT_EQ(rig.Count("snd:hint"), 0);
    EXPECT_TRUE(rig.Hints().GetEffects().empty());
    // The press neither spent the charge to zero nor filled it: one frame from 0.9 stays under
    // one.
    EXPECT_LT(LocationRig::Player().hintCharge, 1.0f);
}

TEST(Hints, TheListHintPointsAtTheFirstListedObjectAndUsesTheCharge)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    LocationRig::Player().hintCharge = 1.0f;
    rig.Frame();
    rig.log.clear();
    Press(rig);
    EXPECT_EQ(LocationRig::Player().hintCharge, 0.0f);
    ASSERT_EQ(rig.Hints().GetEffects().size(), 1u);
    const cGameObject* effect = rig.Hints().GetEffects()[0];
    EXPECT_EQ(EffectKind(effect), "fx_hint_ispy");
    EXPECT_EQ(effect->GetTransform().GetLocal().GetTranslation().z, cHintButton::kEffectDepth);
    rig.Frame();
    // The hint sound is checked only after a frame.
    EXPECT_EQ(rig.Count("snd:hint"), 1);
    // The charge is at zero, so the button goes straight back to filling.
    EXPECT_EQ(rig.Hints().GetState(), cHintButton::kFilling) << "used, then filling again";
}

TEST(Hints, RegisteredHintsFollowTheirChainWithoutLoops)
{
    struct Case
    {
        const char* what;
        const char* lua;
        const char* effect; // "" for none
        bool charged;       // the charge is used
        bool remark;        // "no_hints" queued
    } cases[] = {
        {"pick here", R"(game_add_hint("loft", 1, "pick", "hatch"))", "fx_hint", true, false},
        {"use with the item held",
         R"(game_update_inventory("rope", 2) game_add_hint("loft", 1, "use", "hatch", "rope", 2))", "fx_hint", true,
         false},
        {"use without the item", R"(game_add_hint("loft", 1, "use", "hatch", "rope", 2))", "", false, true},
        {"loc towards a pick: the object's own cursor",
         R"(game_add_hint("loft", 1, "loc", "hatch", "hall") game_add_hint("hall", 2, "pick", "chest"))", "fx_cur_up",
         false, false},
        {"open towards a pick", R"(game_add_hint("loft", 1, "open", "hatch", "hall") game_add_hint("hall", 2, "pick", "chest"))",
         "fx_hint", false, false},
        {"a loop with nothing to do",
         R"(game_add_hint("loft", 1, "loc", "hatch", "hall") game_add_hint("hall", 2, "loc", "door", "loft"))", "",
         false, true},
        {"no hints at all", "", "", false, true},
        // Nothing shown must still say why.
        {"pick at an object the room lacks", R"(game_add_hint("loft", 1, "pick", "nowhere"))", "", false, true},
        // The trapdoor's cursor has no pointer of its own: the plain one.
        {"loc at an object whose cursor has no pointer",
         R"(game_add_hint("loft", 1, "loc", "trapdoor", "hall") game_add_hint("hall", 2, "pick", "chest"))", "fx_hint",
         false, false},
    };
    // In these cases only a pick, or a use with the item held, spends the charge; a pointer
    // towards another location keeps it, and every case with nothing shown queues "no_hints".
    for (const Case& c : cases) {
        SearchRig rig;
        ASSERT_NE(rig.EnterLoft(), nullptr);
        // Without this the list would answer the press and the records would never be read.
        DropList(rig);
        rig.Lua(c.lua);
        LocationRig::Player().hintCharge = 1.0f;
        LocationRig::Player().dialogQueue.clear();
        rig.Frame();
        Press(rig);
        const auto& effects = rig.Hints().GetEffects();
        EXPECT_EQ(effects.empty() ? "" : EffectKind(effects[0]), c.effect) << c.what;
        EXPECT_EQ(LocationRig::Player().hintCharge, c.charged ? 0.0f : 1.0f) << c.what;
        // Only the last queued remark is compared, so remarks queued before it do not change the
        // result.
        const bool remark = !LocationRig::Player().dialogQueue.empty() &&
                            LocationRig::Player().dialogQueue.back() ==
                                std::pair<std::string, std::string>("global", "no_hints");
        EXPECT_EQ(remark, c.remark) << c.what;
    }
}

TEST(Hints, InACloseUpWithoutHintsThePointerShowsTheWayBack)
{
    SearchRig rig;
    cGameLocation* loft = rig.EnterLoft();
    ASSERT_NE(loft, nullptr);
    DropList(rig);
    loft->CallScript("zoom");
    // One second lets the close-up open before the press; the assert then checks the innermost
    // open location is no longer the loft.
    rig.Run(1.0f);
    ASSERT_NE(loft->InnermostOpen(), loft);
    LocationRig::Player().hintCharge = 1.0f;
    LocationRig::Player().dialogQueue.clear();
    rig.Frame();
    Press(rig);
    ASSERT_EQ(rig.Hints().GetEffects().size(), 1u);
    const cGameObject* effect = rig.Hints().GetEffects()[0];
    EXPECT_EQ(EffectKind(effect), "fx_cur_right_up");
    // "back" spans 30 x 20: the pointer sits that far below left of it.
    const cVector3 at = effect->GetTransform().GetLocal().GetTranslation();
    EXPECT_FLOAT_EQ(at.x, -30.0f);
    EXPECT_FLOAT_EQ(at.y, -20.0f);
    EXPECT_FLOAT_EQ(at.z, cHintButton::kEffectDepth);
    // Pointing the way back costs nothing and says nothing.
    EXPECT_EQ(LocationRig::Player().hintCharge, 1.0f);
    EXPECT_TRUE(LocationRig::Player().dialogQueue.empty());
}

TEST(Hints, FivePointersOnScreenHoldTheNextHint)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterLoft(), nullptr);
    DropList(rig);
    rig.Lua(R"(game_add_hint("loft", 1, "pick", "hatch"))");
    LocationRig::Player().hintCharge = 1.0f;
    // Made straight through CreateHintEffect at an identity matrix, so no charge is spent on them.
    for (int i = 0; i < 5; ++i)
        rig.Hints().CreateHintEffect(cMatrix4(), "hint");
    // With five already on screen the hint is refused, and both the effect count and the charge
    // are left as they were.
    EXPECT_FALSE(rig.Hints().UseHint());
    EXPECT_EQ(rig.Hints().GetEffects().size(), 5u);
    EXPECT_EQ(LocationRig::Player().hintCharge, 1.0f);
    // Effects without animations end at the next step.
    rig.Frame();
    rig.Frame();
    EXPECT_TRUE(rig.Hints().GetEffects().empty());
    // With the screen clear again, the same record and charge now give a hint.
    EXPECT_TRUE(rig.Hints().UseHint());
}

} // namespace

} // namespace HintTests
