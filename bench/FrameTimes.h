#pragma once
// Wall and processor time of each timed frame, kept to report medians as
// well as means: on a busy machine a frame the system holds up moves the
// mean, and the thread's processor time says what the frame cost its core
// whatever else ran there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PinnedToOneCore.h"
#include "PlatThread.h"

class FrameTimes
{
public:
    void Start()
    {
        mWall0 = std::chrono::steady_clock::now();
        mCpu0 = plat::ThreadCpuSeconds();
    }
    // The frame's wall time in seconds.
    double Stop()
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - mWall0).count();
        mWall.push_back(wall);
        mCpu.push_back(plat::ThreadCpuSeconds() - mCpu0);
        return wall;
    }
    void Clear()
    {
        mWall.clear();
        mCpu.clear();
    }
    double MeanMs() const { return Mean(mWall) * 1000.0; }
    double MedianMs() const { return Median(mWall) * 1000.0; }
    double CpuMs() const { return Mean(mCpu) * 1000.0; }
    double CpuMedianMs() const { return Median(mCpu) * 1000.0; }

    // Counters named prefix + "median_ms", "cpu_ms" (the thread's, a frame)
    // and "cpu_median_ms".
    void Report(benchmark::State& state, const std::string& prefix = "") const
    {
        state.counters[prefix + "median_ms"] = MedianMs();
        state.counters[prefix + "cpu_ms"] = CpuMs();
        state.counters[prefix + "cpu_median_ms"] = CpuMedianMs();
    }

    static double Median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    static double Mean(const std::vector<double>& v)
    {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0 : sum / double(v.size());
    }

private:
    std::chrono::steady_clock::time_point mWall0;
    double mCpu0 = 0;
    std::vector<double> mWall, mCpu;
};

// Each timed pass through `frame`, pinned to one core; reports the frame
// times and the core it ran on.
template <class Frame>
void TimedOnOneCore(benchmark::State& state, Frame frame)
{
    plat::PinnedToOneCore pin;
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        frame();
        times.Stop();
    }
    times.Report(state);
    state.counters["core"] = pin.Core();
}
