// A late-game save: many location records with object images, variables,
// lists and hints, larger than the save hint. Measures building the slot
// bytes as a save does (reserved by the hint, growing by doubling past it),
// reading them back through the checked stream, and collecting and
// restoring one location's object image.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cGameObject.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cGrowingStream.h"
#include "state/cPlayerState.h"

namespace {

// A location tree: 12 groups of 24 objects under the root.
std::unique_ptr<cGameObject> MakeTree()
{
    // Children are made with raw new and given a parent pointer; only the root is held here. The
    // tree has 1 + 12 + 288 = 301 objects.
    auto root = std::make_unique<cGameObject>(cName("location"), nullptr);
    for (int g = 0; g < 12; ++g) {
        auto* group = new cGameObject(cName("group_" + std::to_string(g)), root.get());
        for (int i = 0; i < 24; ++i)
            new cGameObject(cName("object_" + std::to_string(i)), group);
    }
    return root;
}

void Fill(cPlayerState& p)
{
    auto tree = MakeTree();
    // The same tree is collected into 60 location records, so every record holds an image of all
    // 301 objects.
    for (int l = 0; l < 60; ++l) {
        cLocationState& r = p.Location(cName("loc_" + std::to_string(l)));
        r.CollectObjects(*tree);
        r.music = "music_" + std::to_string(l);
        r.ambientSounds = {"birds", "wind", "water"};
        r.clickCallback = "on_click";
    }
    // 40 sections of 20 keys: 800 variables.
    for (int s = 0; s < 40; ++s)
        for (int k = 0; k < 20; ++k)
            p.variables[cName("section_" + std::to_string(s))]["key_" + std::to_string(k)] = "value";
    for (int l = 0; l < 60; ++l) {
        cIspyRecord& list = p.Ispy("loc_" + std::to_string(l));
        for (int i = 0; i < 20; ++i)
            list.generatedNames.push_back("group_1\\object_" + std::to_string(i));
        // Each hint links loc_l to loc_(l+1), so the last one names loc_60, which has no record.
        p.AddHint("loc_" + std::to_string(l), "open", 1, "door", "loc_" + std::to_string(l + 1), 0);
    }
    for (int i = 0; i < 30; ++i)
        p.inventory.emplace_back("item_" + std::to_string(i), i);
}

std::string Written(cPlayerState& p)
{
    cMemoryStream s;
    // Reserved by the save's own hint; past it the growing writer takes over.
    s.Reserve(p.GetSaveSizeHint());
    cGrowingStream writer(s);
    p.Write(writer);
    // Only the bytes up to the write position are kept, since the stream's view may run past what
    // was written.
    return std::string(s.View().substr(0, static_cast<size_t>(s.GetPosition())));
}

void BM_SlotWrite(benchmark::State& state)
{
    cPlayerState p;
    Fill(p);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = Written(p);
        // The size kept is the last iteration's; every write of the same state gives the same
        // bytes.
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["slot_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SlotWrite);

void BM_SlotRead(benchmark::State& state)
{
    cPlayerState p;
    Fill(p);
    const std::string bytes = Written(p);
    for (auto _ : state) {
        // A fresh state each iteration, so every read starts from empty.
        cPlayerState back;
        cCheckedMemoryStream in(bytes);
        if (!back.Read(in)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(back.locations.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SlotRead);

void BM_CollectObjects(benchmark::State& state)
{
    auto tree = MakeTree();
    cLocationState record;
    for (auto _ : state) {
        // The same record is reused, so each pass collects over the image the pass before left.
        record.CollectObjects(*tree);
        benchmark::DoNotOptimize(record.objectImage.GetData());
    }
}
BENCHMARK(BM_CollectObjects);

void BM_RestoreObjects(benchmark::State& state)
{
    auto tree = MakeTree();
    cLocationState record;
    // Collected once, outside the timing, so only the restore is timed.
    record.CollectObjects(*tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(record.RestoreObjects(*tree));
}
BENCHMARK(BM_RestoreObjects);

} // namespace
