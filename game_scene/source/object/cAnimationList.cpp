/*
 * Keeps non-owning animation pointers in a raw calloc/realloc array that starts with two slots and
 * grows one slot at a time. The tree operations reach children's lists in two ways. ForEachInTree
 * visits this list, then each child's whole subtree regardless of visibility. AnyVisible, used by
 * the playing and current queries, skips invisible children and everything under them. The named
 * setters filter items by their current name. Play, SetSpeed and SetLoop hand the name to every
 * item, and each item decides whether it applies.
 */
#include "cAnimationList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "EngineNames.h"
#include "cAnimation.h"
#include "cGameObject.h"

// Allocates two zeroed slots, matching the default mCapacity of 2; a failed allocation throws
// instead of leaving a null array.
cAnimationList::cAnimationList(cGameObject* owner)
    : mOwner(owner), mItems(static_cast<cAnimation**>(std::calloc(2, sizeof(cAnimation*))))
{
    if (!mItems)
        throw std::bad_alloc();
}

cAnimationList::~cAnimationList()
{
    std::free(mItems);
}

void cAnimationList::Add(cAnimation* animation)
{
    // Null pointers and duplicates are ignored, so Remove only ever has one copy to find.
    if (!animation || Contains(animation))
        return;
    // Growth is exact: with count 2 and capacity 2, the next Add reallocates to 3 slots. After
    // Clear the array is null and realloc acts as malloc, so Add still works.
    if (mCount + 1 > mCapacity) {
        auto* grown = static_cast<cAnimation**>(std::realloc(mItems, (mCount + 1) * sizeof(cAnimation*)));
        if (!grown)
            throw std::bad_alloc();
        mItems = grown;
        mCapacity = mCount + 1;
    }
    mItems[mCount++] = animation;
}

void cAnimationList::Remove(cAnimation* animation)
{
    for (uint32_t i = 0; i < mCount; ++i) {
        if (mItems[i] == animation) {
            // Order is not kept. Removing A from [A, B, C] leaves [C, B].
            mItems[i] = mItems[mCount - 1];
            --mCount;
            return;
        }
    }
}

bool cAnimationList::Contains(const cAnimation* animation) const
{
    // A linear search over the live items only.
    return std::find(mItems, mItems + mCount, animation) != mItems + mCount;
}

void cAnimationList::Clear()
{
    // The animations themselves are not destroyed; only the pointer array is freed.
    std::free(mItems);
    mItems = nullptr;
    mCount = 0;
    mCapacity = 0;
}

cName cAnimationList::GetCurrentName() const
{
    // Returns the first valid current name in this list only; children are not consulted.
    for (uint32_t i = 0; i < mCount; ++i) {
        cName name = mItems[i]->GetName();
        if (name != cGameObject::InvalidName())
            return name;
    }
    return kNameDefault.Get();
}

namespace {
// Items of this list first, then each visible child's subtree.
template <class Pred>
bool AnyVisible(const cGameObject& object, Pred&& pred)
{
    // Reads the list through a const_cast only to reach GetAnimations; nothing is modified. The
    // object's own items are checked whatever its own visibility.
    const cAnimationList& list = const_cast<cGameObject&>(object).GetAnimations();
    for (uint32_t i = 0; i < list.Count(); ++i)
        if (pred(list.At(i)))
            return true;
    for (cGameObject* child : object.GetChildren())
        if (child->IsVisible() && AnyVisible(*child, pred))
            return true;
    return false;
}
} // namespace

template <class F>
void cAnimationList::ForEachInTree(F&& f) const
{
    // Pre-order: own items first, then each child's subtree in child order, with invisible
    // children included.
    for (uint32_t i = 0; i < mCount; ++i)
        f(mItems[i]);
    for (cGameObject* child : mOwner->GetChildren())
        child->GetAnimations().ForEachInTree(f);
}

bool cAnimationList::IsAnyPlaying() const
{
    return AnyVisible(*mOwner, [](cAnimation* a) { return a->HasState(cAnimation::kStatePlaying); });
}

bool cAnimationList::IsPlaying(const cName& name) const
{
    return AnyVisible(*mOwner,
                      [&](cAnimation* a) { return a->HasState(cAnimation::kStatePlaying) && a->GetName() == name; });
}

bool cAnimationList::IsCurrent(const cName& name) const
{
    return AnyVisible(*mOwner, [&](cAnimation* a) { return a->GetName() == name; });
}

float cAnimationList::GetMaxLength() const
{
    // With no animations in the tree the result is 0.
    float longest = 0.0f;
    ForEachInTree([&](cAnimation* a) { longest = std::max(longest, a->GetLength()); });
    return longest;
}

float cAnimationList::GetLongestLength(const cName& name) const
{
    float longest = 0.0f;
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() == name)
            longest = std::max(longest, a->GetLength());
    });
    return longest;
}

float cAnimationList::GetProgress(const cName& name) const
{
    // 10.0 sits above any ratio an animation inside [0, 1] can give, so it marks that no animation
    // of that name matched. For example, times 1 and 2 over lengths 4 and 4 give 0.25. A zero
    // length makes the ratio infinite or NaN.
    float least = 10.0f;
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() != name)
            return;
        float ratio = a->GetTime() / a->GetLength();
        if (ratio < least) // a NaN ratio never replaces it
            least = ratio;
    });
    return least;
}

void cAnimationList::SetTime(const cName& name, float seconds)
{
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() == name)
            a->SetTime(seconds);
    });
}

void cAnimationList::SetProgress(const cName& name, float fraction)
{
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() == name)
            a->SetProgress(fraction);
    });
}

void cAnimationList::SetReverse(const cName& name, bool reverse)
{
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() == name)
            a->SetReverse(reverse);
    });
}

void cAnimationList::Resume(const cName& name)
{
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() == name)
            a->Resume();
    });
}

void cAnimationList::Stop(const cName& name)
{
    ForEachInTree([&](cAnimation* a) {
        if (a->GetName() == name)
            a->Stop();
    });
}

void cAnimationList::Play(const cName& name)
{
    // Not filtered by current name: Play starts an animation that is not current yet, and each
    // item ignores names it lacks.
    ForEachInTree([&](cAnimation* a) { a->Play(name); });
}

void cAnimationList::SetSpeed(const cName& name, float seconds)
{
    ForEachInTree([&](cAnimation* a) { a->SetSpeed(name, seconds); });
}

void cAnimationList::SetLoop(const cName& name, bool loop)
{
    ForEachInTree([&](cAnimation* a) { a->SetLoop(name, loop); });
}

void cAnimationList::ResumeAll()
{
    ForEachInTree([](cAnimation* a) { a->Resume(); });
}

void cAnimationList::StopAll()
{
    ForEachInTree([](cAnimation* a) { a->Stop(); });
}
