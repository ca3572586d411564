/*
 * Times the particle system of a looping box emitter at about 1,000 and 10,000 live particles:
 * stepping it alone, and stepping, drawing and presenting a whole frame on a 1024x768 software
 * device. Device sets up the device, screen camera and a white texture once; Resource writes the
 * effect into an in-memory entry; Warm runs it to its steady state before timing starts, and Live
 * reads the count reported.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "GfxFactory.h"
#include "GoldenImage.h"
#include "GraphicsLink.h"
#include "ParticleFixtures.h"
#include "PlatHeadlessWindow.h"
#include "Random.h"
#include "cDirectGraphics.h"
#include "cGCamera.h"
#include "cImageTextureResource.h"
#include "cParticleEffect.h"
#include "cWin32Data.h"

namespace {

class MemoryEntry : public cResourceEntry
{
public:
    explicit MemoryEntry(std::string bytes) : mBytes(std::move(bytes)) {}
    // Each open rewinds the one member stream to the start of the bytes and returns it, so a
    // second open also resets what the first handed out.
    cStream* OpenStream() override
    {
        mStream = cMemoryStream(mBytes);
        return &mStream;
    }
    bool ReadAll(cMemoryStream& out) override
    {
        out = cMemoryStream(mBytes);
        // Reports failure for an empty entry.
        return !mBytes.empty();
    }

private:
    std::string mBytes;
    cMemoryStream mStream;
};

// A 1024x768 windowed device on a headless window with a screen camera and
// a 16x16 white texture "white".
cDirectGraphics* Device()
{
    static cDirectGraphics* graphics = [] {
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        cWin32Data::Instance()->Create(cStartupInfo{}, "ParticlesBench", false);
        auto* g = new cDirectGraphics;
        g->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0);
        SetGraphicsObject(g);
        // Static so the camera outlives the lambda that applies it.
        static cGCamera camera;
        camera.SetOrthoOffCenter(0.5f, -0.5f, 1024.0f, 768.0f, 1.0f, 2000.0f);
        camera.Apply();
        std::vector<uint32_t> white(256, 0xFFFFFFFFu);
        new cImageTextureResource(cName("white"), new MemoryEntry(GoldenImage::EncodePng(white.data(), 16, 16)),
                                  cName("texture"));
        return g;
    }();
    return graphics;
}

// A looping box emitter whose steady state holds about `live` particles of
// one second, each with velocity, size, rotation and colour curves.
cParticlesResource* Resource(int64_t live)
{
    ParticleFixtureSystem s;
    s.samples = 32;
    s.duration = 1.0f;
    s.loop = 1;
    s.blendMode = 1;
    s.lifetimeMin = 1.0f;
    s.lifetimeMax = 1.0f;
    // live / 32 truncates: 1000 gives 31 and 10000 gives 312, so the steady count can fall a
    // little short of the argument.
    s.emission = {{0, uint32_t(live / 32), uint32_t(live / 32)}};
    s.velocityX = {{0, -40.0f, 40.0f}, {31, -10.0f, 10.0f}};
    s.velocityY = {{0, 60.0f, 120.0f}};
    s.size = {{0, 2.0f, 4.0f}, {31, 8.0f, 12.0f}};
    s.rotationSpeed = {{0, -3.0f, 3.0f}};
    s.alpha = {{0, 1.0f}, {31, 0.0f}};
    s.color = {{0, 1.0f, 0.8f, 0.2f, 1.0f}, {31, 1.0f, 0.2f, 0.0f, 1.0f}};
    s.texture = "white";
    ParticleFixtureEmitter e;
    e.shape = 3;
    // The box runs from x 312 to 712 and y 184 to 284: 400 by 100 pixels, centred across the
    // 1024-pixel width.
    e.a[0] = 312.0f;
    e.a[1] = 184.0f;
    e.b[0] = 712.0f;
    e.b[1] = 284.0f;
    e.systems = {s};
    // The name carries the argument, so the 1,000 and 10,000 cases load different resources.
    const std::string name = "bench" + std::to_string(live);
    auto* r = new cParticlesResource(cName(name), new MemoryEntry(WriteParticlesFixture({{"fx", "play", 0.0f, {e}}})));
    return r;
}

std::unique_ptr<cParticleEffect> Warm(int64_t live)
{
    Device();
    // A fixed seed makes the random particle values the same on every run.
    SRand(7);
    cParticlesResource* r = Resource(live);
    auto effect = std::make_unique<cParticleEffect>();
    effect->SetPosition(0.0f, 0.0f, 10.0f);
    effect->SetEffect(r->GetName(), cName("fx"));
    effect->Restart(cName("play"));
    // 120 steps of 1/60 s is two seconds, twice the one-second lifetime, so the loop has reached
    // its steady count.
    for (int i = 0; i < 120; ++i)
        effect->Update(1.0f / 60.0f);
    return effect;
}

size_t Live(cParticleEffect& effect)
{
    // The fixture has one emitter with one system, so this is the effect's whole live count.
    return effect.GetEmitters()[0]->GetSystems()[0]->CountLive();
}

void BM_ParticleUpdate(benchmark::State& state)
{
    auto effect = Warm(state.range(0));
    for (auto _ : state)
        effect->Update(1.0f / 60.0f);
    state.counters["live"] = double(Live(*effect));
    // Uses the count after the loop as the number stepped in every iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Live(*effect)));
}
BENCHMARK(BM_ParticleUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Update, draw and present one frame of a 1024x768 software device.
void BM_ParticleFrame(benchmark::State& state)
{
    auto effect = Warm(state.range(0));
    cDirectGraphics* g = Device();
    for (auto _ : state) {
        g->BeginFrame();
        effect->Update(1.0f / 60.0f);
        effect->Draw();
        benchmark::DoNotOptimize(g->Present());
    }
    state.counters["live"] = double(Live(*effect));
}
BENCHMARK(BM_ParticleFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
