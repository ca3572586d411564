#pragma once
#include <cstdint>

#include "cName.h"

// Something that runs over time on a scene object (motion, model animation,
// animated texture, effect, movie). The object that made it owns it.
// State bits: 0x1 loop, 0x4 playing, 0x8 reverse. "Speed" is an
// animation's play length in seconds, not a rate.
class cAnimation
{
public:
    enum : uint32_t
    {
        kStateLoop = 0x1,
        kStatePlaying = 0x4,
        kStateReverse = 0x8,
    };

    // The current animation's name; the invalid name when there is none.
    virtual cName GetName() const = 0;
    // True when every bit of the mask is set.
    virtual bool HasState(uint32_t mask) const = 0;
    virtual float GetTime() const = 0;
    // The length stored for that name, 0 when none.
    virtual float GetLengthOf(const cName& name) const = 0;
    virtual float GetLength() const = 0;
    virtual ~cAnimation() = default;
    // Stores the length of that name (the current one's too when it has it).
    virtual void SetSpeed(const cName& name, float seconds) = 0;
    virtual void SetLoop(const cName& name, bool loop) = 0;
    virtual void SetTime(float seconds) = 0;
    // The fraction is clamped into [0, 1] and scaled by the current length.
    virtual void SetProgress(float fraction) = 0;
    virtual void SetReverse(bool reverse) = 0;
    // Implementations without an animation of that name ignore the call.
    virtual void Play(const cName& name) = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Update(float dt) = 0;
};
