#pragma once
#include <cstdint>
#include <map>
#include <span>

#include "cGSceneResource.h"
#include "cMatrix4.h"
#include "cMotionBase.h"
#include "cResourceRef.h"

class cObjectTransform;

// Moves, turns, scales and tints one object by the keyed tracks of a motion
// record of a "gscene" resource, clip by clip. The pose is applied on top of
// a base pose taken from the object's local matrix (at creation and by
// ResetBase). A clip whose end key time is before its start plays backwards.
class cMotionAnimator : public cMotionBase
{
public:
    cMotionAnimator(cObjectTransform& transform, const cResourceRef& motion);
    ~cMotionAnimator() override;

    void SetBasePose(const cMatrix4& local);
    void ResetBase() override;
    const cGSceneMotion* GetMotion() const { return mMotion; }
    const cMatrix4& GetBaseMatrix() const { return mBase; }

    cName GetName() const override { return mCurrent; }
    bool HasState(uint32_t mask) const override { return (mState & mask) == mask; }
    float GetTime() const override { return mTime; }
    float GetLengthOf(const cName& name) const override;
    float GetLength() const override { return mLength; }
    void SetSpeed(const cName& name, float seconds) override;
    void SetLoop(const cName& name, bool loop) override;
    void SetTime(float seconds) override;
    void SetProgress(float fraction) override;
    void SetReverse(bool reverse) override;
    void Play(const cName& name) override;
    void Resume() override;
    void Stop() override { mState &= ~kStatePlaying; }
    void Update(float dt) override;

private:
    bool SelectClip(const cName& name);
    std::span<const float> Keys() const;
    void Evaluate();

    std::map<cName, float> mSpeeds;
    std::map<cName, bool> mLoops;
    cResourcePtr<cGSceneResource> mScene;
    const cGSceneMotion* mMotion = nullptr;
    cObjectTransform& mTransform;
    cMatrix4 mBase;
    cVector3 mBaseScale{1.0f, 1.0f, 1.0f};
    float mStart = 0.0f; // clip key times, start <= end once playing
    float mEnd = 0.0f;
    float mLength = 0.0f;
    cName mCurrent = cName::FromId(-1);
    int32_t mFirst = 0, mNext = 0, mPrevious = 0, mLast = 0;
    uint32_t mState = 0;
    float mTime = 0.0f;
};
