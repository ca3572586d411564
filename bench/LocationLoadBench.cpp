// The demo's "hall": its build from the resource folder on re-entry (scene,
// models, textures and its script; the resources stay loaded between
// builds, as they do while a game runs), and one frame of it once shown.
// The game object is made for its script functions and the player's record.
#include <benchmark/benchmark.h>

#include "HeadlessGraphics.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "GraphicsLink.h"
#include "PlatHeadlessWindow.h"
#include "PlatPath.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cScriptServer.h"
#include "cTextureResource.h"
#include "cWin32Data.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "state/cProfileManager.h"
#include "win32.h"

namespace {

struct Demo
{
    cDirectGraphics* graphics = nullptr;
    cGameLocation* shown = nullptr;
    std::string user;

    // Setup runs in this order: graphics, script server, cursor and camera first, then the demo's
    // content container, then a user folder, then the game and the "Bench" profile.
    Demo()
    {
        // Kept so that Frame can begin, clear and present each frame on the same device.
        graphics = StartHeadlessGraphics("LocationLoadBench");
        cScriptServer::Instance();
        cCursor::Instance();
        cGameScene::Instance()->SetupDefaultCamera();
        cResourceManager::Instance()->AddContainer(plat::ToEnginePath(DEMO_GAME_PACK));
        // The steady-clock count in the folder name keeps each run's user folder apart from
        // earlier ones.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        user = (std::filesystem::temp_directory_path() / ("location-load-" + std::to_string(stamp))).string();
        std::filesystem::create_directories(user);
        // The user folder is set before the game and profile are made, so the "Bench" profile is
        // created under the temporary folder.
        SetUserDataFolder(plat::ToEnginePath(user) + "\\");
        new cGame;
        cProfileManager::Instance()->Create(u"Bench");
        cProfileManager::Instance()->Select(u"Bench");
    }
    ~Demo()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(user, error);
    }
    // Steps one frame at a fixed 1/60 s: update the scene, clear, build the render list, then
    // present.
    void Frame()
    {
        cGameScene& root = *cGameScene::Instance();
        root.Update(1.0f / 60);
        graphics->BeginFrame();
        graphics->Clear(0xFF000000, false);
        root.BuildRenderList();
        graphics->Present();
    }
};

Demo& Shared()
{
    // The function-local static builds the setup on the first benchmark that runs. Both benchmarks
    // then share it until exit.
    static Demo demo;
    return demo;
}

void BM_HallBuild(benchmark::State& state)
{
    Shared();
    for (auto _ : state) {
        // The hall is built anew each iteration and deleted at once, while the container's
        // resources stay loaded between builds.
        auto* hall = new cGameLocation(cName("hall"), nullptr);
        if (!hall->IsBuilt()) {
            delete hall;
            state.SkipWithError("the demo's hall is missing");
            return;
        }
        delete hall;
    }
}
BENCHMARK(BM_HallBuild)->Unit(benchmark::kMillisecond);

void BM_HallFrame(benchmark::State& state)
{
    Demo& demo = Shared();
    if (!demo.shown) {
        // The hall is shown once, under the camera, and kept in demo.shown. One untimed frame
        // fills the render list before the check.
        demo.shown = new cGameLocation(cName("hall"), nullptr);
        demo.shown->SetParent(cGameScene::Instance()->GetCamera());
        demo.shown->Show();
        demo.Frame();
    }
    // An empty render list after that frame means the shown hall drew nothing.
    if (!demo.shown->IsBuilt() || cGameScene::Instance()->GetRenderList().empty()) {
        state.SkipWithError("the hall did not load");
        return;
    }
    for (auto _ : state)
        demo.Frame();
}
BENCHMARK(BM_HallFrame)->Unit(benchmark::kMillisecond);

} // namespace
