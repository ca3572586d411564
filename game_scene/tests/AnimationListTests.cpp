/*
 * Checks cAnimationList, the list of animations each cGameObject holds. It covers unique adds,
 * removal by swapping in the last item, items added during an update, and queries and setters that
 * walk the object tree. Playing and current-name queries descend only through visible children.
 * Numeric queries and named setters cover the whole tree regardless of visibility, and named calls
 * also reach a child's motion. Items are cFakeAnimation objects, which record updates, times,
 * lengths and loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineNames.h"
#include "SceneTestUtil.h"

namespace {

// An object with owned fake animations in its list.
struct Animated
{
    explicit Animated(cGameObject* parent, const char* name = "o") : object(new cGameObject(cName(name), parent)) {}
    cFakeAnimation& Add(std::vector<std::string> names)
    {
        // The list is handed raw pointers, so the helper keeps the fakes alive for as long as it
        // lives.
        owned.push_back(std::make_unique<cFakeAnimation>(std::move(names)));
        object->GetAnimations().Add(owned.back().get());
        return *owned.back();
    }
    cGameObject* object;
    std::vector<std::unique_ptr<cFakeAnimation>> owned;
};

} // namespace

TEST(AnimationList, AddIsUniqueRemoveSwapsInTheLast)
{
    cGameObject o(cName("o"), nullptr);
    cFakeAnimation a, b, c;
    cAnimationList& list = o.GetAnimations();
    // Adding the same pointer twice keeps one entry. Capacity starts at 2 and grows only when a
    // third item arrives.
    EXPECT_EQ(list.Capacity(), 2u);
    list.Add(&a);
    list.Add(&a);
    EXPECT_EQ(list.Count(), 1u);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Capacity(), 3u) << "grows to exactly the new count";
    // The object's Update advances each listed item once: three updates for three items.
    o.Update(0.5f);
    EXPECT_EQ(a.updates + b.updates + c.updates, 3);
    // With a, b, c stored, removing a moves the last item into its slot, giving c, b; removing a
    // again finds nothing.
    list.Remove(&a);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.At(0), &c);
    EXPECT_EQ(list.At(1), &b);
    EXPECT_EQ(list.Capacity(), 3u) << "storage does not shrink";
    list.Remove(&a);
    EXPECT_EQ(list.Count(), 2u);
}

TEST(AnimationList, AnimationAddedDuringUpdateRunsInTheSamePass)
{
    cGameObject o(cName("o"), nullptr);
    cFakeAnimation late;
    struct Adder : cFakeAnimation
    {
        cGameObject* owner;
        cAnimation* next;
        void Update(float dt) override
        {
            cFakeAnimation::Update(dt);
            // Adds late on every call. Adds are unique, so late is listed once, and it is expected
            // to run in this same pass.
            owner->GetAnimations().Add(next);
        }
    } adder;
    adder.owner = &o;
    adder.next = &late;
    o.GetAnimations().Add(&adder);
    o.Update(0.1f);
    EXPECT_EQ(late.updates, 1);
}

TEST(AnimationList, CurrentNameOfOwnListOnly)
{
    cGameObject o(cName("o"), nullptr);
    Animated child(&o);
    cFakeAnimation idle({"idle"});
    o.GetAnimations().Add(&idle);
    child.Add({"walk"}).Play(cName("walk"));
    // Only the root's own items count, so the child's playing "walk" is not seen; with no current
    // item the default name comes back.
    EXPECT_EQ(o.GetAnimations().GetCurrentName(), kNameDefault.Get());
    idle.Play(cName("idle"));
    EXPECT_EQ(o.GetAnimations().GetCurrentName(), cName("idle"));
}

TEST(AnimationList, PlayingQueriesSeeOnlyVisibleSubtrees)
{
    cGameObject root(cName("r"), nullptr);
    Animated child(&root, "child");
    Animated grandchild(child.object, "grand");
    cFakeAnimation& fly = child.Add({"fly"});
    grandchild.Add({"spin"}).Play(cName("spin"));
    fly.Play(cName("fly"));
    cAnimationList& list = root.GetAnimations();
    EXPECT_TRUE(list.IsPlaying(cName("fly")));
    EXPECT_TRUE(list.IsAnyPlaying());
    // Hiding the child hides its whole subtree from these queries.
    child.object->SetVisible(false);
    EXPECT_FALSE(list.IsPlaying(cName("fly")));
    EXPECT_FALSE(list.IsPlaying(cName("spin"))) << "a visible grandchild under a hidden child does not count";
    EXPECT_FALSE(list.IsAnyPlaying());
    EXPECT_FALSE(list.IsCurrent(cName("fly")));
    child.object->SetVisible(true);
    EXPECT_TRUE(list.IsPlaying(cName("fly")));
    fly.Stop();
    EXPECT_FALSE(list.IsPlaying(cName("fly")));
    EXPECT_TRUE(list.IsCurrent(cName("fly"))) << "current whether playing or not";
}

TEST(AnimationList, NumericQueriesCoverTheWholeTree)
{
    cGameObject root(cName("r"), nullptr);
    Animated a(&root, "a");
    Animated b(&root, "b");
    b.object->SetVisible(false); // numbers ignore visibility
    cFakeAnimation& x = a.Add({"show"});
    cFakeAnimation& y = b.Add({"show"});
    x.lengths[cName("show")] = 3.0f;
    y.lengths[cName("show")] = 4.0f;
    x.Play(cName("show"));
    y.Play(cName("show"));
    cAnimationList& list = root.GetAnimations();

    // With no item of that name the result is 10.
    EXPECT_FLOAT_EQ(list.GetProgress(cName("absent_anim")), 10.0f);
    x.time = 1.5f;
    y.time = 3.0f;
    // Progress is the smallest time-to-length ratio among matching items: x gives 1.5 / 3 = 0.5
    // and y gives 3 / 4 = 0.75, so 0.5. Then 0.75 / 3 = 0.25.
    EXPECT_FLOAT_EQ(list.GetProgress(cName("show")), 0.5f);
    x.time = 0.75f;
    EXPECT_FLOAT_EQ(list.GetProgress(cName("show")), 0.25f);
    // Length queries take the largest, 4 from y, and give 0 when nothing matches.
    EXPECT_FLOAT_EQ(list.GetLongestLength(cName("show")), 4.0f);
    EXPECT_FLOAT_EQ(list.GetMaxLength(), 4.0f);
    EXPECT_FLOAT_EQ(list.GetLongestLength(cName("absent_anim")), 0.0f);

    // A zero-length animation at time 0 (NaN ratio) does not replace the minimum.
    x.lengths[cName("show")] = 0.0f;
    x.time = 0.0f;
    EXPECT_FLOAT_EQ(list.GetProgress(cName("show")), 0.75f);
}

TEST(AnimationList, NamedSettersReachEveryMatchingItemBelow)
{
    cGameObject root(cName("r"), nullptr);
    Animated a(&root, "a");
    Animated deep(a.object, "deep");
    deep.object->SetVisible(false);
    cFakeAnimation& motion = a.Add({"appear"});
    cFakeAnimation& sprite = a.Add({"idle"});
    cFakeAnimation& hidden = deep.Add({"appear"});
    cAnimationList& list = root.GetAnimations();

    list.Play(cName("appear"));
    EXPECT_EQ(motion.GetName(), cName("appear"));
    EXPECT_TRUE(hidden.HasState(cAnimation::kStatePlaying)) << "setters ignore visibility";
    EXPECT_FALSE(sprite.HasState(cAnimation::kStatePlaying)) << "an item without the name ignores Play";

    // On the fake, SetSpeed sets the length, so it is read back as a length: 2.5 for both "appear"
    // items and 0 for the item without that name.
    list.SetSpeed(cName("appear"), 2.5f);
    EXPECT_FLOAT_EQ(motion.GetLengthOf(cName("appear")), 2.5f);
    EXPECT_FLOAT_EQ(hidden.GetLengthOf(cName("appear")), 2.5f);
    EXPECT_FLOAT_EQ(sprite.GetLengthOf(cName("appear")), 0.0f);
    list.SetLoop(cName("appear"), true);
    EXPECT_TRUE(hidden.loops[cName("appear")]);

    list.SetProgress(cName("appear"), 2.0f);
    EXPECT_FLOAT_EQ(motion.time, 2.5f) << "clamped to 1 of the length";
    list.SetTime(cName("appear"), 1.0f);
    EXPECT_FLOAT_EQ(hidden.time, 1.0f);
    list.SetReverse(cName("appear"), true);
    EXPECT_TRUE(motion.HasState(cAnimation::kStateReverse));
    list.Stop(cName("appear"));
    EXPECT_FALSE(motion.HasState(cAnimation::kStatePlaying));
    list.Resume(cName("appear"));
    EXPECT_TRUE(motion.HasState(cAnimation::kStatePlaying));
    EXPECT_FALSE(sprite.HasState(cAnimation::kStatePlaying));
    // ResumeAll is not filtered by name, so it also starts the "idle" item that had never played.
    list.ResumeAll();
    EXPECT_TRUE(sprite.HasState(cAnimation::kStatePlaying));
    list.StopAll();
    EXPECT_FALSE(motion.HasState(cAnimation::kStatePlaying) || sprite.HasState(cAnimation::kStatePlaying) ||
                 hidden.HasState(cAnimation::kStatePlaying));
}

TEST(AnimationList, PlayReachesTheChildsMotionOnly)
{
    cRecordingDevice device;
    // Every "motion" property the device resolves gets a fresh fake that answers to "slide".
    device.motionFactory = [](cObjectTransform&, const cResourceRef&) -> cMotionBase* {
        return new cFakeAnimation({"slide"});
    };
    cGameObject root(cName("r"), nullptr);
    cFakeAnimation sprite({"idle"});
    root.GetAnimations().Add(&sprite);
    auto* child = new cGameObject(cName("c"), &root);
    child->GetProperties().Get(cName("motion"))->SetText("m.slide");
    // The root's own item lacks "slide", so Play passes it by and its name reads id -1, while the
    // child's motion starts.
    root.GetAnimations().Play(cName("slide"));
    EXPECT_TRUE(child->GetMotion()->HasState(cAnimation::kStatePlaying));
    EXPECT_FALSE(sprite.HasState(cAnimation::kStatePlaying));
    EXPECT_EQ(sprite.GetName(), cName::FromId(-1));

    auto* grand = new cGameObject(cName("g"), child);
    grand->GetProperties().Get(cName("motion"))->SetText("m.slide");
    // ResetMotionBase(true) reaches the grandchild's motion, whose fake counts one reset.
    root.ResetMotionBase(true);
    EXPECT_EQ(static_cast<cFakeAnimation*>(grand->GetMotion())->resets, 1);
}
