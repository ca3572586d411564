#pragma once
#include <cstdint>
#include <map>

#include "GSceneRecords.h"

class cEffect;
class cModelInstance;

// The animation of one model instance, by the model's animation kind. All
// kinds play the model's named animations by name; the instance calls
// Update every frame and BindEffect / AfterDraw around each draw.
class cSceneNode
{
public:
    enum : int32_t
    {
        kLoop = 0x1,
        kPlaying = 0x4,
        kReverse = 0x8,
    };

    explicit cSceneNode(cModelInstance& owner);
    virtual bool NeedsOwnVertices() const = 0;
    virtual int32_t Query() const { return 0; }
    virtual ~cSceneNode() = default;
    virtual void Update(float dt) = 0;
    virtual void Play(const cName& name) = 0;
    virtual void Pause() { mFlags &= ~kPlaying; }
    virtual void Resume();
    virtual void Stop() { mFlags &= ~kPlaying; }
    virtual void SetTime(float seconds) = 0;
    virtual void BindEffect(cEffect* effect) {}
    virtual void AfterDraw() {}

    // Per-name settings of the owner (play length in seconds, state flags).
    void SetPlayLength(const cName& name, float seconds) { mPlayLengths[name] = seconds; }
    void SetPlayFlags(const cName& name, int32_t flags) { mPlayFlags[name] = flags; }
    // 0 for a name without a stored length.
    float GetPlayLength(const cName& name) const
    {
        auto it = mPlayLengths.find(name);
        return it == mPlayLengths.end() ? 0.0f : it->second;
    }
    int32_t GetPlayFlags(const cName& name) const
    {
        auto it = mPlayFlags.find(name);
        return it == mPlayFlags.end() ? 0 : it->second;
    }
    void SetLength(float seconds) { mLength = seconds >= 0.0f ? seconds : 0.0f; }

    int32_t GetFlags() const { return mFlags; }
    void SetFlags(int32_t flags) { mFlags = flags; }
    bool IsPlaying() const { return (mFlags & kPlaying) != 0; }
    float GetTime() const { return mTime; }
    float GetLength() const { return mLength; }
    cName GetCurrentName() const { return mCurrentName; }
    const cGSceneAnimation& GetCurrentAnimation() const { return mCurrent; }

protected:
    // The model's named animation of that name, or null.
    const cGSceneAnimation* FindAnimation(const cName& name) const;
    // Makes the record current with its flags (plus playing) and length.
    void Begin(const cGSceneAnimation& animation);
    // One time step of the vertex and frame kinds; the result says whether
    // the time wrapped or stopped at an end.
    bool StepTime(float dt);
    float Fraction() const { return mLength > 0.0f ? mTime / mLength : 0.0f; }

    cModelInstance& mOwner;
    const cGSceneModel& mModel;
    std::map<cName, float> mPlayLengths;
    std::map<cName, int32_t> mPlayFlags;
    cGSceneAnimation mCurrent;
    cName mCurrentName = cName::FromId(-1);
    int32_t mFlags = 0;
    float mTime = 0.0f;
    float mLength = 0.0f;
};
