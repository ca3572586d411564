#include <gtest/gtest.h>

#include "WidgetRig.h"
#include "cZoomGate.h"
#include "cZoomer.h"

namespace {

// A location's gate, scripted by the test.
class cGateDouble : public cZoomGate
{
public:
    bool allow = true;
    int asked = 0;
    bool AllowZoom() override
    {
        ++asked;
        return allow;
    }
};

// A 480 x 320 view with one zoomer "z" at the origin.
struct ZoomerTest : ::testing::Test
{
    WidgetRig rig{480, 320};
    cZoomer* zoomer = nullptr;
    int fired = 0;
    void SetUp() override
    {
        SceneDescFixture f;
        f.sceneName = "zoom_scene";
        SceneDescFixture::Object(f.root, "zoomer", "z");
        rig.MountFolder(f, "zoom");
        zoomer = static_cast<cZoomer*>(rig.Load("zoom_scene")->FindChildByName("z"));
        ASSERT_NE(zoomer, nullptr);
        EXPECT_TRUE(zoomer->IsBusy()); // until its first update
        rig.Frame(0.0f);
        rig.Frame(0.0f);
    }
    cGameObject::HandlerPtr Counter(int* count)
    {
        return MakeFunctionCallback<void(cGameObject*)>([count](cGameObject*) { ++*count; });
    }
    void Run(float seconds, float dt = 0.05f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            rig.Frame(dt);
        rig.Frame(0.0f); // world matrices follow the last local one
    }
    cVector3 Translation() const { return zoomer->GetWorld().GetTranslation(); }
    // The world position of a point of the picture while zoomed out.
    static cVector3 OutPoint(float x, float y)
    {
        return cVector3(x * cZoomer::kOutScaleX, y * cZoomer::kOutScaleY, 0.0f);
    }
};

TEST_F(ZoomerTest, ZoomingInCentresThePointAndTheCallbackFiresOnce)
{
    EXPECT_EQ(zoomer->TypeName(), cName("zoomer"));
    EXPECT_TRUE(zoomer->IsOut());
    EXPECT_FALSE(zoomer->IsBusy());
    EXPECT_FALSE(zoomer->ZoomIn(OutPoint(300, 200), Counter(&fired)));
    // A zoom-out asked meanwhile keeps the running animation's callback.
    int late = 0;
    EXPECT_TRUE(zoomer->ZoomOut(Counter(&late)));
    EXPECT_TRUE(zoomer->ZoomIn(OutPoint(10, 10), Counter(&late)));
    Run(0.3f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(late, 0);
    EXPECT_FLOAT_EQ(zoomer->GetScale().x, 1.0f);
    EXPECT_FLOAT_EQ(zoomer->GetScale().y, 1.0f);
    EXPECT_NEAR(Translation().x, -60.0f, 0.01f);
    EXPECT_NEAR(Translation().y, -40.0f, 0.01f);
    Run(0.3f);
    EXPECT_EQ(fired, 1);

    // Already on view: nothing starts, nothing fires.
    EXPECT_TRUE(zoomer->ZoomIn(cVector3(240, 160, 0), Counter(&late)));
    Run(0.3f);
    EXPECT_EQ(late, 0);
    // Off view: a pan of 0.125 s, clamped to the picture.
    EXPECT_FALSE(zoomer->ZoomIn(cVector3(900 - 60, 700 - 40, 0), Counter(&fired)));
    Run(0.15f);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(Translation().x, -544.0f, 0.01f);
    EXPECT_NEAR(Translation().y, -448.0f, 0.01f);

    // Zooming out ends whole at the origin.
    EXPECT_FALSE(zoomer->ZoomOut(Counter(&fired)));
    Run(0.3f);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(zoomer->IsOut());
    EXPECT_FLOAT_EQ(zoomer->GetScale().x, cZoomer::kOutScaleX);
    EXPECT_NEAR(Translation().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Translation().y, 0.0f, 1e-4f);
    // While out, a zoom-out starts nothing and its callback never fires.
    EXPECT_FALSE(zoomer->ZoomOut(Counter(&late)));
    Run(0.3f);
    EXPECT_EQ(late, 0);
}

TEST_F(ZoomerTest, DoubleClickTogglesAndDragPansWithinThePicture)
{
    auto doubleClick = [&](int32_t x, int32_t y) {
        rig.Mouse(x, y, true);
        rig.Mouse(x, y, false);
        rig.Mouse(x, y, true);
        rig.Mouse(x, y, false);
    };
    doubleClick(int32_t(300 * cZoomer::kOutScaleX), int32_t(200 * cZoomer::kOutScaleY));
    EXPECT_FALSE(zoomer->IsOut());
    Run(0.3f);
    EXPECT_FLOAT_EQ(zoomer->GetScale().x, 1.0f);
    // The pointer stands on whole pixels.
    EXPECT_NEAR(Translation().x, -60.0f, 3.0f);
    EXPECT_NEAR(Translation().y, -40.0f, 3.0f);

    // Drag to the left, stroke after stroke: it stops at the right edge of
    // the picture (x = -544).
    // (Each press comes well after the last release: no double click.)
    for (int stroke = 0; stroke < 3; ++stroke) {
        rig.Idle(0.5f);
        rig.Mouse(470, 160, true);
        for (int32_t x = 400; x >= 10; x -= 90)
            rig.Mouse(x, 160, true);
        rig.Mouse(10, 160, false);
    }
    rig.Frame(0.0f);
    EXPECT_FLOAT_EQ(Translation().x, -544.0f);
    // Dragging down moves the picture down until its top edge (y = 0).
    rig.Idle(0.5f);
    rig.Mouse(240, 10, true);
    rig.Mouse(240, 310, true);
    rig.Mouse(240, 310, false);
    rig.Frame(0.0f);
    EXPECT_FLOAT_EQ(Translation().y, 0.0f);
    EXPECT_FLOAT_EQ(Translation().x, -544.0f);

    rig.Idle(0.5f); // no second click within the double-click time
    doubleClick(240, 160);
    EXPECT_TRUE(zoomer->IsOut());
    Run(0.3f);
    EXPECT_FLOAT_EQ(zoomer->GetScale().y, cZoomer::kOutScaleY);
    EXPECT_FLOAT_EQ(Translation().x, 0.0f);
}

TEST_F(ZoomerTest, AClosedGateStopsDoubleClicksAndPanning)
{
    cGateDouble gate;
    gate.allow = false;
    zoomer->SetGate(&gate);
    rig.Mouse(100, 100, true);
    rig.Mouse(100, 100, false);
    rig.Mouse(100, 100, true);
    rig.Mouse(100, 100, false);
    EXPECT_TRUE(zoomer->IsOut());
    EXPECT_FALSE(zoomer->IsBusy());
    EXPECT_EQ(gate.asked, 4);
    gate.allow = true;
    rig.Idle(0.5f);
    rig.Mouse(100, 100, true);
    rig.Mouse(100, 100, false);
    rig.Mouse(100, 100, true);
    EXPECT_FALSE(zoomer->IsOut());
    rig.Mouse(100, 100, false);
    Run(0.3f);
    // Closed while zoomed in: a drag does not pan.
    const cVector3 before = Translation();
    gate.allow = false;
    rig.Mouse(300, 200, true);
    rig.Mouse(100, 100, true);
    rig.Mouse(100, 100, false);
    rig.Frame(0.0f);
    EXPECT_FLOAT_EQ(Translation().x, before.x);
    EXPECT_FLOAT_EQ(Translation().y, before.y);
    zoomer->SetGate(nullptr);
}

} // namespace
