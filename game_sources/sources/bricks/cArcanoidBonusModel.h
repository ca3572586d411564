/*
 * Holds one bonus's rules-side state: its own key, the key of the brick it waits on, its kind,
 * motion, animation and a deletion flag, while IsCaught tests a point against the paddle.
 */
#pragma once
#include <cstdint>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

class cArcanoidPaddle;

// One bonus: waiting on its brick, falling, fading or gone.
class cArcanoidBonusModel
{
public:
    enum : int32_t { kWaiting = 0, kFalling = 1, kFading = 2, kGone = 3 };

    uint64_t key = 0;
    uint64_t brickKey = 0;
    eBonusKind kind = eBonusKind::DoubleBall;
    int32_t state = kWaiting;
    float radius = 0.0f;
    sVec2 velocity;
    sVec2 position;
    eAnim anim = eAnim::None;
    bool animPlaying = false;
    bool deleted = false;

    bool IsCaught(sVec2 p, const cArcanoidPaddle& paddle) const;
};

} // namespace arcanoid
