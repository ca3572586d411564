/*
 * Exercises the brick kinds and the brick field through BrickRig, which wires a cArcanoidGame to a
 * recorder of sounds and animations, a scripted random source, a fixed list and a record of layout
 * codes. Each test builds layouts from (row, column, code) cells, starts or launches the game,
 * then drives it with StepBall, Update, UpdateBricks, OnHit or the rig's animation helpers, and
 * checks bricks by cell, sounds by count and the record's bytes. Animations never end by
 * themselves here, so any state that waits on one needs FinishAnimation or FinishAnimations before
 * the next update.
 */
#include <gtest/gtest.h>

#include "bricks/BrickRig.h"

namespace BrickKindsTests {

using namespace brick_test;

namespace {

// Gives 0 for an empty cell, so a brick can be followed by its key after the field has moved it to
// another row.
uint64_t KeyAt(BrickRig& rig, int r, int c)
{
    cArcanoidBrickModel* b = rig.At(r, c);
    return b ? b->Key() : 0;
}

TEST(BrickKinds, ATimerBreaksOnTwoHitsWithinSixSecondsElseCountsDownAndResets)
{
    BrickRig rig;
    // Each layout here has a code-1 cell; the field tests below treat code 1 as a flower, whose
    // presence keeps the field on its wave.
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 5}, {3, 7, 5}}));
    cArcanoidBallModel& ball = rig.FirstBall();

    cArcanoidBrickModel* quick = rig.At(3, 5);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->OnHit(ball));
    EXPECT_EQ(quick->HitPoints(), 1);
    // 5.9 s is just inside the six-second window opened by the first hit, so the second hit still
    // breaks the brick.
    rig.Field().UpdateBricks(5.9f);
    EXPECT_TRUE(quick->OnHit(ball)) << "the ball still bounces";
    EXPECT_TRUE(quick->IsDestroying());
    // A destroying brick is no longer reported at its cell, even while IsDestroying holds.
    EXPECT_EQ(rig.At(3, 5), nullptr);

    cArcanoidBrickModel* slow = rig.At(3, 7);
    rig.events.Clear();
    slow->OnHit(ball);
    EXPECT_EQ(rig.events.Count(kSoundTimer), 1);
    std::vector<int32_t> shown;
    // Seven 0.9 s steps, 6.3 s in all, carry the clock past the six-second window; each sample is
    // what the brick displays after that step.
    for (int i = 0; i < 7; ++i) {
        rig.Field().UpdateBricks(0.9f);
        shown.push_back(slow->TimerText());
    }
    // 5.1, 4.2, 3.3, 2.4, 1.5, 0.6 left, then past 0: reset.
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 4, 3, 2, 1, 0, -1}));
    EXPECT_EQ(slow->HitPoints(), 2) << "needs two hits again";
    // One timer sound came from the first hit; the reset plays a second.
    EXPECT_EQ(rig.events.Count(kSoundTimer), 2);
    EXPECT_EQ(slow->Anim(), eAnim::Clock);
    // After the reset, a single hit only restarts the countdown.
    slow->OnHit(ball);
    EXPECT_FALSE(slow->IsDestroying());
}

TEST(BrickKinds, ABombHoldsTheBallThenExplodesIntoItsNeighboursAndChains)
{
    BrickRig rig;
    // Bomb at (3, 5) ringed by one-hit bricks but for the gap below it, a
    // second bomb at (3, 6) whose far neighbour (3, 7) only the chain
    // reaches; (3, 8) is out of reach.
    rig.StartPlaying(Layout({{0, 0, 1}, {2, 4, 3}, {2, 5, 3}, {2, 6, 3}, {3, 4, 3}, {3, 5, 6}, {3, 6, 6},
                             {4, 4, 3}, {4, 6, 3}, {3, 7, 3}, {3, 8, 3}}));
    cArcanoidBallModel& ball = rig.FirstBall();
    cArcanoidBrickModel* bomb = rig.At(3, 5);
    const uint64_t bombKey = bomb->Key();
    const sVec2 centre = bomb->Position();

    // Up into the bomb from the gap under it.
    ball.velocity = {0.0f, 600.0f};
    // The ball starts 14 below the bomb's bottom edge and moves up 10 per frame, so it touches the
    // bomb before its centre is inside; the loop counts frames to the capture and gives up after
    // 30.
    ball.position = {centre.x, bomb->Rect().bottom - 14.0f};
    int frames = 0;
    while (!ball.IsHeld() && frames < 30) {
        rig.game.StepBall(ball, 1.0f / 60.0f);
        ++frames;
    }
    ASSERT_TRUE(ball.IsHeld());
    const sVec2 heldVelocity = ball.velocity;   // the capture counts as a bounce
    EXPECT_GT(frames, 1) << "the bomb waits until the ball's centre is inside";
    EXPECT_FLOAT_EQ(ball.position.x, centre.x) << "waits at the bomb's centre";
    EXPECT_FLOAT_EQ(ball.position.y, centre.y);
    // Holders lists the keys of the bricks holding a ball.
    EXPECT_EQ(rig.game.Holders(), std::vector<uint64_t>{bombKey});
    // The pair's second member is the loop flag given to PlaySound: the burn sound loops while the
    // bomb holds the ball.
    EXPECT_EQ(rig.events.sounds.back(), std::make_pair(int{kSoundBombBurn}, true));

    // Until the burn animation is reported finished, an update leaves the bomb holding and its
    // neighbours whole.
    rig.game.Update(0.016f);
    EXPECT_NE(rig.At(3, 4), nullptr) << "still burning";

    rig.FinishAnimation(bombKey);   // "burn" has run out
    rig.events.Clear();
    rig.game.Update(0.016f);
    EXPECT_FALSE(ball.IsHeld());
    EXPECT_FLOAT_EQ(ball.velocity.y, heldVelocity.y) << "goes on with its old velocity";
    EXPECT_FLOAT_EQ(ball.position.y, centre.y) << "from the bomb's centre";
    EXPECT_EQ(rig.At(3, 5), nullptr);
    // The eight cells around (3, 5) hold seven bricks; (4, 5) is the gap the ball came up through.
    for (auto [r, c] : {std::pair{2, 4}, {2, 5}, {2, 6}, {3, 4}, {4, 4}, {4, 6}, {3, 6}})
        EXPECT_EQ(rig.At(r, c), nullptr) << r << "," << c;
    EXPECT_NE(rig.At(3, 7), nullptr) << "the chained bomb's explosion waits a frame";
    EXPECT_EQ(rig.events.Count(kSoundBombExplode), 2);
    rig.game.Update(0.016f);
    EXPECT_EQ(rig.At(3, 7), nullptr);
    // (3, 8) lies two columns from the second bomb at (3, 6), so a blast reaches only the cells
    // next to it.
    EXPECT_NE(rig.At(3, 8), nullptr);
}

TEST(BrickKinds, APortalPassesTheBallToItsPartnerAndIgnoresItForAMoment)
{
    BrickRig rig;
    // Codes 7 and 8 make a linked pair of portals, each naming the other as Partner.
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 3, 7}, {3, 8, 8}}));
    cArcanoidBallModel& ball = rig.FirstBall();
    cArcanoidBrickModel* red = rig.At(3, 3);
    cArcanoidBrickModel* blue = rig.At(3, 8);
    ASSERT_EQ(red->Partner(), blue->Key());
    ASSERT_EQ(blue->Partner(), red->Key());
    ASSERT_TRUE(red->IsSolidFor(ball));

    // From the red portal's centre the ball is taken at once; its hold point moves to the blue
    // portal.
    ball.velocity = {300.0f, 520.0f};
    ball.position = red->Position();
    EXPECT_FALSE(red->OnHit(ball)) << "never a bounce";
    ASSERT_TRUE(ball.IsHeld());
    EXPECT_FLOAT_EQ(ball.holdPoint.x, blue->Position().x);
    EXPECT_EQ(rig.events.Count(kSoundPortalTake), 1);

    // Catch, then throw: each animation is finished by hand before UpdateBricks hands the ball to
    // the partner and then lets it out.
    rig.FinishAnimation(red->Key());   // "catch"
    rig.Field().UpdateBricks(0.016f);
    EXPECT_EQ(blue->HeldBall(), ball.key);
    EXPECT_EQ(blue->Anim(), eAnim::Throw);
    EXPECT_EQ(rig.game.Holders(), std::vector<uint64_t>{blue->Key()});

    rig.FinishAnimation(blue->Key());   // "throw"
    rig.Field().UpdateBricks(0.016f);
    EXPECT_FALSE(ball.IsHeld());
    // The throw keeps the velocity the ball had when taken and starts from the blue portal's
    // position.
    EXPECT_FLOAT_EQ(ball.position.x, blue->Position().x);
    EXPECT_FLOAT_EQ(ball.velocity.x, 300.0f);
    // Right after the throw the partner neither takes the ball nor bounces it, so the ball is not
    // caught straight back.
    EXPECT_FALSE(blue->IsSolidFor(ball)) << "the ball may pass straight back";
    EXPECT_FALSE(blue->OnHit(ball));
    EXPECT_FALSE(ball.IsHeld());
    // 0.7 s alone stays inside the 0.8 s pause; 0.2 s more passes it.
    rig.Field().UpdateBricks(0.7f);
    EXPECT_FALSE(blue->IsSolidFor(ball));
    rig.Field().UpdateBricks(0.2f);
    EXPECT_TRUE(blue->IsSolidFor(ball)) << "0.8 s later";

    // Breaking one portal leaves the other without a partner: not solid.
    red->Break();
    EXPECT_FALSE(blue->IsSolidFor(ball));
}

TEST(BrickKinds, SwitchingAwayDefusesABombAndLetsAPortalGoOfItsBall)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 6}, {3, 3, 7}, {3, 8, 8}}));
    // An extra scripted draw for the spawned ball, as StartPlaying scripts one for the launch.
    rig.random.script.push_back(1);
    const sVec2 at{512.0f, 300.0f};
    rig.game.SpawnBall(&at);
    cArcanoidBallModel& first = *rig.game.Balls()[0];
    cArcanoidBallModel& second = *rig.game.Balls()[1];
    cArcanoidBrickModel* bomb = rig.At(3, 5);
    cArcanoidBrickModel* red = rig.At(3, 3);
    first.position = bomb->Position();
    // The bomb holds the first ball and the red portal the second, so two bricks hold balls before
    // the stop.
    ASSERT_TRUE(bomb->OnHit(first));
    second.position = red->Position();
    red->OnHit(second);
    ASSERT_EQ(rig.game.Holders().size(), 2u);

    // Stop puts out the burning bomb without breaking it, empties every holder and removes all
    // balls; after Resume the same bomb is still in its cell.
    rig.game.Stop();
    EXPECT_FALSE(bomb->Burning());
    EXPECT_FALSE(bomb->IsDestroying()) << "defused, it stays";
    EXPECT_EQ(red->HeldBall(), 0u);
    EXPECT_TRUE(rig.game.Holders().empty());
    EXPECT_TRUE(rig.game.Balls().empty());
    rig.game.Resume();
    EXPECT_EQ(rig.At(3, 5), bomb);
}

TEST(BrickKinds, AFireBallBreaksWhatBreaksWithoutBouncingAndBouncesOffStones)
{
    // Codes 1 to 6 each break under a fire ball without a bounce; code 9 is the one case that
    // bounces and stays.
    struct
    {
        int code;
        bool bounces;
        bool breaks;
    } cases[] = {
        {1, false, true}, {2, false, true}, {3, false, true}, {4, false, true},
        {5, false, true}, {6, false, true}, {9, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        BrickRig rig;
        rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, c.code}}));
        cArcanoidBallModel& ball = rig.FirstBall();
        ball.state = kBallFire;
        // Row 3 spans y 598 to 640, so y 619 is inside its band; the ball starts 8 left of the
        // brick, heading right into it.
        ball.position = {rig.At(3, 5)->Rect().left - 8.0f, 640.0f - 21.0f};
        ball.velocity = {500.0f, 100.0f};
        cArcanoidBrickModel* b = rig.At(3, 5);
        EXPECT_EQ(b->OnHit(ball), c.bounces);
        EXPECT_EQ(b->IsDestroying(), c.breaks);
        EXPECT_FALSE(ball.IsHeld());
    }

    // Stepped through the field: the ball goes on through a plain brick.
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 4}}));
    cArcanoidBallModel& ball = rig.FirstBall();
    ball.state = kBallFire;
    // Column 5 spans x 427 to 512, so x 470 is mid-column; twelve frames at 10 per frame carry the
    // ball from 560 to about 680, past row 3.
    ball.position = {470.0f, 560.0f};
    ball.velocity = {0.0f, 600.0f};
    for (int i = 0; i < 12; ++i)
        rig.game.StepBall(ball, 1.0f / 60.0f);
    EXPECT_GT(ball.velocity.y, 0.0f);
    EXPECT_GT(ball.position.y, 640.0f) << "through the brick's row";
    EXPECT_EQ(rig.At(3, 5), nullptr);
}

TEST(BrickKinds, ATwoHitBrickShowsItsDamageAndItsSecondHitReleasesItsBonus)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {3, 5, 4}, {3, 6, 3}}));
    cArcanoidBallModel& ball = rig.FirstBall();
    EXPECT_EQ(rig.At(3, 6)->Anim(), eAnim::Damaged) << "a one-hit brick looks damaged from the start";
    cArcanoidBrickModel* b = rig.At(3, 5);
    const uint64_t key = b->Key();
    // PushBonusValue(0) scripts the two 15-bit halves of a bonus value of 0, and with it the first
    // hit leaves a bonus in the brick.
    rig.random.PushBonusValue(0);
    rig.random.script.push_back(0);   // the second draw takes the first row
    EXPECT_TRUE(b->OnHit(ball));
    EXPECT_EQ(b->Anim(), eAnim::Hit);
    EXPECT_TRUE(b->HasBonus());
    // BonusByBrick maps a brick's key to the key of the bonus waiting inside it.
    ASSERT_EQ(rig.game.BonusByBrick().count(key), 1u);
    rig.FinishAnimation(key);
    rig.Field().UpdateBricks(0.016f);
    EXPECT_EQ(b->Anim(), eAnim::Damaged);

    const uint64_t bonusKey = rig.game.BonusByBrick().at(key);
    b->OnHit(ball);
    EXPECT_TRUE(b->IsDestroying());
    EXPECT_EQ(rig.game.BonusByBrick().count(key), 0u);
    // Breaking the brick removes its mapping and sets its bonus falling.
    EXPECT_EQ(rig.game.Bonus(bonusKey)->state, cArcanoidBonusModel::kFalling);
    // Record bytes run row * 12 + column within a 72-byte layout; layout 0 is the one in play, so
    // cell (3, 5) is byte 41.
    EXPECT_EQ(rig.record.cellCodes[3 * 12 + 5], 0) << "a broken brick is gone from the record";
    EXPECT_EQ(rig.record.cellCodes[3 * 12 + 6], 3);
}

TEST(BrickField, TheFlowerCountIsCappedByTheListInReadingOrder)
{
    BrickRig rig;
    // With three listed, flower cells are filled in reading order, row by row and then by column,
    // until three are placed.
    rig.list.listed = 3;
    rig.Start(Layout({{0, 9, 1}, {1, 2, 2}, {1, 3, 1}, {2, 0, 1}, {2, 1, 1}, {4, 4, 2}, {5, 11, 1}}));
    ASSERT_EQ(rig.Field().Flowers().size(), 3u);
    EXPECT_NE(rig.At(0, 9), nullptr);
    EXPECT_EQ(rig.At(1, 2)->HitPoints(), 2) << "a chained flower";
    EXPECT_NE(rig.At(1, 3), nullptr);
    EXPECT_EQ(rig.At(2, 0), nullptr) << "a fourth flower cell stays empty";
    EXPECT_EQ(rig.At(5, 11), nullptr);
}

TEST(BrickField, AFreedFlowerIsAFindAndTheLastOneDropsTheNextLayout)
{
    BrickRig rig;
    rig.list.added = 4;   // two layouts: two names per layout
    std::vector<uint8_t> codes = Layout({{0, 3, 1}, {5, 0, 9}});   // layout 1, shown second
    std::vector<Cell> last = {{0, 0, 1}, {0, 1, 9}, {0, 2, 9}};     // shown first
    for (int r = 1; r < 6; ++r)
        last.emplace_back(r, 4, 3);
    const std::vector<uint8_t> second = Layout(last);
    codes.insert(codes.end(), second.begin(), second.end());
    // Every layout index expected in these tests fits layouts − 1 − found / names per layout,
    // stopping at 0: here 2 − 1 − 0 / 2 = 1, the last layout.
    rig.StartPlaying(codes);
    ASSERT_EQ(rig.Field().LayoutIndex(), 1);
    const uint64_t stone = KeyAt(rig, 0, 1);

    rig.list.found = 2;   // two names found since: the next wave is layout 0
    const uint64_t flower = KeyAt(rig, 0, 0);
    rig.At(0, 0)->Break();
    EXPECT_EQ(rig.events.flowers, std::vector<uint64_t>{flower});
    EXPECT_EQ(rig.Field().State(), kFieldDropping);
    EXPECT_EQ(rig.game.GameState(), kGameWaveChange);
    EXPECT_EQ(rig.game.LaunchCount(), 1);
    EXPECT_EQ(rig.Field().LayoutIndex(), 0);
    // Byte 72 is cell (0, 0) of layout 1, the layout that was in play.
    EXPECT_EQ(rig.record.cellCodes[72], 0) << "the freed flower's code is cleared";

    rig.FinishAnimations();
    int frames = 0;
    // Each frame clears the sounds and finishes new animations, so the drop runs to its end and
    // its break sounds can be counted per frame.
    while (rig.Field().State() == kFieldDropping && frames < 400) {
        rig.events.sounds.clear();
        rig.game.Update(1.0f / 60.0f);
        rig.FinishAnimations();
        EXPECT_LE(rig.events.Count(kSoundBreak), 1) << "one \"kamni\" a frame at most";
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1) << "3.0 s";
    EXPECT_EQ(rig.game.GameState(), kGameReady);
    EXPECT_EQ(rig.Field().State(), kFieldActive);
    EXPECT_NE(rig.At(0, 3), nullptr) << "the new layout";
    // 745 is row 0's centre, halfway between y 724 and 766.
    EXPECT_FLOAT_EQ(rig.At(0, 3)->Position().y, 745.0f);
    // The old layout shifted down six rows: its (0, 1) is now (6, 1), 6 * 42 lower, and its rows 1
    // to 5 left the field.
    EXPECT_EQ(KeyAt(rig, 6, 1), stone) << "the old top row is the new bottom row";
    EXPECT_FLOAT_EQ(rig.At(6, 1)->Position().y, 745.0f - 6 * 42.0f);
    EXPECT_EQ(rig.At(6, 4), nullptr);
    for (int r = 1; r < 6; ++r)
        EXPECT_EQ(rig.At(r, 4), nullptr) << "the old rows below fell off";
    EXPECT_EQ(rig.At(5, 0)->Kind(), eBrickKind::Stone);
}

TEST(BrickField, SwitchingAwayDuringADropLandsItAndThePushedOutBricksVanish)
{
    BrickRig rig;
    std::vector<Cell> cells = {{0, 0, 1}};
    for (int r = 1; r < 6; ++r)
        cells.emplace_back(r, 4, 3);
    rig.StartPlaying(Layout(cells));
    rig.At(0, 0)->Break();
    ASSERT_EQ(rig.Field().State(), kFieldDropping);
    // Half a second into the drop, Stop lands it at once: the new layout is in its final place and
    // the state is built, not active.
    rig.game.Update(0.5f);
    rig.events.broken.clear();
    rig.game.Stop();
    EXPECT_TRUE(rig.events.broken.empty()) << "no breaking";
    EXPECT_EQ(rig.Field().State(), kFieldBuilt);
    EXPECT_NE(rig.At(1, 4), nullptr) << "the new layout is in place";
    EXPECT_FLOAT_EQ(rig.At(1, 4)->Position().y, 745.0f - 42.0f);
    for (int r = 1; r < 6; ++r)
        EXPECT_EQ(rig.Field().IncomingAt(r + 6, 4), nullptr);
}

TEST(BrickField, LayoutArithmeticStaysInsideTheRecord)
{
    {
        BrickRig rig;
        // An empty record gets four default layouts, 4 * 72 = 288 bytes, and play starts on the
        // last: 4 − 1 − 0 = 3.
        rig.Start({});
        EXPECT_EQ(rig.record.cellCodes.size(), 288u) << "the defaults are written into the record";
        EXPECT_EQ(rig.Field().LayoutIndex(), 3);
    }
    {
        BrickRig rig;
        std::vector<uint8_t> codes = Layout({{0, 0, 1}});
        codes.resize(100, 9);   // bytes after the last whole layout are ignored
        rig.Start(codes);
        // 100 bytes hold one whole 72-byte layout.
        EXPECT_EQ(rig.Field().LayoutCount(), 1);
        EXPECT_EQ(rig.At(0, 0)->Kind(), eBrickKind::Flower);
    }
    {
        // Fewer names than layouts, then more found than layouts can take.
        BrickRig rig;
        rig.list.added = 1;
        rig.list.found = 1;
        std::vector<uint8_t> codes;
        for (int l = 0; l < 4; ++l) {
            std::vector<uint8_t> one = Layout({{0, l, 9}});   // no flower: a new wave at once
            codes.insert(codes.end(), one.begin(), one.end());
        }
        rig.Start(codes);
        EXPECT_EQ(rig.Field().NamesPerLayout(), 1);
        // 4 − 1 − 1 / 1 = 2.
        EXPECT_EQ(rig.Field().LayoutIndex(), 2);
        EXPECT_NE(rig.At(0, 2), nullptr);
        // 40 found is far past what four layouts take; after Stop and Resume rebuild the field the
        // index stops at 0.
        rig.list.found = 40;
        rig.game.Stop();
        rig.game.Resume();
        EXPECT_EQ(rig.Field().LayoutIndex(), 0);
        EXPECT_NE(rig.At(0, 0), nullptr);

        // The record loses its bytes under the field: nothing is read or
        // written past its end.
        rig.record.cellCodes.clear();
        rig.game.Stop();
        rig.game.Resume();
        EXPECT_TRUE(rig.Field().Bricks().empty());
        EXPECT_TRUE(rig.record.cellCodes.empty());
    }
    {
        BrickRig rig;
        std::vector<uint8_t> codes = Layout({{0, 0, 1}, {2, 2, 3}});
        std::vector<uint8_t> two = Layout({{0, 0, 1}, {2, 2, 3}});
        codes.insert(codes.end(), two.begin(), two.end());
        rig.StartPlaying(codes);
        // The record is cut to layout 0 while layout 1 is in play, so the broken brick's byte, 72
        // + 26, lies past the end; the size stays 72 and byte 26, cell (2, 2) of layout 0, is left
        // as it was.
        rig.record.cellCodes.resize(72);
        rig.At(2, 2)->Break();
        EXPECT_EQ(rig.record.cellCodes.size(), 72u);
        EXPECT_EQ(rig.record.cellCodes[26], 3) << "layout 0 is not the one in play";
    }
}

TEST(BrickField, AListItemFoundWhileStoppedDropsAFlowerAndTheLastOneItsBonuses)
{
    BrickRig rig;
    rig.StartPlaying(Layout({{0, 0, 1}, {0, 5, 1}, {3, 5, 4}}));
    rig.random.PushBonusValue(0);
    rig.random.script.push_back(0);
    rig.At(3, 5)->OnHit(rig.FirstBall());
    ASSERT_EQ(rig.game.BonusByBrick().size(), 1u);
    // While stopped, a find frees the flower at (0, 0) at once, clearing its record byte without
    // calling FlowerFreed; the second find takes the last flower and empties BonusByBrick.
    rig.game.Stop();
    rig.game.OnListItemFound();
    EXPECT_EQ(rig.At(0, 0), nullptr);
    EXPECT_EQ(rig.record.cellCodes[0], 0);
    EXPECT_TRUE(rig.events.flowers.empty()) << "not a find of the game";
    EXPECT_EQ(rig.game.BonusByBrick().size(), 1u);
    rig.game.OnListItemFound();
    EXPECT_TRUE(rig.game.BonusByBrick().empty());
    // With no flower left, Resume lands on an active field ready for a launch.
    rig.game.Resume();
    EXPECT_EQ(rig.Field().State(), kFieldActive);
    EXPECT_EQ(rig.game.GameState(), kGameReady);
}

} // namespace

} // namespace BrickKindsTests
