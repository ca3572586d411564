/*
 * Tests the widget object types (camera object, clip rect, scroller, scroll controller, scroll bar
 * and button, frame) on SceneDrawRig's headless device. Most tests mount a description built from
 * WidgetScene's solid textures and flat quad models, create or load the widget below the scene's
 * camera object, and check layout numbers, render list contexts or presented pixels. ScriptedMouse
 * drives the shared input window: each Poll sets cursor and button, updates cWin32Input and runs
 * one scene input pass, so presses and drags take effect in call order. cClickProbe records which
 * left-button presses and releases reach an object in that pass. Screen rows count from the top,
 * so world y is screen height minus row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GoldenImage.h"
#include "ObjectTypeNames.h"
#include "PlatHeadlessWindow.h"
#include "SceneDrawRig.h"
#include "cCamera.h"
#include "cClipRect.h"
#include "cGCamera.h"
#include "cDirectGraphicsText.h"
#include "cFrame.h"
#include "cScrollBar.h"
#include "cScrollButton.h"
#include "cScrollController.h"
#include "cScroller.h"
#include "cTextManager.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "cWin32Input.h"

namespace {

// Code the probe passes to WasPressed and WasReleased for the left button.
constexpr int32_t kLeftButton = 2 * 256 + 0;

cGameScene& Scene()
{
    return *cGameScene::Instance();
}

// Records what each left-button press and release saw.
class cClickProbe : public cGameObject
{
public:
    using cGameObject::cGameObject;
    cGameObject* target = nullptr;
    int presses = 0, releases = 0;
    bool hit = false;
    // Counts edges, not the held state; hit is recomputed at each press, so it keeps the last
    // press's result. Returning false leaves the input unclaimed.
    bool HandleInput() override
    {
        // The service may not exist yet; then nothing is counted.
        const cWin32Input* input = cWin32Input::Existing();
        if (input && input->WasPressed(kLeftButton)) {
            ++presses;
            hit = target && target->HitTestShape();
        }
        if (input && input->WasReleased(kLeftButton))
            ++releases;
        return false;
    }
};

// A scripted mouse over the headless window: positions are screen pixels
// (rows from the top); each poll runs one input pass of the scene.
struct ScriptedMouse
{
    plat::HeadlessWindow* window;
    cWin32Input& input = *cWin32Input::Instance();
    // Every ScriptedMouse uses the one window from TestInputWindow, so each Init is given the
    // window the service already holds.
    explicit ScriptedMouse()
    {
        window = TestInputWindow();
        EXPECT_TRUE(input.Init(window));
    }
    // Only the input pass runs here, not the scene update; tests call rig.Frame where time must
    // pass. dt defaults to one 60th of a second.
    void Poll(int32_t x, int32_t row, bool down, float dt = 1.0f / 60)
    {
        // The lambda sets the cursor and button 0, which input.Update then reads.
        window->ScriptPoll([&](plat::HeadlessWindow& w) {
            w.SetCursorPosition(x, row);
            w.SetButton(0, down);
        });
        input.Update(dt);
        cGameScene::Instance()->ProcessInput();
    }
};

// Textures and flat models for the widget scenes (sizes in the model names).
SceneDescFixture WidgetScene(const std::string& name)
{
    // AddQuadModel takes two corners: box100 spans 0..100 in x and y, item40x30 spans 0..40 by
    // 0..30.
    SceneDescFixture f;
    f.sceneName = name;
    f.AddSolidTexture("w_white", 0xFFFFFFFF);
    f.AddSolidTexture("w_red", 0xFFFF0000);
    GSceneFixture& g = f.GScene("w_models");
    SceneDescFixture::AddQuadModel(g, "box100", 0, 0, 100, 100, "w_white");
    SceneDescFixture::AddQuadModel(g, "box64", 0, 0, 64, 64, "w_white");
    SceneDescFixture::AddQuadModel(g, "red64", 0, 0, 64, 64, "w_red");
    SceneDescFixture::AddQuadModel(g, "item40x30", 0, 0, 40, 30, "w_white");
    SceneDescFixture::AddQuadModel(g, "wide150x80", 0, 0, 150, 80, "w_white");
    SceneDescFixture::AddQuadModel(g, "narrow60x60", 0, 0, 60, 60, "w_white");
    return f;
}

// The model property names pack and model joined by a dot, as "w_models.box64"; the position is
// set only through the local translation.
cGameObject* Geometry(cGameObject* parent, const char* name, const char* model, float x = 0, float y = 0)
{
    cGameObject* g = cGameScene::Instance()->CreateObject(TypeNameGeometry(), cName(name), parent);
    SetPropertyString(g->GetProperties().Get(cName("model")), std::string("w_models.") + model);
    cMatrix4 m;
    m.SetTranslation({x, y, 0});
    g->SetLocal(m);
    return g;
}

// Local, not world: the layout tests check what the widget wrote into each item's own matrix.
cVector3 Position(const cGameObject* o)
{
    return o->GetTransform().GetLocal().GetTranslation();
}

// ---- Camera object -------------------------------------------------------

TEST(CameraObject, ProjectionBecomesPerspectiveWithTheScreenAspectOnlyAfterAWrite)
{
    // 160 x 120 screen, so the aspect checked below is 120 / 160 = 0.75.
    SceneDrawRig rig(160, 120);
    auto* cam = static_cast<cCamera*>(Scene().CreateObject(TypeNameCamera(), cName("c"), Scene().GetCamera()));
    const cMatrix4 before = cam->GetCamera().GetProjection();
    rig.Frame(0.1f);
    // A byte-for-byte compare: any change to the projection, however small, fails.
    EXPECT_EQ(std::memcmp(&before, &cam->GetCamera().GetProjection(), sizeof before), 0)
        << "no projection property written: the creator's projection stays";

    struct Case
    {
        const char* property;
        const char* value;
        float fov;
    } cases[] = {{"fov", "0.785398", 0.785398f}, {"aspect", "3.0", 1.5707964f}};
    for (const Case& c : cases) {
        auto* o = static_cast<cCamera*>(Scene().CreateObject(TypeNameCamera(), cName(c.property), Scene().GetCamera()));
        SetPropertyString(o->GetProperties().Get(cName(c.property)), c.value);
        rig.Frame(0.0f);
        const cMatrix4& p = o->GetCamera().GetProjection();
        // m[2][3] of 1 copies z into w for the perspective divide, and m[3][3] of 0 drops the
        // constant w of an orthographic projection.
        EXPECT_FLOAT_EQ(p.m[2][3], 1.0f) << c.property << ": perspective divide";
        EXPECT_FLOAT_EQ(p.m[3][3], 0.0f) << c.property;
        // For fov 0.785398: 1 / tan(0.392699) = 2.41421 for m[1][1], and 2.41421 * 0.75 = 1.81066
        // for m[0][0].
        EXPECT_NEAR(p.m[1][1], 1.0f / std::tan(c.fov / 2), 1e-4) << c.property;
        EXPECT_NEAR(p.m[0][0], p.m[1][1] * 120.0f / 160.0f, 1e-4) << c.property << ": the screen's aspect";
    }
}

TEST(CameraObject, PlacementIgnoresParentsAndFollowsOffsetOnlyWhenPlaced)
{
    SceneDrawRig rig;
    cGameObject* parent = new cGameObject(cName("moved"), Scene().GetCamera());
    cMatrix4 far;
    far.SetTranslation({500, 0, 0});
    parent->SetLocal(far);
    auto* cam = static_cast<cCamera*>(Scene().CreateObject(TypeNameCamera(), cName("c"), parent));
    new cGameObject(cName("sibling"), parent);
    cMatrix4 local;
    local.SetTranslation({10, 20, 30});
    cam->SetLocal(local);
    // Twelve numbers: the rows of an identity 3 x 3 rotation, then the translation 1 2 3; they
    // read back in six-decimal form.
    SetPropertyString(cam->GetProperties().Get(cName("offset")), "1 0 0 0 1 0 0 0 1 1 2 3");
    std::string text;
    cam->GetProperties().Get(cName("offset"))->GetText(text);
    EXPECT_EQ(text, "1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000 1.000000 "
                    "2.000000 3.000000");
    // Placing happens in OnLoaded: local (10, 20, 30) plus the offset's (1, 2, 3) gives (11, 22,
    // 33), without the parent's 500.
    cam->OnLoaded();
    const cVector3 placed = cam->GetCamera().GetTransform().GetTranslation();
    EXPECT_FLOAT_EQ(placed.x, 11.0f) << "the parent's 500 is not applied";
    EXPECT_FLOAT_EQ(placed.y, 22.0f);
    EXPECT_FLOAT_EQ(placed.z, 33.0f);
    EXPECT_EQ(parent->GetChildren().front(), cam) << "moved to the front of its siblings";

    // The local translation goes back to the origin and a frame runs, but the camera keeps x 11
    // from the last placement.
    local.SetTranslation({0, 0, 0});
    cam->SetLocal(local);
    rig.Frame(0.1f);
    EXPECT_FLOAT_EQ(cam->GetCamera().GetTransform().GetTranslation().x, 11.0f)
        << "a plain move does not place the camera";
}

TEST(CameraObject, LoadingInADetachedTreeLeavesTheSceneAlone)
{
    SceneDrawRig rig;
    // A scene object moved since the last update: its world matrix is stale.
    cGameObject* inScene = new cGameObject(cName("in_scene"), Scene().GetCamera());
    // A frame brings the world matrix up to date at x 0 before the move; the move to 70 is not
    // applied until the next scene update.
    rig.Frame();
    cMatrix4 moved;
    moved.SetTranslation({70, 0, 0});
    inScene->SetLocal(moved);

    // Built as a loader thread builds: a tree not under the scene root.
    cGameObject detached(cName("detached"), nullptr);
    cMatrix4 at;
    at.SetTranslation({5, 0, 0});
    detached.SetLocal(at);
    auto* cam = static_cast<cCamera*>(Scene().CreateObject(TypeNameCamera(), cName("c"), &detached));
    auto* beside = new cGameObject(cName("beside"), &detached);
    // With beside moved ahead of the camera, the front check below shows that OnLoaded put the
    // camera first again.
    detached.MoveChild(beside, true);
    cam->OnLoaded();
    EXPECT_FLOAT_EQ(inScene->GetWorld().GetTranslation().x, 0.0f) << "the scene tree is not touched";
    // beside's world is detached's 5 plus its own 0.
    EXPECT_FLOAT_EQ(beside->GetWorld().GetTranslation().x, 5.0f) << "its own tree is brought up to date";
    EXPECT_EQ(detached.GetChildren().front(), cam);

    // Attached to the scene, loading updates the whole scene.
    auto* attached = static_cast<cCamera*>(Scene().CreateObject(TypeNameCamera(), cName("a"), Scene().GetCamera()));
    // This camera is under the scene root, so its OnLoaded updates the scene and inScene's world
    // reaches the 70 set above.
    attached->OnLoaded();
    EXPECT_FLOAT_EQ(inScene->GetWorld().GetTranslation().x, 70.0f);
}

// A quad at z 100 in front of a 90-degree perspective camera at the origin.
SceneDescFixture PerspectiveScene()
{
    // fov 1.5707964 is 90 degrees; box64 placed at (-10, -10, 100) spans -10..54 in x and y at
    // depth 100.
    SceneDescFixture f = WidgetScene("persp_scene");
    SceneFixtureNode& cam = SceneDescFixture::Object(f.root, "camera", "persp");
    SceneDescFixture::Set(cam, "fov", "1.5707964");
    SceneFixtureNode& quad = SceneDescFixture::Object(cam, "geometry", "quad");
    SceneDescFixture::Set(quad, "model", "w_models", "box64");
    SceneDescFixture::Place(quad, -10, -10, 100);
    return f;
}

TEST(CameraObject, ObjectsUnderAPerspectiveCameraPickThroughIt)
{
    // On a 128-pixel screen at 90 degrees, 100 units at depth 100 cover 64 pixels: x 54 lands at
    // pixel 64 + 34.6, about 98.6.
    SceneDrawRig rig(128, 128);
    rig.MountFolder(PerspectiveScene(), "persp");
    ScriptedMouse mouse;
    cGameObject* tree = rig.Load("persp_scene");
    ASSERT_NE(tree, nullptr);
    cGameObject* cam = tree->FindChildByName("persp");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->TypeName(), TypeNameCamera());
    cGameObject* quad = cam->FindChildByName("quad");
    auto* probe = new cClickProbe(cName("probe"), cam);
    probe->target = quad;
    // Behind the perspective camera: a probe that picks with whatever ray
    // the screen camera leaves.
    auto* screenProbe = new cClickProbe(cName("screen"), Scene().GetCamera());
    screenProbe->target = quad;
    // Moved within the screen camera's children, like the sibling moves in the placement tests.
    Scene().GetCamera()->MoveChild(screenProbe, true);
    const auto frame = rig.Frame(0.0f);
    // The quad spans x -10 .. 54 at depth 100: under the 90-degree camera
    // it covers the middle of the screen and about 35 pixels to its right.
    EXPECT_NE(rig.At(frame, 70, 64), 0xFF000000u);
    EXPECT_EQ(rig.At(frame, 110, 64), 0xFF000000u);

    struct Case
    {
        int32_t x, row;
        bool hit;
    } cases[] = {{64, 64, true}, {90, 64, true}, {110, 64, false}, {64, 20, false}};
    for (const Case& c : cases) {
        // A press then a release; hit is set at the press.
        mouse.Poll(c.x, c.row, true);
        mouse.Poll(c.x, c.row, false);
        EXPECT_EQ(probe->hit, c.hit) << c.x << "," << c.row;
    }
    // Through the screen camera, pixel (90, 64) lies beyond the quad's 54.
    mouse.Poll(90, 64, true);
    // One press reaches both probes; only the one below the perspective camera hits.
    EXPECT_FALSE(screenProbe->hit);
    EXPECT_TRUE(probe->hit);
    mouse.Poll(90, 64, false);
}

// ---- Clip rect -----------------------------------------------------------

// A 64 x 64 clip window at (16, 16) holding a quad at (48, 48) half outside
// it, then a red quad after the clip rect at (16, 80) that is not clipped.
SceneDescFixture ClipScene()
{
    // clip spans 16..80; inner, placed at 32 within it, spans world 48..112 in x and y; after
    // spans x 64..128 and y 80..144.
    SceneDescFixture f = WidgetScene("clip_scene");
    SceneFixtureNode& clip = SceneDescFixture::Object(f.root, "clip_rect", "clip");
    SceneDescFixture::Set(clip, "model", "w_models", "box64");
    SceneDescFixture::Place(clip, 16, 16);
    SceneFixtureNode& inner = SceneDescFixture::Object(clip, "geometry", "inner");
    SceneDescFixture::Set(inner, "model", "w_models", "box64");
    SceneDescFixture::Place(inner, 32, 32);
    SceneFixtureNode& after = SceneDescFixture::Object(f.root, "geometry", "after");
    SceneDescFixture::Set(after, "model", "w_models", "red64");
    SceneDescFixture::Place(after, 64, 80);
    return f;
}

TEST(ClipRect, ChildIsCutAtTheClipEdgeAndLaterSiblingsAreNot)
{
    // 128 x 160 screen: world y 60 is row 100.
    SceneDrawRig rig(128, 160);
    rig.MountFolder(ClipScene(), "clip");
    cGameObject* tree = rig.Load("clip_scene");
    ASSERT_NE(tree, nullptr);
    auto* clip = dynamic_cast<cClipRect*>(tree->FindChildByName("clip"));
    ASSERT_NE(clip, nullptr);
    const auto frame = rig.Frame();

    // The recorded draws: the inner quad goes with the clip rect's camera
    // and its scissor over the clip box; the later sibling does not.
    cGameObject* inner = clip->FindChildByName("inner");
    bool sawInner = false, sawAfter = false;
    // Each render list entry pairs a draw context with its object.
    for (const auto& [context, object] : Scene().GetRenderList()) {
        if (object == inner) {
            sawInner = true;
            ASSERT_NE(context, nullptr);
            EXPECT_EQ(context->camera, &clip->GetCamera());
            EXPECT_TRUE(context->camera->IsScissorEnabled());
            const cBox& rect = context->camera->GetScissorRect();
            // The scissor box in screen pixels: x 16..80 and rows 160 - 80 = 80 to 160 - 16 = 144,
            // each shifted half a pixel.
            EXPECT_NEAR(rect.min.x, 16.5f, 1.0f); // screen pixels, rows from the top
            EXPECT_NEAR(rect.max.x, 80.5f, 1.0f);
            EXPECT_NEAR(rect.min.y, 160 - 80 - 0.5f, 1.0f);
            EXPECT_NEAR(rect.max.y, 160 - 16 - 0.5f, 1.0f);
        }
        // after is matched by name because the test holds no pointer to it.
        if (object->GetName() == cName("after")) {
            sawAfter = true;
            EXPECT_NE(context->camera, &clip->GetCamera());
        }
    }
    EXPECT_TRUE(sawInner);
    EXPECT_TRUE(sawAfter);

    // World y = 160 - row. Inside the clip box and the quad: white; the
    // quad's part beyond x 80 or y 80: cut.
    EXPECT_EQ(rig.At(frame, 60, 160 - 60), 0xFFFFFFFFu);
    EXPECT_EQ(rig.At(frame, 90, 160 - 60), 0xFF000000u);
    // Row 90 is world y 70, inside the clip box.
    EXPECT_EQ(rig.At(frame, 60, 160 - 90 + 20), 0xFFFFFFFFu);
    // World (100, 120) lies in after's 64..128 by 80..144.
    EXPECT_EQ(rig.At(frame, 100, 160 - 120), 0xFFFF0000u) << "the later sibling is drawn whole";
    EXPECT_TRUE(GoldenImage::Matches("game_scene/tests/golden", "clip_rect", frame.data(), rig.width, rig.height, 2));
}

// ---- Scroller ------------------------------------------------------------

TEST(Scroller, DragBeyondTenUnitsMovesChildrenKeptOverTheWindow)
{
    // The window, box100 at (50, 50), spans 50..150; wide, at local (0, 10), spans world x 50..200
    // and y 60..140.
    SceneDrawRig rig(256, 256);
    rig.MountFolder(WidgetScene("scroller_scene"), "scroller");
    ScriptedMouse mouse;
    auto* scroller = static_cast<cScroller*>(Scene().CreateObject(TypeNameScroller(), cName("s"), Scene().GetCamera()));
    SetPropertyString(scroller->GetProperties().Get(cName("model")), "w_models.box100");
    cMatrix4 at;
    at.SetTranslation({50, 50, 0});
    scroller->SetLocal(at);
    cGameObject* wide = Geometry(scroller, "wide", "wide150x80", 0, 10);
    auto* probe = new cClickProbe(cName("probe"), wide);
    rig.Frame();

    // Rows from the top: world y = 256 - row. Press at world (120, 100).
    mouse.Poll(120, 156, true);
    // Moving from x 120 to 126 is 6 units, under the drag distance of more than 10 units.
    mouse.Poll(126, 156, true);
    EXPECT_FALSE(scroller->IsDragging()) << "6 units is no drag";
    EXPECT_FLOAT_EQ(wide->GetWorld().GetTranslation().x, 50.0f);
    // 20 units from the press: now a drag, and the child moves by all 20, from 50 to 30.
    mouse.Poll(100, 156, true);
    EXPECT_TRUE(scroller->IsDragging());
    EXPECT_FLOAT_EQ(wide->GetWorld().GetTranslation().x, 30.0f) << "the whole distance from the press";
    // A move of -120 would put the right edge at -70 + 150 = 80, inside the window, so it stops at
    // 150 and x is 0.
    mouse.Poll(0, 156, true);
    EXPECT_FLOAT_EQ(wide->GetWorld().GetTranslation().x, 0.0f) << "its right edge stops on the window's";
    // Row 100 is world y 156, 56 up; the bottom would reach 116, but the top is held at the
    // window's 150, so the bottom rests at 150 - 80 = 70.
    mouse.Poll(0, 100, true);
    EXPECT_FLOAT_EQ(wide->GetWorld().GetTranslation().y, 70.0f) << "its top stops on the window's";
    mouse.Poll(0, 100, false);
    EXPECT_EQ(probe->releases, 0) << "the release of a drag is the scroller's";
    // A second up poll, after which the scroller reports no drag.
    mouse.Poll(0, 100, false);
    EXPECT_FALSE(scroller->IsDragging());

    // A child narrower than the window ends with its right edge on the window's.
    delete wide;
    cGameObject* narrow = Geometry(scroller, "narrow", "narrow60x60", 0, 0);
    rig.Frame();
    // A 20-unit drag would put narrow's left edge at 70 and its right edge at 130, yet it ends at
    // 90, right edge on 150.
    mouse.Poll(120, 156, true);
    mouse.Poll(140, 156, true);
    EXPECT_FLOAT_EQ(narrow->GetWorld().GetTranslation().x + 60.0f, 150.0f);
    mouse.Poll(140, 156, false);
}

// ---- Scroll controller ---------------------------------------------------

struct ControllerRig
{
    SceneDrawRig rig{256, 256};
    ScriptedMouse mouse;
    cScrollController* list = nullptr;
    std::vector<cGameObject*> items;

    // A 100 x 100 window at (50, 50) with `count` 40 x 30 items.
    ControllerRig(int count, bool vertical, bool spring = false)
    {
        rig.MountFolder(WidgetScene("list_scene"), "list");
        list = static_cast<cScrollController*>(
            Scene().CreateObject(TypeNameScrollController(), cName("list"), Scene().GetCamera()));
        SetPropertyString(list->GetProperties().Get(cName("model")), "w_models.box100");
        SetPropertyString(list->GetProperties().Get(cName("vertical")), vertical ? "true" : "false");
        SetPropertyString(list->GetProperties().Get(cName("spring")), spring ? "true" : "false");
        cMatrix4 at;
        at.SetTranslation({50, 50, 0});
        list->SetLocal(at);
        cGameObject holder(cName("holder"), nullptr);
        for (int i = 0; i < count; ++i) {
            cGameObject* item = Geometry(&holder, ("item" + std::to_string(i)).c_str(), "item40x30");
            list->AddItem(item);
            items.push_back(item);
        }
        // A frame with no time passing, before any test reads positions.
        rig.Frame(0.0f);
    }
    // World (x, y) to a screen poll.
    void Poll(float x, float y, bool down) { mouse.Poll(int32_t(x), int32_t(256 - y), down); }
};

TEST(ScrollController, LaysItemsOutInRowsOrColumns)
{
    {
        // Vertical: items fill a row left to right; a third 40-wide item would end at 120, so it
        // starts the next row, 30 lower.
        ControllerRig c(3, true);
        EXPECT_EQ(Position(c.items[0]), (cVector3{0, 0, 0}));
        EXPECT_EQ(Position(c.items[1]), (cVector3{40, 0, 0}));
        EXPECT_EQ(Position(c.items[2]), (cVector3{0, -30, 0})) << "80 + 40 is more than the window's 100";
        EXPECT_FLOAT_EQ(c.list->GetItemHeight(), 30.0f);
        EXPECT_FLOAT_EQ(c.list->GetContentBox().GetSize().y, 60.0f);
    }
    {
        // Horizontal: items fill a column downward at 0, -30 and -60; a fourth would end at 120,
        // so it starts the next column at x 40.
        ControllerRig c(4, false);
        EXPECT_EQ(Position(c.items[0]), (cVector3{0, 0, 0}));
        EXPECT_EQ(Position(c.items[2]), (cVector3{0, -60, 0}));
        EXPECT_EQ(Position(c.items[3]), (cVector3{40, 0, 0})) << "90 + 30 is more than the window's 100";
        EXPECT_FLOAT_EQ(c.list->GetItemWidth(), 40.0f);
    }
}

TEST(ScrollController, DragOverscrollsHalfAnItemThenSpringsBackAt600UnitsPerSecond)
{
    ControllerRig c(3, true); // content 60 high in a 100 high window
    // The press at world y 100 lies inside the window's 50..150.
    c.Poll(100, 100, true);
    c.rig.Frame(0.3f); // held past the flick window
    // A 40-unit drag downward is held at -15, half of the 30-unit item height.
    c.Poll(100, 60, true);
    EXPECT_FLOAT_EQ(c.list->GetOffset(), -15.0f) << "half an item below the start";
    c.Poll(100, 200, true);
    EXPECT_FLOAT_EQ(c.list->GetOffset(), 15.0f) << "content shorter than the window: half an item";
    c.Poll(100, 200, false);
    EXPECT_FLOAT_EQ(c.list->GetFling(), 0.0f) << "a release after 0.2 s does not fling";
    // 600 units per second for 0.01 s is 6 units: 15, 9, 3, then held at 0 rather than passing it.
    const float expected[] = {9.0f, 3.0f, 0.0f};
    for (float e : expected) {
        c.rig.Frame(0.01f);
        EXPECT_FLOAT_EQ(c.list->GetOffset(), e);
    }
}

TEST(ScrollController, OnlyAReleaseWithinAFifthOfASecondFlings)
{
    struct Case
    {
        const char* what;
        float held;
        float fling;
    } cases[] = {{"quick", 0.1f, 10.0f}, {"slow", 0.25f, 0.0f}};
    for (const Case& k : cases) {
        // 12 items, two to a row: 6 rows of 30.
        ControllerRig c(12, true); // 6 rows: content 180 high
        c.Poll(100, 100, true);
        c.rig.Frame(k.held);
        c.Poll(100, 110, true);
        c.Poll(100, 120, false); // the release poll moves 10 more
        EXPECT_FLOAT_EQ(c.list->GetFling(), k.fling) << k.what;
        c.rig.Frame(1.0f / 60); // 10 units at 600 per second
        // The slow case rests at 10; the quick one adds its fling of 10, the distance that 600
        // units per second covers in one 60th of a second.
        EXPECT_FLOAT_EQ(c.list->GetOffset(), 10.0f + k.fling) << k.what;
    }
}

TEST(ScrollController, ADragNeverClicksAnItemButATapDoes)
{
    // A quick and a slow hold, to cover both the fling and the no-fling release.
    for (float held : {0.05f, 0.3f}) {
        ControllerRig c(12, true);
        auto* probe = new cClickProbe(cName("probe"), c.items[0]);
        c.Poll(100, 100, true);
        c.rig.Frame(held);
        c.Poll(100, 120, true);
        c.Poll(100, 120, false);
        // Thirty frames with the button up, so no late release reaches the item after the drag.
        for (int i = 0; i < 30; ++i) {
            c.rig.Frame(1.0f / 60);
            c.Poll(100, 120, false);
        }
        EXPECT_EQ(probe->releases, 0) << held;
        // A press and release in place, with no movement between them.
        c.Poll(100, 120, true);
        c.Poll(100, 120, false);
        EXPECT_EQ(probe->releases, 1) << "a tap reaches the item, " << held;
    }
}

TEST(ScrollController, SpringSnapsToItemsAndNeverMakesNaNs)
{
    {
        // Horizontal, at rest 50 units toward the end: the remainder of a
        // negative offset is negative, so the content reaches the item
        // boundary toward the start in one update.
        ControllerRig c(12, false, true);
        // 12 items three to a column give 4 columns 40 wide; -50 leaves a remainder of -10, so the
        // spring goes to -40.
        c.list->MoveContent(-50.0f);
        c.rig.Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(c.list->GetOffset(), -40.0f);
    }
    {
        // No items: item size 0, spring on.
        ControllerRig c(0, true, true);
        // With no items the item size is 0, and the spring must not divide by it.
        c.list->MoveContent(25.0f);
        c.Poll(100, 100, true);
        c.Poll(100, 150, true);
        c.Poll(100, 150, false);
        for (int i = 0; i < 5; ++i) {
            c.rig.Frame(1.0f / 60);
            EXPECT_TRUE(std::isfinite(c.list->GetOffset()));
        }
        EXPECT_FLOAT_EQ(c.list->GetOffset(), 0.0f);
    }
}

// ---- Creator rows --------------------------------------------------------

TEST(ObjectTypeRows, WidgetTypesAreCreatedFromADescription)
{
    SceneDrawRig rig;
    SceneDescFixture f = WidgetScene("rows_scene");
    const char* types[] = {"camera", "clip_rect", "scroller", "scroll_controller", "scroll_bar", "scroll_button", "frame"};
    // One object of each widget type, named o_ plus the type.
    for (const char* type : types)
        SceneDescFixture::Object(f.root, type, std::string("o_") + type);
    rig.MountFolder(f, "rows");
    cGameObject* tree = rig.Load("rows_scene");
    ASSERT_NE(tree, nullptr);
    for (const char* type : types) {
        cGameObject* o = tree->FindChildByName(std::string("o_") + type);
        ASSERT_NE(o, nullptr) << type;
        EXPECT_EQ(o->TypeName(), cName(type));
    }
    EXPECT_EQ(Scene().GetCamera()->TypeName(), TypeNameCamera()) << "the scene's own camera object";
    // Every built-in row of the type table, and no other.
    const char* rows[] = {"object", "button", "button_text", "button_check", "button_anim", "button_menu",
                          "button_radio", "geometry", "camera", "editbox", "rotation", "particles", "slider",
                          "text", "clip_rect", "econtrol", "zoomer", "frame", "light", "light_manager",
                          "scroller", "scroll_controller", "scroll_bar", "scroll_button", "anim_object"};
    // 25 rows, each found once, so the creator table holds exactly these types.
    EXPECT_EQ(Scene().GetCreators().size(), std::size(rows));
    for (const char* type : rows)
        EXPECT_EQ(Scene().GetCreators().count(cName(type)), 1u) << type;
}

} // namespace

// ---- Scroll bar and scroll button ----------------------------------------

namespace {

// A vertical bar with a 200 high track and an 8 x 6 thumb model over a
// 16 x 16 texture cut into three parts.
SceneDescFixture BarScene(const char* buttonType)
{
    // track spans x 0..20 and y -200..0; thumb is 8 wide and 6 high; each part gives texel columns
    // then rows, as x0 y0 x1 y1.
    SceneDescFixture f = WidgetScene("bar_scene");
    f.AddTexture("w_thumb", 16, 16, std::vector<uint32_t>(256, 0xFF00FF00));
    GSceneFixture& g = f.GScene("w_models");
    SceneDescFixture::AddQuadModel(g, "track", 0, -200, 20, 0, "w_white");
    SceneDescFixture::AddQuadModel(g, "thumb", 0, 0, 8, 6, "w_thumb");
    SceneFixtureNode& bar = SceneDescFixture::Object(f.root, "scroll_bar", "bar");
    SceneDescFixture::Set(bar, "model", "w_models", "track");
    SceneDescFixture::Set(bar, "vertical", "true");
    SceneFixtureNode& button = SceneDescFixture::Object(bar, buttonType, "scroll_button");
    SceneDescFixture::Set(button, "model", "w_models", "thumb");
    SceneDescFixture::Set(button, "part1", "0 0 16 4");
    SceneDescFixture::Set(button, "part2", "0 4 16 12");
    SceneDescFixture::Set(button, "part3", "0 12 16 16");
    return f;
}

} // namespace

TEST(ScrollBar, ThumbSizeAndPlaceFollowValueAndPage)
{
    SceneDrawRig rig;
    rig.MountFolder(BarScene("scroll_button"), "bar");
    cGameObject* tree = rig.Load("bar_scene");
    ASSERT_NE(tree, nullptr);
    auto* bar = dynamic_cast<cScrollBar*>(tree->FindChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    cScrollButton* thumb = bar->GetButton();
    ASSERT_NE(thumb, nullptr);
    // The maximum is 100 here, as the clamp to 100 in the next test shows.
    bar->SetPage(50.0f);

    struct Case
    {
        // The thumb's top sits at value * 2 down the 200 track and it is 100 long, cut at the
        // track's end: value 80 starts at -160 with 40 left.
        float set, value, length, extent, y;
    } cases[] = {
        {0.0f, 0.0f, 100.0f, 100.0f, 0.0f},      // page 50 of 100 on 200: 100 long at the top
        {100.0f, 100.0f, 0.0f, 12.0f, -188.0f},  // two 6-high caps ending at the bottom
        {-10.0f, 0.0f, 90.0f, 90.0f, 0.0f},      // below the minimum: clamped and shortened
        {50.0f, 50.0f, 100.0f, 100.0f, -100.0f}, // the middle
        {80.0f, 80.0f, 40.0f, 40.0f, -160.0f},   // shrinks towards the far end
    };
    for (const Case& c : cases) {
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->GetValue(), c.value) << c.set;
        EXPECT_FLOAT_EQ(thumb->GetLength(), c.length) << c.set;
        EXPECT_FLOAT_EQ(thumb->GetExtent(), c.extent) << c.set;
        EXPECT_FLOAT_EQ(Position(thumb).y, c.y) << c.set;
    }
    // An empty range divides nothing.
    bar->SetMaximum(0.0f);
    EXPECT_TRUE(std::isfinite(Position(thumb).y));
    EXPECT_TRUE(std::isfinite(thumb->GetLength()));
}

TEST(ScrollBar, AThumbOfAnotherTypeIsNotTaken)
{
    SceneDrawRig rig;
    rig.MountFolder(BarScene("geometry"), "bar");
    cGameObject* tree = rig.Load("bar_scene");
    auto* bar = dynamic_cast<cScrollBar*>(tree->FindChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    // Only a child of the scroll_button type is taken as the thumb.
    EXPECT_EQ(bar->GetButton(), nullptr);
    bar->SetValue(150.0f);
    // Without a thumb, the value is still clamped to the maximum of 100.
    EXPECT_FLOAT_EQ(bar->GetValue(), 100.0f);
}

TEST(ScrollButton, QuadsAndTextureCoordinatesOfThreeParts)
{
    SceneDrawRig rig;
    rig.MountFolder(BarScene("scroll_button"), "bar");
    auto* button = static_cast<cScrollButton*>(
        Scene().CreateObject(TypeNameScrollButton(), cName("b"), Scene().GetCamera()));
    button->SetLength(30.0f);
    // Without a model SetLength builds no vertices.
    EXPECT_EQ(button->GetVertexCount(), 0u) << "no model: nothing to draw";
    SetPropertyString(button->GetProperties().Get(cName("model")), "w_models.thumb");
    SetPropertyString(button->GetProperties().Get(cName("part1")), "0 0 16 4");
    SetPropertyString(button->GetProperties().Get(cName("part2")), "2 4 14 12");
    SetPropertyString(button->GetProperties().Get(cName("part3")), "0 12 16 16");
    std::string text;
    button->GetProperties().Get(cName("part2"))->GetText(text);
    // Parts read back as whole numbers.
    EXPECT_EQ(text, "2 4 14 12");

    // Horizontal, model 8 wide and 6 high: caps 8 long, middle 30 - 6.
    button->SetLength(30.0f);
    // Three quads of four vertices, each vertex x, y, z, u, v.
    ASSERT_EQ(button->GetVertexCount(), 12u);
    EXPECT_FLOAT_EQ(button->GetExtent(), 40.0f);
    // The middle quad runs from x 8 to 32 at y -3..3, half the model's 6; u is texel x / 16, and v
    // is 1 - texel y / 16, flipped.
    const float part2[4][5] = {{8, -3, 0, 2 / 16.f, 1 - 4 / 16.f},
                               {8, 3, 0, 2 / 16.f, 1 - 12 / 16.f},
                               {32, 3, 0, 14 / 16.f, 1 - 12 / 16.f},
                               {32, -3, 0, 14 / 16.f, 1 - 4 / 16.f}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(button->GetVertex(4 + i)[k], part2[i][k]) << i << "," << k;
    EXPECT_FLOAT_EQ(button->GetVertex(11)[0], 40.0f);

    // Shorter than the model's height: only the two caps.
    button->SetLength(4.0f);
    EXPECT_FLOAT_EQ(button->GetExtent(), 16.0f);
    // Vertices 4 and 6 share an x: the middle quad has no width.
    EXPECT_FLOAT_EQ(button->GetVertex(4)[0], button->GetVertex(6)[0]);

    // Vertical: along -y, caps 6 long, middle 30 - 12; the length is kept.
    button->SetLength(30.0f);
    button->SetVertical(true);
    EXPECT_FLOAT_EQ(button->GetExtent(), 30.0f);
    // Vertical quads are centred on x, half of the 8-wide model on each side.
    EXPECT_FLOAT_EQ(button->GetVertex(0)[0], -4.0f);
    EXPECT_FLOAT_EQ(button->GetVertex(11)[1], -30.0f);

    // The button is drawn through a full frame with a model, parts and vertical layout.
    const auto frame = rig.Frame();
    EXPECT_FALSE(frame.empty());
}

// ---- Frame text box ------------------------------------------------------

namespace {

// A 16 x 16 frame picture: a 4-texel blue border around a yellow middle.
SceneDescFixture FrameScene()
{
    // Texels with x or y outside 4..11 are blue, the rest yellow.
    SceneDescFixture f = WidgetScene("frame_scene");
    std::vector<uint32_t> pixels(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y * 16 + x)] = (x < 4 || x >= 12 || y < 4 || y >= 12) ? 0xFF0000FF : 0xFFFFFF00;
    f.AddTexture("w_frame", 16, 16, pixels);
    f.AddBlockFont("w_font", 4);
    GSceneFixture& g = f.GScene("w_models");
    SceneDescFixture::AddQuadModel(g, "frame16", 0, 0, 16, 16, "w_frame");
    SceneFixtureNode& frame = SceneDescFixture::Object(f.root, "frame", "frame");
    SceneDescFixture::Set(frame, "model", "w_models", "frame16");
    for (const char* side : {"left", "right", "top", "bottom"})
        SceneDescFixture::Set(frame, side, "4");
    // Each side of the frame is 4 units, matching the 4-texel border.
    SceneDescFixture::Place(frame, 64, 48);
    SceneFixtureNode& text = SceneDescFixture::Object(frame, "text", "text");
    SceneDescFixture::Set(text, "font_id", "0");
    return f;
}

cFrame* LoadFrame(SceneDrawRig& rig)
{
    rig.MountFolder(FrameScene(), "frame");
    // Font slot 0 is set to w_font before loading, matching the text child's font_id of 0.
    cDirectGraphicsText::Instance()->GetRender().SetFont(0, cName("w_font"));
    cGameObject* tree = rig.Load("frame_scene");
    return tree ? dynamic_cast<cFrame*>(tree->FindChildByName("frame")) : nullptr;
}

} // namespace

TEST(Frame, StretchedNinePatchVerticesAndTexels)
{
    SceneDrawRig rig;
    cFrame* frame = LoadFrame(rig);
    ASSERT_NE(frame, nullptr);
    // 99.5 is stored as 100.
    frame->SetSize(99.5f, 100.0f);
    EXPECT_EQ(frame->GetWidth(), 100.0f) << "stored even";
    const std::vector<float>& v = frame->GetVertices();
    // Nine quads of four vertices, five floats each.
    ASSERT_EQ(v.size(), 9u * 4 * 5);
    // Laid out 99.5 wide: X = 99.5 + 4, Y = 4 + 100 + 4, centred.
    const float dx = -103.5f / 2, dy = -108.0f / 2;
    // The bottom-left corner: x from -4 + dx to dx, y from dy to 4 + dy; u 0..4/16, v 1 down to
    // 12/16 with the texture flipped.
    const float bottomLeft[4][5] = {{-4 + dx, dy, 0, 0, 1},
                                    {-4 + dx, 4 + dy, 0, 0, 12 / 16.f},
                                    {dx, 4 + dy, 0, 4 / 16.f, 12 / 16.f},
                                    {dx, dy, 0, 4 / 16.f, 1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(v[size_t(i * 5 + k)], bottomLeft[i][k]) << i << "," << k;
    // The middle is inset a texel from the corners: texels 5 .. 11.
    const float* middle = &v[4 * 20];
    EXPECT_FLOAT_EQ(middle[0], dx);
    EXPECT_FLOAT_EQ(middle[3], 5 / 16.f);
    EXPECT_FLOAT_EQ(middle[4], 11 / 16.f);
    // Vertex 2 of the middle reaches 99.5, the laid-out width, not the stored 100.
    EXPECT_FLOAT_EQ(middle[2 * 5 + 0], 99.5f + dx);
    // Half of 4 + 100 + 4 = 108.
    EXPECT_FLOAT_EQ(frame->GetFrameBox().max.y, 54.0f);

    const std::vector<float> before = v;
    frame->SetSize(100.0f, 100.0f); // the stored size: nothing happens
    EXPECT_EQ(frame->GetVertices(), before);
}

TEST(Frame, PatternModeRepeatsWholeTilesAndRefusesEmptyTiles)
{
    SceneDrawRig rig;
    cFrame* frame = LoadFrame(rig);
    ASSERT_NE(frame, nullptr);
    // In pattern mode the frame repeats whole tiles instead of stretching.
    SetPropertyString(frame->GetProperties().Get(cName("pattern")), "true");
    // Tiles are 16 - 4 - 4 - 2 = 6 texels.
    struct Case
    {
        float w;
        // 18 is three 6-texel tiles; the extra 0.0003 does not add one; 19.2 needs a fourth.
        int across;
    } cases[] = {{18.0f, 3}, {18.0003f, 3}, {19.2f, 4}};
    for (const Case& c : cases) {
        frame->SetSize(c.w, 6.0f);
        // One row of tiles plus 2 border rows, times the tiles across plus 2 border columns, four
        // vertices of five floats each.
        EXPECT_EQ(frame->GetVertices().size(), size_t((1 + 2) * (c.across + 2) * 4 * 5)) << c.w;
        // (4 + 18 + 4) / 2 = 13 for three tiles, 16 for four.
        EXPECT_FLOAT_EQ(frame->GetFrameBox().max.x, (4 + 6 * c.across + 4) / 2.0f) << c.w;
    }
    // Borders as wide as the texture leave no tile: stretched instead.
    SetPropertyString(frame->GetProperties().Get(cName("left")), "8");
    SetPropertyString(frame->GetProperties().Get(cName("right")), "8");
    frame->SetSize(50.0f, 50.0f);
    EXPECT_EQ(frame->GetVertices().size(), 9u * 4 * 5);
}

TEST(Frame, TextKeyFitsTheFrameAndAlignmentPlacesTheText)
{
    SceneDrawRig rig;
    // The text key below is this entry's three names.
    cTextManager::Instance()->Load({{cName("fr"), cName("msg"), cName("hi"), u"HELLO"}});
    cFrame* frame = LoadFrame(rig);
    ASSERT_NE(frame, nullptr);
    cTextObject* text = frame->GetTextChild();
    ASSERT_NE(text, nullptr);
    // The C++ literal holds single backslashes between the three names.
    SetPropertyString(frame->GetProperties().Get(cName("text")), "fr\\msg\\hi");
    EXPECT_EQ(text->GetMaterial()->GetText(), u"HELLO");
    const cBox& box = text->GetTransform().GetBounds().GetLocalBox();
    // Five 4-wide glyphs with 1 of advance, plus 30 of room at the right.
    EXPECT_NEAR(box.GetSize().x, 25.0f + 30.0f - 1.0f, 1.5f);
    // The width stays even: a measured 54 gives 2 * trunc(55 / 2) = 54.
    EXPECT_FLOAT_EQ(frame->GetWidth(), 2 * std::trunc((box.GetSize().x + 1) / 2));

    struct Case
    {
        const char* alignment;
        // "" puts the text at the top left of the frame box, "c" centres it across at the top,
        // "rb" puts it at the bottom right.
        float x, y;
    } cases[] = {
        {"", -frame->GetFrameBox().min.x, frame->GetFrameBox().min.y},
        {"c", 0.0f, frame->GetFrameBox().min.y},
        {"rb", -frame->GetFrameBox().max.x, frame->GetFrameBox().max.y},
    };
    const float halfX = -(4 + frame->GetWidth()) / 2, halfY = (4 + frame->GetHeight()) / 2;
    for (const Case& c : cases) {
        SetPropertyString(frame->GetProperties().Get(cName("alignment")), c.alignment);
        const cVector3 at = Position(text);
        EXPECT_FLOAT_EQ(at.x, c.x + halfX) << c.alignment;
        EXPECT_FLOAT_EQ(at.y, c.y + halfY) << c.alignment;
        // z -1 in every alignment.
        EXPECT_FLOAT_EQ(at.z, -1.0f) << c.alignment;
    }
    SetPropertyString(frame->GetProperties().Get(cName("alignment")), "");
    EXPECT_TRUE(GoldenImage::Matches("game_scene/tests/golden", "frame", rig.Frame().data(), rig.width, rig.height, 2));
}

TEST(Frame, WithoutModelOrTextChildNothingHappens)
{
    SceneDrawRig rig;
    // Created, not loaded, so there is no model and no child.
    auto* frame = static_cast<cFrame*>(Scene().CreateObject(TypeNameFrame(), cName("f"), Scene().GetCamera()));
    frame->OnLoaded();
    EXPECT_TRUE(frame->GetVertices().empty());
    EXPECT_EQ(frame->GetTextChild(), nullptr);
    // With no text child, writing text changes nothing.
    SetPropertyString(frame->GetProperties().Get(cName("text")), "fr\\msg\\hi");
    // A "text" child that is no text object is not used.
    Geometry(frame, "text", "box64");
    frame->OnLoaded();
    EXPECT_EQ(frame->GetTextChild(), nullptr);
    // Nothing of the frame is drawn: the screen centre keeps the clear colour.
    EXPECT_EQ(rig.At(rig.Frame(), 128, 96), 0xFF000000u);
}
