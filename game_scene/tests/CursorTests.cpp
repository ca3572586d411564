/*
 * Tests the cursor manager in software mode against a small mounted cursor scene. SetUp writes the
 * scene and three cursor files into a "cursors" container and loads the scene. It then registers
 * entries that differ in having a scene object, a system cursor or both, and attaches a fake
 * "idle" animation to the "cursor" object. The tests drive the scene's mouse ray, input pass and
 * update to check where the drawn cursor goes and when its layer hides. They compare the window's
 * current cursor handle with each entry's system cursor to check system mode, showing, locking and
 * the settings hook.
 */
#include <gtest/gtest.h>

#include "AppTestUtil.h"
#include "CursorFixtures.h"
#include "SceneTestUtil.h"
#include "cCursor.h"
#include "cCursorLayer.h"
#include "cGameScene.h"
#include "PlatPath.h"
#include "cResourceManager.h"
#include "cSettings.h"
#include "cWin32Input.h"
#include "PlatHeadlessWindow.h"
#include "win32.h"

namespace {

// "cursor" has a scale of 2, a translation of (300, -40, 12) and a child "shadow" offset by (3, 3,
// 0). The load test expects the top translation zeroed and the scale and the child's offset kept.
// "cur_down" asks for sort 5 but is expected at 1000, and "cur_wait" is loaded disabled.
const char* kCursorScene = R"(<r>
  <resource name="cursor_scene" type="resource_scene">
    <object name="cursor" local="2 0 0 0 2 0 0 0 1 300 -40 12">
      <object name="shadow" local="1 0 0 0 1 0 0 0 1 3 3 0"/>
    </object>
    <object name="cur_down" sort="5"/>
    <object name="cur_wait" enabled="no"/>
  </resource>
</r>)";

// A software-mode cursor manager over a mounted cursor scene with a system
// cursor for "cursor", a damaged one for "cur_down", and "cur_left" with a
// system cursor only.
class CursorTest : public SceneTest
{
protected:
    void SetUp() override
    {
        cursor = cCursor::Instance();
        // Scene() runs before LoadCursors, and the load test expects the cursor layer under this
        // scene's camera.
        Scene();
        app.dir.Write("cursors/scene.resource", kCursorScene);
        // Width and height 8, so the pixel vector holds 8 x 8 = 64 values; the two files differ
        // only in that pixel value.
        app.dir.Write("cursors/arrow.cur", MakeCurFile(8, 8, 0, 0, std::vector<uint32_t>(64, 0xFF00FF00u)));
        app.dir.Write("cursors/left.cur", MakeCurFile(8, 8, 0, 0, std::vector<uint32_t>(64, 0xFF0000FFu)));
        // The load test expects this entry to end up with no system cursor and one "damaged" line
        // in the log.
        app.dir.Write("cursors/broken.cur", "not a cursor");
        cResourceManager::Instance()->AddContainer("cursors");
        // In software mode, selecting a cursor shows its scene object and leaves the window cursor
        // null.
        cursor->SetSystemMode(false);
        cursor->LoadCursors(cName("cursor_scene"));
        cursor->AddCursor(cName("cursor"), cName("idle"), cName("arrow"), 0.5f);
        // The file is damaged, so this entry keeps only its scene object.
        cursor->AddCursor(cName("cur_down"), cName("press"), cName("broken"), 0.0f);
        // No object named "cur_left" exists in the scene, so this entry gets only the system
        // cursor from "left".
        cursor->AddCursor(cName("cur_left"), cName("idle"), cName("left"), 0.0f);
        // Find yields a const object pointer; the cast lets the tests attach animations and read
        // the objects directly.
        arrow = const_cast<cGameObject*>(cursor->Find(cName("cursor"))->object);
        down = const_cast<cGameObject*>(cursor->Find(cName("cur_down"))->object);
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(down, nullptr);
        // One "idle" state, so selecting "cursor" can play its animation; the fixture owns it
        // until TearDown.
        animation = new cFakeAnimation({"idle"});
        arrow->GetAnimations().Add(animation);
    }
    void TearDown() override
    {
        // A test that deletes the camera's children frees the animation first and nulls this
        // pointer, so arrow is not touched after it may be gone.
        if (animation) {
            arrow->GetAnimations().Remove(animation);
            delete animation;
        }
        SceneTest::TearDown();
        cResourceManager::Instance()->RemoveContainer("cursors");
    }
    plat::CursorHandle WindowCursor() const { return cWin32Data::Instance()->GetCurrentCursor(); }
    // Null both for an unknown name and for an entry whose cursor file did not load or was never
    // found.
    plat::CursorHandle SystemCursorOf(const char* name) const
    {
        const cCursorEntry* entry = cursor->Find(cName(name));
        return entry && entry->systemCursor ? entry->systemCursor->GetHandle() : nullptr;
    }

    AppWindow app;
    cCursor* cursor = nullptr;
    cGameObject* arrow = nullptr;
    cGameObject* down = nullptr;
    cFakeAnimation* animation = nullptr;
};

} // namespace

TEST_F(CursorTest, SceneLoadPlacesTheObjectsAtTheLayerAboveEverything)
{
    cCursorLayer* layer = cursor->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetParent(), Scene().GetCamera());
    EXPECT_EQ(layer->GetName(), cName("cursor_scene"));
    EXPECT_EQ(layer->GetSort(), 1000);
    EXPECT_EQ(down->GetSort(), 1000);
    // The layer's sort reaches grandchildren too, not only the top objects.
    EXPECT_EQ(arrow->FindChild(cName("shadow"))->GetSort(), 1000);
    for (cGameObject* child : layer->GetChildren()) {
        EXPECT_FALSE(child->IsVisible()) << child->GetName().GetString();
        // Every top object starts hidden and at zero translation, so its place comes only from the
        // mouse.
        EXPECT_EQ(child->GetTransform().GetLocal().GetTranslation(), cVector3(0, 0, 0));
    }
    // Rotation and scale stay; the child's own offset too.
    EXPECT_EQ(arrow->GetTransform().GetLocal().m[0][0], 2.0f);
    EXPECT_EQ(arrow->FindChild(cName("shadow"))->GetTransform().GetLocal().GetTranslation(), cVector3(3, 3, 0));
    EXPECT_FALSE(SystemCursorOf("cur_down")); // damaged file: none, reported
    EXPECT_EQ(app.log.Count("Cursor file 'broken' is damaged"), 1);
    EXPECT_NE(cursor->Find(cName("cur_left")), nullptr);
    // The entry exists for its system cursor while its object stays null.
    EXPECT_EQ(cursor->Find(cName("cur_left"))->object, nullptr);
}

TEST_F(CursorTest, SoftwareCursorFollowsTheMouse)
{
    cursor->SetCursor(cName("cursor"));
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_EQ(WindowCursor(), nullptr);
    // The ray starts at (412, 300, -1800) along +z. The arrow is expected at the origin's x and y
    // and at the layer's own depth, and only after both ProcessInput and Update have run.
    Scene().SetMouseRay(cRay{{412.0f, 300.0f, -1800.0f}, {0, 0, 1}});
    Scene().ProcessInput();
    Scene().Update(0.0f);
    cVector3 at = arrow->GetWorld().GetTranslation();
    EXPECT_FLOAT_EQ(at.x, 412.0f);
    EXPECT_FLOAT_EQ(at.y, 300.0f);
    EXPECT_FLOAT_EQ(at.z, cCursorLayer::kDepth);

    // A disabled cursor stays where it was.
    cursor->SetEnabled(false);
    Scene().SetMouseRay(cRay{{10.0f, 20.0f, -1800.0f}, {0, 0, 1}});
    Scene().ProcessInput();
    Scene().Update(0.0f);
    EXPECT_FLOAT_EQ(arrow->GetWorld().GetTranslation().x, 412.0f);
    // Re-enabling uses the last ray, (10, 20), without setting it again.
    cursor->SetEnabled(true);
    Scene().ProcessInput();
    Scene().Update(0.0f);
    EXPECT_FLOAT_EQ(arrow->GetWorld().GetTranslation().x, 10.0f);
}

// The scene may delete its camera's children while the cursor lives on;
// the cursor then keeps only its system cursors.
// The pointer leaving the window takes the drawn cursor with it; coming
// back it shows at once where the pointer came in.
TEST_F(CursorTest, SoftwareCursorIsHiddenWhileThePointerIsAway)
{
    cWin32Input& input = *cWin32Input::Instance();
    // Input is bound to the headless window, whose pointer-in-window flag the test toggles below.
    ASSERT_TRUE(input.Init(app.window));
    cursor->SetCursor(cName("cursor"));
    cCursorLayer* layer = cursor->GetLayer();
    // One frame: input poll, then the ray, the scene's input and update, and finally the cursor's
    // own update, in that order.
    auto frame = [&](float x, float y) {
        input.Update(0.0f);
        Scene().SetMouseRay(cRay{{x, y, -1800.0f}, {0, 0, 1}});
        Scene().ProcessInput();
        Scene().Update(0.0f);
        cursor->Update(0.0f);
    };
    frame(500.0f, 400.0f);
    EXPECT_TRUE(layer->IsVisible());
    app.window->SetPointerInWindow(false);
    frame(1023.0f, 400.0f);
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_TRUE(arrow->IsVisible()); // the selected cursor stays selected
    // A second frame away keeps the layer hidden, so the hiding lasts as long as the pointer is
    // out.
    frame(1023.0f, 400.0f);
    EXPECT_FALSE(layer->IsVisible());
    app.window->SetPointerInWindow(true);
    frame(5.0f, 100.0f);
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_FLOAT_EQ(arrow->GetWorld().GetTranslation().x, 5.0f);
    EXPECT_FLOAT_EQ(arrow->GetWorld().GetTranslation().y, 100.0f);
}

TEST_F(CursorTest, DeletingTheLayerLeavesOnlyTheSystemCursors)
{
    cursor->SetCursor(cName("cursor"));
    // The fake animation is freed and nulled before the camera's children go, so TearDown skips
    // it.
    arrow->GetAnimations().Remove(animation);
    delete animation;
    animation = nullptr;
    Scene().DeleteCameraChildren();
    EXPECT_EQ(cursor->GetLayer(), nullptr);
    EXPECT_EQ(cursor->Find(cName("cursor"))->object, nullptr);
    EXPECT_EQ(cursor->Find(cName("cur_down"))->object, nullptr);
    EXPECT_NE(SystemCursorOf("cursor"), nullptr);

    // These calls run with no layer and no objects left; only their effect on the window cursor is
    // checked afterwards.
    cursor->Show(false);
    cursor->Show(true);
    cursor->SetEnabled(false);
    cursor->SetCursor(cName("cur_down"));
    cursor->SetSystemMode(true);
    // "cur_down" has no system cursor, so system mode falls back to the window's arrow cursor.
    EXPECT_EQ(WindowCursor(), cWin32Data::Instance()->GetArrowCursor());
    cursor->SetCursor(cName("cursor"));
    EXPECT_EQ(WindowCursor(), SystemCursorOf("cursor"));
}

TEST_F(CursorTest, SelectingPlaysTheAnimationAndHidesThePrevious)
{
    cursor->SetCursor(cName("cursor"));
    EXPECT_TRUE(animation->HasState(cAnimation::kStatePlaying));
    EXPECT_FLOAT_EQ(animation->GetLengthOf(cName("idle")), 0.5f);
    // Moving the time forward shows that selecting the same name again resets it to 0.
    animation->time = 0.3f;
    cursor->SetCursor(cName("cursor")); // again: restarts
    EXPECT_EQ(animation->time, 0.0f);

    cursor->SetCursor(cName("cur_down"));
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_TRUE(down->IsVisible());
    // Only a system cursor: the previous object goes, nothing is drawn.
    cursor->SetCursor(cName("cur_left"));
    EXPECT_FALSE(down->IsVisible());

    cursor->SetCursor(cName("cur_wait"));
    EXPECT_FALSE(cursor->GetLayer()->IsEnabled()); // the layer follows the object's enabled flag
}

TEST_F(CursorTest, LockedAndMissingNames)
{
    cursor->SetCursor(cName("cursor"));
    // While locked, selection calls are ignored, and a missing name is not even reported.
    cursor->mLocked = true;
    cursor->SetCursor(cName("cur_down"));
    cursor->SetCursor(cName("no_such_cursor"));
    EXPECT_EQ(cursor->GetCurrent(), cursor->Find(cName("cursor")));
    EXPECT_EQ(app.log.Count("missing"), 0);
    cursor->mLocked = false;
    // After unlocking, a missing name is logged once and leaves the current cursor and its object
    // as they were.
    cursor->SetCursor(cName("no_such_cursor"));
    EXPECT_EQ(app.log.Count("Cursor 'no_such_cursor' missing"), 1);
    EXPECT_EQ(cursor->GetCurrent(), cursor->Find(cName("cursor")));
    EXPECT_TRUE(arrow->IsVisible());
}

TEST_F(CursorTest, ShowAndSystemMode)
{
    cursor->SetCursor(cName("cursor"));
    cursor->Show(false);
    EXPECT_FALSE(arrow->IsVisible());
    cursor->Show(true);
    EXPECT_TRUE(arrow->IsVisible());

    cursor->SetSystemMode(true);
    // System mode hides the drawn object, and the window shows the entry's system cursor.
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_EQ(WindowCursor(), SystemCursorOf("cursor"));
    cursor->SetCursor(cName("cur_down")); // no system cursor: the default one stays
    EXPECT_EQ(WindowCursor(), cWin32Data::Instance()->GetArrowCursor());
    EXPECT_FALSE(down->IsVisible());
    cursor->SetCursor(cName("cur_left"));
    EXPECT_EQ(WindowCursor(), SystemCursorOf("cur_left"));
    cursor->Show(false); // hidden means no cursor at all, whatever file it has
    EXPECT_EQ(WindowCursor(), nullptr);
    cursor->Show(true);

    cursor->SetCursor(cName("cursor"));
    // Back in software mode, the selected object shows again and the window cursor is null.
    cursor->SetSystemMode(false);
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_EQ(WindowCursor(), nullptr);
}

TEST_F(CursorTest, SettingSwitchesTheMode)
{
    // The user data folder is pointed at the test folder before the settings object is made.
    SetUserDataFolder(plat::ToEnginePath(app.dir.Path()) + "\\");
    cSettings settings("maker", "product", true);
    // HookSettings runs after the settings exist, and writing the "system_cursor" string then
    // switches the mode in both directions; reading it back returns the string written.
    cursor->HookSettings();
    cursor->SetCursor(cName("cursor"));
    cPropertyTable::Handle setting = settings.GetProperties().Get(cName("system_cursor"));
    SetPropertyString(setting, "true");
    EXPECT_TRUE(cursor->IsSystemMode());
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_EQ(GetPropertyString(setting), "true");
    SetPropertyString(setting, "false");
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_EQ(GetPropertyString(setting), "false");
}
