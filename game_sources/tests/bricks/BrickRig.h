#pragma once
// The brick-breaker's rules alone: a recorder for what they report, a
// scripted generator, a list of fixed counts and a record with layouts.
// Screen (0, 0, 1024, 768): the field's origin is (2, 766), so cell (r, c)
// spans x 2 + 85c .. 87 + 85c and y 724 - 42r .. 766 - 42r.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/cArcanoidGame.h"
#include "bricks/iArcanoidEvents.h"
#include "bricks/iArcanoidList.h"
#include "bricks/iArcanoidRandom.h"
#include "state/cIspyRecord.h"

namespace brick_test {

using namespace arcanoid;

struct Recorder : iArcanoidEvents
{
    struct Anim
    {
        sObjectRef object;
        eAnim anim;
    };
    std::vector<std::pair<int, bool>> sounds;
    std::vector<int> stoppedSounds;
    std::set<int> soundsPlaying;   // what IsSoundPlaying answers
    std::vector<Anim> anims;
    std::vector<sObjectRef> spawned, removed;
    std::vector<uint64_t> flowers, broken;
    int helps = 0;
    std::function<void(uint64_t)> onFlower;   // the window's answer to a find

    void PlaySound(int id, bool loop) override { sounds.emplace_back(id, loop); }
    void StopSound(int id) override { stoppedSounds.push_back(id); }
    bool IsSoundPlaying(int id) const override { return soundsPlaying.count(id) != 0; }
    void PlayAnimation(sObjectRef o, eAnim a) override { anims.push_back({o, a}); }
    void StopAnimations(sObjectRef) override {}
    void ObjectSpawned(sObjectRef o) override { spawned.push_back(o); }
    void ObjectRemoved(sObjectRef o) override { removed.push_back(o); }
    void FlowerFreed(uint64_t key) override
    {
        flowers.push_back(key);
        if (onFlower)
            onFlower(key);
    }
    void BrickBroken(uint64_t key) override { broken.push_back(key); }
    void OpenHelp() override { ++helps; }

    int Count(int sound) const
    {
        int n = 0;
        for (const auto& s : sounds)
            n += s.first == sound;
        return n;
    }
    bool Played(sObjectRef o, eAnim a) const
    {
        for (const Anim& x : anims)
            if (x.object == o && x.anim == a)
                return true;
        return false;
    }
    void Clear()
    {
        sounds.clear();
        anims.clear();
        flowers.clear();
        broken.clear();
    }
};

// Gives its script, then `rest` for ever.
struct ScriptedRandom : iArcanoidRandom
{
    std::deque<int32_t> script;
    int32_t rest = 1;
    int reseeds = 0;
    int32_t Next() override
    {
        if (script.empty())
            return rest;
        const int32_t v = script.front();
        script.pop_front();
        return v;
    }
    void Reseed() override { ++reseeds; }
    // Two 15-bit draws that make v (0 .. 99 999) for the bonus draw.
    void PushBonusValue(int32_t v)
    {
        script.push_back(v >> 15);
        script.push_back(v & 0x7fff);
    }
};

struct FixedList : iArcanoidList
{
    int32_t listed = 10;
    int32_t found = 0;
    int32_t added = 10;
    int32_t ListedCount() const override { return listed; }
    int32_t DistinctFound() const override { return found; }
    int32_t DistinctAdded() const override { return added; }
};

using Cell = std::tuple<int, int, int>;   // row, column, code

inline std::vector<uint8_t> Layout(const std::vector<Cell>& cells)
{
    std::vector<uint8_t> codes(kLayoutCells, 0);
    for (const auto& [r, c, code] : cells)
        codes[static_cast<size_t>(r * kColumns + c)] = static_cast<uint8_t>(code);
    return codes;
}

inline sRectF CellBox(int r, int c)
{
    return {2.0f + 85.0f * c, 766.0f - 42.0f * r, 87.0f + 85.0f * c, 724.0f - 42.0f * r};
}

struct BrickRig
{
    Recorder events;
    ScriptedRandom random;
    FixedList list;
    cIspyRecord record;
    cArcanoidGame::sSetup setup;
    cArcanoidGame game;

    explicit BrickRig(int32_t difficulty = 0) : game(events, random, list, Setup(difficulty)) {}

    static cArcanoidGame::sSetup Setup(int32_t difficulty)
    {
        cArcanoidGame::sSetup s;
        s.difficulty = difficulty;
        return s;   // paddle 120 x 20 at (512, 60), ball radius 12
    }

    // Shows the game on these layouts, help already seen: ready to launch.
    void Start(std::vector<uint8_t> codes)
    {
        record.cellCodes = std::move(codes);
        game.Show(record, true);
    }
    void StartPlaying(std::vector<uint8_t> codes)
    {
        Start(std::move(codes));
        random.script.push_back(1);   // odd: the ball leaves to the right
        game.Launch();
    }
    cArcanoidBrickField& Field() { return game.Field(); }
    cArcanoidBrickModel* At(int r, int c) { return game.Field().At(r, c); }
    cArcanoidBallModel& FirstBall() { return *game.Balls().front(); }
    // Ends every animation started so far.
    void FinishAnimations()
    {
        std::vector<Recorder::Anim> all = std::move(events.anims);
        events.anims.clear();
        for (const auto& a : all)
            game.AnimationFinished(a.object);
    }
    void FinishAnimation(uint64_t brickKey) { game.AnimationFinished({eObjectKind::Brick, brickKey}); }
};

// A ball alone, for the collision tables.
inline cArcanoidBallModel LooseBall(sVec2 v, float radius = 12.0f)
{
    cArcanoidBallModel b;
    b.key = 100000;
    b.radius = radius;
    b.velocity = v;
    return b;
}

} // namespace brick_test
