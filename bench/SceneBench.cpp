// The scene's per-frame passes and reading a packed description.
#include <benchmark/benchmark.h>

#include <string>

#include "cDrawable.h"
#include "cGameScene.h"
#include "cMemoryStream.h"
#include "cSceneResource.h"

namespace {

// Gives each item a drawable whose Draw does nothing, so the frame benchmark times the scene's
// passes without any real drawing.
class cNullDrawable : public cDrawable
{
public:
    void Draw() override {}
};

// A window-like tree: `count` drawn objects in groups of ten, mixed sorts
// and depths.
void FillScene(cGameScene& scene, int count)
{
    // The scene is the shared Instance(), so earlier content is removed first and repeated runs do
    // not pile up objects.
    scene.DeleteCameraChildren();
    cGameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        // A new group under the camera starts every ten items; for example item 123 lands in group
        // 12 with sort 3 and translation (23, 1, 1), since 123*37 is 4551 and 4551 % 50 is 1.
        if (i % 10 == 0)
            group = new cGameObject(cName("group"), scene.GetCamera());
        auto* o = new cGameObject(cName("item"), group);
        o->SetDrawable(new cNullDrawable());
        o->SetSort(i % 4);
        cMatrix4 m;
        m.SetTranslation({float(i % 100), float(i / 100), float((i * 37) % 50)});
        o->SetLocal(m);
    }
    scene.Update(0.0f);
}

void BM_SceneFrame(benchmark::State& state)
{
    cGameScene& scene = *cGameScene::Instance();
    FillScene(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.ProcessInput();
        scene.Update(0.016f);
        scene.BuildRenderList();
        benchmark::DoNotOptimize(scene.GetRenderList().data());
    }
    // Items are the drawn objects per frame, so the rate scales with the Arg of 100 or 2000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Clears the tree after timing so the next Arg starts from an empty camera.
    scene.DeleteCameraChildren();
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(2000);

void BM_ReadPackedScene(benchmark::State& state)
{
    cObjectDesc root;
    // Arg 10 gives 10 windows of 10 parts each, 110 descriptions under the root.
    for (int w = 0; w < state.range(0); ++w) {
        cObjectDesc& window = root.children.emplace_back();
        window.type = cName("object");
        window.name = cName("window_" + std::to_string(w));
        window.textProperties = {{cName("sort"), "2"}};
        window.speeds = {{cName("appear"), 0.5f}};
        for (int p = 0; p < 10; ++p) {
            cObjectDesc& part = window.children.emplace_back();
            part.type = cName("object");
            part.name = cName("part_" + std::to_string(p));
            part.resourceProperties = {{cName("model"), {cName("sprites"), cName("part_" + std::to_string(p))}}};
        }
    }
    cMemoryStream packed;
    cSceneResource::WriteBinary(packed, root);
    for (auto _ : state) {
        // Rewinds the one packed buffer each pass so every iteration reads the same bytes into a
        // fresh description.
        packed.Seek(0, cStream::Begin);
        cObjectDesc read;
        benchmark::DoNotOptimize(cSceneResource::ReadBinary(packed, read, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(packed.GetSize()));
}
BENCHMARK(BM_ReadPackedScene)->Arg(10)->Arg(100);

} // namespace
