#include <gtest/gtest.h>

#include "WidgetRig.h"
#include "cButton.h"
#include "cSlider.h"

namespace {

// A slider "s" at (20, 50) whose own 120 x 20 box is the track, with the
// knob "knob" (20 x 20, "object" = "button") at its left end: 100 units of
// travel that start 20 units in. A plain button "other" sits at (20, 120).
SceneDescFixture SliderScene(bool vertical)
{
    SceneDescFixture f;
    f.sceneName = "slider_scene";
    f.AddSolidTexture("sl_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("sl_models");
    SceneDescFixture::AddQuadModel(g, "track", 0, 0, vertical ? 20 : 120, vertical ? 120 : 20, "sl_white");
    SceneDescFixture::AddQuadModel(g, "knob", 0, 0, 20, 20, "sl_white");
    SceneFixtureNode& s = SceneDescFixture::Object(f.root, "slider", "s");
    SceneDescFixture::Set(s, "model", "sl_models", "track");
    SceneDescFixture::Set(s, "vertical", vertical ? "true" : "false");
    SceneDescFixture::Set(s, "min", "0");
    SceneDescFixture::Set(s, "max", "10");
    SceneDescFixture::Set(s, "cur", "7"); // dropped: the knob is not known yet
    SceneDescFixture::Place(s, 20, 50);
    SceneFixtureNode& knob = SceneDescFixture::Object(s, "geometry", "knob");
    SceneDescFixture::Set(knob, "model", "sl_models", "knob");
    SceneDescFixture::Set(knob, "object", "button");
    SceneFixtureNode& other = SceneDescFixture::Object(f.root, "button", "other");
    SceneDescFixture::Set(other, "model", "sl_models", "knob");
    SceneDescFixture::Place(other, vertical ? 100 : 20, vertical ? 50 : 120);
    return f;
}

struct SliderTest : ::testing::Test
{
    WidgetRig rig;
    cSlider* slider = nullptr;
    cGameObject* knob = nullptr;
    cFakeAnimation roll{{"roll"}};
    void Load(bool vertical)
    {
        rig.MountFolder(SliderScene(vertical), "slider");
        cGameObject* tree = rig.Load("slider_scene");
        slider = static_cast<cSlider*>(tree->FindChildByName("s"));
        knob = slider->FindChildByName("knob");
        ASSERT_EQ(slider->GetButton(), knob);
        slider->GetAnimations().Add(&roll);
        roll.current = cName("roll");
        rig.Watch(slider, {"on_change"});
        rig.Watch(tree->FindChildByName("other"), {"on_select"});
        rig.Frame();
    }
    void TearDown() override
    {
        if (slider)
            slider->GetAnimations().Remove(&roll);
    }
    float KnobX() const { return knob->GetWorld().GetTranslation().x; }
    float KnobY() const { return knob->GetWorld().GetTranslation().y; }
};

TEST_F(SliderTest, DraggingSetsTheTruncatedValueAndHoldsTheInput)
{
    Load(false);
    EXPECT_EQ(slider->TypeName(), cName("slider"));
    EXPECT_EQ(slider->GetValue(), 0); // the description's "cur" had no effect
    EXPECT_FLOAT_EQ(KnobX(), 20.0f);

    rig.Mouse(30, 60, false); // over the slider: it takes the input
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(cGameScene::Instance()->TopModal(), slider);
    // 55 units along the travel of a 0-10 range over 100 units: 5.
    rig.Mouse(20 + 20 + 55, 60, true);
    EXPECT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(rig.TakeLog(), "s:on_change");
    EXPECT_FLOAT_EQ(KnobX(), 70.0f);
    EXPECT_FLOAT_EQ(roll.time, 0.5f);
    // Held: the pointer may leave it; the button underneath gets nothing.
    rig.Mouse(30, 130, true);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_FLOAT_EQ(KnobX(), 20.0f);
    rig.Mouse(250, 130, true);
    EXPECT_EQ(slider->GetValue(), 10); // pinned at the end
    EXPECT_FLOAT_EQ(KnobX(), 120.0f);
    EXPECT_EQ(rig.TakeLog(), "s:on_change s:on_change");
    rig.Mouse(250, 130, true);
    EXPECT_EQ(rig.TakeLog(), ""); // unchanged value: not set again
    rig.Mouse(30, 130, false); // let go off the slider
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(cGameScene::Instance()->TopModal(), nullptr);
    rig.Idle();
    EXPECT_EQ(rig.TakeLog(), "other:on_select"); // the button underneath has the input again
}

TEST_F(SliderTest, WritesClampAndAlwaysReportTheChange)
{
    Load(false);
    cPropertyTable& p = slider->GetProperties();
    struct Case
    {
        const char* property;
        int32_t value;
        int32_t current;
        float knobX;
    };
    const Case cases[] = {
        {"cur", 150, 10, 120}, {"cur", -5, 0, 20}, {"cur", 3, 3, 50}, {"cur", 3, 3, 50},
        {"max", 5, 3, 80},     {"min", 4, 4, 20},  {"max", 4, 4, 20}, // empty range: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + "=" + std::to_string(c.value));
        p.Get(cName(c.property))->SetI32(c.value);
        EXPECT_EQ(slider->GetValue(), c.current);
        EXPECT_EQ(rig.TakeLog(), "s:on_change");
        rig.Frame();
        EXPECT_FLOAT_EQ(KnobX(), c.knobX);
    }
    // An empty range leaves dragging harmless too.
    rig.Mouse(30, 60, false);
    rig.Mouse(100, 60, true);
    EXPECT_EQ(slider->GetValue(), 4);
    rig.Mouse(100, 60, false);
}

TEST_F(SliderTest, VerticalSliderFollowsOnlyY)
{
    Load(true);
    rig.Mouse(30, 60, false);
    rig.Mouse(200, 50 + 20 + 35, true); // 35 of 100 units up (a pixel's centre lies half a unit off)
    EXPECT_EQ(slider->GetValue(), 3);
    EXPECT_FLOAT_EQ(KnobX(), 20.0f);
    EXPECT_FLOAT_EQ(KnobY(), 80.0f);
    rig.Mouse(200, 60, false);
}

} // namespace
