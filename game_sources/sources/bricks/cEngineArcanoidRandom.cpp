#include "cEngineArcanoidRandom.h"

#include <chrono>

#include "Random.h"

namespace arcanoid {

int32_t cEngineArcanoidRandom::Next()
{
    return Rand();
}

void cEngineArcanoidRandom::Reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    SRand(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

} // namespace arcanoid
