#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/dial_memory/cDialMemoryPuzzle.h"

namespace DialMemoryPuzzleTests {

namespace {

using Mode = cDialMemoryPuzzle::Mode;
using Step = cDialMemoryPuzzle::ShowStep;
using Answer = cDialMemoryPuzzle::Answer;

// A generator that repeats the given values.
std::function<int()> Script(std::vector<int> values)
{
    auto next = std::make_shared<std::size_t>(0);
    return [values, next] { return values[(*next)++ % values.size()]; };
}

// Items 3, 5, 0, 2 with 8 lamps (the first draw, 0, equals the start and
// is drawn again).
cDialMemoryPuzzle Opened()
{
    cDialMemoryPuzzle p(8, Script({0, 3, 5, 0, 2}));
    p.Open(0.0f, 0.0f);
    return p;
}

// Runs the showing at rest and returns the items it lit, as digits.
std::string Shown(cDialMemoryPuzzle& p)
{
    std::string lit;
    for (int guard = 0; guard < 10 && p.GetMode() == cDialMemoryPuzzle::kModeShowing; ++guard)
        if (p.NextShowStep(0.0f) == Step::kLight)
            lit += char('0' + p.LastItem());
    return lit;
}

} // namespace

// Items lie in 0 .. N-2, none equals the one before and the first is never
// 0; a second opening keeps them. With fewer than three lamps the draw
// cannot avoid repeats: it ends anyway, takes no modulo by zero and says
// the lamps are too few.
TEST(DialMemoryPuzzle, ItemsAvoidTheOneBeforeAndFewLampsStillEnd)
{
    cDialMemoryPuzzle scripted = Opened();
    EXPECT_EQ(scripted.Items(), (std::vector<uint32_t>{3, 5, 0, 2}));
    EXPECT_EQ(scripted.Targets(), (std::vector<float>{135, 225, 0, 90}));
    scripted.Open(0.0f, 0.0f);
    EXPECT_EQ(scripted.Items(), (std::vector<uint32_t>{3, 5, 0, 2}));

    uint32_t seed = 7;
    auto lcg = [&seed] { return int((seed = seed * 214013u + 2531011u) >> 16 & 0x7FFF); };
    for (int round = 0; round < 200; ++round) {
        cDialMemoryPuzzle p(8, lcg);
        p.Open(0.0f, 0.0f);
        uint32_t previous = 0;
        for (uint32_t item : p.Items()) {
            EXPECT_LE(item, 6u);
            EXPECT_NE(item, previous);
            previous = item;
        }
    }

    struct Few
    {
        uint32_t lamps;
        std::vector<uint32_t> items;
    };
    for (const Few& c : {Few{0, {0, 0, 0, 0}}, Few{1, {0, 0, 0, 0}}, Few{2, {0, 0, 0, 0}}, Few{3, {1, 0, 1, 0}}}) {
        cDialMemoryPuzzle p(c.lamps, Script({4, 6, 9}));
        p.Open(0.0f, 0.0f);
        EXPECT_EQ(p.Items(), c.items) << c.lamps << " lamps";
        EXPECT_EQ(p.HasEnoughLamps(), c.lamps >= 3) << c.lamps << " lamps";
    }
    EXPECT_FALSE(cDialMemoryPuzzle(0, Script({1})).LampPair(3).has_value());
    EXPECT_EQ(cDialMemoryPuzzle(1, Script({1})).LampPair(0), std::make_pair(0u, 0u));
    EXPECT_EQ(cDialMemoryPuzzle(8, Script({1})).LampPair(5), std::make_pair(5u, 1u));
}

// Before the restart and while the game shows, clicks count for nothing;
// each stage lights its items in order, then takes input. Repeating the
// stages of one, two and three items by a scripted sequence of angles
// completes the puzzle; the fourth item is never shown.
TEST(DialMemoryPuzzle, TheOrderIsShownFirstAndAScriptedSequenceCompletes)
{
    cDialMemoryPuzzle p = Opened();
    EXPECT_EQ(p.GetMode(), cDialMemoryPuzzle::kModeWaiting);
    EXPECT_EQ(p.Click(135.0f), Answer::kSame);
    EXPECT_TRUE(p.Restart(0.0f));
    EXPECT_FALSE(p.Restart(0.0f)) << "already showing";
    EXPECT_EQ(p.Click(135.0f), Answer::kSame) << "no input while showing";
    EXPECT_EQ(p.Position(), 0u);

    // The angle before each stage's showing is where the last click left
    // the dial: the dial is turned back first.
    const std::vector<std::vector<float>> stages = {{138.0f}, {131.0f, 226.0f}, {140.0f, 222.5f, 355.0f}};
    const char* lit[] = {"3", "35", "350"};
    float dial = 0.0f;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        EXPECT_EQ(p.NextShowStep(dial), dial > 0.1f ? Step::kTurnBack : Step::kLight) << "stage " << s;
        if (dial > 0.1f) {
            EXPECT_EQ(p.NextShowStep(0.0f), Step::kLight);
        }
        const std::string first(1, char('0' + p.LastItem()));
        EXPECT_EQ(first + Shown(p), lit[s]) << "stage " << s;
        EXPECT_EQ(p.GetMode(), cDialMemoryPuzzle::kModePlayer);
        for (float angle : stages[s]) {
            EXPECT_EQ(p.Click(angle), Answer::kRight) << "stage " << s << " at " << angle;
            dial = angle;
        }
        EXPECT_EQ(p.Length(), s + 2);
        EXPECT_EQ(p.GetMode(), cDialMemoryPuzzle::kModeShowing);
    }
    EXPECT_EQ(p.NextShowStep(dial), Step::kComplete);
}

// A click counts when it lies less than 10 degrees from the target (after
// the offset), on either side of 0/360; 10 away exactly is wrong. A wrong
// click replays the same stage from its start with the same items.
TEST(DialMemoryPuzzle, TenDegreesOffIsWrongAndReplaysTheStage)
{
    struct Case
    {
        float offset, angle;
        uint32_t item; // of the second stage, reached after a right first click
        bool right;
    };
    const Case cases[] = {
        {0, 225.0f, 5, true},   {0, 234.9f, 5, true},  {0, 235.0f, 5, false}, {0, 215.0f, 5, false},
        {0, 215.5f, 5, true},   {20, 245.0f, 5, true}, {-30, 195.0f, 5, true}, {0, 352.0f, 0, true},
        {0, 350.0f, 0, false},  {0, 9.5f, 0, true},    {0, 10.0f, 0, false},   {10, 2.0f, 0, true},
    };
    for (const Case& c : cases) {
        cDialMemoryPuzzle p(8, Script({0, 3, 5, 0, 2}));
        p.Open(c.offset, 0.0f);
        p.Restart(0.0f);
        const uint32_t stage = c.item == 5 ? 2 : 3; // item 0 is the third stage's last
        for (uint32_t length = 1; length < stage; ++length) {
            Shown(p);
            for (uint32_t i = 0; i < length; ++i)
                ASSERT_EQ(p.Click(p.Targets()[i] + c.offset), Answer::kRight);
        }
        Shown(p);
        for (uint32_t i = 0; i + 1 < stage; ++i)
            ASSERT_EQ(p.Click(p.Targets()[i] + c.offset), Answer::kRight);
        const std::string what = "offset " + std::to_string(c.offset) + " at " + std::to_string(c.angle);
        EXPECT_EQ(p.Click(c.angle), c.right ? Answer::kRight : Answer::kWrong) << what;
        EXPECT_EQ(p.LastItem(), c.item) << what;
        if (!c.right) {
            EXPECT_EQ(p.GetMode(), cDialMemoryPuzzle::kModeShowing) << what;
            EXPECT_EQ(p.Length(), stage) << what;
            EXPECT_EQ(p.Position(), 0u) << what;
            EXPECT_EQ(p.Items(), (std::vector<uint32_t>{3, 5, 0, 2})) << what;
            EXPECT_EQ(Shown(p), stage == 2 ? "35" : "350") << what;
        }
    }
}

// A second click at the angle of the last one that counted is no click;
// so is a click at the angle the dial had when the player's turn began.
TEST(DialMemoryPuzzle, TwoClicksAtOneAngleCountOnce)
{
    cDialMemoryPuzzle p = Opened();
    p.Restart(0.0f);
    Shown(p);
    EXPECT_EQ(p.Click(0.0f), Answer::kSame) << "the dial was not turned";
    EXPECT_EQ(p.Click(135.0f), Answer::kRight);
    Shown(p);
    EXPECT_EQ(p.Click(135.0f), Answer::kRight);
    EXPECT_EQ(p.Click(135.0f), Answer::kSame);
    EXPECT_EQ(p.Position(), 1u);
    EXPECT_EQ(p.GetMode(), cDialMemoryPuzzle::kModePlayer);
}

// The dial angle is the turn's time over its length; a turn of no length
// (or a broken one) stands at 0 rather than dividing by zero. The offset
// of an unturned dial and arrow is 0 and stays a number for scaled axes.
TEST(DialMemoryPuzzle, DialAngleAndOffsetStayNumbers)
{
    struct Case
    {
        float time, length, angle;
    };
    for (const Case& c : {Case{0.5f, 2.0f, 90.0f}, Case{2.0f, 2.0f, 360.0f}, Case{0.0f, 0.0f, 0.0f},
                          Case{1.0f, 0.0f, 0.0f}, Case{1.0f, -1.0f, 0.0f}, Case{1.0f, INFINITY, 0.0f}})
        EXPECT_FLOAT_EQ(cDialMemoryPuzzle::DialAngle(c.time, c.length), c.angle) << c.time << " of " << c.length;
    EXPECT_FLOAT_EQ(cDialMemoryPuzzle::Offset(1.0f, 1.0f), 0.0f);
    EXPECT_TRUE(std::isfinite(cDialMemoryPuzzle::Offset(1.5f, -2.0f)));
    EXPECT_FLOAT_EQ(cDialMemoryPuzzle::Wrap(-20.0f), 340.0f);
    EXPECT_FLOAT_EQ(cDialMemoryPuzzle::Wrap(370.0f), 10.0f);
    EXPECT_FLOAT_EQ(cDialMemoryPuzzle::Wrap(360.0f), 360.0f);
}

} // namespace DialMemoryPuzzleTests
