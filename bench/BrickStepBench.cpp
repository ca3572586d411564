// One frame of the brick-breaker's rules without a scene: five balls in
// play over a full field of 72 bricks, the paddle following the first ball
// so the balls stay in play. The stone field never changes; the plain
// field breaks and is built again whenever half of it is gone (the
// rebuild is counted in). A 0.25 s frame shows the cost of stepping a
// long frame in pieces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Random.h"
#include "bricks/ArcanoidGeometry.h"
#include "bricks/cArcanoidGame.h"
#include "bricks/cEngineArcanoidRandom.h"
#include "bricks/iArcanoidEvents.h"
#include "bricks/iArcanoidList.h"
#include "state/cIspyRecord.h"

namespace {

using namespace arcanoid;

// Every animation ends by the next frame.
struct QuickEvents : iArcanoidEvents
{
    std::vector<sObjectRef> playing;
    void PlaySound(int, bool) override {}
    void StopSound(int) override {}
    bool IsSoundPlaying(int) const override { return false; }
    void PlayAnimation(sObjectRef o, eAnim) override { playing.push_back(o); }
    void StopAnimations(sObjectRef) override {}
    void ObjectSpawned(sObjectRef) override {}
    void ObjectRemoved(sObjectRef) override {}
    void FlowerFreed(uint64_t) override {}
    void BrickBroken(uint64_t) override {}
    void OpenHelp() override {}
};

struct ManyListed : iArcanoidList
{
    int32_t ListedCount() const override { return 100; }
    int32_t DistinctFound() const override { return 0; }
    int32_t DistinctAdded() const override { return 100; }
};

struct Game
{
    QuickEvents events;
    cEngineArcanoidRandom random;
    ManyListed list;
    cIspyRecord record;
    cArcanoidGame game{events, random, list, cArcanoidGame::sSetup{}};
    std::vector<uint8_t> codes;

    explicit Game(uint8_t code)
    {
        SRand(7);
        codes.assign(kLayoutCells, code);
        codes[0] = 1;   // a flower: the field does not change its layout
        Build();
    }
    void Build()
    {
        game.Hide();
        record.cellCodes = codes;
        game.Show(record, true);
        game.Launch();
    }
    void Frame(float dt)
    {
        const auto& balls = game.Balls();
        if (!balls.empty())
            game.FollowMouse(balls.front()->position.x);
        game.Update(dt);
        std::vector<sObjectRef> done;
        done.swap(events.playing);
        for (const sObjectRef& o : done)
            game.AnimationFinished(o);
        if (game.GameState() == kGameReady)
            game.Launch();
        while (game.GameState() == kGamePlaying && game.Balls().size() < 5) {
            const sVec2 at{150.0f + 150.0f * static_cast<float>(game.Balls().size()), 200.0f};
            game.SpawnBall(&at);
        }
    }
    size_t Bricks() { return game.Field().Bricks().size(); }
};

void Run(benchmark::State& state, uint8_t code, float dt)
{
    Game g(code);
    for (int i = 0; i < 10; ++i)
        g.Frame(dt);
    for (auto _ : state) {
        g.Frame(dt);
        if (g.Bricks() < kLayoutCells / 2)
            g.Build();
        benchmark::DoNotOptimize(g.game.Balls().data());
    }
    state.counters["balls"] = static_cast<double>(g.game.Balls().size());
    state.counters["bricks"] = static_cast<double>(g.Bricks());
}

void BM_BrickFrameStones(benchmark::State& state) { Run(state, 9, 1.0f / 60.0f); }
void BM_BrickFramePlain(benchmark::State& state) { Run(state, 4, 1.0f / 60.0f); }
void BM_BrickFrameStonesHitch(benchmark::State& state) { Run(state, 9, 0.25f); }

} // namespace

BENCHMARK(BM_BrickFrameStones);
BENCHMARK(BM_BrickFramePlain);
BENCHMARK(BM_BrickFrameStonesHitch);
