/*
 * Drives plain and modal windows through their show cycle and checks state, visibility, openness,
 * the modal stack and clip times after each step. One table of rows runs in order against one
 * scene, so each row starts from whatever the rows before it left. Windows are looked up by name
 * in a map. A deletion shows up through an on_delete handler that writes into a map declared
 * before the rig. Two more tests mount a dialog scene beside a scene with an outer button: one
 * checks which clicks get through during each phase of a modal window, the other checks that Show
 * plays a set sound once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game_scene/tests/WidgetRig.h"
#include "cGameScene.h"
#include "cMotionBase.h"
#include "windows/cModalWindow.h"

namespace WindowShowCycleTests {

namespace {

// Windows under test: the protected delete-when-closed switch opened up.
template <class Base>
struct TestWindow : Base
{
    // The window's scene is loaded in the constructor, so children such as "panel" and "glow"
    // exist before any row looks them up.
    TestWindow(const char* name, cGameObject* parent) : Base(cName(name), parent) { Base::LoadOwnScene(); }
    using Base::SetDeleteWhenClosed;
};

// The scene of the window "anim": "panel" carries the show cycle's clips
// on one motion (appear 0.5 s, working 1 s without looping, disappear
// 0.5 s played backwards), "glow" loops "main" (4 s) on a motion of its own.
SceneDescFixture AnimatedWindowScene()
{
    SceneDescFixture f;
    f.sceneName = "anim";
    GSceneFixture& g = f.GScene("wa_motions");
    SceneDescFixture::AddMotion(g, "fade", {0, 1}, {}, {}, {0, 0, 0, 10, 0, 0}, {},
                                {{"appear", 0, 1, 0.5f}, {"working", 0, 1, 1.0f}, {"disappear", 1, 0, 0.5f}});
    SceneDescFixture::AddMotion(g, "pulse", {0, 1}, {}, {}, {0, 0, 0, 0, 10, 0}, {}, {{"main", 0, 1, 4.0f}});
    SceneFixtureNode& panel = SceneDescFixture::Object(f.root, "object", "panel");
    SceneDescFixture::Set(panel, "motion", "wa_motions", "fade");
    SceneFixtureNode& glow = SceneDescFixture::Object(f.root, "object", "glow");
    SceneDescFixture::Set(glow, "motion", "wa_motions", "pulse");
    // Marked as looping, glow's "main" clock keeps running across Show. After the anim updates
    // 0.3, 0.3, 0.6, 0.9, 0.3, 0.3 and 0.3 it reads 3.0, which the "does not restart main" row
    // expects.
    glow.loops.push_back({"main", true});
    return f;
}

enum class Op
{
    Show,
    Hide,
    SetState,
    Update,        // one scene update of dt seconds
    MarkDelete,    // the delete-pending flag set by hand
    // Used only on "plain", which is built as TestWindow<cWindow>, the type the handler casts to.
    DeleteWhenClosed,
};

// Lies outside the states 0 to 3 that the rows use.
constexpr int kGone = -1; // the window was deleted

struct Row
{
    const char* what;
    const char* window;
    Op op;
    // SetState truncates this float to int32_t, so 2 means state 2.
    float arg; // dt for Update, the state for SetState
    // As the rows show, 0 is hidden, 1 appearing, 2 shown and 3 disappearing.
    int state; // the window's state afterwards, or kGone
    bool visible;
    // Names are joined by single spaces, as Stack() builds them; "" means an empty stack.
    const char* stack;         // the modal stack, bottom first
    const char* clip = nullptr; // "<child>:<seconds>": that child's motion time
    // clip names the child whose motion is read, and time is its expected motion time, checked to
    // within 1e-4 s.
    float time = 0.0f;
};

// Lists the modal stack from bottom to top as one string, so a row can compare the whole order at
// once.
std::string Stack()
{
    std::string out;
    // A space is put in front of every name except the first, so an empty stack gives "".
    for (const cGameObject* o : cGameScene::Instance()->GetModalStack())
        out += (out.empty() ? "" : " ") + o->GetName().GetString();
    return out;
}

TEST(WindowShowCycle, StatesAnimationsAndTheModalStack)
{
    std::map<std::string, bool> deleted; // outlives the rig, which deletes what is left
    WidgetRig rig;
    rig.MountFolder(AnimatedWindowScene(), "anim");
    cGameObject* camera = cGameScene::Instance()->GetCamera();
    std::map<std::string, cWindow*> windows;
    windows["plain"] = new TestWindow<cWindow>("plain", camera);
    windows["anim"] = new TestWindow<cWindow>("anim", camera);
    for (const char* name : {"m1", "m2", "m3"})
        windows[name] = new TestWindow<cModalWindow>(name, camera);
    // key is the name copied into its own string, and the handler captures it by value.
    for (auto& [name, w] : windows) {
        const std::string key = name;
        w->SetEventHandler(cName("on_delete"),
                           MakeFunctionCallback<void(cGameObject*)>([&deleted, key](cGameObject*) { deleted[key] = true; }));
    }

    // Panel trace: after 0.3 + 0.3 the 0.5 s appear has ended and working restarts at 0. The
    // overshoot is not carried over. After 0.9 + 0.3 the 1 s working ends and disappear starts at
    // 0.5, because that clip runs from 1 back to 0. Another 0.3 leaves 0.2.
    const Row rows[] = {
        // No animations: appearing lasts one update, shown lasts until hidden.
        {"plain starts hidden", "plain", Op::Update, 0.1f, 0, false, ""},
        {"plain show: appearing", "plain", Op::Show, 0, 1, true, ""},
        {"plain appear passes in one update", "plain", Op::Update, 0.1f, 2, true, ""},
        {"plain stays shown without working", "plain", Op::Update, 5.0f, 2, true, ""},
        {"plain hide: disappearing", "plain", Op::Hide, 0, 3, true, ""},
        {"plain disappear passes in one update", "plain", Op::Update, 0.1f, 0, false, ""},
        {"plain hide while hidden shows the disappear phase", "plain", Op::Hide, 0, 3, true, ""},
        {"plain and hides again", "plain", Op::Update, 0.1f, 0, false, ""},

        // Animated: each phase lasts as long as its clip.
        {"anim show", "anim", Op::Show, 0, 1, true, "", "panel", 0.0f},
        {"anim appearing", "anim", Op::Update, 0.3f, 1, true, "", "glow", 0.3f},
        {"anim appear ended: shown, working starts", "anim", Op::Update, 0.3f, 2, true, "", "panel", 0.0f},
        {"anim working runs", "anim", Op::Update, 0.6f, 2, true, "", "panel", 0.6f},
        {"anim SetState(2) again restarts working", "anim", Op::SetState, 2, 2, true, "", "panel", 0.0f},
        {"anim working still runs", "anim", Op::Update, 0.9f, 2, true, "", "panel", 0.9f},
        {"anim working ended: it closes itself", "anim", Op::Update, 0.3f, 3, true, "", "panel", 0.5f},
        {"anim disappearing", "anim", Op::Update, 0.3f, 3, true, "", "panel", 0.2f},
        {"anim disappear ended: hidden", "anim", Op::Update, 0.3f, 0, false, ""},
        {"anim show while main plays does not restart main", "anim", Op::Show, 0, 1, true, "", "glow", 3.0f},

        // A long frame still makes one transition per update.
        {"one step: appearing to shown", "anim", Op::Update, 10.0f, 2, true, ""},
        {"one step: shown to disappearing", "anim", Op::Update, 10.0f, 3, true, ""},
        {"one step: disappearing to hidden", "anim", Op::Update, 10.0f, 0, false, ""},

        // Modal windows sit on the stack while appearing or shown.
        {"m1 show: pushed", "m1", Op::Show, 0, 1, true, "m1"},
        {"m2 show: pushed on top", "m2", Op::Show, 0, 1, true, "m1 m2"},
        {"m1 shown again under m2 keeps its place", "m1", Op::SetState, 2, 2, true, "m1 m2"},
        {"m3 show: pushed on top", "m3", Op::Show, 0, 1, true, "m1 m2 m3"},
        {"m2 hide: off the stack at once", "m2", Op::Hide, 0, 3, true, "m1 m3"},
        {"m2 hidden after the update", "m2", Op::Update, 0.1f, 0, false, "m1 m3"},
        {"m1 show below the top keeps its place", "m1", Op::Show, 0, 1, true, "m1 m3"},
        {"m3 SetState(0): off the stack, hidden", "m3", Op::SetState, 0, 0, false, "m1"},
        {"m2 shown again: pushed on top", "m2", Op::SetState, 2, 2, true, "m1 m2"},
        {"m1 hide", "m1", Op::Hide, 0, 3, true, "m2"},
        {"m2 hide", "m2", Op::Hide, 0, 3, true, ""},
        {"both hidden", "m2", Op::Update, 0.1f, 0, false, ""},

        // Deletion when closed.
        {"plain: delete when closed", "plain", Op::DeleteWhenClosed, 0, 0, false, ""},
        {"plain show", "plain", Op::Show, 0, 1, true, ""},
        {"plain shown", "plain", Op::Update, 0.1f, 2, true, ""},
        {"plain hide", "plain", Op::Hide, 0, 3, true, ""},
        {"plain hidden and marked", "plain", Op::Update, 0.1f, 0, false, ""},
        {"plain deleted by the next update", "plain", Op::Update, 0.1f, kGone, false, ""},
        {"m1 show", "m1", Op::Show, 0, 1, true, "m1"},
        {"m1 marked for deletion while open", "m1", Op::MarkDelete, 0, 1, true, "m1"},
        {"m1 deleted: off the stack", "m1", Op::Update, 0.1f, kGone, false, ""},
        {"anim show", "anim", Op::Show, 0, 1, true, ""},
        {"anim shown", "anim", Op::Update, 10.0f, 2, true, ""},
        {"anim working", "anim", Op::Update, 0.4f, 2, true, "", "panel", 0.4f},
        {"anim marked for deletion", "anim", Op::MarkDelete, 0, 2, true, "", "panel", 0.4f},
        {"anim SetState(2) on a marked window changes nothing", "anim", Op::SetState, 2, 2, true, "", "panel", 0.4f},
        {"anim deleted", "anim", Op::Update, 0.1f, kGone, false, ""},
    };
    // Rows share one scene and run in order, so each expectation depends on every row before it.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The windows map still holds the pointer after deletion, so this check stops the row
        // before that pointer is used.
        ASSERT_FALSE(deleted[r.window]);
        cWindow* w = windows[r.window];
        switch (r.op) {
        case Op::Show: w->Show(); break;
        case Op::Hide: w->Hide(); break;
        case Op::SetState: w->SetState(int32_t(r.arg)); break;
        case Op::Update: cGameScene::Instance()->Update(r.arg); break;
        // The flag is set directly, so the next update deletes the window even while it is open,
        // as the m1 and anim rows show.
        case Op::MarkDelete: w->SetFlags(cGameObject::kDeletePending, true); break;
        case Op::DeleteWhenClosed:
            static_cast<TestWindow<cWindow>*>(w)->SetDeleteWhenClosed(true);
            break;
        }
        // The pointer is no longer usable here, so only the deleted flag and the stack are
        // checked.
        if (r.state == kGone) {
            EXPECT_TRUE(deleted[r.window]);
        } else {
            EXPECT_EQ(w->GetState(), r.state);
            EXPECT_EQ(w->IsVisible(), r.visible);
            // Open means visible and appearing or shown. A disappearing window is still visible
            // but not open.
            EXPECT_EQ(w->IsOpen(), r.visible && (r.state == 1 || r.state == 2));
        }
        EXPECT_EQ(Stack(), r.stack);
        if (r.clip) {
            // Reads the motion time of the named child of this row's window.
            cMotionBase* motion = w->FindChildByName(r.clip)->GetMotion();
            ASSERT_NE(motion, nullptr);
            EXPECT_NEAR(motion->GetTime(), r.time, 1e-4f);
        }
    }
}

// A modal window "dlg" whose appear and disappear clips last 0.5 s, with a
// 64-unit button "inner" at (32, 32); a button "outer" at (160, 32) comes
// after it in the tree.
SceneDescFixture DialogScene()
{
    SceneDescFixture f;
    f.sceneName = "dlg";
    f.AddSolidTexture("dlg_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("dlg_models");
    SceneDescFixture::AddQuadModel(g, "quad", 0, 0, 64, 64, "dlg_white");
    SceneDescFixture::AddMotion(g, "fade", {0, 1}, {}, {}, {0, 0, 0, 0, 0, 0}, {},
                                {{"appear", 0, 1, 0.5f}, {"disappear", 1, 0, 0.5f}});
    SceneFixtureNode& panel = SceneDescFixture::Object(f.root, "object", "panel");
    SceneDescFixture::Set(panel, "motion", "dlg_models", "fade");
    SceneFixtureNode& inner = SceneDescFixture::Object(f.root, "button", "inner");
    SceneDescFixture::Set(inner, "model", "dlg_models", "quad");
    SceneDescFixture::Place(inner, 32, 32);
    // Adds the "chime" sound that SetSound finds in the sound test.
    WidgetRig::AddSound(f, "chime");
    return f;
}

SceneDescFixture OuterScene()
{
    SceneDescFixture f;
    f.sceneName = "outer_scene";
    f.AddSolidTexture("out_white", 0xFFFFFFFF);
    SceneDescFixture::AddQuadModel(f.GScene("out_models"), "quad", 0, 0, 64, 64, "out_white");
    SceneFixtureNode& outer = SceneDescFixture::Object(f.root, "button", "outer");
    SceneDescFixture::Set(outer, "model", "out_models", "quad");
    SceneDescFixture::Place(outer, 160, 32);
    return f;
}

TEST(WindowShowCycle, ModalWindowTakesNoButtonInputWhileAppearingOrDisappearing)
{
    WidgetRig rig;
    rig.MountFolder(DialogScene(), "dlg");
    rig.MountFolder(OuterScene(), "outer");
    auto* dialog = new TestWindow<cModalWindow>("dlg", cGameScene::Instance()->GetCamera());
    cGameObject* outer = rig.Load("outer_scene")->FindChildByName("outer");
    rig.Watch(dialog->FindChildByName("inner"), {"on_click"});
    rig.Watch(outer, {"on_click"});
    // Presses and releases at height 64. It returns what the watched buttons logged since the last
    // take.
    auto click = [&](int32_t x) {
        rig.Mouse(x, 64, true);
        rig.Mouse(x, 64, false);
        return rig.TakeLog();
    };
    // These x values hit the middle of each 64-unit button: 32 + 32 for inner and 160 + 32 for
    // outer.
    constexpr int32_t kInner = 64, kOuter = 192;

    EXPECT_EQ(click(kInner), "");
    EXPECT_EQ(click(kOuter), "outer:on_click");

    dialog->Show();
    // While the dialog is appearing, a click reaches neither its own button nor the one outside
    // it.
    EXPECT_EQ(click(kInner), "");
    EXPECT_EQ(click(kOuter), "");
    ASSERT_EQ(dialog->GetState(), cWindow::kAppearing);

    // Long enough for the 0.5 s appear clip to finish.
    rig.Idle(0.5f);
    ASSERT_EQ(dialog->GetState(), cWindow::kShown);
    EXPECT_EQ(click(kInner), "inner:on_click");
    EXPECT_EQ(click(kOuter), ""); // outside the top modal window

    dialog->Hide();
    EXPECT_EQ(click(kInner), "");
    EXPECT_EQ(click(kOuter), ""); // the disappearing window ends the pass before it
    ASSERT_EQ(dialog->GetState(), cWindow::kDisappearing);

    // The 0.5 s disappear clip runs out, and the window leaves the stack for good.
    rig.Idle(0.5f);
    ASSERT_EQ(dialog->GetState(), cWindow::kHidden);
    EXPECT_EQ(click(kInner), "");
    // Once the dialog is hidden, outside clicks get through again and the inner button gets
    // nothing.
    EXPECT_EQ(click(kOuter), "outer:on_click");
}

TEST(WindowShowCycle, ShowPlaysTheWindowsSoundOnce)
{
    WidgetRig rig;
    rig.MountFolder(DialogScene(), "dlg");
    auto* dialog = new TestWindow<cModalWindow>("dlg", cGameScene::Instance()->GetCamera());
    dialog->Show();
    rig.Idle();
    EXPECT_EQ(rig.TakeLog(), ""); // no sound set: silent
    dialog->SetSound("chime");
    // A name the rig knows gives the window a sound.
    ASSERT_TRUE(dialog->GetSound());
    dialog->Hide();
    rig.Idle(1.0f);
    EXPECT_EQ(rig.TakeLog(), ""); // hiding plays nothing
    dialog->Show();
    rig.Idle();
    // The second idle gives the sound time to start before the log is read.
    rig.Idle(1.0f);
    EXPECT_EQ(rig.TakeLog(), "snd:chime");
    EXPECT_EQ(rig.snd->GetSoundGroup().GetVoices().size(), 1u); // played once, not looping
    // An unknown name clears the sound, so the Show that follows is silent.
    dialog->SetSound("absent");
    EXPECT_FALSE(dialog->GetSound());
    dialog->Hide();
    rig.Idle(1.0f);
    dialog->Show();
    rig.Idle();
    EXPECT_EQ(rig.TakeLog(), "");
}

} // namespace

} // namespace WindowShowCycleTests
