// One whole frame of the brick-breaker window on the demo's pictures: five
// balls in play over a full field of 72 stones (they never break, so the
// field stays full), the paddle under the first ball; the scene's update
// (the window steps the rules and places its objects), the render list,
// the draw and the present on the software device. A lost ball is
// replaced at once; the replacement is counted in.
#include <benchmark/benchmark.h>

#include "HeadlessGraphics.h"

#include <string>
#include <vector>

#include "PlatPath.h"
#include "bricks/ArcanoidGeometry.h"
#include "bricks/cArcanoid.h"
#include "bricks/iArcanoidHost.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "state/cIspyRecord.h"

namespace {

using namespace arcanoid;

constexpr size_t kBalls = 5;

struct Bricks
{
    cDirectGraphics* graphics = nullptr;
    // No in-game menu over the field, no search, no panel.
    struct cNoMenu : iArcanoidHost
    {
        bool IsGameMenuOpen() const override { return false; }
    } noMenu;
    struct cNoSearch : iBrickBreakerSearch
    {
        int32_t ListedCount() const override { return 0; }
        void FlowerFreed() override {}
        bool IsMouseOverPanel() const override { return false; }
    } noSearch;
    cArcanoid* window = nullptr;
    cIspyRecord record;

    Bricks()
    {
        graphics = StartHeadlessGraphics("BrickFrameBench");
        cGameScene& root = *cGameScene::Instance();
        root.SetupDefaultCamera();
        cResourceManager::Instance()->AddContainer(plat::ToEnginePath(std::string(BRICK_DEMO_FOLDER) + "/game_pack"));
        record.cellCodes.assign(kLayoutCells, 9);
        window = new cArcanoid(cName("arcanoid"), root.GetCamera(), noSearch, noMenu);
        window->ShowOn(record, true);
        for (int i = 0; i < 10; ++i)
            Frame();
    }
    void Frame()
    {
        cArcanoidGame& game = window->Game();
        while (game.Balls().size() < kBalls)
            game.SpawnBall(nullptr);
        game.FollowMouse(game.Balls().front()->position.x);
        cGameScene& root = *cGameScene::Instance();
        root.Update(1.0f / 60);
        graphics->BeginFrame();
        graphics->Clear(0xFF000000, false);
        root.BuildRenderList();
        graphics->Present();
    }
};

Bricks& Shared()
{
    static Bricks* bricks = new Bricks;
    return *bricks;
}

void BM_BrickFrame(benchmark::State& state)
{
    Bricks& bricks = Shared();
    if (bricks.window->Game().Field().Bricks().size() != size_t(kLayoutCells)) {
        state.SkipWithError("the field is not full");
        return;
    }
    for (auto _ : state)
        bricks.Frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = double(cGameScene::Instance()->GetRenderList().size());
}
BENCHMARK(BM_BrickFrame)->Unit(benchmark::kMillisecond);

// The same frame without drawing: the scene's update alone.
void BM_BrickUpdateOnly(benchmark::State& state)
{
    Bricks& bricks = Shared();
    for (auto _ : state) {
        cArcanoidGame& game = bricks.window->Game();
        while (game.Balls().size() < kBalls)
            game.SpawnBall(nullptr);
        game.FollowMouse(game.Balls().front()->position.x);
        cGameScene::Instance()->Update(1.0f / 60);
    }
}
BENCHMARK(BM_BrickUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace
