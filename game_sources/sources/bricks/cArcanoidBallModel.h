#pragma once
#include <cstdint>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

// One ball's rules-side state; the game steps it.
class cArcanoidBallModel
{
public:
    uint64_t key = 0;
    bool alive = true;           // cleared by a kill: the ball fades out
    bool deleted = false;        // gone at the end of the current step
    float radius = 0.0f;
    int32_t state = kBallNormal;
    sVec2 direction;
    sVec2 velocity;
    sVec2 position;
    sVec2 holdPoint;
    int32_t savedState = kBallNormal;
    eAnim anim = eAnim::None;
    bool animPlaying = false;

    bool IsFire() const { return state == kBallFire; }
    bool IsHeld() const { return state == kBallHeld; }
};

} // namespace arcanoid
