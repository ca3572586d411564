// The brick-breaker's saved list record: its cell codes (any bytes, any
// length) and its bonus table (any names, any shares), played for a few
// seconds with the ball launched and the list advancing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "bricks/cArcanoidGame.h"
#include "bricks/iArcanoidEvents.h"
#include "bricks/iArcanoidList.h"
#include "bricks/iArcanoidRandom.h"
#include "state/cIspyRecord.h"

using namespace arcanoid;

namespace {

struct Events : iArcanoidEvents
{
    void PlaySound(int, bool) override {}
    void StopSound(int) override {}
    bool IsSoundPlaying(int) const override { return false; }
    void PlayAnimation(sObjectRef, eAnim) override {}
    void StopAnimations(sObjectRef) override {}
    void ObjectSpawned(sObjectRef) override {}
    void ObjectRemoved(sObjectRef) override {}
    void FlowerFreed(uint64_t) override {}
    void BrickBroken(uint64_t) override {}
    void OpenHelp() override {}
};

// Draws from the input's bytes, then a fixed walk.
struct Random : iArcanoidRandom
{
    Random(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint32_t state = 1;
    int32_t Next() override
    {
        if (at + 1 < size) {
            const int32_t v = (int32_t(data[at]) << 8 | data[at + 1]) & 0x7fff;
            at += 2;
            return v;
        }
        state = state * 214013u + 2531011u;
        return int32_t(state >> 16) & 0x7fff;
    }
    void Reseed() override {}
};

struct List : iArcanoidList
{
    int32_t listed = 0, found = 0, added = 0;
    int32_t ListedCount() const override { return listed; }
    int32_t DistinctFound() const override { return found; }
    int32_t DistinctAdded() const override { return added; }
};

const char* const kBonusNames[] = {"double_ball", "fire_ball", "wide_paddle", "magnet", "unknown", ""};

} // namespace

// Input: listed, found, added, difficulty, bonus count n (at most 8), n x
// (name byte, 4-byte share), a 2-byte length of the codes, the codes, then
// the random draws.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5 || size > (1u << 16))
        return 0;
    List list;
    list.listed = data[0];
    list.found = data[1] % (list.listed + 1);
    list.added = data[2];
    cArcanoidGame::sSetup setup;
    setup.difficulty = int32_t(data[3] % 4) - 1;
    size_t at = 5;
    cIspyRecord record;
    for (int i = 0; i < (data[4] & 7) && at + 5 <= size; ++i, at += 5) {
        int32_t share = 0;
        std::memcpy(&share, data + at + 1, 4);
        record.bonuses[kBonusNames[data[at] % 6]] = share;
    }
    size_t codes = 0;
    if (at + 2 <= size) {
        codes = size_t(data[at]) << 8 | data[at + 1];
        at += 2;
    }
    codes = std::min(codes, size - at);
    record.cellCodes.assign(data + at, data + at + codes);
    at += codes;

    Events events;
    Random random(data + at, size - at);
    cArcanoidGame game(events, random, list, setup);
    game.Show(record, true);
    game.Launch();
    for (int frame = 0; frame < 600; ++frame) {
        game.FollowMouse(float((frame * 37) % 1024));
        game.Update(1.0f / 60.0f);
        if (frame % 120 == 119 && list.found < list.listed) {
            ++list.found;
            game.OnListItemFound();
        }
        if (frame % 90 == 0)
            game.Launch();
    }
    const auto& rows = game.BonusTable().Rows();
    for (const auto& row : rows)
        if (!row.name)
            __builtin_trap();
    game.Hide();
    return 0;
}
