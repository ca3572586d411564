#pragma once
#include <atomic>
#include <cstdint>

namespace plat {

// A high-resolution counter: ticks that only go forward and how many of them
// make a second.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual int64_t Counter() = 0;
    virtual int64_t Frequency() = 0;
    // Returns once the counter has reached `counter` (at once when it has).
    virtual void WaitUntil(int64_t counter) = 0;
};

// The system's monotonic clock in nanoseconds.
class MonotonicClock final : public Clock
{
public:
    int64_t Counter() override;
    int64_t Frequency() override { return 1000000000; }
    // Sleeps; an interrupted sleep is taken up again.
    void WaitUntil(int64_t counter) override;
};

// A clock that moves only when told to (tests); other threads may read it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(int64_t frequency = 10000000) : mFrequency(frequency) {}
    int64_t Counter() override { return mCounter.load(); }
    int64_t Frequency() override { return mFrequency; }
    // Fake time passes only when a test moves it: nothing to wait for.
    void WaitUntil(int64_t) override {}
    void Advance(int64_t ticks) { mCounter += ticks; }
    // Rounded to the nearest tick.
    void AdvanceSeconds(double seconds);

private:
    int64_t mFrequency;
    std::atomic<int64_t> mCounter{1000};
};

// The process-wide monotonic clock.
Clock& SystemClock();

} // namespace plat
