#pragma once
// The system's one-minute load average as a benchmark counter: figures
// taken on a busy machine say so beside themselves.
#include <benchmark/benchmark.h>

#include <cstdlib>

inline void ReportLoadAverage(benchmark::State& state)
{
    double load[1] = {-1};
    if (getloadavg(load, 1) == 1)
        state.counters["load_avg"] = load[0];
}
