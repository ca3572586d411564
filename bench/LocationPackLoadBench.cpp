// A first visit of the demo's "hall" loaded cold: the build a location
// loader does (scene, models, textures, sounds, its script with
// onLoadLocation through the game's script functions) with nothing of the
// content loaded before. The game is made over a folder holding the packs
// the program writes with "-pack" (arg 1) or the content's folders (arg 0);
// between builds the "game_pack" container is mounted afresh and the
// player's record of the hall dropped, outside the timing.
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
#include "cFileStream.h"
#include "cFontResource.h"
#include "cGSceneResource.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cScriptServer.h"
#include "cTextureResource.h"
#include "cWin32Data.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "win32.h"

namespace fs = std::filesystem;

namespace {

struct Game
{
    std::string root, pack, folder;
    std::unique_ptr<cGame> game;
    bool ok = false;

    Game()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = (fs::temp_directory_path() / ("location-pack-" + std::to_string(stamp))).string();
        fs::create_directories(root + "/packs");
        fs::create_directories(root + "/user");
        folder = plat::ToEnginePath(DEMO_GAME_PACK);
        pack = plat::ToEnginePath(root + "/packs/game_pack");

        StartHeadlessGraphics("LocationPackLoadBench");
        cScriptServer::Instance();
        cCursor::Instance();
        cGameScene::Instance()->SetupDefaultCamera();
        SetUserDataFolder(plat::ToEnginePath(root + "/user") + "\\");

        // The pack as "-pack" writes it, from the content's folder.
        cResourceManager* resources = cResourceManager::Instance();
        resources->AddContainer(folder);
        {
            cFileStream file(pack, cFileStream::CreateAlways, cFileStream::AccessRead | cFileStream::AccessWrite,
                             cFileStream::ShareRead);
            if (!file.IsOpen() || !resources->WritePack("game_pack", file) || !file.Flush())
                return;
        }
        resources->RemoveContainer(folder);

        // The game over the packs' folder mounts the pack itself.
        SetCurrentFolder(plat::ToEnginePath(root + "/packs"));
        game = std::make_unique<cGame>();
        cProfileManager::Instance()->Create(u"Bench");
        cProfileManager::Instance()->Select(u"Bench");
        cResourcesContainer* mounted = resources->FindContainer("game_pack");
        ok = cPlayerState::Current() && mounted && mounted->IsPack();
    }
    ~Game()
    {
        std::error_code error;
        fs::remove_all(root, error);
    }

    // "game_pack" mounted afresh from the pack or the folder: nothing of it
    // loaded.
    void Remount(bool fromPack)
    {
        cResourceManager* resources = cResourceManager::Instance();
        resources->RemoveContainer("game_pack");
        resources->AddContainer(fromPack ? pack : folder);
        cPlayerState::Current()->locations.erase(cName("hall"));
    }
};

Game& Shared()
{
    static Game* game = new Game;
    return *game;
}

int LoadedCount()
{
    int loaded = 0;
    if (cResourcesContainer* c = cResourceManager::Instance()->FindContainer("game_pack"))
        for (cResource* r : c->GetResources())
            loaded += r->GetRefCount() > 0;
    return loaded;
}

void BM_HallFirstVisitCold(benchmark::State& state)
{
    Game& game = Shared();
    if (!game.ok) {
        state.SkipWithError("the demo's pack could not be written or mounted");
        return;
    }
    const bool fromPack = state.range(0) != 0;
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Remount(fromPack);
        if (LoadedCount() != 0) {
            state.SkipWithError("resources of the fresh container are loaded");
            return;
        }
        state.ResumeTiming();
        auto* hall = new cGameLocation(cName("hall"), nullptr);
        state.PauseTiming();
        const bool built = hall->IsBuilt() && hall->IsItemEnabled("chest") && !hall->IsItemEnabled("background");
        loaded = LoadedCount();
        delete hall;
        state.ResumeTiming();
        if (!built) {
            state.SkipWithError("the hall was not built, or its onLoadLocation did not run");
            return;
        }
    }
    state.counters["resources"] = loaded;
}
BENCHMARK(BM_HallFirstVisitCold)->ArgName("pack")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
