/*
 * Checks lights under a light manager, how light descriptions parse, the quality switch of the
 * environment control, and that objects created by type name report that name. The fixture mounts
 * a folder with a white texture and a square model, so geometry can be drawn by the rig.
 */
#include <gtest/gtest.h>

#include "SceneDrawRig.h"
#include "cEControl.h"
#include "cGLight.h"
#include "cGeometry.h"
#include "cLight.h"
#include "cLightManager.h"
#include "ObjectTypeNames.h"

namespace {

struct LightTest : SceneTest
{
    SceneDrawRig rig{64, 64};
    void SetUp() override
    {
        SceneDescFixture f;
        f.AddSolidTexture("lt_white", 0xFFFFFFFF);
        SceneDescFixture::AddQuadModel(f.GScene("lt_models"), "square", 0, 0, 16, 16, "lt_white");
        rig.MountFolder(f, "lights");
    }
    static void Set(cGameObject* o, const char* property, const std::string& value)
    {
        SetPropertyString(o->GetProperties().Get(cName(property)), value);
    }
    // Places the lamp at x, so a test can read back the order of the lights from their positions.
    cLight* Light(cGameObject* parent, float x)
    {
        auto* l = new cLight(cName("lamp"), parent);
        cMatrix4 m;
        m.SetTranslation({x, 0, 0});
        l->SetLocal(m);
        return l;
    }
};

TEST_F(LightTest, FirstFourLightsOfTheSubtreeApplyAndLightingEndsWithTheList)
{
    cGameObject* camera = cGameScene::Instance()->GetCamera();
    auto* manager = new cLightManager(cName("lights"), camera);
    auto* lit = new cGeometry(cName("lit"), manager);
    Set(lit, "model", "lt_models.square");
    auto* group = new cGameObject(cName("group"), manager);
    for (int i = 0; i < 5; ++i)
        Light(group, float(i + 1));
    auto* outside = new cGeometry(cName("outside"), camera);
    Set(outside, "model", "lt_models.square");
    Light(camera, 99.0f); // outside any manager: adds nothing

    rig.Frame();
    cGLight* set = manager->GetLights();
    // Five lights sit under the manager's subtree, but only the first four enter the set, at x 1
    // to 4. The lamp at x 99 under the camera is left out.
    ASSERT_EQ(set->GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(set->GetPosition(i)[0], float(i + 1));
    const auto& list = cGameScene::Instance()->GetRenderList();
    for (const auto& [context, object] : list)
        EXPECT_EQ(context->lights, object == lit ? set : nullptr) << object->GetName().GetString();
    // After the frame has ended, lighting is switched off on both the device and the render state.
    EXPECT_FALSE(rig.graphics->GetLighting());
    EXPECT_EQ(rig.RenderState(plat::GFXRS_LIGHTING), 0u);
}

TEST_F(LightTest, LightTypeAcceptsExactlyItsThreeWords)
{
    auto* l = Light(cGameScene::Instance()->GetCamera(), 0);
    EXPECT_EQ(l->GetDesc().type, 0);
    const std::pair<const char*, int32_t> cases[] = {{"spot", 1},  {"Spot", 1},       {"directional", 2},
                                                     {"point ", 2}, {"", 2}, {"point", 0}};
    // Matching ignores case. A word it does not accept keeps the previous type: "point " and ""
    // both leave the 2 set by "directional", and only an exact "point" gives 0.
    for (const auto& [word, type] : cases) {
        Set(l, "light_type", word);
        EXPECT_EQ(l->GetDesc().type, type) << '"' << word << '"';
    }
    Set(l, "diffuse", "0.5 0.25 0 1");
    EXPECT_EQ(l->GetDesc().diffuse[1], 0.25f);
    Set(l, "att1", "0.5");
    EXPECT_EQ(l->GetDesc().attenuation1, 0.5f);
    // The ambient and range values were never set, so they keep the defaults of 0.1 and 1000.
    EXPECT_EQ(l->GetDesc().ambient[0], 0.1f);
    EXPECT_EQ(l->GetDesc().range, 1000.0f);
}

TEST_F(LightTest, EControlShowsAndUpdatesItsSubtreeInOneQualityOnly)
{
    struct Case
    {
        const char* lowQualityProperty;
        bool sceneLowQuality;
        bool active;
    };
    // The control is active only when its low_quality property matches the scene's low-quality
    // flag. When active, its child is drawn and the child's animation advances by the frame's 0.5.
    const Case cases[] = {{"true", false, true}, {"true", true, false}, {"false", true, true}, {"false", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lowQualityProperty) + (c.sceneLowQuality ? " low" : " normal"));
        auto* e = static_cast<cEControl*>(cGameScene::Instance()->CreateObject(TypeNameEControl(), cName("ec"),
                                                                                cGameScene::Instance()->GetCamera()));
        ASSERT_NE(e, nullptr);
        Set(e, "low_quality", c.lowQualityProperty);
        auto* child = new cGeometry(cName("child"), e);
        Set(child, "model", "lt_models.square");
        auto* fake = new cFakeAnimation({"spin"});
        child->GetAnimations().Add(fake);
        child->GetAnimations().Play(cName("spin"));
        cGameObject::SetLowQuality(c.sceneLowQuality);
        rig.Frame(0.5f);
        const auto& list = cGameScene::Instance()->GetRenderList();
        const bool drawn = std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.second == child; });
        EXPECT_EQ(drawn, c.active);
        EXPECT_EQ(fake->time, c.active ? 0.5f : 0.0f);
        // The low-quality flag is global, so it is reset before the next case.
        cGameObject::SetLowQuality(false);
        child->GetAnimations().Remove(fake);
        delete fake;
        delete e;
    }
}

// Each type name that can be created gives an object whose TypeName returns that same name.
TEST(ObjectTypeRows, DescribedTypesAnswerTheirOwnTypeNames)
{
    cGameScene& scene = *cGameScene::Instance();
    for (const char* type : {"object", "geometry", "particles", "text", "econtrol", "light", "light_manager",
                             "anim_object"}) {
        cGameObject* o = scene.CreateObject(cName(type), cName("typed"), nullptr);
        ASSERT_NE(o, nullptr) << type;
        EXPECT_EQ(o->TypeName(), cName(type));
        delete o;
    }
}

} // namespace
