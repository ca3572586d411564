/*
 * Provides the process's monotonic nanosecond clock and a test clock that moves only when told to.
 */
#include "PlatClock.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace plat {

int64_t MonotonicClock::Counter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The deadline is absolute, so a sleep resumed after EINTR keeps the same end time and does not
// drift.
void MonotonicClock::WaitUntil(int64_t counter)
{
    timespec until{};
    until.tv_sec = time_t(counter / 1000000000);
    until.tv_nsec = long(counter % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void FakeClock::AdvanceSeconds(double seconds)
{
    // Scaled by the frequency and rounded: 0.5 s at the default 10,000,000 ticks per second adds
    // 5,000,000 ticks.
    mCounter += int64_t(std::llround(seconds * double(mFrequency)));
}

Clock& SystemClock()
{
    static MonotonicClock clock;
    return clock;
}

} // namespace plat
