/*
 * Checks that a left-button release picks a sprite by its collision shape when it has one and by
 * its model otherwise, and that a collision name that resolves to nothing leaves the model as the
 * bounds. The first test loads a scene into a 256 x 256 draw rig, adds a probe under the loaded
 * tree and drives the headless window through a press and a release per case; on each release the
 * probe asks its current target for a hit test. The second test builds a geometry object directly
 * and reads its bounds.
 */
#include <gtest/gtest.h>

#include "PlatHeadlessWindow.h"
#include "SceneDrawRig.h"
#include "cGeometry.h"
#include "cWin32Input.h"

namespace {

// Input code the probe polls; the test drives it by pressing and releasing button 0 of the
// headless window.
constexpr int32_t kLeftButton = 2 * 256 + 0;

// Records, on each left-button release, whether its target was hit.
class cReleaseProbe : public cGameObject
{
public:
    using cGameObject::cGameObject;
    // Must be set before any release reaches the probe, because HandleInput calls HitTestShape on
    // it directly.
    cGameObject* target = nullptr;
    int releases = 0;
    bool hit = false;
    bool HandleInput() override
    {
        const cWin32Input* input = cWin32Input::Existing();
        if (input && input->WasReleased(kLeftButton)) {
            ++releases;
            // Holds only the latest release's result, so the test reads it right after each
            // press-release pair.
            hit = target->HitTestShape();
        }
        return false;
    }
};

// Two 64 x 64 sprites: "shaped" at (32, 32) whose collision shape is the
// triangle below its diagonal, "plain" at (32, 128) picked by its model.
SceneDescFixture PickScene()
{
    SceneDescFixture f;
    f.sceneName = "pick_scene";
    f.AddSolidTexture("pk_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("pick_models");
    SceneDescFixture::AddQuadModel(g, "square", 0, 0, 64, 64, "pk_white");
    // Triangle corners are (0, 0), (64, 0) and (0, 64) in local units, so only points below the
    // line x + y = 64 of the 64 x 64 quad lie in the shape.
    SceneDescFixture::AddTriangleShape(g, "tri", {0, 0, 0, 64, 0, 0, 0, 64, 0});
    SceneFixtureNode& shaped = SceneDescFixture::Object(f.root, "geometry", "shaped");
    SceneDescFixture::Set(shaped, "model", "pick_models", "square");
    SceneDescFixture::Set(shaped, "collision", "pick_models", "tri");
    SceneDescFixture::Place(shaped, 32, 32);
    SceneFixtureNode& plain = SceneDescFixture::Object(f.root, "geometry", "plain");
    SceneDescFixture::Set(plain, "model", "pick_models", "square");
    SceneDescFixture::Place(plain, 32, 128);
    return f;
}

TEST(Picking, ReleaseOverASpriteHitsItsShapeThroughTheScreenCamera)
{
    SceneDrawRig rig(256, 256);
    rig.MountFolder(PickScene(), "pick");
    plat::HeadlessWindow* window = TestInputWindow();
    cWin32Input& input = *cWin32Input::Instance();
    ASSERT_TRUE(input.Init(window));
    cGameObject* tree = rig.Load("pick_scene");
    ASSERT_NE(tree, nullptr);
    cGameObject* shaped = tree->FindChildByName("shaped");
    cGameObject* plain = tree->FindChildByName("plain");
    // These guards make a case fail for a loading reason here rather than as a wrong pick below.
    ASSERT_NE(shaped->GetCollisionRef(), nullptr);
    ASSERT_NE(shaped->GetTransform().GetBounds().GetCollisionShape(), nullptr);
    ASSERT_NE(plain->GetTransform().GetBounds().GetModel(), nullptr);
    // Created under the loaded tree so the scene's input pass reaches it; the frame that follows
    // runs before any case.
    auto* probe = new cReleaseProbe(cName("probe"), tree);
    rig.Frame();

    // Screen rows count down from the top: world y = 256 - row.
    struct Case
    {
        const char* what;
        cGameObject* target;
        int32_t x, y;
        bool hit;
    };
    // Traced through the placements: "inside the triangle" is world (42, 42), local (10, 10) from
    // (32, 32), and 10 + 10 < 64; the second is local (54, 54), inside the box but 108 past the
    // diagonal; "on the model" is world (86, 150), local (54, 22) from (32, 128); "beside" is
    // local x 88, past the 64-wide quad.
    const Case cases[] = {
        {"inside the triangle", shaped, 42, 256 - 42, true},
        {"in the box, beyond the diagonal", shaped, 86, 256 - 86, false},
        {"outside the box", shaped, 10, 10, false},
        {"on the model", plain, 86, 256 - 150, true},
        {"beside the model", plain, 120, 256 - 150, false},
    };
    for (const Case& c : cases) {
        probe->target = c.target;
        const int before = probe->releases;
        // A press then a release at the same spot, each followed by one input update and one input
        // pass, so exactly one release reaches the probe per case.
        for (bool down : {true, false}) {
            window->ScriptPoll([&](plat::HeadlessWindow& w) {
                w.SetCursorPosition(c.x, c.y);
                w.SetButton(0, down);
            });
            input.Update(1.0f / 60);
            cGameScene::Instance()->ProcessInput();
        }
        EXPECT_EQ(probe->releases, before + 1) << c.what;
        EXPECT_EQ(probe->hit, c.hit) << c.what;
    }
}

TEST(Picking, MissingCollisionShapeKeepsTheModelForPicking)
{
    SceneDrawRig rig(128, 128);
    rig.MountFolder(PickScene(), "pick");
    // No frame runs here: setting the properties must update the bounds at once for the checks
    // below to pass.
    auto* g = new cGeometry(cName("g"), cGameScene::Instance()->GetCamera());
    SetPropertyString(g->GetProperties().Get(cName("model")), "pick_models.square");
    // The group has no item "absent", so the collision lookup finds nothing while the model still
    // resolves.
    SetPropertyString(g->GetProperties().Get(cName("collision")), "pick_models.absent");
    EXPECT_EQ(g->GetTransform().GetBounds().GetCollisionShape(), nullptr);
    EXPECT_NE(g->GetTransform().GetBounds().GetModel(), nullptr);
    // The local box still spans the 64-wide model quad.
    EXPECT_EQ(g->GetTransform().GetBounds().GetLocalBox().max.x, 64.0f);
}

} // namespace
