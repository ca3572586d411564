#pragma once
#include "bricks/iArcanoidRandom.h"

namespace arcanoid {

// The game's generator: the engine's own 15-bit rand, reseeded from the
// engine's clock when the game gets ready for a launch.
class cEngineArcanoidRandom : public iArcanoidRandom
{
public:
    int32_t Next() override;
    void Reseed() override;
};

} // namespace arcanoid
