/*
 * Checks the button widgets by moving a WidgetRig pointer over rows of buttons built by
 * ButtonScene. Each case watches named events. It then compares the rig's log of events and played
 * sounds, the button's state, and the texture offset that picks the state's cell in the sprite
 * sheet. The cases cover the plain button's state machine, disabling, missing sounds, check
 * toggling, radio groups, text colours, exclusive menu selection, state animations, and the
 * creator table that maps type names to classes.
 */
#include <gtest/gtest.h>

#include "WidgetRig.h"
#include "cButton.h"
#include "cButtonAnim.h"
#include "cButtonCheck.h"
#include "cButtonMenu.h"
#include "cButtonRadio.h"
#include "cButtonText.h"
#include "cSpriteMaterial.h"

namespace {

// Watched events are logged as object:event and sounds as snd:name, in the order they happen.
const std::vector<std::string> kEvents = {"on_click", "on_select", "on_mouse_down", "on_mouse_up", "on_check"};

// Buttons of 64 x 64 units in a row at y 32, x 32, 112, 192 ... (the
// screen is 256 x 192). Sounds "button" (every button's click), "tick" and
// "hover".
SceneDescFixture ButtonScene(const std::string& type, int count, bool sounds = true)
{
    SceneDescFixture f;
    f.sceneName = "buttons";
    f.AddSolidTexture("bt_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("bt_models");
    SceneDescFixture::AddQuadModel(g, "quad", 0, 0, 64, 64, "bt_white");
    WidgetRig::AddSound(f, "button");
    WidgetRig::AddSound(f, "tick");
    WidgetRig::AddSound(f, "hover");
    // Button i is placed at (32 + 80i, 32); InX and kInY below hit inside it, for example (144,
    // 64) for button 1.
    for (int i = 0; i < count; ++i) {
        SceneFixtureNode& b = SceneDescFixture::Object(f.root, type, "b" + std::to_string(i));
        SceneDescFixture::Set(b, "model", "bt_models", "quad");
        // Without select_snd a button plays no hover sound, so those cases log only events and the
        // click sound.
        if (sounds)
            SceneDescFixture::Set(b, "select_snd", "hover");
        SceneDescFixture::Place(b, 32.0f + 80.0f * float(i), 32);
    }
    return f;
}

// Pointer positions: inside button i, and off every button.
int32_t InX(int i) { return 64 + 80 * i; }
constexpr int32_t kInY = 64;
// (20, 150) lies left of the first button and below the row.
constexpr int32_t kOutX = 20, kOutY = 150;

// The offsets read here pick the sheet cell. For a plain button, normal is (0, 0), over (0, 0.5),
// pushed (0.5, 0) and disabled (0.5, 0.5).
std::pair<float, float> Offset(cGameObject* o)
{
    cSpriteMaterial* s = static_cast<cSpriteMaterial*>(o->GetDrawable());
    return {s->GetTextureOffsetU(), s->GetTextureOffsetV()};
}

struct Move
{
    const char* what;
    int button; // -1: off every button
    bool down;
    std::string log;
    // Raw GetState value; in the script, 1 goes with the normal cell, 2 with over and 3 with
    // pushed.
    int32_t state;
    std::pair<float, float> offset;
};

TEST(Buttons, ScriptedMouseOverAPlainButton)
{
    WidgetRig rig;
    rig.MountFolder(ButtonScene("button", 1), "bt");
    cGameObject* tree = rig.Load("buttons");
    auto* b = static_cast<cButton*>(tree->FindChildByName("b0"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TypeName(), cName("button"));
    EXPECT_EQ(b->GetState(), cButtonBase::kStateNormal);
    rig.Watch(b, kEvents);

    // A click needs both press and release over the button. The press plays the click sound at
    // once. A release inside returns to normal, so the next sample re-enters with on_select.
    // Leaving while held drops to normal silently, and a press made outside never counts even if
    // the pointer then enters.
    const Move moves[] = {
        {"enter", 0, false, "b0:on_select snd:hover", 2, {0, 0.5f}},
        {"stay", 0, false, "", 2, {0, 0.5f}},
        {"press inside", 0, true, "b0:on_mouse_down snd:button", 3, {0.5f, 0}},
        {"hold", 0, true, "", 3, {0.5f, 0}},
        {"release inside: click", 0, false, "b0:on_click b0:on_mouse_up", 1, {0, 0}},
        {"still over: entered again", 0, false, "b0:on_select snd:hover", 2, {0, 0.5f}},
        {"press again", 0, true, "b0:on_mouse_down snd:button", 3, {0.5f, 0}},
        {"leave while held", -1, true, "", 1, {0, 0}},
        {"release outside: no click", -1, false, "b0:on_mouse_up", 1, {0, 0}},
        {"press outside", -1, true, "", 1, {0, 0}},
        {"enter while held", 0, true, "b0:on_select snd:hover", 2, {0, 0.5f}},
        {"release: never pushed, no click", 0, false, "b0:on_mouse_up", 1, {0, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // Each call is one pointer sample at a position, with the button held or not.
        rig.Mouse(m.button < 0 ? kOutX : InX(m.button), m.button < 0 ? kOutY : kInY, m.down);
        EXPECT_EQ(rig.TakeLog(), m.log);
        EXPECT_EQ(b->GetState(), m.state);
        EXPECT_EQ(Offset(b), m.offset);
    }
}

TEST(Buttons, DisabledButtonTakesNoInputAndEnablingDrawsTheNormalCell)
{
    WidgetRig rig;
    SceneDescFixture f = ButtonScene("button", 1);
    f.root.children[0].flags = 1; // visible, not enabled
    rig.MountFolder(f, "bt");
    auto* b = static_cast<cButton*>(rig.Load("buttons")->FindChildByName("b0"));
    rig.Watch(b, kEvents);
    // A disabled button shows the disabled cell and ignores moves and presses entirely.
    EXPECT_EQ(b->GetState(), cButtonBase::kStateDisabled);
    EXPECT_EQ(Offset(b), std::make_pair(0.5f, 0.5f));
    rig.Mouse(InX(0), kInY, false);
    rig.Mouse(InX(0), kInY, true);
    rig.Mouse(InX(0), kInY, false);
    EXPECT_EQ(rig.TakeLog(), "");
    b->SetEnabled(true);
    EXPECT_EQ(b->GetState(), cButtonBase::kStateNormal);
    EXPECT_EQ(Offset(b), std::make_pair(0.0f, 0.0f));
    // Once enabled again, the next sample over it selects it as a fresh entry.
    rig.Mouse(InX(0), kInY, false);
    EXPECT_EQ(rig.TakeLog(), "b0:on_select snd:hover");
}

TEST(Buttons, SoundNamesWithoutAResourcePlayNothing)
{
    WidgetRig rig;
    SceneDescFixture f = ButtonScene("button", 1);
    // "absent" names no sound resource, so the press plays nothing, and "tick" replaces the hover
    // sound on entry.
    SceneDescFixture::Set(f.root.children[0], "click_snd", "absent");
    SceneDescFixture::Set(f.root.children[0], "select_snd", "tick");
    rig.MountFolder(f, "bt");
    auto* b = rig.Load("buttons")->FindChildByName("b0");
    rig.Watch(b, {"on_click"});
    rig.Mouse(InX(0), kInY, false);
    rig.Mouse(InX(0), kInY, true);
    rig.Mouse(InX(0), kInY, false);
    EXPECT_EQ(rig.TakeLog(), "snd:tick b0:on_click");
}

TEST(Buttons, CheckButtonTogglesOnEveryClickAndSetCheckedAlwaysFires)
{
    WidgetRig rig;
    rig.MountFolder(ButtonScene("button_check", 1, false), "bt");
    auto* c = static_cast<cButtonCheck*>(rig.Load("buttons")->FindChildByName("b0"));
    rig.Watch(c, {"on_click", "on_check"});
    // Check buttons use quarter-width cells. Unchecked normal, over and pushed sit at u 0, 0.25
    // and 0.5, checked normal at 0.75, and checked over, pushed and disabled on the second row.
    EXPECT_EQ(Offset(c), std::make_pair(0.0f, 0.0f));
    rig.Mouse(InX(0), kInY, false);
    EXPECT_EQ(Offset(c), std::make_pair(0.25f, 0.0f));
    rig.Mouse(InX(0), kInY, true);
    EXPECT_EQ(Offset(c), std::make_pair(0.5f, 0.0f));
    // The release toggles the check. The press's sound comes first, then on_check before on_click.
    rig.Mouse(InX(0), kInY, false);
    EXPECT_TRUE(c->IsChecked());
    EXPECT_EQ(rig.TakeLog(), "snd:button b0:on_check b0:on_click");
    EXPECT_EQ(Offset(c), std::make_pair(0.75f, 0.0f)); // checked, normal
    rig.Mouse(InX(0), kInY, false);
    EXPECT_EQ(Offset(c), std::make_pair(0.0f, 0.5f)); // checked, over
    rig.Mouse(InX(0), kInY, true);
    EXPECT_EQ(Offset(c), std::make_pair(0.25f, 0.5f)); // checked, pushed
    rig.Mouse(InX(0), kInY, false);
    EXPECT_FALSE(c->IsChecked());
    EXPECT_EQ(rig.TakeLog(), "snd:button b0:on_check b0:on_click");
    // Through the property, with an unchanged value too.
    c->GetProperties().Get(cName("check"))->SetBool(false);
    EXPECT_EQ(rig.TakeLog(), "b0:on_check");
    c->SetEnabled(false);
    // SetChecked works while disabled and shows the checked disabled cell.
    c->SetChecked(true);
    EXPECT_EQ(Offset(c), std::make_pair(0.75f, 0.5f)); // checked, disabled
}

TEST(Buttons, RadioGroupChecksOneAndAClickOnTheCheckedOneFiresNothing)
{
    WidgetRig rig;
    rig.MountFolder(ButtonScene("button_radio", 3, false), "bt");
    cGameObject* tree = rig.Load("buttons");
    cButtonRadio* r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = static_cast<cButtonRadio*>(tree->FindChildByName("b" + std::to_string(i)));
        ASSERT_NE(r[i], nullptr);
        EXPECT_EQ(r[i]->TypeName(), cName("button_radio"));
        rig.Watch(r[i], {"on_click", "on_check"});
    }
    // Enter, press, release, then leave, so each click starts from a fresh entry.
    auto click = [&](int i) {
        rig.Mouse(InX(i), kInY, false);
        rig.Mouse(InX(i), kInY, true);
        rig.Mouse(InX(i), kInY, false);
        rig.Mouse(kOutX, kOutY, false);
        return rig.TakeLog();
    };
    EXPECT_EQ(click(0), "snd:button b0:on_check b0:on_click");
    // Checking 2 unchecks 0: the new one's on_check comes first, then the old one's, then the
    // click.
    EXPECT_EQ(click(2), "snd:button b2:on_check b0:on_check b2:on_click");
    EXPECT_FALSE(r[0]->IsChecked());
    EXPECT_FALSE(r[1]->IsChecked());
    EXPECT_TRUE(r[2]->IsChecked());
    // A click on the checked button plays its sound but neither rechecks it nor fires on_click.
    EXPECT_EQ(click(2), "snd:button");
    EXPECT_TRUE(r[2]->IsChecked());
    // Writing "radio" checks it the same way; false on a checked one only
    // unchecks it.
    r[1]->GetProperties().Get(cName("radio"))->SetBool(true);
    EXPECT_EQ(rig.TakeLog(), "b1:on_check b2:on_check");
    // Writing true again on the checked one fires nothing.
    r[1]->GetProperties().Get(cName("radio"))->SetBool(true);
    EXPECT_EQ(rig.TakeLog(), "");
}

TEST(Buttons, TextButtonColourFollowsTheStateAndKeepsItsFont)
{
    WidgetRig rig;
    rig.MountFolder(ButtonScene("button_text", 1, false), "bt");
    auto* t = static_cast<cButtonText*>(rig.Load("buttons")->FindChildByName("b0"));
    EXPECT_EQ(t->TypeName(), cName("button_text"));
    auto colour = [&] { return t->GetTransform().GetColor(); };
    // Only one channel of each default state colour is checked: green of normal, red and alpha of
    // over, blue of pushed.
    EXPECT_FLOAT_EQ(colour().g, 253 / 255.0f);
    rig.Mouse(InX(0), kInY, false);
    EXPECT_FLOAT_EQ(colour().r, 197 / 255.0f);
    EXPECT_FLOAT_EQ(colour().a, 167 / 255.0f);
    rig.Mouse(InX(0), kInY, true);
    EXPECT_FLOAT_EQ(colour().b, 3 / 255.0f);
    // A colour from the description's text form.
    t->GetProperties().Get(cName("normal_c"))->SetText("0.5 0.25 0.125 1");
    // The new normal colour shows once the pointer leaves and the state returns to normal.
    rig.Mouse(kOutX, kOutY, false);
    EXPECT_FLOAT_EQ(colour().r, 0.5f);
    EXPECT_FLOAT_EQ(colour().b, 0.125f);
    int32_t font = 0;
    t->GetProperties().Get(cName("pushed_font"))->GetI32(font);
    EXPECT_EQ(font, -1);
}

// Menu items, each with the children "selection" and "mouse_over".
SceneDescFixture MenuScene()
{
    // No hover sounds, so only the click sound joins the events in the log.
    SceneDescFixture f = ButtonScene("button_menu", 3, false);
    for (SceneFixtureNode& item : f.root.children) {
        SceneDescFixture::Object(item, "object", "selection");
        SceneDescFixture::Object(item, "object", "mouse_over");
    }
    return f;
}

TEST(Buttons, MenuClickSelectsOneAndTheHoverChildFollowsThePointer)
{
    WidgetRig rig;
    rig.MountFolder(MenuScene(), "bt");
    cGameObject* tree = rig.Load("buttons");
    cButtonMenu* m[3];
    for (int i = 0; i < 3; ++i) {
        m[i] = static_cast<cButtonMenu*>(tree->FindChildByName("b" + std::to_string(i)));
        rig.Watch(m[i], {"on_click"});
        // Both marker children start hidden.
        EXPECT_FALSE(m[i]->FindChildByName("selection")->IsVisible());
        EXPECT_FALSE(m[i]->FindChildByName("mouse_over")->IsVisible());
    }
    auto selected = [&] {
        std::string s;
        for (cButtonMenu* item : m)
            s += item->IsMenuSelected() ? "1" : "0";
        return s;
    };
    rig.Mouse(InX(1), kInY, false);
    EXPECT_TRUE(m[1]->FindChildByName("mouse_over")->IsVisible());
    rig.Mouse(InX(1), kInY, true);
    EXPECT_TRUE(m[1]->FindChildByName("mouse_over")->IsVisible()); // pushed keeps it
    rig.Mouse(InX(1), kInY, false);
    // Clicking an item selects it, and selection is exclusive within the row.
    EXPECT_EQ(selected(), "010");
    EXPECT_EQ(rig.TakeLog(), "snd:button b1:on_click");
    rig.Mouse(kOutX, kOutY, false);
    // mouse_over follows the pointer, not the selection.
    EXPECT_FALSE(m[1]->FindChildByName("mouse_over")->IsVisible());
    rig.Mouse(InX(2), kInY, false);
    rig.Mouse(InX(2), kInY, true);
    rig.Mouse(InX(2), kInY, false);
    EXPECT_EQ(selected(), "001");
    // Selecting the selected one again changes nothing.
    m[2]->SetMenuSelect(true);
    EXPECT_EQ(selected(), "001");
    // Writing menu_select selects that item and deselects the others.
    m[0]->GetProperties().Get(cName("menu_select"))->SetBool(true);
    EXPECT_EQ(selected(), "100");
}

TEST(Buttons, AnimButtonPlaysTheStateAnimations)
{
    WidgetRig rig;
    rig.MountFolder(ButtonScene("button_anim", 1, false), "bt");
    auto* a = static_cast<cButtonAnim*>(rig.Load("buttons")->FindChildByName("b0"));
    EXPECT_EQ(a->TypeName(), cName("button_anim"));
    cFakeAnimation anim({"normal", "mouse_over", "pushed", "disabled", "mouse_leave"});
    // The fake answers to every state name, so each state change shows up as its current
    // animation.
    a->GetAnimations().Add(&anim);
    rig.Mouse(InX(0), kInY, false);
    EXPECT_EQ(anim.current, cName("mouse_over"));
    rig.Mouse(InX(0), kInY, true);
    EXPECT_EQ(anim.current, cName("pushed"));
    // Back to normal: "normal" is current, so "mouse_leave" follows.
    rig.Mouse(kOutX, kOutY, true);
    EXPECT_EQ(anim.current, cName("mouse_leave"));
    rig.Mouse(kOutX, kOutY, false);
    a->SetEnabled(false);
    EXPECT_EQ(anim.current, cName("disabled"));
    // The list holds a pointer to this stack fake, so it is removed before the fake goes out of
    // scope.
    a->GetAnimations().Remove(&anim);
}

TEST(Buttons, TypeNamesComeFromTheCreatorTable)
{
    cGameScene& scene = *cGameScene::Instance();
    const char* types[] = {"button", "button_text", "button_check", "button_anim", "button_menu", "button_radio"};
    for (const char* type : types) {
        // Created with no parent, and the case deletes each object itself.
        cGameObject* o = scene.CreateObject(cName(type), cName("x"), nullptr);
        ASSERT_NE(o, nullptr) << type;
        EXPECT_EQ(o->TypeName(), cName(type));
        delete o;
    }
}

} // namespace
