#pragma once
#include <cstdint>

#include "cName.h"

class cAnimation;
class cGameObject;

// The animations that run on one object (not owned), in insertion order.
// The tree operations act on this list, then on the lists of the children,
// down the whole subtree.
class cAnimationList
{
public:
    explicit cAnimationList(cGameObject* owner);
    virtual ~cAnimationList();
    cAnimationList(const cAnimationList&) = delete;
    cAnimationList& operator=(const cAnimationList&) = delete;

    // Appends unless present; storage grows to exactly the new count.
    void Add(cAnimation* animation);
    // The last item takes the removed one's place; storage is kept.
    void Remove(cAnimation* animation);
    bool Contains(const cAnimation* animation) const;
    // Frees the storage (the animations are their owners').
    void Clear();

    uint32_t Count() const { return mCount; }
    uint32_t Capacity() const { return mCapacity; }
    cAnimation* At(uint32_t index) const { return mItems[index]; }

    // The first current name that is valid, else "default". Own list only.
    cName GetCurrentName() const;

    // Queries; only visible children count for the first three.
    bool IsAnyPlaying() const;
    bool IsPlaying(const cName& name) const;
    bool IsCurrent(const cName& name) const;
    float GetMaxLength() const;
    float GetLongestLength(const cName& name) const;
    // The smallest time/length ratio of the animations of that name; 10.0
    // when there is none.
    float GetProgress(const cName& name) const;

    // Setters on the items of that name.
    void SetTime(const cName& name, float seconds);
    void SetProgress(const cName& name, float fraction);
    void SetReverse(const cName& name, bool reverse);
    void Resume(const cName& name);
    void Stop(const cName& name);
    // Passed to every item; each applies it to an animation it has.
    void Play(const cName& name);
    void SetSpeed(const cName& name, float seconds);
    void SetLoop(const cName& name, bool loop);
    void ResumeAll();
    void StopAll();

private:
    template <class F>
    void ForEachInTree(F&& f) const;

    cGameObject* mOwner;
    cAnimation** mItems;
    uint32_t mCapacity = 2;
    uint32_t mCount = 0;
};
