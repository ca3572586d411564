#pragma once
#include <cstdint>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

class iArcanoidEvents;

// The back wall: a floor a bonus raises for 12 seconds of play.
class cArcanoidBacking
{
public:
    enum : int32_t { kUp = 1, kRising = 2, kGoingDown = 3, kDown = 4 };

    // Without an object (halfWidth 0 and no position) the wall never rises.
    void Init(iArcanoidEvents* events, bool hasObject, float halfWidth, float halfHeight, sVec2 position);
    void Raise();
    void Destroy();
    void Update(float dt);
    // The wall object's "up" or "destroy" has run out.
    void AnimationFinished() { m_animPlaying = false; }

    int32_t State() const { return m_state; }
    bool Stands() const { return m_state == kRising || m_state == kUp; }
    float Top() const { return m_rect.top; }
    float Timer() const { return m_timer; }

private:
    void Play(eAnim anim);

    iArcanoidEvents* m_events = nullptr;
    bool m_hasObject = false;
    bool m_raiseAgain = false;
    bool m_animPlaying = false;
    int32_t m_state = kDown;
    sRectF m_half;
    sRectF m_rect;
    sVec2 m_position;
    float m_timer = 0.0f;
};

} // namespace arcanoid
