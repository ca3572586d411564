// Frames of the demo's tile-swap door puzzle over a 1024 x 768 background:
// shown (drawn through the scene's render list) and fading (drawn into an
// off-screen picture, then one full-screen quad). The device draws on one
// core, so the figures compare with the location frame's.
#include <benchmark/benchmark.h>

#include "HeadlessGraphics.h"

#include "GfxDevice.h"
#include "PlatAudio.h"
#include "PlatPath.h"
#include "cDirectGraphicsText.h"
#include "cGameScene.h"
#include "cMinigameL05Door.h"
#include "cResourceManager.h"
#include "cScriptResource.h"
#include "cSnd.h"

namespace {

struct Door
{
    cDirectGraphics* graphics = nullptr;
    cMinigameL05Door* door = nullptr;

    Door()
    {
        graphics = StartHeadlessGraphics("MinigameFrameBench");
        if (plat::GfxDevice* device = cDirectGraphics::GetDevice())
            device->SetBandCount(1);
        cGameScene& root = *cGameScene::Instance();
        root.SetupDefaultCamera();
        // Silent sound and the script type: the demo's folder mounts whole.
        new cSnd(std::make_unique<plat::HeadlessAudioDevice>(false));
        cScriptResource::RegisterType();
        cResourceManager::Instance()->AddContainer(plat::ToEnginePath(std::string(DEMO_FOLDER) + "/game_pack"));
        cDirectGraphicsText::Instance()->GetRender().SetFont(1, cName("font_main"));
        door = static_cast<cMinigameL05Door*>(
            cMinigameL05Door::Create(cMinigameL05Door::MinigameType(), root.GetCamera()));
        if (door)
            door->Show();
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
};

Door& Shared()
{
    static Door* door = new Door;
    return *door;
}

// The fade: the update does not move time on, so every frame draws the
// half-way picture through the extra render target.
void BM_MinigameFadeFrame(benchmark::State& state)
{
    Door& d = Shared();
    if (!d.door || d.door->TileCount() != 9) {
        state.SkipWithError("the door puzzle did not load");
        return;
    }
    d.door->SetState(cWindow::kAppearing);
    d.Frame(0.25f);
    for (auto _ : state)
        d.Frame(0.0f);
    if (d.door->GetState() != cWindow::kAppearing)
        state.SkipWithError("the fade ended");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MinigameFadeFrame)->Unit(benchmark::kMillisecond);

void BM_MinigameShownFrame(benchmark::State& state)
{
    Door& d = Shared();
    if (!d.door || d.door->TileCount() != 9) {
        state.SkipWithError("the door puzzle did not load");
        return;
    }
    for (int i = 0; i < 60 && d.door->GetState() != cWindow::kShown; ++i)
        d.Frame(1.0f / 60);
    for (auto _ : state)
        d.Frame(1.0f / 60);
    if (d.door->GetState() != cWindow::kShown)
        state.SkipWithError("not shown");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MinigameShownFrame)->Unit(benchmark::kMillisecond);

} // namespace
