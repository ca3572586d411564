// The demo played from a fresh player to its end: the playthrough's stages
// run one after another as their own processes (as ctest runs them), each
// continuing from the save the one before left. Reports the wall time of
// the whole run and of each stage, and the peak resident memory of the
// program over the run (the largest of the stage processes). A stage that
// fails makes the benchmark fail: the figures are only those of a run that
// reached the end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "LoadAverage.h"

namespace {

const char* const kStages[] = {"NewPlayerAndTheHall", "TheStudy", "ThePantry", "TheAtticAndTheEnd", "TheExtras"};

// Runs one stage; its exit status and peak RSS in kB.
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
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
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
    }
    std::filesystem::remove_all(dir);
    ReportLoadAverage(state);
}
BENCHMARK(BM_Playthrough)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
