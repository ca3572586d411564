#pragma once
#include <cstdint>

namespace arcanoid {

// The generator: the engine's 15-bit one in the game, a script in tests.
class iArcanoidRandom
{
public:
    virtual ~iArcanoidRandom() = default;
    virtual int32_t Next() = 0;   // 0 .. 32767
    virtual void Reseed() = 0;
};

} // namespace arcanoid
