#include "bricks/cEngineArcanoidRandom.h"

#include <chrono>

#include "Random.h"
#include "cWin32Data.h"

namespace arcanoid {

int32_t cEngineArcanoidRandom::Next()
{
    return Rand();
}

void cEngineArcanoidRandom::Reseed()
{
    // The engine's clock when there is one, not the wall clock: a run with a
    // stepped clock plays the same every time.
    int64_t seconds = 0;
    if (cWin32Data* data = cWin32Data::Existing())
        seconds = data->GetTimeMilliseconds() / 1000;
    else
        seconds = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    SRand(static_cast<uint32_t>(seconds));
}

} // namespace arcanoid
