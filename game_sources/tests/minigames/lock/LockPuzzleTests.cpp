#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "support/PuzzleWindowRig.h"
#include "cGameScene.h"
#include "minigames/lock/cLockPuzzle.h"
#include "minigames/lock/cMinigameL21Lock.h"

namespace LockPuzzleTests {

namespace {

using Verdict = cLockPuzzle::Verdict;

std::string Joined(const std::vector<std::size_t>& v)
{
    std::string s;
    for (std::size_t k : v)
        s += std::to_string(k);
    return s;
}

} // namespace

// Walks over pushed springs, some still rising: a settled spring out of
// place drops them all, a rising one is not judged yet, and only all six in
// order reach the end. Springs past the order's end (a lock with more
// springs than it names) are judged against the end mark, never read from
// beyond the table.
TEST(LockPuzzle, AWalkJudgesOnlySettledSpringsAgainstTheOrder)
{
    struct Case
    {
        const char* what;
        int springs;
        std::vector<int> pushed;
        std::vector<bool> settled;
        Verdict verdict;
        const char* inOrder; // indices handed on
    };
    const Case cases[] = {
        {"nothing pushed", 6, {}, {}, Verdict::kWaiting, ""},
        {"the first two right", 6, {2, 3}, {true, true}, Verdict::kWaiting, "01"},
        {"the right order", 6, {2, 3, 6, 1, 5, 4}, {true, true, true, true, true, true}, Verdict::kAtEnd, "012345"},
        {"a wrong fourth spring, settled", 6, {2, 3, 6, 5}, {true, true, true, true}, Verdict::kDrop, "012"},
        {"a wrong fourth spring, still rising", 6, {2, 3, 6, 5}, {true, true, true, false}, Verdict::kWaiting, "012"},
        {"a wrong first spring", 6, {1}, {true}, Verdict::kDrop, ""},
        {"a wrong spring rising among six", 6, {2, 3, 6, 5, 1, 4}, {true, true, true, false, true, true},
         Verdict::kDrop, "012"},
        {"six with a wrong one rising", 6, {2, 3, 6, 1, 4, 5}, {true, true, true, true, false, false},
         Verdict::kWaiting, "0123"},
        {"a seventh spring after the order", 7, {2, 3, 6, 1, 5, 4, 7}, {true, true, true, true, true, true, true},
         Verdict::kDrop, "012345"},
        {"an eighth spring past the end mark", 8, {2, 3, 6, 1, 5, 4, 7, 8},
         {true, true, true, true, true, true, false, true}, Verdict::kDrop, "012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cLockPuzzle lock(c.springs);
        for (int n : c.pushed)
            ASSERT_TRUE(lock.Push(n));
        std::vector<std::size_t> inOrder;
        const Verdict v = lock.Walk([&](std::size_t k) { return c.settled.at(k); },
                                    [&](std::size_t k) { inOrder.push_back(k); });
        EXPECT_EQ(v, c.verdict);
        EXPECT_EQ(Joined(inOrder), c.inOrder);
    }
    for (std::size_t k = 6; k < 12; ++k)
        EXPECT_EQ(cLockPuzzle::Expected(k), cLockPuzzle::kEnd) << k;
}

TEST(LockPuzzle, OnlyAnUnpushedSpringOfTheLockCanBePushedAndDroppingEmptiesTheList)
{
    cLockPuzzle lock(6);
    EXPECT_FALSE(lock.Push(0));
    EXPECT_FALSE(lock.Push(7));
    EXPECT_TRUE(lock.Push(4));
    EXPECT_FALSE(lock.Push(4)) << "already pushed";
    EXPECT_EQ(lock.Pushed(), std::vector<int>{4});
    lock.DropAll();
    EXPECT_TRUE(lock.Pushed().empty());
    EXPECT_TRUE(lock.Push(4));
}

// 900 units a second towards the target, landing on it when nearer than a
// step, never outside the keyhole.
TEST(LockPuzzle, ThePickGlidesAtNineHundredUnitsASecondInsideTheKeyhole)
{
    struct Case
    {
        float x, target, dt, left, right, expected;
    };
    const Case cases[] = {
        {100, 500, 0.1f, 0, 1000, 190},  // a step right
        {500, 100, 0.1f, 0, 1000, 410},  // a step left
        {100, 150, 0.1f, 0, 1000, 150},  // lands on the target
        {100, 100, 0.1f, 0, 1000, 100},  // stays
        {950, 2000, 0.1f, 0, 1000, 1000}, // a target outside: the edge
        {20, -500, 0.1f, 10, 1000, 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(cLockPuzzle::MovePick(c.x, c.target, c.dt, c.left, c.right), c.expected, 0.01f)
            << c.x << " -> " << c.target;
}

namespace {

constexpr float kFrame = 1.0f / 60;

// "mgame_l21_lock" on a 256 x 192 screen: the keyhole (marked "hole") spans
// x 20 .. 236; springs 1 .. count stand 30 apart from x 40, each 20 wide
// (x 30 .. 50 for spring 1), rising in 0.3 s; the pin starts at x 128, y 40
// and shakes for 0.1 s.
SceneDescFixture LockScene(int count)
{
    SceneDescFixture f;
    f.sceneName = "mgame_l21_lock";
    f.AddSolidTexture("lk_white", 0xFFFFFFFF);
    GSceneFixture& g = f.GScene("lk_sprites");
    SceneDescFixture::AddQuadModel(g, "hole", -108, -10, 108, 10, "lk_white");
    SceneDescFixture::AddQuadModel(g, "spring", -9.5f, 0, 10.5f, 40, "lk_white");
    SceneDescFixture::AddQuadModel(g, "pin", -2, -20, 2, 0, "lk_white");
    SceneDescFixture::AddMotion(g, "spring", {0, 1, 2, 3}, {}, {}, {0, 0, 0, 0, 20, 0, 0, 20, 0, 0, 0, 0},
                                {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1},
                                {{"up", 0, 1, 0.3f}, {"enable", 1, 2, 0.1f}, {"disable", 2, 2, 0.1f},
                                 {"down", 2, 3, 0.2f}});
    SceneDescFixture::AddMotion(g, "shake", {0, 1}, {}, {}, {0, 0, 0, 0, 2, 0}, {}, {{"shake", 0, 1, 0.1f}});
    SceneFixtureNode& hole = SceneDescFixture::Object(f.root, "geometry", "keyhole");
    hole.marker = "hole";
    SceneDescFixture::Set(hole, "model", "lk_sprites", "hole");
    SceneDescFixture::Place(hole, 128, 20, 1);
    for (int n = 1; n <= count; ++n) {
        SceneFixtureNode& s = SceneDescFixture::Object(f.root, "geometry", "spring_" + std::to_string(n));
        SceneDescFixture::Set(s, "model", "lk_sprites", "spring");
        SceneDescFixture::Set(s, "motion", "lk_sprites", "spring");
        SceneDescFixture::Place(s, 40.0f + 30 * (n - 1), 60, 0);
    }
    SceneFixtureNode& pin = SceneDescFixture::Object(f.root, "geometry", "pin");
    SceneDescFixture::Set(pin, "model", "lk_sprites", "pin");
    SceneDescFixture::Set(pin, "motion", "lk_sprites", "shake");
    SceneDescFixture::Place(pin, 128, 40, -1);
    for (const char* s : {"metal_click", "metal_rustle", "metal_ringing_chain"})
        WidgetRig::AddSound(f, s);
    return f;
}

struct LockRig : PuzzleWindowRig
{
    cMinigameL21Lock* lock = nullptr;

    explicit LockRig(int springs)
    {
        rig.MountFolder(LockScene(springs), "lk");
        rig.Mouse(128, 100, false); // over the pick
        lock = dynamic_cast<cMinigameL21Lock*>(
            cMinigameL21Lock::Create(cMinigameL21Lock::MinigameType(), cGameScene::Instance()->GetCamera()));
        if (!lock)
            return;
        lock->Show();
        Run(0.55f);
    }
    float PinX() const { return lock->GetPin()->GetWorld().GetTranslation().x; }
    // Glides the pick to x and releases the button as soon as it is there.
    void PushAt(int32_t x)
    {
        rig.Mouse(x, 100, false);
        for (int i = 0; i < 60 && std::fabs(PinX() - lock->GetTargetX()) > 0.01f; ++i)
            rig.Idle();
        rig.Mouse(x, 100, true);
        rig.Mouse(x, 100, false);
    }
    int32_t SpringX(int n) const { return 40 + 30 * (n - 1); }
    bool Up(int n) const { return lock->GetSpring(n)->GetWorld().GetTranslation().y > 75.0f; }
    std::string Standing() const
    {
        std::string s;
        for (int n = 1; lock->GetSpring(n); ++n)
            s += Up(n) ? '^' : '_';
        return s;
    }
};

} // namespace

// The pick follows the pointer at 900 units a second inside the keyhole
// and stands still while it shakes; a release under a spring pushes it once
// (a second release there does nothing), a release between springs or on a
// spring's edge pushes nothing, nor does the click that closes the help.
TEST(LockWindow, ThePickFollowsThePointerAndAReleasePushesTheSpringAboveIt)
{
    LockRig r(6);
    ASSERT_NE(r.lock, nullptr);
    EXPECT_FLOAT_EQ(r.lock->GetLeft(), 20.0f);
    EXPECT_FLOAT_EQ(r.lock->GetRight(), 236.0f);
    r.rig.Mouse(28, 100, false);
    EXPECT_FLOAT_EQ(r.lock->GetTargetX(), 28.5f);
    EXPECT_NEAR(r.PinX(), 128.5f - 900.0f * kFrame, 0.01f);
    r.Run(0.2f);
    EXPECT_FLOAT_EQ(r.PinX(), 28.5f);
    r.rig.Mouse(2, 100, false);
    r.Run(0.1f);
    EXPECT_FLOAT_EQ(r.PinX(), 20.0f) << "the keyhole's left end";

    r.rig.TakeLog();
    r.PushAt(55); // between springs 1 and 2
    r.PushAt(50); // on spring 1's right edge
    EXPECT_TRUE(r.lock->GetPuzzle().Pushed().empty());
    EXPECT_EQ(r.rig.TakeLog(), "");

    r.PushAt(70); // spring 2
    EXPECT_EQ(r.lock->GetPuzzle().Pushed(), std::vector<int>{2});
    EXPECT_EQ(r.rig.TakeLog(), "snd:metal_ringing_chain");
    r.rig.Mouse(200, 100, false);
    const float shaking = r.PinX();
    r.rig.Idle();
    EXPECT_FLOAT_EQ(r.PinX(), shaking) << "no glide while it shakes";
    r.Run(0.4f);
    EXPECT_EQ(r.rig.TakeLog(), "snd:metal_click") << "spring 2 is first in the order";
    r.PushAt(70);
    EXPECT_EQ(r.lock->GetPuzzle().Pushed(), std::vector<int>{2});
    EXPECT_EQ(r.rig.TakeLog(), "");

    r.lock->ShowHelp();
    r.PushAt(100); // spring 3
    EXPECT_FALSE(r.lock->IsHelpShown());
    EXPECT_EQ(r.lock->GetPuzzle().Pushed(), std::vector<int>{2}) << "the click that closed the help";
    r.PushAt(100);
    EXPECT_EQ(r.lock->GetPuzzle().Pushed(), (std::vector<int>{2, 3}));
}

// A wrong fourth spring drops every pushed spring once it has risen, the
// right ones included; the order 2, 3, 6, 1, 5, 4 then solves the lock. A
// seventh spring after all six (a lock with one spring more than the order)
// drops them too.
TEST(LockWindow, AWrongFourthSpringDropsAllAndTheRightOrderSolves)
{
    {
        LockRig r(6);
        ASSERT_NE(r.lock, nullptr);
        for (int n : {2, 3, 6}) {
            r.PushAt((r.SpringX(n)));
            r.Run(0.5f);
        }
        EXPECT_EQ(r.Standing(), "_^^__^");
        r.rig.TakeLog();
        r.PushAt((r.SpringX(5)));
        EXPECT_EQ(r.lock->GetPuzzle().Pushed().size(), 4u) << "judged once risen";
        r.Run(0.4f);
        EXPECT_TRUE(r.lock->GetPuzzle().Pushed().empty());
        EXPECT_EQ(r.rig.TakeLog(), "snd:metal_ringing_chain snd:metal_rustle") << "one drop sound";
        r.Run(0.4f);
        EXPECT_EQ(r.Standing(), "______");

        for (int n : {2, 3, 6, 1, 5, 4}) {
            EXPECT_FALSE(r.lock->IsSolved());
            r.PushAt((r.SpringX(n)));
        }
        r.Run(0.5f);
        EXPECT_TRUE(r.lock->IsSolved());
        EXPECT_EQ(r.Standing(), "^^^^^^");
    }
    {
        LockRig r(7);
        ASSERT_NE(r.lock, nullptr);
        for (int n : {2, 3, 6, 1, 5}) {
            r.PushAt((r.SpringX(n)));
            r.Run(0.5f);
        }
        // Spring 7 follows spring 4 before 4 has risen.
        r.PushAt((r.SpringX(4)));
        r.PushAt((r.SpringX(7)));
        EXPECT_EQ(r.lock->GetPuzzle().Pushed().size(), 7u);
        r.Run(0.5f);
        EXPECT_FALSE(r.lock->IsSolved());
        EXPECT_TRUE(r.lock->GetPuzzle().Pushed().empty()) << "a seventh spring past the order";
    }
}

} // namespace LockPuzzleTests
