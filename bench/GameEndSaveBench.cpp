// The save of a finished demo game: the player state as the demo's scripts
// leave it at the end, saved through cProfile::Save (what the game calls on
// a location change and at exit) into the profiles folder of a temporary
// user folder. The state is made with the game object and the demo's
// resources: every location built from its scene with its script's
// onLoadLocation (the flags it reads set first), put in its end state and
// stored into its record with the object image; the variables, inventory,
// diary, map, bonus count and completion flags as the scripts in
// demo/game_pack/scripts set them by the end. Before timing, the file is
// read back through cProfile::Load and must write the same bytes.
#include <benchmark/benchmark.h>

#include "HeadlessGraphics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FrameTimes.h"
#include "LoadAverage.h"
#include "PlatPath.h"
#include "cCursor.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cScriptServer.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "state/cGrowingStream.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "win32.h"

namespace fs = std::filesystem;

namespace {

using Vars = std::map<std::string, std::string>;

// What the demo's location scripts read in onLoadLocation, set as the end
// of the game leaves them, so the rebuilt rooms show the solved puzzles.
void SetFlagsReadOnLoad(cPlayerState& p)
{
    auto& vars = p.variables;
    vars[cName("hall")] = Vars{{"rings", "won"}, {"lines", "won"}};
    vars[cName("study")] = Vars{{"door", "open"}, {"box", "open"}, {"journal", "read"}};
    vars[cName("bonus")] = Vars{
        {"hall_bonus_coin_1", "found"}, {"hall_bonus_coin_2", "found"}, {"study_bonus_coin_1", "found"}};
}

// The rest of what the scripts set on the way (hall.lua, study.lua,
// pantry.lua, demo_attic.lua, chest_zoom.lua, main.lua).
void SetEndOfGame(cPlayerState& p)
{
    auto& vars = p.variables;
    auto& hall = vars[cName("hall")];
    hall["arrivals"] = "7";
    hall["touched"] = "true";
    vars[cName("study")]["letter"] = "seen";
    auto& pantry = vars[cName("pantry")];
    pantry["lamp"] = "given";
    pantry["acquired"] = "2";
    pantry["clicks"] = "cupboard;portrait;portrait;strongbox;tile_panel;disc_picture;portrait;doorway;";
    pantry["dialog_ends"] = "3";
    pantry["eyes"] = "won";
    pantry["door"] = "open";
    for (const char* puzzle : {"strongbox", "tile_panel", "disc_picture"})
        pantry[puzzle] = "won";
    auto& attic = vars[cName("demo_attic")];
    attic["done"] = "1";
    attic["board"] = "won";
    attic["squares"] = "won";
    attic["hop"] = "won";
    auto& global = vars[cName("global")];
    global["gem_taken"] = "true";
    global["bonus_complete"] = "true";
    global["game_complete"] = "true";
    global["extra_game_complete"] = "true";

    // Handlers fire once and are cleared; the dialogue's stays armed.
    p.gameEvents = {{"on_location_loaded", ""}, {"on_minigame_won", ""}, {"on_items_acquired", ""},
                    {"on_dialog_end", "pantry.onDialogEnd"}};
    // The key went into the pantry's door; the lamp, two gems and the
    // crate's coin joined the three coins.
    p.UpdateInventory("key", 0, true);
    p.UpdateInventory("lamp", 1, false);
    p.UpdateInventory("gem", 2, false);
    p.UpdateInventory("coin", 4, false);
    p.diaryPages = {"page_arrival", "page_study", "page_pantry", "page_attic"};
    p.diaryBacks = {{"bg_ink", "bg_leaf"}, {"bg_leaf", "bg_ink"}};
    p.diaryPage = 3;
    p.newMapPages.clear();
    cIspyRecord& list = p.Ispy("demo_attic");
    list.foundNames = list.addedNames;
    p.listsChanged = false;
    p.bonusTotal = 3;
    p.bonusFound = 3;
    p.difficulty = 1;
    p.extrasOpened = true;
    p.hintCharge = 0.4f;
    p.currentLocation = "demo_attic";
    p.previousLocation = "hall";
}

// The rooms' end states that onLoadLocation does not rebuild (the win
// handlers' fades, the found list's objects, the chest's gem).
void ShowEndState(cGameLocation& location)
{
    const std::string name = location.GetName().GetString();
    auto swap = [&](const char* gone, const char* shown) {
        location.SetItemVisible(false, gone);
        location.SetItemEnabled(false, gone);
        location.SetItemVisible(true, shown);
    };
    if (name == "pantry") {
        swap("door", "doorway");
        for (const char* puzzle : {"strongbox", "tile_panel", "disc_picture"})
            swap(puzzle, (std::string(puzzle) + "_done").c_str());
        location.SetItemVisible(true, "niche");
    } else if (name == "demo_attic") {
        swap("crate", "crate_open");
        swap("squares_box", "squares_box_open");
        swap("hop_bench", "hop_bench_done");
        for (const char* found : {"cup1", "cup2", "cup3", "key"}) {
            location.SetItemVisible(false, found);
            location.SetItemEnabled(false, found);
        }
    } else if (name == "chest_zoom") {
        location.SetItemVisible(false, "gem");
        location.SetItemEnabled(false, "gem");
    }
}

std::string FileBytes(const std::string& enginePath)
{
    std::ifstream in(plat::ToNativePath(enginePath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Written(cPlayerState& p)
{
    cMemoryStream s;
    s.Reserve(p.GetSaveSizeHint());
    cGrowingStream writer(s);
    p.Write(writer);
    return std::string(s.View().substr(0, size_t(s.GetPosition())));
}

struct FinishedGame
{
    std::string user, slot, why;
    cPlayerState* player = nullptr;

    FinishedGame()
    {
        StartHeadlessGraphics("GameEndSaveBench");
        cScriptServer::Instance();
        cCursor::Instance();
        cGameScene::Instance()->SetupDefaultCamera();
        cResourceManager::Instance()->AddContainer(plat::ToEnginePath(DEMO_GAME_PACK));
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        user = (fs::temp_directory_path() / ("game-end-save-" + std::to_string(stamp))).string();
        fs::create_directories(user);
        SetUserDataFolder(plat::ToEnginePath(user) + "\\");
        new cGame;
        cProfileManager::Instance()->Create(u"Player");
        cProfileManager::Instance()->Select(u"Player");
        player = cPlayerState::Current();
        if (!player) {
            why = "no player state";
            return;
        }
        SetFlagsReadOnLoad(*player);
        for (const char* name : {"hall", "study", "pantry", "demo_attic"}) {
            auto* location = new cGameLocation(cName(name), nullptr);
            if (!location->IsBuilt()) {
                why = std::string("the demo's ") + name + " is missing";
                delete location;
                return;
            }
            ShowEndState(*location);
            if (std::string(name) == "hall") {
                auto* chest = new cGameLocation(cName("chest_zoom"), location);
                ShowEndState(*chest);
                chest->StoreStates();
                delete chest;
            }
            location->StoreStates();
            delete location;
        }
        SetEndOfGame(*player);
        slot = player->GetSlotPath();
        if (!player->Save()) {
            why = "the save failed";
            return;
        }
        // Read back as a continued game would, and written again: the same bytes.
        cPlayerState back;
        back.SetPlayerName(player->GetPlayerName());
        if (!back.Load() || back.WasResetAfterFailedLoad()) {
            why = "the save did not read back";
            return;
        }
        const std::string bytes = FileBytes(slot);
        if (bytes.empty() || Written(back) != bytes || Written(*player) != bytes) {
            why = "the save read back differs";
            return;
        }
        const cIspyRecord& list = back.Ispy("demo_attic");
        if (back.locations.size() != 5 || back.variables[cName("global")]["game_complete"] != "true" ||
            back.mapPages.size() != 4 || back.diaryPages.size() != 4 || back.inventory.size() != 3 ||
            back.bonusFound != 3 || list.addedNames.size() != 4 || list.foundNames.size() != 4 ||
            list.cellCodes.empty() || back.itemCounts["coin"] != 5) {
            why = "the save lacks the finished game";
            return;
        }
        for (const auto& [name, record] : back.locations)
            if (!record.HasImage()) {
                why = "a location record has no object image";
                return;
            }
    }
    ~FinishedGame()
    {
        std::error_code error;
        fs::remove_all(user, error);
    }
};

FinishedGame& Shared()
{
    static FinishedGame game;
    return game;
}

// cProfile::Save: the slot bytes built and the file replaced whole.
void BM_GameEndSave(benchmark::State& state)
{
    FinishedGame& game = Shared();
    if (!game.why.empty()) {
        state.SkipWithError(game.why.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        const bool saved = game.player->Save();
        times.Stop();
        if (!saved) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    times.Report(state);
    std::error_code error;
    state.counters["file_bytes"] = double(fs::file_size(plat::ToNativePath(game.slot), error));
    state.counters["locations"] = double(game.player->locations.size());
    ReportLoadAverage(state);
}
BENCHMARK(BM_GameEndSave)->Unit(benchmark::kMillisecond)->Iterations(200);

// The slot bytes alone, without the file.
void BM_GameEndSlotBytes(benchmark::State& state)
{
    FinishedGame& game = Shared();
    if (!game.why.empty()) {
        state.SkipWithError(game.why.c_str());
        return;
    }
    FrameTimes times;
    size_t bytes = 0;
    for (auto _ : state) {
        times.Start();
        const std::string out = Written(*game.player);
        times.Stop();
        bytes = out.size();
    }
    times.Report(state);
    state.counters["slot_bytes"] = double(bytes);
    ReportLoadAverage(state);
}
BENCHMARK(BM_GameEndSlotBytes)->Unit(benchmark::kMicrosecond);

} // namespace
