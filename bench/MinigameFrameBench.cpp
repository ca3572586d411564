// Fading frames against the same frames shown, on the demo's hall (1024 x
// 768): the hall's leave fade, the chest close-up's fade over the hall and
// each puzzle's fade over the hall. A fading window is drawn into an
// off-screen picture and then blended as one full-screen quad. Each case
// first checks that its fading and shown frames are byte for byte those of
// the per-pixel path, then times fading frames (the benchmark's own time)
// and as many shown frames after them, both on one pinned core and held
// still (time does not move on), and reports both medians and their ratio.
// The device draws on one core, so the figures compare with the location
// frame's.
#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "HeadlessGraphics.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GfxDevice.h"
#include "GfxSurface.h"
#include "PlatAudio.h"
#include "PlatPath.h"
#include "cCursor.h"
#include "cDirectGraphicsText.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cScriptResource.h"
#include "cScriptServer.h"
#include "cSnd.h"
#include "minigames/MinigameRegistry.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "state/cLocationState.h"
#include "state/cProfileManager.h"
#include "win32.h"

namespace {

struct Demo
{
    cDirectGraphics* graphics = nullptr;
    cGameLocation* hall = nullptr;
    std::string user;

    Demo()
    {
        graphics = StartHeadlessGraphics("MinigameFrameBench");
        if (plat::GfxDevice* device = cDirectGraphics::GetDevice())
            device->SetBandCount(1);
        cScriptServer::Instance();
        cCursor::Instance();
        cGameScene& root = *cGameScene::Instance();
        root.SetupDefaultCamera();
        // Silent sound and the script type: the demo's folder mounts whole.
        new cSnd(std::make_unique<plat::HeadlessAudioDevice>(false));
        cScriptResource::RegisterType();
        cResourceManager::Instance()->AddContainer(plat::ToEnginePath(std::string(DEMO_FOLDER) + "/game_pack"));
        cDirectGraphicsText::Instance()->GetRender().SetFont(1, cName("font_main"));
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        user = (std::filesystem::temp_directory_path() / ("minigame-frame-" + std::to_string(stamp))).string();
        std::filesystem::create_directories(user);
        SetUserDataFolder(plat::ToEnginePath(user) + "\\");
        new cGame;
        cProfileManager::Instance()->Create(u"Bench");
        cProfileManager::Instance()->Select(u"Bench");
        hall = new cGameLocation(cName("hall"), nullptr);
        if (!hall->IsBuilt()) {
            delete hall;
            hall = nullptr;
            return;
        }
        hall->SetParent(root.GetCamera());
        hall->Show();
        Settle(hall);
    }
    ~Demo()
    {
        std::error_code error;
        std::filesystem::remove_all(user, error);
    }
    void Frame(float dt)
    {
        cGameScene& root = *cGameScene::Instance();
        root.Update(dt);
        graphics->BeginFrame();
        graphics->Clear(0xFF203040, false);
        root.BuildRenderList();
        graphics->Present();
    }
    // Frames until the window is shown (two seconds at most).
    bool Settle(cWindow* window)
    {
        for (int i = 0; i < 120 && window->GetState() != cWindow::kShown; ++i)
            Frame(1.0f / 60);
        return window->GetState() == cWindow::kShown;
    }
    // Half-way through its appearing or disappearing fade, held there.
    void HoldFade(cWindow* window, int32_t fade)
    {
        window->SetState(fade);
        Frame(0.25f);
    }
    std::vector<uint32_t> Picture() const
    {
        std::vector<uint32_t> out;
        plat::GfxSurface* s = nullptr;
        plat::GfxDevice* device = cDirectGraphics::GetDevice();
        if (!device || device->GetBackBuffer(0, 0, 0, &s) != plat::GFX_OK)
            return out;
        plat::GfxImage* image = s->Image();
        for (uint32_t y = 0; y < image->Height(); ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(image->Bytes() + size_t(y) * image->Pitch());
            out.insert(out.end(), row, row + image->Width());
        }
        s->Release();
        return out;
    }
    // The frame held still with the span routines and without: the same bytes.
    bool DrawsTheReferenceBytes()
    {
        plat::GfxDevice* device = cDirectGraphics::GetDevice();
        Frame(0.0f);
        const std::vector<uint32_t> fast = Picture();
        device->SetFastPaths(false);
        Frame(0.0f);
        const std::vector<uint32_t> reference = Picture();
        device->SetFastPaths(true);
        return !fast.empty() && fast == reference;
    }
};

Demo& Shared()
{
    static Demo* demo = new Demo;
    return *demo;
}

// One case: what fades (set up shown over the hall by `open`, taken away by `close`).
struct Case {
    std::function<cWindow*(Demo&)> open;
    std::function<void(Demo&, cWindow*)> close;
    int32_t fade; // kAppearing or kDisappearing
};

void FadeAgainstShown(benchmark::State& state, const Case& c)
{
    Demo& demo = Shared();
    if (!demo.hall) {
        state.SkipWithError("the demo's hall did not load");
        return;
    }
    cWindow* window = c.open(demo);
    if (!window || !demo.Settle(window)) {
        state.SkipWithError("did not open");
        if (window)
            c.close(demo, window);
        return;
    }
    plat::GfxDevice* device = cDirectGraphics::GetDevice();
    const bool shownSame = demo.DrawsTheReferenceBytes();
    demo.HoldFade(window, c.fade);
    const bool fadeSame = demo.DrawsTheReferenceBytes();
    if (!shownSame || !fadeSame) {
        state.SkipWithError(!fadeSame ? "the fading frame differs from the per-pixel reference"
                                      : "the shown frame differs from the per-pixel reference");
        window->SetState(cWindow::kShown);
        c.close(demo, window);
        return;
    }
    plat::PinnedToOneCore pin;
    FrameTimes fade, shown;
    const uint64_t generic0 = device->GenericPixels();
    for (auto _ : state) {
        fade.Start();
        demo.Frame(0.0f);
        fade.Stop();
    }
    const double genericPerFrame = double(device->GenericPixels() - generic0) / double(state.iterations());
    const bool stillFading = window->GetState() == c.fade;
    window->SetState(cWindow::kShown);
    demo.Frame(0.0f);
    const int64_t shownFrames = std::max<int64_t>(int64_t(state.iterations()), 20);
    for (int64_t i = 0; i < shownFrames; ++i) {
        shown.Start();
        demo.Frame(0.0f);
        shown.Stop();
    }
    c.close(demo, window);
    if (!stillFading) {
        state.SkipWithError("the fade ended");
        return;
    }
    fade.Report(state, "fade_");
    shown.Report(state, "shown_");
    state.counters["fade_over_shown"] = shown.MedianMs() > 0 ? fade.MedianMs() / shown.MedianMs() : 0;
    state.counters["fade_generic_px"] = genericPerFrame;
    state.counters["core"] = pin.Core();
}

// The close-up, or a puzzle, over the hall; the hall leaving.
const bool gRegistered = [] {
    auto hallLeave = Case{[](Demo& d) -> cWindow* { return d.hall; }, [](Demo&, cWindow*) {}, cWindow::kDisappearing};
    benchmark::RegisterBenchmark("BM_FadeAgainstShown/hall_leave", FadeAgainstShown, hallLeave)
        ->Unit(benchmark::kMillisecond);
    auto chest = Case{[](Demo& d) -> cWindow* {
                          d.hall->GetRecord().openSubLocation = "chest_zoom";
                          return d.hall->OpenSubLocation();
                      },
        [](Demo& d, cWindow*) {
            d.hall->CloseSubLocations();
            for (int i = 0; i < 60; ++i)
                d.Frame(1.0f / 60);
        },
        cWindow::kAppearing};
    benchmark::RegisterBenchmark("BM_FadeAgainstShown/chest_zoom", FadeAgainstShown, chest)
        ->Unit(benchmark::kMillisecond);
    for (const MinigameKind& type : MinigameKinds()) {
        if (!type.create)
            continue;
        auto create = type.create;
        const std::string name = type.type;
        auto puzzle = Case{[create, name](Demo&) -> cWindow* {
                               cMinigame* m = create(cName(name), cGameScene::Instance()->GetCamera());
                               if (m)
                                   m->Show();
                               return m;
                           },
            [](Demo& d, cWindow* w) {
                delete w;
                d.Frame(0.0f);
            },
            cWindow::kAppearing};
        benchmark::RegisterBenchmark(("BM_FadeAgainstShown/" + name).c_str(), FadeAgainstShown, puzzle)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
