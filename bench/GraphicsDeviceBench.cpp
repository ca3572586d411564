// One core: the device draws on the calling thread alone (one band) and
// the frame cases pin that thread to the core it runs on; each reports the
// median and the thread's processor time besides the mean.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameTimes.h"
#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GraphicsState.h"
#include "PlatHeadlessWindow.h"
#include "cDirectGraphics.h"
#include "cScreenQuad.h"
#include "cVertexBuffer.h"
#include "cWin32Data.h"

namespace {

// A 1024x768 windowed device on a headless window.
cDirectGraphics* Device()
{
    static cDirectGraphics* graphics = [] {
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        cWin32Data::Instance()->Create(cStartupInfo{}, "GraphicsBench", false);
        auto* g = new cDirectGraphics;
        g->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0);
        if (plat::GfxDevice* device = GetGraphicsDevice())
            device->SetBandCount(1);
        return g;
    }();
    return graphics;
}


void BM_EmptyFrame(benchmark::State& state)
{
    cDirectGraphics* g = Device();
    TimedOnOneCore(state, [&] {
        g->BeginFrame();
        benchmark::DoNotOptimize(g->Present());
    });
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_FadeFrame(benchmark::State& state)
{
    cDirectGraphics* g = Device();
    TimedOnOneCore(state, [&] {
        g->BeginFrame();
        g->GetScreenQuad()->DrawScreenQuad({0.0f, 0.0f, 0.0f, 0.5f});
        benchmark::DoNotOptimize(g->Present());
    });
}
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond);

// Repeated state calls with the state already in force: no device call.
void BM_CachedStateCalls(benchmark::State& state)
{
    cDirectGraphics* g = Device();
    cVertexBuffer vb(0x102, nullptr, 0);
    vb.SetCount(4);
    g->SetTextureFilter(2);
    g->SetScissor(false, cBox());
    vb.Bind();
    for (auto _ : state) {
        g->SetTextureFilter(2);
        g->SetScissor(false, cBox());
        vb.Bind();
    }
}
BENCHMARK(BM_CachedStateCalls);

} // namespace
