// The demo played from a fresh player to its end: the playthrough's stages
// run one after another as their own processes (as ctest runs them), each
// continuing from the save the one before left. Reports the wall time of
// the whole run and of each stage, and the peak resident memory of the
// program over the run (the largest of the stage processes). A stage that
// fails makes the benchmark fail: the figures are only those of a run that
// reached the end.
// Each frame's own time (the wait for background loaders before it left
// out) is written by the play harness; reported are the median, the 99th
// percentile and the worst frame of the whole story, and printed the
// slowest frames with what they showed. A frame that loads (loaders worked
// before it, the loading screen shows, or the location changed) is counted
// apart: run the benchmark pinned (taskset -c N) for the figures of one core.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoadAverage.h"

namespace {

const char* const kStages[] = {"NewPlayerAndTheHall", "TheStudy", "ThePantry", "TheAtticAndTheEnd", "TheExtras"};

// Runs one stage; its exit status and peak RSS in kB.
struct FrameTime {
    long long number = 0; // the frame's within its stage
    double ms = 0, settleMs = 0;
    std::string shown; // the stage (test), then the location and puzzle shown
    bool load = false;
};

std::vector<FrameTime> ReadFrameTimes(const std::string& path)
{
    std::vector<FrameTime> frames;
    std::ifstream in(path);
    std::string line, before;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long number = 0;
        FrameTime f;
        if (!(fields >> number >> f.ms >> f.settleMs))
            continue;
        std::getline(fields >> std::ws, f.shown);
        // The place: what follows the stage's name.
        const std::string place = f.shown.substr(std::min(f.shown.size(), f.shown.find(' ')));
        f.number = number;
        f.load = f.settleMs > 0.5 || f.shown.find(" loading") != std::string::npos ||
            (number > 0 && place != before);
        before = place;
        frames.push_back(std::move(f));
    }
    return frames;
}

void ReportFrameTimes(benchmark::State& state, std::vector<FrameTime> frames)
{
    if (frames.empty())
        return;
    std::vector<double> ms;
    for (const FrameTime& f : frames)
        ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["frames"] = double(ms.size());
    state.counters["frame_median_ms"] = at(0.5);
    state.counters["frame_p99_ms"] = at(0.99);
    state.counters["frame_worst_ms"] = ms.back();
    size_t slow = 0, slowLoads = 0;
    double worstPlain = 0;
    for (const FrameTime& f : frames) {
        if (f.ms > 1000.0 / 60)
            ++(f.load ? slowLoads : slow);
        if (!f.load)
            worstPlain = std::max(worstPlain, f.ms);
    }
    state.counters["over_16_7ms"] = double(slow);
    state.counters["over_16_7ms_loading"] = double(slowLoads);
    state.counters["worst_not_loading_ms"] = worstPlain;
    std::stable_sort(frames.begin(), frames.end(), [](const FrameTime& a, const FrameTime& b) { return a.ms > b.ms; });
    std::printf("slowest frames (ms, waited for loaders ms, frame of its stage, what was shown):\n");
    for (size_t i = 0; i < frames.size() && i < 15; ++i)
        std::printf("  %8.2f %8.2f %6lld %s%s\n", frames[i].ms, frames[i].settleMs, frames[i].number,
            frames[i].shown.c_str(), frames[i].load ? " [loads]" : "");
}

bool RunStage(const std::string& stage, const std::string& dir, long& peakKb)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setenv("PLAYTHROUGH_DIR", dir.c_str(), 1);
        setenv("ENGINE_TEST_SOURCE_DIR", SOURCE_DIR, 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Goldens are the tests' business; a step the game could not take
        // still fails the run.
        setenv("PLAYTHROUGH_NO_GOLDENS", "1", 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        const std::string filter = "--gtest_filter=Playthrough." + stage;
        execl(PLAYTHROUGH_PROGRAM, PLAYTHROUGH_PROGRAM, filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Playthrough(benchmark::State& state)
{
    const std::string dir = (std::filesystem::temp_directory_path() / "corvelle_playthrough_bench").string();
    const std::string times = dir + "_frames.txt";
    setenv("ENGINE_FRAME_TIMES", times.c_str(), 1);
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::remove(times);
        long peakKb = 0;
        double total = 0;
        for (const char* stage : kStages) {
            const auto start = std::chrono::steady_clock::now();
            long stageKb = 0;
            if (!RunStage(stage, dir, stageKb)) {
                state.SkipWithError((std::string("stage ") + stage + " failed").c_str());
                return;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.counters[std::string("s_") + stage] = seconds;
            total += seconds;
            peakKb = std::max(peakKb, stageKb);
        }
        state.counters["wall_s"] = total;
        state.counters["peak_rss_mb"] = double(peakKb) / 1024.0;
        ReportFrameTimes(state, ReadFrameTimes(times));
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(times);
    ReportLoadAverage(state);
}
BENCHMARK(BM_Playthrough)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
