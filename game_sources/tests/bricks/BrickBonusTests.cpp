/*
 * Checks the arcanoid bonus table and what bonuses do in play. The table takes thresholds from a
 * record and falls back to defaults where the record has none. Draws go through a ScriptedRandom
 * whose queued values decide, in turn, the bonus value and one coin for each row that qualifies.
 * The game-level tests drive a BrickRig: they break bricks, catch or lose falling bonuses, and
 * check balls, paddle, backing, sounds and the map of bonuses waiting by brick key.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bricks/BrickRig.h"
#include "Random.h"
#include "bricks/cArcanoidBonusTable.h"
#include "bricks/cEngineArcanoidRandom.h"

namespace BrickBonusTests {

using namespace brick_test;

namespace {

std::vector<std::string> Names(const cArcanoidBonusTable& t)
{
    std::vector<std::string> n;
    // The names come out in the table's row order.
    for (const auto& row : t.Rows())
        n.emplace_back(row.name);
    return n;
}

TEST(BrickBonus, TheTableTakesTheRecordsValuesAndKeepsItsOrderForEqualThresholds)
{
    struct
    {
        std::map<std::string, int32_t> record;
        std::vector<std::string> order;
        std::vector<int32_t> thresholds;
    } cases[] = {
        {{}, {"double_ball", "fire_ball", "back_wall", "inc_platform"}, {5000, 5000, 5000, 5000}},
        {{{"fire_ball", 100000}, {"back_wall", 0}, {"extra_life", 90000}},
         {"fire_ball", "double_ball", "inc_platform", "back_wall"}, {100000, 5000, 5000, 0}},
        {{{"inc_platform", 7000}, {"double_ball", 7000}},
         {"double_ball", "inc_platform", "fire_ball", "back_wall"}, {7000, 7000, 5000, 5000}},
    };
    // Rows missing from the record get 5000, and record names that are not rows, such as
    // "extra_life", are ignored. Rows sort by descending threshold, and equal thresholds keep the
    // order double_ball, fire_ball, back_wall, inc_platform. In the third case, the two 7000 rows
    // come first in that order.
    for (const auto& c : cases) {
        cArcanoidBonusTable t;
        t.Build(c.record);
        EXPECT_EQ(Names(t), c.order);
        std::vector<int32_t> thresholds;
        for (const auto& row : t.Rows())
            thresholds.push_back(row.threshold);
        EXPECT_EQ(thresholds, c.thresholds);
    }
}

TEST(BrickBonus, DrawsWalkTheTableWithAFairCoinPerQualifyingRow)
{
    cArcanoidBonusTable t;
    // After Build the order is inc_platform (50) and then the three rows at 0. A value v qualifies
    // for a row when v is at most its threshold.
    t.Build({{"double_ball", 0}, {"fire_ball", 0}, {"back_wall", 0}, {"inc_platform", 50}});
    struct
    {
        const char* what;
        int32_t v;
        std::vector<int32_t> coins;   // second draws, each 0 .. 99 taken mod 4
        const char* chosen;           // none: nullptr
    } cases[] = {
        {"a percentage of 0 is drawn at v = 0", 0, {2, 3, 5}, "fire_ball"},
        {"... and never above", 1, {0}, "inc_platform"},
        {"past every threshold", 51, {}, nullptr},
        {"every coin lost", 0, {2, 3, 6, 7}, nullptr},
        {"the last row's threshold is included", 50, {1}, "inc_platform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom r;
        r.PushBonusValue(c.v);
        for (int32_t coin : c.coins)
            r.script.push_back(coin);
        r.rest = 32767;   // the generator must not be asked for more
        const auto row = t.Draw(r);
        if (c.chosen) {
            ASSERT_TRUE(row.has_value());
            EXPECT_STREQ(row->name, c.chosen);
        } else {
            EXPECT_FALSE(row.has_value());
        }
        // Every queued coin is consumed: one coin per qualifying row until a row wins, and none
        // past every threshold.
        EXPECT_TRUE(r.script.empty());
    }
}

TEST(BrickBonus, DrawsOverAHundredThousandAreUniformFromTheFifteenBitGenerator)
{
    // Two draws make 30 bits; values past the last whole multiple are drawn
    // again.
    ScriptedRandom r;
    // The first draw is the high 15 bits. 32767 and 32767 give 2^30 - 1, which is not below
    // 1073700000, the last whole multiple of 100000 under 2^30, so they are drawn again. Then 3
    // and 1695 give 3 * 32768 + 1695 = 99999.
    r.script = {32767, 32767, 3, 1695};
    EXPECT_EQ(cArcanoidBonusTable::UniformInt(r, 100000), 99999);
    // One draw is enough for 100, and 32767 is redrawn because the limit is 32700, leaving 4.
    r.script = {32767, 4};
    EXPECT_EQ(cArcanoidBonusTable::UniformInt(r, 100), 4);

    cEngineArcanoidRandom engine;
    SRand(12345);
    std::array<int, 10> deciles{};
    const int draws = 200000;
    // 200000 seeded draws put about 20000 into each tenth of the range, and the tolerance is 2000.
    for (int i = 0; i < draws; ++i)
        ++deciles[static_cast<size_t>(cArcanoidBonusTable::UniformInt(engine, 100000) / 10000)];
    for (int d : deciles)
        EXPECT_NEAR(d, draws / 10, draws / 100) << "every tenth of the range, the high ones too";
}

TEST(BrickBonus, ACaughtBonusTakesEffectAndTheDoubleBallStopsAtFive)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 4}}));
    struct
    {
        eBonusKind kind;
    } kinds[] = {{eBonusKind::FireBall}, {eBonusKind::BackWall}, {eBonusKind::IncPlatform}};
    for (const auto& k : kinds) {
        cArcanoidBonusModel b;
        b.kind = k.kind;
        // One each of fire ball, back wall and wider paddle, each with its effect checked below.
        rig.game.OnBonusCaught(b);
    }
    EXPECT_TRUE(rig.game.Paddle().Fire());
    EXPECT_EQ(rig.game.Backing().State(), cArcanoidBacking::kRising);
    EXPECT_TRUE(rig.game.Paddle().Wide());

    cArcanoidBonusModel extra;
    extra.kind = eBonusKind::DoubleBall;
    extra.position = {300.0f, 200.0f};
    // One ball plus six extras is capped at five balls. The sound plays for every catch: 3 + 6 =
    // 9.
    for (int i = 0; i < 6; ++i)
        rig.game.OnBonusCaught(extra);
    EXPECT_EQ(rig.game.Balls().size(), 5u);
    EXPECT_FLOAT_EQ(rig.game.Balls().back()->position.x, 300.0f) << "starts where it was caught";
    EXPECT_EQ(rig.events.Count(kSoundBonus), 9) << "the sixth gives nothing but the sound";
}

TEST(BrickBonus, AFallingBonusIsCaughtByThePaddleOrLostBelowTheScreen)
{
    for (bool onPaddle : {true, false}) {
        SCOPED_TRACE(onPaddle);
        BrickRig rig;
        rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 4}}));
        cArcanoidBrickModel* b = rig.At(3, 5);
        // Bonus value 0 with a winning coin 0 picks the first row, double_ball, on the default
        // table.
        rig.random.PushBonusValue(0);
        rig.random.script.push_back(0);
        b->OnHit(rig.FirstBall());   // double ball, the first row
        b->OnHit(rig.FirstBall());
        rig.game.CaptureBall(rig.FirstBall().key, {900.0f, 400.0f});   // out of the way
        ASSERT_EQ(rig.game.Bonuses().size(), 1u);
        const uint64_t key = rig.game.Bonuses().begin()->first;
        rig.game.FollowMouse(onPaddle ? 470.0f : 100.0f);
        // At most 200 frames. When a bonus reaches kGone, the test reports its animation finished
        // so the game can remove it.
        for (int i = 0; i < 200 && rig.game.Bonus(key); ++i) {
            rig.game.Update(1.0f / 60.0f);
            if (rig.game.Bonus(key) && rig.game.Bonus(key)->state == cArcanoidBonusModel::kGone)
                rig.game.AnimationFinished({eObjectKind::Bonus, key});
        }
        EXPECT_EQ(rig.game.Bonus(key), nullptr) << "gone in the end";
        EXPECT_EQ(rig.events.Count(kSoundBonus), onPaddle ? 1 : 0);
        EXPECT_EQ(rig.game.Balls().size(), onPaddle ? 2u : 1u);
    }
}

TEST(BrickBonus, NoBonusOnTheHardestDifficultyNorOutsidePlay)
{
    BrickRig hard(2);
    hard.StartPlaying(Layout({{0, 0, 1}, {3, 5, 4}}));
    // A rest of 0 would qualify for every row, so no bonus here comes from the hardest difficulty
    // itself.
    hard.random.rest = 0;
    hard.At(3, 5)->OnHit(hard.FirstBall());
    EXPECT_TRUE(hard.game.Bonuses().empty());

    BrickRig ready;
    // Start without StartPlaying leaves the game outside play, where SpawnBonus refuses.
    ready.Start(Layout({{0, 0, 1}, {3, 5, 4}}));
    ready.random.rest = 0;
    EXPECT_FALSE(ready.game.SpawnBonus(ready.At(3, 5)->Key()));
}

TEST(BrickBonus, ADoubleBallCaughtWhileStoppedStillLeavesALaunchOfBalls)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}}));
    rig.game.Stop();
    EXPECT_EQ(rig.game.LaunchCount(), -1);
    cArcanoidBonusModel extra;
    extra.kind = eBonusKind::DoubleBall;
    rig.game.OnBonusCaught(extra);
    // After Stop the count is -1. The catch raises it to 1 and then adds one, giving 2 balls at
    // the next Launch.
    EXPECT_EQ(rig.game.LaunchCount(), 2) << "raised to one before adding";
    rig.game.Resume();
    ASSERT_EQ(rig.game.GameState(), kGameReady);
    rig.game.Launch();
    EXPECT_EQ(rig.game.Balls().size(), 2u);
    EXPECT_EQ(rig.game.GameState(), kGamePlaying);
}

TEST(BrickBonus, AWaitingBonusBelongsToItsBrickAloneNotToOneBuiltLater)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 4}}));
    cArcanoidBrickModel* first = rig.At(3, 5);
    const uint64_t firstKey = first->Key();
    rig.random.PushBonusValue(0);
    rig.random.script.push_back(0);
    first->OnHit(rig.FirstBall());
    ASSERT_EQ(rig.game.BonusByBrick().count(firstKey), 1u);

    // The ball is lost, then the brick breaks outside play: its bonus keeps
    // waiting (nothing empties the map here).
    rig.FirstBall().position = {500.0f, 55.0f};
    rig.FirstBall().velocity = {0.0f, -600.0f};
    rig.game.FollowMouse(100.0f);
    rig.game.Update(1.0f / 60.0f);
    ASSERT_EQ(rig.game.GameState(), kGameReady);
    first->Break();
    rig.FinishAnimations();
    rig.game.Update(1.0f / 60.0f);
    ASSERT_EQ(rig.Field().Brick(firstKey), nullptr) << "freed";

    // A new layout puts a new brick in the same cell; breaking it in play
    // does not release the old brick's bonus.
    rig.record.cellCodes = Layout({{0, 0, 1}, {3, 5, 4}});
    // The new wave is built, dropped and activated by hand, so the rig's record layout gives a new
    // brick in cell (3, 5).
    rig.Field().NextWave(false);
    rig.Field().SetState(kFieldBuilt);
    rig.Field().FinishDrop();
    rig.Field().SetState(kFieldActive);
    rig.random.script.push_back(1);
    rig.game.Launch();
    cArcanoidBrickModel* second = rig.At(3, 5);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Key(), firstKey) << "a brick's key is never reused";
    // 99999 is above every default threshold of 5000, so the second brick gets no bonus.
    rig.random.PushBonusValue(99999);   // no bonus for the new brick
    second->OnHit(rig.FirstBall());
    second->OnHit(rig.FirstBall());
    ASSERT_TRUE(second->IsDestroying());
    ASSERT_EQ(rig.game.BonusByBrick().count(firstKey), 1u);
    // The first brick's bonus is still waiting under the old key, untouched by the new brick
    // breaking.
    EXPECT_EQ(rig.game.Bonus(rig.game.BonusByBrick().at(firstKey))->state, cArcanoidBonusModel::kWaiting);
}

} // namespace

} // namespace BrickBonusTests
