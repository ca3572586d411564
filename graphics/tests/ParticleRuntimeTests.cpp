/*
 * Tests for the particle runtime. Each test builds a ParticleRig, which provides a 32x32 target, a
 * fixed random seed, an orthographic camera and a white 4x4 texture named "white". It registers a
 * particles resource built from fixture effects and binds a cParticleEffect to effect "fx".
 * Restart with animation "play" starts it, and fixed Update steps advance it. The tests then
 * inspect the first system's particle records, its vertex buffer, a presented frame or calls
 * recorded by a fake shader effect. The resource must exist before SetEffect, SetEffect must come
 * before Restart, and vertices are read only after Update has run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "FakeCompiledEffect.h"
#include "GfxVertexBuffer.h"
#include "GoldenImage.h"
#include "ParticleFixtures.h"
#include "Random.h"
#include "TexRig.h"
#include "GraphicsState.h"
#include "cEffectResource.h"
#include "cGCamera.h"
#include "cShaderResource.h"
#include "cXmlNode.h"
#include "cImageTextureResource.h"
#include "cParticleEffect.h"

namespace {

// Size of the render target and the extent of the rig's orthographic camera; the draw test also
// indexes the presented frame with these.
constexpr int kW = 32;
constexpr int kH = 32;

// A point emitter at the effect's position, 10 samples over one second,
// `perSample` particles per sample (rate 10 x perSample per second).
ParticleFixtureSystem Steady(uint32_t perSample, float lifetime = 1.0f)
{
    ParticleFixtureSystem s;
    s.samples = 10;
    s.duration = 1.0f;
    s.lifetimeMin = lifetime;
    s.lifetimeMax = lifetime;
    // One emission key at sample 0 whose minimum and maximum are both perSample, so the count per
    // sample has no random spread; the equal lifetimes above likewise give every particle the same
    // life.
    s.emission = {{0, perSample, perSample}};
    s.texture = "white";
    return s;
}

// Wraps one system in one emitter of an effect called `name`, with animation "play" and the given
// start delay, so every test can bind "fx" and restart with "play".
ParticleFixtureEffect OneSystem(const ParticleFixtureSystem& s, float delay = 0.0f, const std::string& name = "fx")
{
    ParticleFixtureEmitter e;
    e.systems = {s};
    return {name, "play", delay, {e}};
}

// Owns every resource a test registers and sets up the shared camera; it is built first in each
// test, so its constructor runs before any effect is bound.
struct ParticleRig : TexRig
{
    // Registered resources, owned here and released in the destructor after the camera is
    // detached.
    std::vector<std::unique_ptr<cResource>> resources;
    cGCamera camera;

    ParticleRig() : TexRig(kW, kH)
    {
        RegisterParticlesResourceType();
        // A fixed seed makes the random draws for counts, lifetimes and curve values repeat from
        // run to run.
        SRand(1234);
        // The camera is made current here. Tests that need particles to be born but not aged or
        // moved clear it afterwards with SetCamera(nullptr).
        camera.SetOrthoOffCenter(0.5f, -0.5f, float(kW), float(kH), 1.0f, 2000.0f);
        camera.Apply();
        // A 4x4 all-white image encoded as PNG and registered as "white", the texture that Steady
        // systems name.
        std::vector<uint32_t> white(16, 0xFFFFFFFFu);
        Add(new cImageTextureResource(cName("white"), new BytesEntry(GoldenImage::EncodePng(white.data(), 4, 4)),
                                      cName("texture")));
    }
    ~ParticleRig()
    {
        // The camera is cleared before the resources are destroyed, so the graphics object does
        // not keep this rig's camera as its current one.
        graphics->SetCamera(nullptr);
        resources.clear();
    }
    // Takes ownership of `r`; it lives until the rig is destroyed.
    void Add(cResource* r) { resources.emplace_back(r); }
    void Particles(const std::string& name, const std::vector<ParticleFixtureEffect>& effects)
    {
        // Serialises the fixture effects and registers them under `name`, ready for SetEffect to
        // select from.
        Add(new cParticlesResource(cName(name), new BytesEntry(WriteParticlesFixture(effects))));
    }
    // An effect bound to "fx" of `name` and restarted, at (x, y, 10).
    std::unique_ptr<cParticleEffect> Play(const std::string& name, float x = 16.0f, float y = 16.0f)
    {
        auto effect = std::make_unique<cParticleEffect>();
        effect->SetPosition(x, y, 10.0f);
        effect->SetEffect(cName(name), cName("fx"));
        effect->Restart(cName("play"));
        return effect;
    }
};

// Uses at() so a binding with no emitter or no system throws and fails the test instead of reading
// past the end.
cParticleSystem& FirstSystem(cParticleEffect& effect)
{
    return *effect.GetEmitters().at(0)->GetSystems().at(0);
}

const cParticleSystem::Vertex* Vertices(cParticleSystem& system)
{
    // Raw view of the system's vertex memory; only the first GetVertexBuffer().GetCount() records
    // are meaningful, and the view is read before the next Update.
    return reinterpret_cast<const cParticleSystem::Vertex*>(system.GetVertexBuffer().GetBuffer()->Data());
}

TEST(ParticleEffect, SelectsByEffectNameAndRestartsOnlyByItsAnimationName)
{
    // "other" names no effect in the resource, so nothing is selected and no emitters are built;
    // only "fx" selects.
    ParticleRig rig;
    rig.Particles("sparks", {OneSystem(Steady(1))});
    cParticleEffect effect;
    effect.SetEffect(cName("sparks"), cName("other"));
    EXPECT_EQ(effect.GetSelected(), nullptr);
    EXPECT_TRUE(effect.GetEmitters().empty());

    effect.SetEffect(cName("sparks"), cName("fx"));
    ASSERT_NE(effect.GetSelected(), nullptr);
    ASSERT_EQ(effect.GetEmitters().size(), 1u);
    // Restart is given the effect name here, which does not start playback; only "play" does, as
    // the next call shows.
    effect.Restart(cName("fx")); // the effect name, not the animation name
    EXPECT_FALSE(effect.IsPlaying());
    effect.Restart(cName("play"));
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    // The expected 2.0 equals the fixture's one-second emission period plus its one-second
    // particle lifetime.
    EXPECT_FLOAT_EQ(effect.GetDuration(), 2.0f);

    // Binding again replaces the emitters instead of adding to them.
    effect.SetEffect(cName("sparks"), cName("fx"));
    EXPECT_EQ(effect.GetEmitters().size(), 1u);
    // Rebinding also leaves the effect not playing until it is restarted again.
    EXPECT_FALSE(effect.IsPlaying());
    // An unknown resource name clears the selection, the emitters and the duration together.
    effect.SetEffect(cName("nothing"), cName("fx"));
    EXPECT_EQ(effect.GetSelected(), nullptr);
    EXPECT_TRUE(effect.GetEmitters().empty());
    EXPECT_FLOAT_EQ(effect.GetDuration(), 0.0f);
}

TEST(ParticleEffect, EmitsAtTheKeyedRateWithTheFractionCarried)
{
    ParticleRig rig;
    rig.Particles("p", {OneSystem(Steady(3, 2.0f))}); // 30 per second
    auto effect = rig.Play("p");
    cParticleSystem& system = FirstSystem(*effect);
    // Pre-allocation: 3 x 10 samples x 2 s x 0.8 / 1 s = 48 dead records.
    EXPECT_EQ(system.GetParticles().size(), 48u);
    EXPECT_EQ(system.CountLive(), 0u);
    // At 30 per second, 0.05 s yields 1.5 particles. One is born and the half is kept, so the next
    // 0.05 s yields 1.5 + 1.5 = 3 in total.
    effect->Update(0.05f); // 1.5 particles: one now, half carried
    EXPECT_FLOAT_EQ(system.GetEmissionRate(), 30.0f);
    EXPECT_EQ(system.CountLive(), 1u);
    effect->Update(0.05f);
    EXPECT_EQ(system.CountLive(), 3u);
    for (int i = 0; i < 8; ++i)
        effect->Update(0.1f);
    // Eight further steps of 0.1 s add 3 each: 3 + 24 = 27, with none dead because the lifetime is
    // 2 s.
    EXPECT_EQ(system.CountLive(), 27u); // 0.9 s
    // 27 live particles fit in the 48 pre-allocated records, so the array has not grown.
    EXPECT_EQ(system.GetParticles().size(), 48u);
    // Four vertices per live particle, one quad each.
    EXPECT_EQ(system.GetVertexBuffer().GetCount(), 4u * 27u);

    // Short lives: dead records are reused first, then the array grows.
    rig.Particles("short", {OneSystem(Steady(3, 0.1f))});
    auto brief = rig.Play("short");
    cParticleSystem& few = FirstSystem(*brief);
    // Pre-allocation here is 3 x 10 x 0.1 x 0.8 / 1 = 2.4, truncated to 2 records.
    EXPECT_EQ(few.GetParticles().size(), 2u);
    brief->Update(0.2f); // six born, aged 0.2: all dead at once
    // Six births need six records, so the array grew from 2 to 6; each was aged 0.2 s against a
    // 0.1 s life.
    EXPECT_EQ(few.GetParticles().size(), 6u);
    EXPECT_EQ(few.CountLive(), 0u);
    brief->Update(0.05f);
    // The one new birth (1.5 at 30 per second, rounded down) reuses a dead record, so the size
    // stays 6.
    EXPECT_EQ(few.GetParticles().size(), 6u);
    EXPECT_EQ(few.CountLive(), 1u);
}

TEST(ParticleEffect, NothingHappensDuringTheStartDelay)
{
    ParticleRig rig;
    rig.Particles("p", {OneSystem(Steady(3), 0.5f)});
    auto effect = rig.Play("p");
    cParticleSystem& system = FirstSystem(*effect);
    // 0.3 + 0.15 = 0.45 s is still inside the 0.5 s delay, so the system's clock has not started.
    effect->Update(0.3f);
    effect->Update(0.15f);
    EXPECT_EQ(system.CountLive(), 0u);
    EXPECT_FLOAT_EQ(system.GetTime(), 0.0f);
    // The total reaches 0.55 s, past the delay, and emission begins.
    effect->Update(0.1f);
    EXPECT_GT(system.CountLive(), 0u);
    // A restart measures the delay again.
    effect->Restart(cName("play"));
    EXPECT_FLOAT_EQ(effect->GetTime(), 0.0f);
}

TEST(ParticleEffect, OneRandomPerParticleWithOnlyAnXVelocityMovesAlongXOnly)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(1, 2.0f);
    // With oneRandom set, a single random r per particle is used for every key's min-max pick, so
    // all keys move together.
    s.oneRandom = 1;
    s.velocityX = {{0, 2.0f, 4.0f}, {9, 6.0f, 8.0f}};
    rig.Particles("p", {OneSystem(s)});
    auto effect = rig.Play("p", 5.0f, 7.0f);
    cParticleSystem& system = FirstSystem(*effect);
    effect->Update(0.1f);
    ASSERT_EQ(system.CountLive(), 1u);
    const cParticle* p = nullptr;
    for (const cParticle& q : system.GetParticles())
        if (!q.IsDead())
            p = &q;
    // One random for both keys: the curve is a straight line from
    // 2 + 2r to 6 + 2r.
    ASSERT_EQ(p->velocity.size(), 30u);
    // Recovers r from sample 0, whose value is 2 + 2r between the key's 2 and 4.
    const float r = (p->velocity[0] - 2.0f) / 2.0f;
    EXPECT_NEAR(p->velocity[9 * 3], 6.0f + 2.0f * r, 1e-4f);
    // Sample 3 lies a third of the way from sample 0 to sample 9, and the two ends differ by 4, so
    // it adds 4 x 3/9 to 2 + 2r.
    EXPECT_NEAR(p->velocity[3 * 3], 2.0f + 2.0f * r + 4.0f * 3.0f / 9.0f, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p->velocity[i * 3 + 1], 0.0f);
        EXPECT_EQ(p->velocity[i * 3 + 2], 0.0f);
    }
    for (int i = 0; i < 5; ++i)
        effect->Update(0.1f);
    // Only the x velocity is non-zero, so y and z stay at the effect position (5, 7, 10) while x
    // grows.
    EXPECT_GT(p->position[0], 5.0f);
    EXPECT_EQ(p->position[1], 7.0f);
    EXPECT_EQ(p->position[2], 10.0f);
}

TEST(ParticleEffect, StoppingALoopEndsEmissionAndStaysAliveUntilTheLastParticleDies)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(1, 0.5f);
    s.loop = 1;
    rig.Particles("p", {OneSystem(s)});
    auto effect = rig.Play("p");
    cParticleSystem& system = FirstSystem(*effect);
    // With a 0.5 s lifetime at 10 per second, about five particles are alive at any time, and the
    // check below allows for that.
    for (int i = 0; i < 25; ++i) // two and a half periods
        effect->Update(0.1f);
    EXPECT_TRUE(effect->IsActive());
    EXPECT_TRUE(effect->IsAlive());
    const size_t live = system.CountLive();
    EXPECT_GE(live, 4u);
    // Stop ends emission, so IsActive turns false, but existing particles keep the effect alive.
    effect->Stop();
    EXPECT_FALSE(effect->IsActive());
    EXPECT_TRUE(effect->IsAlive());
    effect->Update(0.1f);
    EXPECT_LT(system.CountLive(), live); // none born, some died
    EXPECT_TRUE(effect->IsAlive());
    // After 0.6 s more, every particle is older than its 0.5 s life, so nothing remains and the
    // effect stops playing.
    for (int i = 0; i < 5; ++i)
        effect->Update(0.1f);
    EXPECT_EQ(system.CountLive(), 0u);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_FALSE(effect->IsPlaying());
}

TEST(ParticleEffect, ANonLoopingSystemEmitsForOnePeriodPerRestart)
{
    ParticleRig rig;
    rig.Particles("p", {OneSystem(Steady(1, 0.25f))});
    auto effect = rig.Play("p");
    cParticleSystem& system = FirstSystem(*effect);
    // The check is made right after Restart, before any Update, for a non-looping system.
    EXPECT_FALSE(effect->IsActive());
    for (int i = 0; i < 20; ++i)
        effect->Update(0.1f);
    // After 2 s the single one-second period is over and every 0.25 s particle has died.
    EXPECT_EQ(system.CountLive(), 0u);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Restart(cName("play"));
    effect->Update(0.2f);
    // A restart opens a new period: 0.2 s at 10 per second gives 2 live particles.
    EXPECT_EQ(system.CountLive(), 2u);
}

TEST(ParticleEffect, EffectColourCapsEveryParticlesColour)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(10);
    s.color = {{0, 0.2f, 1.0f, 1.0f, 0.0f}};
    s.alpha = {{0, 1.0f}};
    rig.Particles("p", {OneSystem(s)});
    auto effect = rig.Play("p");
    // Each channel is multiplied by the effect colour: alpha 1 x 0.5 gives 0x7F, red 0.2 gives
    // 0x33, and green and blue 1 give 0xFF. The result is packed as alpha, red, green, blue, and
    // its alpha follows the alpha curve rather than the colour key's fourth value of 0.
    effect->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    effect->Update(0.1f);
    cParticleSystem& system = FirstSystem(*effect);
    ASSERT_GT(system.GetVertexBuffer().GetCount(), 0u);
    const auto* v = Vertices(system);
    for (uint32_t i = 0; i < system.GetVertexBuffer().GetCount(); ++i)
        EXPECT_EQ(v[i].color, 0x7F33FFFFu) << i;
}

TEST(ParticleEffect, QuadsFollowSizeAndRotationAndLieHalfAUnitApartInZ)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(2, 4.0f);
    s.size = {{0, 3.0f, 3.0f}};
    s.texRect[0] = 0.25f;
    s.texRect[1] = 0.5f;
    s.texRect[2] = 0.75f;
    s.texRect[3] = 1.0f;
    rig.Particles("p", {OneSystem(s)});
    // At (10, 20) with size 3, the corners are 10 +/- 3 and 20 +/- 3, which are the 7, 13, 17 and
    // 23 expected below.
    auto effect = rig.Play("p", 10.0f, 20.0f);
    cParticleSystem& system = FirstSystem(*effect);
    effect->Update(0.05f); // first frame emits; the next one writes them
    effect->Update(0.05f);
    // Two particles at 20 per second over two 0.05 s steps, four vertices each.
    ASSERT_EQ(system.GetVertexBuffer().GetCount(), 8u);
    const auto* v = Vertices(system);
    // Angle 0: corners (-s,-s), (-s,s), (s,s), (s,-s) with (left, bottom),
    // (left, top), (right, top), (right, bottom).
    const float expect[4][4] = {
        {7, 17, 0.25f, 1.0f}, {7, 23, 0.25f, 0.5f}, {13, 23, 0.75f, 0.5f}, {13, 17, 0.75f, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(v[k].x, expect[k][0]) << k;
        EXPECT_FLOAT_EQ(v[k].y, expect[k][1]) << k;
        EXPECT_FLOAT_EQ(v[k].u, expect[k][2]) << k;
        EXPECT_FLOAT_EQ(v[k].v, expect[k][3]) << k;
        EXPECT_FLOAT_EQ(v[k].z, 10.0f);
        // The second particle's quad sits at z 10.5, half a unit behind the first's 10.
        EXPECT_FLOAT_EQ(v[4 + k].z, 10.5f);
    }

    // A quarter turn per second for one second swaps the corners round.
    ParticleFixtureSystem spin = Steady(1, 4.0f);
    spin.size = {{0, 1.0f, 1.0f}};
    // pi/2 radians per second, a quarter turn.
    spin.rotationSpeed = {{0, float(M_PI / 2), float(M_PI / 2)}};
    rig.Particles("spin", {OneSystem(spin)});
    auto turning = rig.Play("spin", 0.0f, 0.0f);
    turning->Update(0.1f);
    for (int i = 0; i < 10; ++i)
        turning->Update(0.1f);
    cParticleSystem& t = FirstSystem(*turning);
    ASSERT_GE(t.GetVertexBuffer().GetCount(), 4u);
    const auto* w = Vertices(t);
    // Born in the first frame and turned in all eleven: 0.55 pi.
    const float a = 0.55f * float(M_PI);
    // These are corner (-1, -1) rotated by -a.
    EXPECT_NEAR(w[0].x, -std::sin(a) - std::cos(a), 1e-4f);
    EXPECT_NEAR(w[0].y, std::sin(a) - std::cos(a), 1e-4f);
}

TEST(ParticleEffect, ShapesPlaceParticlesAroundTheEffectPosition)
{
    ParticleRig rig;
    // Builds an effect whose single emitter has the given shape code, corner vectors a and b and
    // end angle, emitting 200 particles per second.
    auto withShape = [](uint32_t shape, std::array<float, 3> a, std::array<float, 3> b, float angleEnd) {
        ParticleFixtureEmitter e;
        e.shape = shape;
        std::copy(a.begin(), a.end(), e.a);
        std::copy(b.begin(), b.end(), e.b);
        e.angleEnd = angleEnd;
        e.systems = {Steady(20, 5.0f)};
        return ParticleFixtureEffect{"fx", "play", 0.0f, {e}};
    };
    struct Case
    {
        const char* name;
        ParticleFixtureEffect effect;
        std::function<bool(const float*)> inside; // relative to the effect
    };
    const std::vector<Case> cases = {
        {"point", withShape(0, {1, 2, 3}, {}, 0), [](const float* p) { return p[0] == 1 && p[1] == 2 && p[2] == 3; }},
        {"ring", withShape(1, {9, 9, 9}, {2, 3, 0}, 90),
         [](const float* p) {
             const float r = std::hypot(p[0], p[1]);
             return r >= 2 - 1e-4f && r <= 3 + 1e-4f && p[0] >= -1e-4f && p[1] >= -1e-4f && p[2] == 0;
         }},
        {"segment", withShape(2, {0, 0, 0}, {4, 2, 0}, 0),
         [](const float* p) { return p[0] >= 0 && p[0] <= 4 && std::fabs(p[1] - p[0] / 2) < 1e-4f; }},
        {"box", withShape(3, {-1, -2, -3}, {1, 2, 3}, 0),
         [](const float* p) { return std::fabs(p[0]) <= 1 && std::fabs(p[1]) <= 2 && std::fabs(p[2]) <= 3; }},
        {"other", withShape(7, {5, 5, 5}, {6, 6, 6}, 0),
         [](const float* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }},
    };
    for (const Case& c : cases) {
        rig.Particles(c.name, {c.effect});
        cParticleEffect effect;
        effect.SetPosition(100.0f, 200.0f, 300.0f);
        effect.SetEffect(cName(c.name), cName("fx"));
        effect.Restart(cName("play"));
        // Without a camera, particles are born but neither age nor move, so their positions are
        // where the shape placed them.
        rig.graphics->SetCamera(nullptr); // born, not moved
        effect.Update(0.5f);
        cParticleSystem& system = FirstSystem(effect);
        // 0.5 s at 200 per second should give about 100 particles; more than 50 is enough to
        // sample the shape.
        ASSERT_GT(system.CountLive(), 50u) << c.name;
        for (const cParticle& p : system.GetParticles()) {
            if (p.IsDead())
                continue;
            const float rel[3] = {p.position[0] - 100.0f, p.position[1] - 200.0f, p.position[2] - 300.0f};
            ASSERT_TRUE(c.inside(rel)) << c.name << " " << rel[0] << "," << rel[1] << "," << rel[2];
        }
    }
}

TEST(ParticleEffect, WithoutACameraParticlesNeitherAgeNorMove)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(1);
    s.velocityY = {{0, 5.0f, 5.0f}};
    rig.Particles("p", {OneSystem(s)});
    auto effect = rig.Play("p");
    rig.graphics->SetCamera(nullptr);
    effect->Update(0.1f);
    cParticleSystem& system = FirstSystem(*effect);
    ASSERT_EQ(system.CountLive(), 1u);
    for (int i = 0; i < 30; ++i)
        effect->Update(0.1f);
    for (const cParticle& p : system.GetParticles())
        if (!p.IsDead()) {
            EXPECT_EQ(p.age, 0.0f);
            // 16 is Play's default y, so the 5-per-second y velocity was never applied.
            EXPECT_EQ(p.position[1], 16.0f);
        }
}

TEST(ParticleEffect, HugeEmissionCountsStopAtTheRecordBound)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(0, 100.0f);
    s.emission = {{0, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    // A duration of 0 with 0xFFFFFFFF per sample would ask for an unbounded number of particles;
    // the record count must still stop at kMaxParticles.
    s.duration = 0.0f; // infinite sample rate
    s.loop = 1;
    ParticleFixtureSystem zero = Steady(0);
    // The random count between 0 and 4e9 may fall below the cap, hence only an upper bound is
    // checked.
    zero.emission = {{0, 0, 4000000000u}};
    // Long timelines with curves: the curve budget bounds the records.
    ParticleFixtureSystem fine = Steady(0, 100.0f);
    fine.samples = cParticlesResource::kMaxSamples;
    fine.emission = {{0, 1000000, 1000000}};
    fine.size = {{0, 1.0f, 2.0f}};
    fine.color = {{0, 1.0f, 1.0f, 1.0f, 1.0f}};
    ParticleFixtureEmitter e;
    e.systems = {s, zero, fine};
    rig.Particles("p", {{"fx", "play", 0.0f, {e}}});
    auto effect = rig.Play("p");
    for (int i = 0; i < 3; ++i)
        effect->Update(0.1f);
    auto& systems = effect->GetEmitters()[0]->GetSystems();
    EXPECT_EQ(systems[0]->GetParticles().size(), size_t(cParticleSystem::kMaxParticles));
    EXPECT_LE(systems[1]->GetParticles().size(), size_t(cParticleSystem::kMaxParticles));
    // With kMaxSamples samples and size and colour curves, the per-particle curve storage is what
    // limits the count: the budget divided by 9 x 4096.
    EXPECT_EQ(systems[2]->MaxParticles(), uint32_t(cParticleSystem::kCurveBudget / (9 * 4096)));
    EXPECT_EQ(systems[2]->GetParticles().size(), size_t(systems[2]->MaxParticles()));
}

TEST(ParticleEffect, DrawUsesTheTextureBlendModeAndKeepsTheDepthTest)
{
    ParticleRig rig;
    ParticleFixtureSystem s = Steady(1, 4.0f);
    s.size = {{0, 4.0f, 4.0f}};
    // Orange: red 1, green 0.5, blue 0, alpha 1.
    s.color = {{0, 1.0f, 0.5f, 0.0f, 1.0f}};
    ParticleFixtureSystem untextured = s;
    // A texture name that is not registered; without shaders, this system is expected to draw
    // nothing.
    untextured.texture = "missing";
    ParticleFixtureEmitter e;
    e.systems = {s};
    rig.Particles("p", {{"fx", "play", 0.0f, {e}}});
    ParticleFixtureEmitter bare;
    bare.systems = {untextured};
    rig.Particles("bare", {{"fx", "play", 0.0f, {bare}}});

    auto run = [&](const std::string& name) {
        auto effect = rig.Play(name, 8.0f, 8.0f);
        rig.graphics->BeginFrame();
        rig.graphics->Clear(0xFF000000u, false);
        rig.graphics->SetDepthTest(true);
        // Update writes the vertices before Draw in the same frame, so the particle shows in this
        // presented frame.
        effect->Update(0.1f); // one particle, written in the same frame
        effect->Draw();
        // Draw leaves the depth test as the caller set it and leaves the destination blend at
        // inverse source alpha.
        EXPECT_TRUE(rig.graphics->GetDepthTest());
        EXPECT_EQ(rig.RenderState(plat::GFXRS_DESTBLEND), uint32_t(plat::GFXBLEND_INVSRCALPHA));
        EXPECT_EQ(rig.graphics->Present(), plat::GFX_OK);
        return rig.Presenter()->LastFrame();
    };
    std::vector<uint32_t> frame = run("p");
    ASSERT_EQ(frame.size(), size_t(kW * kH));
    // An additive orange square of edge 8 centred on (8, 8).
    EXPECT_EQ(frame[(kH - 1 - 8) * kW + 8] & 0xFFFFFFu, 0xFF7F00u);
    // x = 20 is outside the square, which spans 4 to 12 with size 4, so it stays the black clear
    // colour.
    EXPECT_EQ(frame[(kH - 1 - 8) * kW + 20] & 0xFFFFFFu, 0u);
    // The final argument is the tolerance allowed against the stored golden frame.
    EXPECT_TRUE(GoldenImage::Matches("graphics/tests/golden", "particles_additive_square", frame.data(), kW, kH, 2));

    std::vector<uint32_t> nothing = run("bare");
    for (uint32_t px : nothing)
        ASSERT_EQ(px & 0xFFFFFFu, 0u);
}

TEST(ParticleEffect, WithShadersTheSystemsOrTheOwnersEffectDrawsWithVertexColours)
{
    ParticleRig rig;
    // Shaders are compiled by the fake compiler so their calls and parameter values can be
    // recorded; this setting and shadersEnabled are global and are restored at the end of the
    // test.
    cDirectGraphicsShader::SetCompiler(FakeCompiledEffect::Compiler());
    GraphicsState().shadersEnabled = true;
    auto shader = [&](const std::string& name) {
        // The shader text names both parameters the checks read back.
        auto* r = new cShaderResource(cName(name), new BytesEntry("g_vb_color g_color"));
        rig.Add(r);
        return r;
    };
    // Builds an effect resource that maps technique "default" to the named shader resource.
    auto effect = [&](const std::string& name, const std::string& hlsl) {
        auto* r = new cEffectResource(cName(name), new BytesEntry(""));
        cXmlNode node(cName("resource"));
        cXmlNode* child = node.AddChild(cName("entry"));
        child->AddAttribute(cName("tech"), "default");
        child->AddAttribute(cName("shader"), hlsl);
        r->Configure(node);
        rig.Add(r);
    };
    cShaderResource* own = shader("own_fx");
    cShaderResource* owner = shader("owner_fx");
    effect("glow", "own_fx");
    effect("plain", "owner_fx");

    ParticleFixtureSystem withEffect = Steady(1);
    withEffect.texture = "missing"; // drawn all the same with a shader
    // This system names effect "glow", which maps to shader own_fx. The other system names none,
    // so it uses the effect set on the owning cParticleEffect, "plain", which maps to owner_fx.
    withEffect.effect = "glow";
    ParticleFixtureSystem without = Steady(1);
    without.texture = "";
    ParticleFixtureEmitter e;
    e.systems = {withEffect, without};
    rig.Particles("p", {{"fx", "play", 0.0f, {e}}});
    auto fx = rig.Play("p");
    fx->SetEffectResource(cName("plain"));
    fx->Update(0.1f);
    fx->Draw();

    // Each shader is expected to set g_vb_color between begin and end, exactly twice, to 0, and
    // g_color to white.
    for (cShaderResource* r : {own, owner}) {
        auto* fake = static_cast<FakeCompiledEffect*>(r->GetShader()->GetEffect());
        ASSERT_NE(fake, nullptr);
        const auto& c = fake->calls;
        auto at = [&](const std::string& call) { return std::find(c.begin(), c.end(), call) - c.begin(); };
        EXPECT_LT(at("begin"), at("bool g_vb_color"));
        EXPECT_LT(at("bool g_vb_color"), at("end"));
        EXPECT_EQ(std::count(c.begin(), c.end(), "bool g_vb_color"), 2);
        EXPECT_EQ(fake->values["g_vb_color"], std::vector<float>{0.0f});
        EXPECT_EQ(fake->values["g_color"], (std::vector<float>{1, 1, 1, 1}));
    }
    GraphicsState().shadersEnabled = false;
    cDirectGraphicsShader::SetCompiler(nullptr);
}

} // namespace
