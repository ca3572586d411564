// A puzzle reading its scene: the first byte picks one of the game's puzzle
// types, the rest is the ".resource" description of that type's scene. The
// puzzle is made from it, shown, clicked at its first objects and played
// for a second, then deleted. The demo's 3-D scenes, textures and fonts are
// mounted, so what the scene names may exist; its sounds are not.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "HeadlessGame.h"
#include "PlatPath.h"
#include "cResourceManager.h"
#include "minigames/MinigameRegistry.h"
#include "minigames/cMinigame.h"

namespace {

struct Setup
{
    HeadlessGame game{"PuzzleSceneFuzz"};
    std::filesystem::path dir;
    std::filesystem::path sceneFile;
    std::string sceneFolder; // engine path

    Setup()
    {
        namespace fs = std::filesystem;
        dir = HeadlessGame::ScratchRoot() / ("corvelle-puzzle-fuzz-" + std::to_string(::getpid()));
        const fs::path models = dir / "pz_models";
        fs::create_directories(models);
        fs::create_directories(dir / "pz_scene");
        sceneFile = dir / "pz_scene" / "fuzz.resource";
        sceneFolder = plat::ToEnginePath((dir / "pz_scene").string());
        // The fixture itself lives on past exit; its files go then.
        static const struct Cleanup
        {
            fs::path folder;
            ~Cleanup()
            {
                std::error_code ec;
                fs::remove_all(folder, ec);
            }
        } cleanup{dir};
        // The demo's 3-D scenes without its scene descriptions: the fuzzed
        // one is the only scene of its name.
        const fs::path demo = fs::path(DEMO_FOLDER) / "game_pack";
        for (const auto& entry : fs::directory_iterator(demo / "scenes"))
            if (entry.path().extension() == ".gscene")
                fs::copy_file(entry.path(), models / entry.path().filename(), fs::copy_options::overwrite_existing);
        for (const fs::path& folder : {models, demo / "textures", demo / "fonts"}) {
            cResourceManager::Instance()->AddContainer(plat::ToEnginePath(folder.string()));
            HeadlessGame::KeepLoaded(plat::ToEnginePath(folder.string()));
        }
        HeadlessGame::UseDemoFonts();
    }
};

Setup& Fixture()
{
    static Setup* setup = new Setup;
    return *setup;
}

} // namespace

// The fuzzer makes the fixture before it times the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    Setup& setup = Fixture();
    const auto& types = MinigameKinds();
    const MinigameKind& type = types[data[0] % types.size()];
    {
        std::ofstream out(setup.sceneFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    cResourceManager* manager = cResourceManager::Instance();
    manager->AddContainer(setup.sceneFolder);
    if (cMinigame* puzzle = type.create(cName(type.type), cGameScene::Instance()->GetCamera())) {
        puzzle->Show();
        setup.game.Idle(0.7f);
        std::vector<std::pair<int32_t, int32_t>> places;
        HeadlessGame::Places(*puzzle, places);
        for (const auto& [x, y] : places) {
            // A puzzle closed by a click is gone.
            if (cMinigame::Current() != puzzle || puzzle->IsSolved() || puzzle->GetState() != cWindow::kShown)
                break;
            setup.game.Click(x, y);
        }
        setup.game.Idle(1.0f);
    }
    HeadlessGame::Clear();
    manager->RemoveContainer(setup.sceneFolder);
    return 0;
}
