/*
 * Tests cParticlesResource. ReadEffects decodes a file written by WriteParticlesFixture into an
 * EffectMap keyed by effect name, and refuses damaged input without touching the target map. A
 * resource loads when its first reference is taken and binds each system's texture and effect to
 * live resources by name. Dropping the last reference empties its effects. The last test checks
 * that a graphics device registers the type, so that files in a mounted folder load by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GoldenImage.h"
#include "ParticleFixtures.h"
#include "PackFixture.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cResourceManager.h"
#include "TexRig.h"
#include "cImageTextureResource.h"
#include "cParticlesResource.h"

namespace {

// Gives every field a value other than its default, so a field that is skipped or swapped shows
// up. Its 20 samples set the N that key indices are checked against below.
ParticleFixtureSystem FullSystem()
{
    ParticleFixtureSystem s;
    s.samples = 20;
    s.duration = 2.0f;
    s.loop = 1;
    s.oneRandom = 1;
    s.blendMode = 3;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.5f;
    s.emission = {{0, 2, 5}, {10, 7, 7}};
    s.velocityX = {{0, -1.0f, 1.0f}};
    s.velocityZ = {{5, 2.0f, 3.0f}, {20, 4.0f, 4.0f}};
    s.size = {{0, 8.0f, 8.0f}};
    s.rotationSpeed = {{3, 0.25f, 0.5f}};
    s.alpha = {{0, 1.0f}, {19, 0.0f}};
    s.color = {{0, 1.0f, 0.5f, 0.25f, 0.9f}};
    s.texRect[0] = 0.25f;
    s.texRect[1] = 0.5f;
    s.texRect[2] = 0.75f;
    s.texRect[3] = 1.0f;
    s.texture = "spark";
    s.effect = "glow";
    s.third = "unused";
    return s;
}

// Two effects: fire, with a ring emitter holding the full system and a default one plus a point
// emitter, and smoke with no emitters.
std::string TwoEffects()
{
    ParticleFixtureEmitter ring;
    ring.shape = 1;
    ring.b[0] = 3.0f;
    ring.b[1] = 4.0f;
    ring.b[2] = 10.0f;
    ring.angleEnd = 80.0f;
    ring.systems = {FullSystem(), ParticleFixtureSystem{}};
    ParticleFixtureEmitter point;
    point.a[1] = 7.0f;
    ParticleFixtureEffect fire{"fire", "burn", 0.25f, {ring, point}};
    ParticleFixtureEffect empty{"smoke", "puff", 0.0f, {}};
    return WriteParticlesFixture({fire, empty});
}

// ReadEffects takes a stream, so the bytes are wrapped in one; why points at a reason when the
// read fails.
bool Read(const std::string& bytes, cParticlesResource::EffectMap& out, const char** why)
{
    cMemoryStream stream(bytes);
    return cParticlesResource::ReadEffects(stream, out, why);
}

TEST(ParticlesResource, ReadsEveryFieldOfEffectsEmittersAndSystems)
{
    cParticlesResource::EffectMap effects;
    const char* why = nullptr;
    ASSERT_TRUE(Read(TwoEffects(), effects, &why)) << why;
    ASSERT_EQ(effects.size(), 2u);
    const auto& fire = effects.at(cName("fire"));
    EXPECT_EQ(fire.animation, cName("burn"));
    EXPECT_FLOAT_EQ(fire.startDelay, 0.25f);
    ASSERT_EQ(fire.emitters.size(), 2u);
    const auto& ring = fire.emitters[0];
    EXPECT_EQ(ring.shape, 1u);
    EXPECT_FLOAT_EQ(ring.b[2], 10.0f);
    EXPECT_FLOAT_EQ(ring.angleEnd, 80.0f);
    ASSERT_EQ(ring.systems.size(), 2u);
    const auto& s = ring.systems[0];
    EXPECT_EQ(s.samples, 20u);
    EXPECT_FLOAT_EQ(s.duration, 2.0f);
    EXPECT_TRUE(s.loop);
    EXPECT_TRUE(s.oneRandomPerParticle);
    EXPECT_EQ(s.blendMode, 3u);
    EXPECT_FLOAT_EQ(s.lifetimeMin, 0.5f);
    EXPECT_FLOAT_EQ(s.lifetimeMax, 1.5f);
    ASSERT_EQ(s.emission.size(), 2u);
    EXPECT_EQ(s.emission[1].index, 10u);
    EXPECT_EQ(s.emission[0].maximum, 5u);
    // Velocity keys are kept per axis: X has one, Y none and Z two.
    EXPECT_EQ(s.velocity[0].size(), 1u);
    EXPECT_TRUE(s.velocity[1].empty());
    ASSERT_EQ(s.velocity[2].size(), 2u);
    EXPECT_FLOAT_EQ(s.velocity[2][0].maximum, 3.0f);
    EXPECT_FLOAT_EQ(s.rotationSpeed[0].minimum, 0.25f);
    EXPECT_FLOAT_EQ(s.alpha[1].alpha, 0.0f);
    EXPECT_FLOAT_EQ(s.color[0].g, 0.5f);
    EXPECT_FLOAT_EQ(s.texRect[0], 0.25f);
    EXPECT_FLOAT_EQ(s.texRect[3], 1.0f);
    EXPECT_EQ(s.textureName, cName("spark"));
    EXPECT_EQ(s.effectName, cName("glow"));
    EXPECT_EQ(s.thirdName, cName("unused"));
    EXPECT_FLOAT_EQ(fire.emitters[1].a[1], 7.0f);
    EXPECT_TRUE(effects.at(cName("smoke")).emitters.empty());
}

TEST(ParticlesResource, RepeatedEffectNameKeepsTheFirst)
{
    ParticleFixtureEffect first{"fx", "one", 1.0f, {}};
    ParticleFixtureEffect second{"fx", "two", 2.0f, {}};
    cParticlesResource::EffectMap effects;
    const char* why = nullptr;
    // Both records read without error, but the map keeps the first one under the shared name.
    ASSERT_TRUE(Read(WriteParticlesFixture({first, second}), effects, &why));
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.begin()->second.animation, cName("one"));
}

// Each damaged file is refused whole: nothing is kept and a reason is given.
TEST(ParticlesResource, DamagedFilesAreRefusedWhole)
{
    const std::string good = TwoEffects();
    // Writes a file of one effect whose one emitter holds FullSystem after change is applied, so
    // each case differs from a good file in a single field.
    auto withSystem = [](auto change) {
        ParticleFixtureSystem s = FullSystem();
        change(s);
        ParticleFixtureEmitter e;
        e.systems = {s};
        return WriteParticlesFixture({{"fx", "a", 0.0f, {e}}});
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The cases cover empty and cut files, and counts and lengths too large for the bytes present.
    // They also cover out-of-range system values: samples of 0 or above kMaxSamples, key indices
    // that fall or pass N, and durations or lifetimes that are negative, infinite or NaN.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"short count", good.substr(0, 3)},
        {"huge effect count", PackU32(0x7FFFFFFF)},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the last byte", good.substr(0, good.size() - 1)},
        {"huge emitter count", PackU32(1) + PackText("fx") + PackText("a") + PackF32(0) + PackU32(0x10000000)},
        {"huge name length", PackU32(1) + PackU32(0xFFFFFFF0) + std::string(20, 'x')},
        {"huge key count", PackU32(1) + PackText("fx") + PackText("a") + PackF32(0) + PackU32(1) + PackU32(0) +
                               std::string(28, '\0') + PackU32(1) + PackU32(10) + PackF32(1) + std::string(2, '\0') +
                               PackU32(1) + PackF32(0) + PackF32(1) + PackF32(1) + PackU32(0x20000000) +
                               std::string(100, '\0')},
        {"zero samples", withSystem([](auto& s) { s.samples = 0; })},
        {"too many samples", withSystem([](auto& s) { s.samples = cParticlesResource::kMaxSamples + 1; })},
        {"falling key indices", withSystem([](auto& s) { s.size = {{5, 1, 1}, {4, 1, 1}}; })},
        {"key index past N", withSystem([](auto& s) { s.emission = {{21, 1, 1}}; })},
        {"infinite duration", withSystem([](auto& s) { s.duration = INFINITY; })},
        {"negative duration", withSystem([](auto& s) { s.duration = -1.0f; })},
        {"NaN lifetime", withSystem([](auto& s) { s.lifetimeMax = NAN; })},
        {"negative lifetime", withSystem([](auto& s) { s.lifetimeMin = -0.5f; })},
    };
    for (const Case& c : cases) {
        cParticlesResource::EffectMap effects;
        // A prior entry lets the check below see that a failed read neither clears nor adds to the
        // map.
        effects[cName("kept")] = {};
        const char* why = nullptr;
        EXPECT_FALSE(Read(c.bytes, effects, &why)) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
        EXPECT_EQ(effects.size(), 1u) << c.what << ": the target map changed";
    }
    // The key index may reach N itself (the end of the timeline).
    cParticlesResource::EffectMap effects;
    const char* why = nullptr;
    // With 20 samples an index of 20 is accepted, while the case above with 21 is refused.
    EXPECT_TRUE(Read(withSystem([](auto& s) { s.emission = {{20, 1, 1}}; }), effects, &why)) << why;
}

// A texture rig that also registers the particles type and owns the resources a test adds,
// clearing them in its destructor body.
struct ParticlesRig : TexRig
{
    std::vector<std::unique_ptr<cResource>> resources;
    ParticlesRig() { RegisterParticlesResourceType(); }
    ~ParticlesRig() { resources.clear(); }
    template <class T>
    T* Add(T* r)
    {
        resources.emplace_back(r);
        return r;
    }
};

TEST(ParticlesResource, LoadBindsTexturesAndEffectsByNameAndUnloadEmpties)
{
    ParticlesRig rig;
    const uint32_t px[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    // A 2x2 white PNG under the name spark, which FullSystem's texture name refers to.
    rig.Add(new cImageTextureResource(cName("spark"), new BytesEntry(GoldenImage::EncodePng(px, 2, 2)),
                                      cName("texture")));
    auto* particles = rig.Add(new cParticlesResource(cName("fires"), new BytesEntry(TwoEffects())));
    EXPECT_EQ(particles->TypeName(), cName("particles"));
    cResourcePtr<cParticlesResource> handle;
    // Binding by name takes the first reference, which loads the file.
    SetParticlesByName(handle, cName("fires"));
    ASSERT_EQ(handle.Get(), particles);
    const auto* fire = particles->FindEffect(cName("fire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(particles->FindEffect(cName("nothing")), nullptr);
    const auto& s = fire->emitters[0].systems[0];
    ASSERT_TRUE(s.texture);
    EXPECT_NE(s.texture->GetTexture(), nullptr);
    EXPECT_FALSE(s.effect); // "glow" is not a live resource
    // The second system is a default one with no texture name, so nothing is bound.
    EXPECT_FALSE(fire->emitters[0].systems[1].texture);
    // Dropping the only reference unloads the resource and empties its effects.
    handle.Reset();
    EXPECT_TRUE(particles->GetEffects().empty());
    SetParticlesByName(handle, cName("missing"));
    // An unknown name leaves the handle empty.
    EXPECT_FALSE(handle);
}

TEST(ParticlesResource, EmptyOrDamagedFileLoadsWithNoEffects)
{
    ParticlesRig rig;
    auto* none = rig.Add(new cParticlesResource(cName("none"), new BytesEntry(PackU32(0))));
    // The first 40 bytes of TwoEffects, a cut file that ReadEffects refuses.
    auto* bad = rig.Add(new cParticlesResource(cName("bad"), new BytesEntry(TwoEffects().substr(0, 40))));
    // Each resource accepts a first reference even when its file holds nothing or is damaged; only
    // the damaged one logs, once, by name.
    EXPECT_EQ(none->AddRef(), 1);
    EXPECT_TRUE(none->GetEffects().empty());
    EXPECT_EQ(none->FindEffect(cName("fire")), nullptr);
    EXPECT_EQ(bad->AddRef(), 1);
    EXPECT_TRUE(bad->GetEffects().empty());
    EXPECT_EQ(rig.log.Count("Particles bad are damaged"), 1) << rig.log.Text();
    none->Release();
    bad->Release();
}

TEST(ParticlesResource, TheDeviceRegistersTheTypeForMountedFolders)
{
    GraphicsRig rig;
    cResourceManager* manager = cResourceManager::Instance();
    // Building the device registered the particles creator.
    EXPECT_NE(manager->FindCreator(cName("particles")), nullptr);
    TempFolder dir;
    dir.Write("fx/embers.particles", TwoEffects());
    const std::string path = plat::ToEnginePath(dir.File("fx"));
    // Once the folder is mounted, its file is found by its stem, embers.
    ASSERT_TRUE(manager->AddContainer(path));
    {
        cResourcePtr<cParticlesResource> handle;
        SetParticlesByName(handle, cName("embers"));
        ASSERT_TRUE(handle);
        EXPECT_NE(handle->FindEffect(cName("smoke")), nullptr);
    }
    // No file in the mounted folder was left without a known type.
    EXPECT_EQ(rig.log.Count("unrecognized resource type"), 0) << rig.log.Text();
    // The folder is unmounted so later tests do not see it.
    manager->RemoveContainer(path);
}

} // namespace
