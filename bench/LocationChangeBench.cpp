// A location change in a running game: the program's session (entry steps,
// "-location hall", headless) on the demo's folders, then the game's own
// script function game_location_run called from the main script, and
// frames until the new location is the current one, shown, visible, with
// no loading screen, and drawn. Each iteration goes hall -> study -> hall;
// one round trip before the timing loads both as play would, so the
// resources are warm. Arg paced 1: frames paced to 60 a second like the
// program's loop; 0: back to back (the change's own cost, finer grained).
// Reports the wall median of each leg; cpu is the main thread's alone (the
// location is built on a loader thread). The change includes what the
// game does on leaving a location, the profile's save. For comparison,
// the median of 30 back-to-back frames of the hall with nothing changing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "FrameTimes.h"
#include "GameMain.h"
#include "LoadAverage.h"
#include "cGameSession.h"
#include "cScriptResource.h"
#include "cScriptState.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"

namespace fs = std::filesystem;

namespace {

class RunningGame
{
public:
    RunningGame()
    {
        char pattern[] = "/tmp/location-change-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        mUser = pattern;
        setenv("ENGINE_HEADLESS", "1", 1);
        setenv("XDG_DATA_HOME", mUser.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", mUser.c_str(), 1);
        unsetenv("ENGINE_FRAME_SHOT");
        std::error_code error;
        fs::current_path(DEMO_FOLDER, error);
        if (error)
            return;
        PrepareProcess(1);
        cStartupInfo startup;
        startup.commandLine = "-location hall";
        if (!mSession.Start(startup))
            return;
        mSession.BeginFrames();
        mOk = RunUntilShown("hall", true, mFrames) && Change("study", true) && Change("hall", true);
    }

    void Shutdown()
    {
        mSession.Shutdown();
        std::error_code error;
        if (!mUser.empty())
            fs::remove_all(mUser, error);
    }

    bool Ok() const { return mOk; }

    // game_location_run(name) as a location's script calls it, then frames
    // until `name` is shown and drawn.
    bool Change(const std::string& name, bool paced)
    {
        cGame* game = mSession.GetGame();
        cScriptState* main = game && game->GetMainScript() ? game->GetMainScript()->GetState() : nullptr;
        if (!main)
            return false;
        main->QueueStringArg(name);
        main->Call("game_location_run");
        return RunUntilShown(name, paced, mFrames);
    }

    int Frames() const { return mFrames; }

    // Frames of the shown location with nothing changing, for comparison.
    bool SteadyFrames(int count, bool paced, FrameTimes& times)
    {
        for (int i = 0; i < count; ++i) {
            times.Start();
            int frames = 0;
            const bool ok = RunOneFrame(paced, frames);
            times.Stop();
            if (!ok)
                return false;
        }
        return true;
    }

private:
    bool Shown(const std::string& name) const
    {
        cGame* game = mSession.GetGame();
        cGameLocation* location = game ? game->GetCurrentLocation() : nullptr;
        return location && location->GetName().GetString() == name && game->IsCurrentLocationShown() &&
               location->IsVisible() && !game->IsLoadingScreenOpen();
    }

    bool RunUntilShown(const std::string& name, bool paced, int& frames)
    {
        for (int i = 0; i < 60 * 30; ++i) {
            if (!RunOneFrame(paced, frames))
                return false;
            if (Shown(name))
                return true;
        }
        return false;
    }

    bool RunOneFrame(bool paced, int& frames)
    {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::nanoseconds(1000000000 / 60);
        const bool first = mLastFrame == Clock::time_point{};
        if (paced && !first)
            std::this_thread::sleep_until(mLastFrame + period);
        const auto frameStart = Clock::now();
        const float dt = first ? 1.0f / 60 : std::chrono::duration<float>(frameStart - mLastFrame).count();
        mLastFrame = frameStart;
        if (!mSession.Frame(dt))
            return false;
        ++frames;
        return true;
    }

    cGameSession mSession;
    std::string mUser;
    std::chrono::steady_clock::time_point mLastFrame;
    int mFrames = 0;
    bool mOk = false;
};

RunningGame& Game()
{
    static RunningGame* game = [] {
        auto* made = new RunningGame;
        // Before the engine's process-wide objects, made in the game's
        // start, are destroyed at exit.
        std::atexit([] { Game().Shutdown(); });
        return made;
    }();
    return *game;
}

void BM_LocationChange(benchmark::State& state)
{
    RunningGame& game = Game();
    if (!game.Ok()) {
        state.SkipWithError("the game did not reach the hall and the study");
        return;
    }
    const bool paced = state.range(0) != 0;
    FrameTimes toStudy, toHall;
    const int frames0 = game.Frames();
    for (auto _ : state) {
        toStudy.Start();
        const bool study = game.Change("study", paced);
        const double first = toStudy.Stop();
        toHall.Start();
        const bool hall = study && game.Change("hall", paced);
        const double second = toHall.Stop();
        if (!hall) {
            state.SkipWithError(study ? "the hall did not come back" : "the study did not come");
            return;
        }
        state.SetIterationTime(first + second);
    }
    toStudy.Report(state, "study_");
    toHall.Report(state, "hall_");
    FrameTimes steady;
    if (game.SteadyFrames(30, false, steady))
        state.counters["steady_frame_median_ms"] = steady.MedianMs();
    state.counters["frames"] =
        benchmark::Counter(double(game.Frames() - frames0) / 2, benchmark::Counter::kAvgIterations);
    ReportLoadAverage(state);
}
BENCHMARK(BM_LocationChange)->ArgName("paced")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
