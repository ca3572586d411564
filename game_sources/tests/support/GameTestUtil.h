/*
 * Test doubles for animation code: FakeModelDrawable hands out an animation the test owns, usually
 * a FakeAnimation, which keeps only the current name, a playing bit and the time, with every
 * length fixed at 10 seconds and speed, loop and reverse ignored. Bytes turns a memory stream's
 * contents into a string that can be compared.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cAnimation.h"
#include "cDrawable.h"
#include "cGameObject.h"
#include "cMemoryStream.h"

// An animation with a fixed set of names; Play of another name is ignored.
class FakeAnimation : public cAnimation
{
public:
    explicit FakeAnimation(std::vector<std::string> names) : mNames(std::move(names)) {}

    cName GetName() const override { return mCurrent; }
    // True only when every bit of `mask` is set, so a mask of 0 always holds.
    bool HasState(uint32_t mask) const override { return (mState & mask) == mask; }
    float GetTime() const override { return mTime; }
    float GetLengthOf(const cName&) const override { return 10.0f; }
    float GetLength() const override { return 10.0f; }
    void SetSpeed(const cName&, float) override {}
    void SetLoop(const cName&, bool) override {}
    void SetTime(float seconds) override { mTime = seconds; }
    // Scales by the fixed 10-second length, so 0.25 gives a time of 2.5.
    void SetProgress(float fraction) override { mTime = fraction * 10.0f; }
    void SetReverse(bool) override {}
    void Play(const cName& name) override
    {
        // Each listed name is compared, so an unlisted name leaves name, state and time as they
        // were.
        for (const auto& n : mNames)
            if (cName(n) == name) {
                mCurrent = name;
                mState |= kStatePlaying;
                mTime = 0.0f;
            }
    }
    void Resume() override { mState |= kStatePlaying; }
    void Stop() override { mState &= ~kStatePlaying; }
    void Update(float) override {}

private:
    std::vector<std::string> mNames;
    // Until a Play with a listed name, GetName returns this id-made name.
    cName mCurrent = cName::FromId(-1);
    uint32_t mState = 0;
    float mTime = 0.0f;
};

// A drawable whose model runs an animation owned by the test.
class FakeModelDrawable : public cDrawable
{
public:
    // The animation is not owned; the test keeps it alive as long as the drawable.
    explicit FakeModelDrawable(cAnimation* animation) : mAnimation(animation) {}
    cAnimation* GetAnimation() override { return mAnimation; }
    void Draw() override {}

private:
    cAnimation* mAnimation;
};

inline std::string Bytes(const cMemoryStream& stream)
{
    return std::string(stream.View());
}
