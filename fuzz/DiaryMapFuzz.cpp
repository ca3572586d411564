// The diary's and the global map's page lists as a saved slot holds them.
// The input is the slot from the diary's page list to its end (diary pages,
// the spread shown, the backgrounds, the numbers and flags between, the
// map's place lists) after a fresh game's slot up to there. What the reader
// accepts opens the demo's diary on it, turns every spread, opens the map,
// lets its new places fall and clicks its places.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "PlatPath.h"
#include "books/cDiary.h"
#include "books/cGlobalMap.h"
#include "cResourceManager.h"
#include "cScriptResource.h"
#include "cScriptServer.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cPlayerState.h"

namespace {

std::string Slot(cPlayerState& state)
{
    cMemoryStream out;
    state.Write(out);
    return std::string(out.View());
}

struct Setup
{
    HeadlessGame game{"DiaryMapFuzz"};
    std::string head; // a fresh slot up to the diary's pages

    Setup()
    {
        cScriptServer::Instance();
        cScriptResource::RegisterType();
        const std::string pack = plat::ToEnginePath((std::filesystem::path(DEMO_FOLDER) / "game_pack").string());
        cResourceManager::Instance()->AddContainer(pack);
        HeadlessGame::KeepLoaded(pack);
        HeadlessGame::UseDemoFonts();
        // The pages start where a fresh slot and one with a page first differ.
        cPlayerState fresh;
        const std::string none = Slot(fresh);
        fresh.diaryPages = {"page"};
        const std::string one = Slot(fresh);
        const auto at = std::mismatch(none.begin(), none.end(), one.begin(), one.end()).first;
        head = none.substr(0, size_t(at - none.begin()));
    }
};

Setup& Fixture()
{
    static Setup* setup = new Setup;
    return *setup;
}

bool Read(cPlayerState& state, const std::string& bytes)
{
    try {
        cCheckedMemoryStream in(bytes);
        return state.Read(in);
    } catch (...) {
        return false;
    }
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
    if (size > (1u << 16))
        return 0;
    Setup& setup = Fixture();
    cPlayerState state;
    if (!Read(state, setup.head + std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    state.Activate();
    auto* diary = static_cast<cDiary*>(cDiary::Create(cName("diary"), nullptr));
    if (diary) {
        diary->SetParent(cGameScene::Instance()->GetCamera());
        diary->Show();
        setup.game.Idle(0.5f);
        const int32_t spreads = int32_t(diary->GetSpreads().size());
        if (spreads > int32_t((state.diaryPages.size() + 1) / 2) || state.diaryPage < 0 ||
            state.diaryPage > std::max(spreads - 1, 0))
            __builtin_trap();
        for (int32_t i = 0; i <= std::min(spreads, 8); ++i) {
            diary->OnNextClicked(nullptr);
            setup.game.Idle(0.2f);
        }
        diary->OnPrevClicked(nullptr);
        diary->SetSpread(state.diaryPage - 2);
        setup.game.Idle(0.2f);
        diary->OnMapClicked(nullptr);
        setup.game.Idle(0.7f);
        if (cDiary::Current() == diary && diary->GetGlobalMap()) {
            std::vector<std::pair<int32_t, int32_t>> places;
            HeadlessGame::Places(*diary->GetGlobalMap(), places, 12);
            for (const auto& [x, y] : places) {
                if (cDiary::Current() != diary || !diary->GetGlobalMap())
                    break;
                setup.game.Click(x, y);
            }
        }
        setup.game.Idle(0.5f);
    }
    HeadlessGame::Clear();
    return 0;
}
