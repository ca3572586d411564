/*
 * Checks that the graphics scene device culls with the camera's own frustum, and that a device
 * with nothing behind it reports no mouse ray yet still takes matrix, light and camera calls.
 */
#include <gtest/gtest.h>

#include "SceneTestUtil.h"
#include "cGCamera.h"
#include "cGraphicsSceneDevice.h"
#include "cRenderContext.h"

namespace {

// The scene's default screen camera: 1024 x 768 orthographic, looking down z.
void SetScreenCamera(cGCamera& camera)
{
    camera.SetOrthoOffCenter(0.5f, -0.5f, 1024, 768, 1, 2000);
    cMatrix4 placement;
    placement.SetLookAt({0, 0, -1800}, {0, 0, 0});
    camera.SetTransform(placement);
}

} // namespace

TEST(GraphicsSceneDevice, CullsWithTheCameraFrustum)
{
    cGCamera camera;
    SetScreenCamera(camera);
    // A dynamic_cast on a reference throws std::bad_cast instead of returning null, so the test
    // stops if the current scene device is of another class.
    cGraphicsSceneDevice& device = dynamic_cast<cGraphicsSceneDevice&>(cSceneDevice::Current());
    EXPECT_EQ(device.GetFrustum(&camera), &camera.GetFrustum());
    // With no camera there is no frustum to hand back.
    EXPECT_EQ(device.GetFrustum(nullptr), nullptr);

    cGameObject root(cName("r"), nullptr);
    // Each object gets a drawable and a box two units wide, so it takes part in both collection
    // and culling.
    auto place = [&](const char* name, float x, float y) {
        auto* o = new cGameObject(cName(name), &root);
        o->SetDrawable(new cFakeDrawable());
        o->GetTransform().GetBounds().SetLocalBox(cBox({-1, -1, -1}, {1, 1, 1}));
        cMatrix4 m;
        m.SetTranslation({x, y, 0});
        o->SetLocal(m);
        return o;
    };
    cGameObject* inside = place("inside", 100, 100);
    place("right_of_screen", 5000, 100);
    place("below_screen", 100, -5000);
    root.UpdateTree();
    cRenderContext context{&camera, nullptr, false};
    cRenderContext* current = &context;
    cGameObject::RenderList list;
    root.CollectRender(list, current);
    // Of the three objects, only the one at (100, 100) lies inside the view. The two at x 5000 and
    // y -5000 are culled.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].second, inside);
}

TEST(GraphicsSceneDevice, WithoutADeviceNothingIsDrawnOrPicked)
{
    cGraphicsSceneDevice device;
    cRay ray{{1, 2, 3}, {4, 5, 6}};
    EXPECT_FALSE(device.GetDeviceMouseRay(ray));
    EXPECT_EQ(cGameScene::Instance()->GetDeviceMouseRay().direction, cVector3(0, 0, 0));
    device.SetWorldMatrix(cMatrix4());
    device.ApplyLights(nullptr);
    device.ApplyCamera(nullptr);
}
