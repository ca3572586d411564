// One frame of a location through the scene tree: a 1024x768 background,
// 60 alpha-blended sprites, 300 glyphs of text and one particle effect of
// about 1000 live particles; scene update, render list, draw and present
// on the software device.
//
// One core: the device draws on the calling thread alone (one band) and
// each case pins that thread to the core it runs on while it is timed.
// Besides the mean wall time a frame, each reports the median and the
// thread's processor time (mean and median). Before anything is timed the
// frame is drawn once more with every span shortcut off (the per-pixel
// reference): the two pictures must be the same bytes.
#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "HeadlessGraphics.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxHeadlessPresenter.h"
#include "GfxImage.h"
#include "GfxSurface.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "PlatHeadlessWindow.h"
#include "PlatPath.h"
#include "SceneDescFixture.h"
#include "TempFolder.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cSceneResource.h"
#include "cTextureResource.h"
#include "cWin32Data.h"

namespace {

SceneDescFixture LocationFixture()
{
    SceneDescFixture f;
    f.sceneName = "bench_location";
    std::vector<uint32_t> checker(64 * 64);
    for (uint32_t i = 0; i < checker.size(); ++i)
        checker[i] = ((i / 64 / 8 + i % 64 / 8) & 1) ? 0xFF203060 : 0xFF506080;
    f.AddTexture("bench_bg", 64, 64, checker);
    std::vector<uint32_t> sprite(32 * 32);
    for (uint32_t i = 0; i < sprite.size(); ++i)
        sprite[i] = (uint32_t(128 + i % 128) << 24) | 0xFFAA44;
    f.AddTexture("bench_sprite", 32, 32, sprite);
    f.AddSolidTexture("bench_white", 0xFFFFFFFF);
    f.AddBlockFont("bench_font", 8);
    GSceneFixture& g = f.GScene("bench_models");
    SceneDescFixture::AddQuadModel(g, "bg", 0, 0, 1024, 768, "bench_bg");
    SceneDescFixture::AddQuadModel(g, "sprite", 0, 0, 64, 64, "bench_sprite");
    SceneDescFixture::AddQuadModel(g, "line", 0, 0, 600, 20, "bench_white");

    ParticleFixtureSystem system;
    system.samples = 10;
    system.duration = 1.0f;
    system.loop = 1;
    system.blendMode = 1;
    system.lifetimeMin = system.lifetimeMax = 1.0f;
    system.emission = {{0, 100, 100}}; // 100 per sample, 10 samples a second: 1000 live
    system.velocityX = {{0, -40.0f, 40.0f}};
    system.velocityY = {{0, 20.0f, 80.0f}};
    system.size = {{0, 4.0f, 6.0f}};
    system.texture = "bench_white";
    ParticleFixtureEmitter emitter;
    emitter.shape = 3;
    emitter.b[0] = 200.0f;
    emitter.b[1] = 20.0f;
    emitter.systems.push_back(system);
    f.AddParticles("bench_fx", {{"fire", "fire", 0.0f, {emitter}}});

    SceneFixtureNode& bg = SceneDescFixture::Object(f.root, "geometry", "bg");
    SceneDescFixture::Set(bg, "model", "bench_models", "bg");
    SceneDescFixture::Place(bg, 0, 0, 100);
    if (std::getenv("BENCH_OPAQUE_BACKGROUND"))
        SceneDescFixture::Set(bg, "alpha", "false");
    for (int i = 0; i < 60; ++i) {
        SceneFixtureNode& s = SceneDescFixture::Object(f.root, "geometry", "sprite" + std::to_string(i));
        SceneDescFixture::Set(s, "model", "bench_models", "sprite");
        SceneDescFixture::Place(s, float(40 + (i % 10) * 96), float(120 + (i / 10) * 96), float(i % 7));
    }
    const std::string line = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789"; // 45 glyphs
    for (int i = 0; i < 7; ++i) {
        SceneFixtureNode& t = SceneDescFixture::Object(f.root, "text", "line" + std::to_string(i));
        SceneDescFixture::Set(t, "model", "bench_models", "line");
        SceneDescFixture::Set(t, "font_id", "0");
        SceneDescFixture::Set(t, "text", i < 6 ? line : line.substr(0, 40)); // 6 x 45 + 30 glyphs
        SceneDescFixture::Place(t, 200, float(700 - i * 24), -1);
    }
    SceneFixtureNode& fx = SceneDescFixture::Object(f.root, "particles", "fx");
    SceneDescFixture::Set(fx, "effect", "bench_fx", "fire");
    SceneDescFixture::Place(fx, 400, 100, -2);
    return f;
}

struct Location
{
    TempFolder temp;
    cDirectGraphics* graphics = nullptr;
    cResourcePtr<cSceneResource> scene;
    cGameObject* tree = nullptr;

    Location()
    {
        graphics = StartHeadlessGraphics("LocationFrameBench");
        if (plat::GfxDevice* device = GetGraphicsDevice())
            device->SetBandCount(1);
        cGameScene& root = *cGameScene::Instance();
        root.SetupDefaultCamera();
        LocationFixture().WriteFolder(temp.File("location"));
        cResourceManager::Instance()->AddContainer(plat::ToEnginePath(temp.File("location")));
        cDirectGraphicsText::Instance()->GetRender().SetFont(0, cName("bench_font"));
        SetSceneResource(scene, cName("bench_location"));
        tree = new cGameObject(cName("location"), root.GetCamera());
        if (scene && scene->GetRoot())
            tree->LoadFromDesc(*scene->GetRoot());
        tree->GetAnimations().Play(cName("fire"));
        for (int i = 0; i < 90; ++i) // the effect reaches its steady count
            Frame();
    }
    void Frame()
    {
        cGameScene::Instance()->Update(1.0f / 60);
        Draw();
    }
    void Draw()
    {
        graphics->BeginFrame();
        graphics->Clear(0xFF000000, false);
        cGameScene::Instance()->BuildRenderList();
        graphics->Present();
    }
    std::vector<uint32_t> Picture()
    {
        std::vector<uint32_t> out;
        plat::GfxSurface* s = nullptr;
        if (!GetGraphicsDevice() || GetGraphicsDevice()->GetBackBuffer(0, 0, 0, &s) != plat::GFX_OK)
            return out;
        plat::GfxImage* image = s->Image();
        const uint8_t* bytes = image->Bytes();
        for (uint32_t y = 0; y < image->Height(); ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(bytes + size_t(y) * image->Pitch());
            out.insert(out.end(), row, row + image->Width());
        }
        s->Release();
        return out;
    }
    // The same frame with the span shortcuts and without: the same bytes.
    bool DrawsTheReferenceBytes()
    {
        plat::GfxDevice* device = GetGraphicsDevice();
        if (!device)
            return false;
        Draw();
        const std::vector<uint32_t> fast = Picture();
        device->SetFastPaths(false);
        Draw();
        const std::vector<uint32_t> reference = Picture();
        device->SetFastPaths(true);
        return !fast.empty() && fast == reference;
    }
};

Location& Shared()
{
    static Location* location = new Location;
    return *location;
}


void BM_LocationFrame(benchmark::State& state)
{
    Location& location = Shared();
    if (cGameScene::Instance()->GetRenderList().size() != 69) {
        state.SkipWithError("the location did not load whole");
        return;
    }
    static const bool same = location.DrawsTheReferenceBytes();
    if (!same) {
        state.SkipWithError("the frame differs from the per-pixel reference");
        return;
    }
    TimedOnOneCore(state, [&] { location.Frame(); });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocationFrame)->Unit(benchmark::kMillisecond);

// The parts of that frame: the scene's update pass alone (animations,
// particles, hierarchy), and a frame that only clears and presents.
void BM_LocationUpdateOnly(benchmark::State& state)
{
    Shared();
    TimedOnOneCore(state, [] { cGameScene::Instance()->Update(1.0f / 60); });
}
BENCHMARK(BM_LocationUpdateOnly)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state)
{
    cDirectGraphics* graphics = Shared().graphics;
    if (!graphics) {
        state.SkipWithError("no device");
        return;
    }
    TimedOnOneCore(state, [&] {
        graphics->BeginFrame();
        graphics->Clear(0xFF000000, false);
        graphics->Present();
    });
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace
