/*
 * Tests the particle object's effect material against one written effect, "fx.burst", that has a
 * single looping system. Each test creates a cParticles under the camera, selects the effect
 * through its "effect" property, and drives frames through the draw rig. The tests cover the
 * animation state and length, following the owner's placement and colour, staying in the render
 * list wherever it lies, and an unknown effect name clearing the previous one.
 */
#include <gtest/gtest.h>

#include "SceneDrawRig.h"
#include "cEffectMaterial.h"
#include "cParticles.h"

namespace {

// "fx": effect "burst" (played by the animation "burst"): one looping
// system emitting 4 particles a second that live 10 s.
SceneDescFixture EffectScene()
{
    SceneDescFixture f;
    f.AddSolidTexture("fx_white", 0xFFFFFFFF);
    ParticleFixtureSystem system;
    system.samples = 4;
    system.loop = 1;
    system.lifetimeMin = system.lifetimeMax = 10.0f;
    // The test that plays "burst" expects a length of 11 s, longer than the 10 s particle
    // lifetime.
    system.emission = {{0, 4, 4}};
    system.size = {{0, 2.0f, 2.0f}};
    system.texture = "fx_white";
    ParticleFixtureEmitter emitter;
    emitter.systems.push_back(system);
    f.AddParticles("fx", {{"burst", "burst", 0.0f, {emitter}}});
    return f;
}

struct EffectTest : SceneTest
{
    SceneDrawRig rig{64, 64};
    void SetUp() override { rig.MountFolder(EffectScene(), "effects"); }
    cParticles* Particles(const char* effect = "fx.burst")
    {
        auto* p = new cParticles(cName("sparks"), cGameScene::Instance()->GetCamera());
        // Setting the property loads the named effect into the material at once, and the tests
        // read the material right after.
        SetPropertyString(p->GetProperties().Get(cName("effect")), effect);
        return p;
    }
};

TEST_F(EffectTest, PlayingTheEffectsNameRestartsIt)
{
    cParticles* p = Particles();
    cEffectMaterial& m = *p->GetMaterial();
    // The material is registered as one of the object's animations, and the object always renders.
    EXPECT_TRUE(p->GetAnimations().Contains(&m));
    EXPECT_TRUE(p->HasFlags(cGameObject::kAlwaysRender));
    EXPECT_EQ(m.GetName(), cName("burst"));
    // A name the material does not have leaves it stopped.
    p->GetAnimations().Play(cName("other"));
    EXPECT_FALSE(m.HasState(cAnimation::kStatePlaying));
    p->GetAnimations().Play(cName("burst"));
    rig.Frame(0.5f);
    EXPECT_TRUE(m.HasState(cAnimation::kStatePlaying));
    EXPECT_TRUE(m.HasState(cAnimation::kStateLoop));
    EXPECT_TRUE(m.HasState(cAnimation::kStatePlaying | cAnimation::kStateLoop));
    EXPECT_FALSE(m.HasState(cAnimation::kStateReverse));
    EXPECT_EQ(m.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(m.GetLengthOf(cName("burst")), 11.0f);
    EXPECT_EQ(m.GetLengthOf(cName("other")), 0.0f);
    // Stop ends only the looping.
    m.Stop();
    EXPECT_FALSE(m.HasState(cAnimation::kStateLoop));
    EXPECT_TRUE(m.HasState(cAnimation::kStatePlaying)); // particles still live
}

TEST_F(EffectTest, EmitterFollowsTheOwnersPlacementAndColour)
{
    cParticles* p = Particles();
    p->GetAnimations().Play(cName("burst"));
    cMatrix4 m;
    m.SetTranslation({30, 20, 0});
    p->SetLocal(m);
    p->SetColor({1, 1, 1, 0.5f});
    rig.Frame(0.5f); // the world placement is refreshed after the update ...
    rig.Frame(0.5f); // ... so the emitter follows from the next one on
    const cParticleEffect& effect = p->GetMaterial()->GetEffect();
    // The emitter takes the world translation (30, 20) and the alpha 0.5 given by SetColor.
    EXPECT_EQ(effect.GetPosition()[0], 30.0f);
    EXPECT_EQ(effect.GetPosition()[1], 20.0f);
    EXPECT_EQ(effect.GetColor().a, 0.5f);
}

TEST_F(EffectTest, DrawnWhereverItsBoxLies)
{
    cParticles* p = Particles();
    cMatrix4 far;
    // (-5000, -5000) lies far outside the 64 x 64 rig, yet the object is expected in the render
    // list.
    far.SetTranslation({-5000, -5000, 0});
    p->SetLocal(far);
    rig.Frame(0.0f);
    const auto& list = cGameScene::Instance()->GetRenderList();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.second == p; }));
}

TEST_F(EffectTest, AMissingEffectLeavesNothingOfThePreviousOne)
{
    cParticles* p = Particles();
    p->GetAnimations().Play(cName("burst"));
    rig.Frame(0.5f);
    // An unknown name gives the material the name of id -1, no emitters and no selected system.
    SetPropertyString(p->GetProperties().Get(cName("effect")), "fx.absent");
    cEffectMaterial& m = *p->GetMaterial();
    EXPECT_EQ(m.GetName(), cName::FromId(-1));
    EXPECT_TRUE(m.GetEffect().GetEmitters().empty());
    EXPECT_EQ(m.GetEffect().GetSelected(), nullptr);
    // Playing "burst" again then has nothing to play.
    p->GetAnimations().Play(cName("burst"));
    rig.Frame(0.5f);
    EXPECT_FALSE(m.HasState(cAnimation::kStatePlaying));
    // The resource can go away now without leaving pointers into it.
    rig.Clear();
}

} // namespace
