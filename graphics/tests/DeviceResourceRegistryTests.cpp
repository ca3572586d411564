#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GraphicsRig.h"
#include "cDeviceResource.h"
#include "cDeviceResourceRegistry.h"
#include "cVertexBuffer.h"

namespace {

// A resource that records its calls and may run a step from inside them.
struct Probe : cDeviceResource
{
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> onLost;

    Probe(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
    ~Probe() override { LeaveDeviceRegistry(); }
    void Join() { JoinDeviceRegistry(); }
    void Leave() { LeaveDeviceRegistry(); }
    void OnLost() override
    {
        calls->push_back("lost " + name);
        if (onLost)
            onLost();
    }
    void OnReset() override { calls->push_back("reset " + name); }
};

TEST(DeviceResourceRegistry, WalksInOrderAndSurvivesChangesFromInsideTheWalk)
{
    cDeviceResourceRegistry& registry = cDeviceResourceRegistry::Get();
    size_t before = registry.Count();
    std::vector<std::string> calls;
    Probe a("a", &calls), b("b", &calls);
    auto c = std::make_unique<Probe>("c", &calls);
    auto late = std::make_unique<Probe>("late", &calls);
    a.Join();
    a.Join(); // listed once
    b.Join();
    c->Join();
    EXPECT_EQ(registry.Count(), before + 3);

    // b deletes c and adds "late" while the walk runs.
    b.onLost = [&] {
        c.reset();
        late->Join();
    };
    registry.CallOnLost();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost a", "lost b"}));
    calls.clear();
    registry.CallOnReset();
    EXPECT_EQ(calls, (std::vector<std::string>{"reset a", "reset b", "reset late"}));

    b.Leave();
    b.Leave();
    late.reset();
    EXPECT_EQ(registry.Count(), before + 1);
    EXPECT_TRUE(registry.Contains(&a));
    a.Leave();
    EXPECT_EQ(registry.Count(), before);
}

// Loader threads make, fill and destroy dynamic and managed buffers while
// the main thread changes the mode again and again: every reset must work
// (no default-pool buffer slips in between release and reset) and nothing
// may be touched after it is gone.
TEST(DeviceResourceRegistry, ResetWhileLoaderThreadsMakeAndDestroyBuffers)
{
    GraphicsRig rig;
    ASSERT_TRUE(rig.graphics->Init({64, 48, 32, false, false}, 0, 0, 64, 48, 0, 0));
    cDeviceResourceRegistry& registry = cDeviceResourceRegistry::Get();
    size_t before = registry.Count();

    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    auto loader = [&](int seed) {
        std::vector<std::unique_ptr<cVertexBuffer>> kept;
        float vertex[6] = {float(seed), 1, 2, 3, 4, 5};
        for (int i = 0; !stop.load(); ++i) {
            auto vb = std::make_unique<cVertexBuffer>(0x142, nullptr, 0);
            if (i % 3 != 0)
                vb->SetFlags(cVertexBuffer::kDynamic, true);
            vb->SetCount(16 + i % 7);
            vb->Write(uint32_t(i % 5), vertex, 1);
            kept.push_back(std::move(vb));
            if (kept.size() > 8)
                kept.erase(kept.begin() + (i % 8));
            ++made;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back(loader, t);

    int resets = 0, failures = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((resets < 200 || made.load() < 1000) && std::chrono::steady_clock::now() < until) {
        failures += rig.graphics->ApplyMode({64, 48, 32, false, false}) ? 0 : 1;
        ++resets;
        // The lock is not fair: give the loaders a moment at it.
        std::this_thread::yield();
    }
    stop = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GE(made.load(), 100);
    EXPECT_GE(resets, 200);
    EXPECT_EQ(registry.Count(), before);
    EXPECT_EQ(rig.Device()->TestCooperativeLevel(), plat::GFX_OK);
}

} // namespace
