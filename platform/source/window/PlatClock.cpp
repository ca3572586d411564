#include "PlatClock.h"

#include <cmath>
#include <ctime>

namespace plat {

int64_t MonotonicClock::Counter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void FakeClock::AdvanceSeconds(double seconds)
{
    mCounter += int64_t(std::llround(seconds * double(mFrequency)));
}

Clock& SystemClock()
{
    static MonotonicClock clock;
    return clock;
}

} // namespace plat
