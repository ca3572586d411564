/*
 * A linear congruential generator held in one atomic 32-bit word, starting at 1 until SRand seeds
 * it. RandomInt and RandomFloat scale Rand's 0 to 32767 result into a range.
 */
#include "Random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> gNext{1};
}

void SRand(uint32_t seed)
{
    gNext.store(seed, std::memory_order_relaxed);
}

int Rand()
{
    uint32_t next = gNext.load(std::memory_order_relaxed) * 1103515245u + 12345u;
    gNext.store(next, std::memory_order_relaxed);
    // Takes bits 16 to 30 of the new state.
    return static_cast<int>((next / 65536u) % 32768u);
}

int32_t RandomInt(int32_t low, int32_t high)
{
    if (high == low)
        return low;
    // The unsigned difference avoids signed overflow: low -2e9 and high 2e9 give span 4e9.
    uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    return static_cast<int32_t>(static_cast<uint32_t>(low) + static_cast<uint32_t>(Rand()) % span);
}

float RandomFloat(float low, float high)
{
    float factor = static_cast<float>(Rand() / 32767.0);
    return low + (high - low) * factor;
}
