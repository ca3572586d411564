// Decoding and checking a large binary 3-D scene (no device objects): 256
// models of 1024 textured vertices and 2000 triangles each, every index
// checked against its model's vertices.
#include <benchmark/benchmark.h>

#include "GSceneFixture.h"
#include "cGScene.h"

namespace {

// The scene file is built in memory: one texture, one buffer of 262144 vertices of five floats
// each, 6000 indices, one subset and 256 models sharing it.
std::string BigScene()
{
    GSceneFixture f;
    f.Texture("bench_tex");
    constexpr uint32_t kModels = 256, kVertices = 1024, kTriangles = 2000;
    std::vector<float> values;
    for (uint32_t i = 0; i < kModels * kVertices; ++i)
        values.insert(values.end(), {float(i), 0, 0, 0, 1});
    f.AddFvfBuffer(0x2 | 0x100, values, kModels * kVertices);
    std::vector<uint16_t> indices;
    for (uint32_t t = 0; t < kTriangles * 3; ++t)
        indices.push_back(uint16_t((t * 7) % kVertices));
    f.AddIndexBuffer(indices);
    const uint32_t subset = f.Add(5, GSceneFixture::SubsetRecord(0, kTriangles, {0, 1}));
    for (uint32_t m = 0; m < kModels; ++m) {
        GSceneFixture::Model model;
        model.name = f.Name("model_" + std::to_string(m));
        model.subsets = {subset, subset + 1};
        // Model m owns vertices from m*1024 up to (m+1)*1024, e.g. 2048 to 3072 for m=2.
        model.vertices = {m * kVertices, (m + 1) * kVertices};
        model.indices = {0, kTriangles * 3};
        f.Add(0, GSceneFixture::ModelRecord(model));
    }
    return f.Write();
}

void BM_GSceneParse(benchmark::State& state)
{
    // Built once, outside the timed loop, so only parsing is measured.
    const cMemoryStream file(BigScene());
    for (auto _ : state) {
        cGScene scene;
        std::string why;
        benchmark::DoNotOptimize(scene.Parse(file, why));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.View().size()));
}
BENCHMARK(BM_GSceneParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
