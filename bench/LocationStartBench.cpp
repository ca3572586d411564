// Process start to the first frame that shows a location: each iteration
// starts location_start_probe (the program's entry, session and paced main
// loop, headless) with "-location hall" in a copy of the demo content and a
// fresh user folder, and times from the fork to the probe's report of that
// frame; the probe's shutdown is not timed. Arg 0: the content's folders;
// arg 1: the packs the program writes with "-pack" (what players get).
//
// A returning player's starts use a copy of a user folder that a first run
// of the probe ("-location hall", then its shutdown's save) left holding the
// player "Player" in the hall: start to the main menu shown (no name asked;
// the logos skipped by clicks or played through), and "-load" to the hall
// of the continued game.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "LoadAverage.h"

namespace fs = std::filesystem;

namespace {

// Removed at exit once made.
std::string gRoot;

struct Content
{
    std::string root, folders, packs;
    // A user folder holding a saved player in the hall.
    std::string player;
    bool ok = false;
};

// Runs the probe in `folder` with `user` as its user folder and `env`
// (pairs of name and value, then null) added; its standard output is
// returned through `out` as it comes. The child's pid, -1 on failure.
pid_t StartProbe(const std::string& folder, const std::string& user, const char* const* words, int& out,
                 const char* const* env = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 2);
        close(fds[0]);
        close(fds[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("ENGINE_HEADLESS", "1", 1);
        setenv("XDG_DATA_HOME", user.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", user.c_str(), 1);
        unsetenv("ENGINE_FRAME_SHOT");
        unsetenv("PROBE_WAIT");
        unsetenv("PROBE_LOGOS");
        for (int i = 0; env && env[i] && env[i + 1]; i += 2)
            setenv(env[i], env[i + 1], 1);
        char* argv[8] = {const_cast<char*>(LOCATION_START_PROBE)};
        for (int i = 0; words[i] && i < 6; ++i)
            argv[i + 1] = const_cast<char*>(words[i]);
        execv(LOCATION_START_PROBE, argv);
        _exit(127);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return -1;
    }
    out = fds[0];
    return child;
}

// The first line the probe writes; "" when it wrote none.
std::string ReadLine(int fd)
{
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

bool Finish(pid_t child, int fd)
{
    char buffer[256];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    close(fd);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const Content& Prepared()
{
    static Content content = [] {
        Content c;
        char pattern[] = "/tmp/location-start-XXXXXX";
        if (!mkdtemp(pattern))
            return c;
        c.root = pattern;
        gRoot = c.root;
        c.folders = c.root + "/folders";
        c.packs = c.root + "/packs";
        std::error_code error;
        fs::copy(DEMO_FOLDER, c.folders, fs::copy_options::recursive, error);
        fs::remove_all(c.folders + "/packed", error);
        fs::create_directories(c.packs, error);
        // The program's own "-pack" writes the packs.
        const char* pack[] = {"-pack", nullptr};
        int fd = -1;
        const pid_t child = StartProbe(c.folders, c.root + "/pack_user", pack, fd);
        if (child < 0 || !Finish(child, fd))
            return c;
        for (const auto& entry : fs::directory_iterator(c.folders + "/packed", error))
            fs::copy(entry.path(), c.packs + "/" + entry.path().filename().string(), error);
        if (error || !fs::exists(c.packs + "/game_pack"))
            return c;
        // A first game: the probe's shutdown saves the player it made.
        c.player = c.root + "/player";
        const char* hall[] = {"-location", "hall", nullptr};
        const pid_t first = StartProbe(c.folders, c.player, hall, fd);
        if (first < 0 || ReadLine(fd).rfind("location hall ", 0) != 0 || !Finish(first, fd))
            return c;
        c.ok = true;
        return c;
    }();
    return content;
}

// A fresh copy of the returning player's user folder (not timed).
std::string PlayerCopy(const Content& content, const std::string& name)
{
    const std::string user = content.root + "/" + name;
    std::error_code error;
    fs::remove_all(user, error);
    fs::copy(content.player, user, fs::copy_options::recursive, error);
    return error ? std::string() : user;
}

// The starts' wall times and the frames each took.
struct Starts
{
    std::vector<double> seconds;
    double frames = 0;

    void Report(benchmark::State& state) const
    {
        state.counters["median_ms"] = FrameTimes::Median(seconds) * 1000.0;
        state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
        ReportLoadAverage(state);
    }
};

// Times the probe's start in `folder` up to its first line, which must
// begin with `expected` (and end with `ending`); the line's number after
// `expected` counts the frames.
bool TimedStart(benchmark::State& state, const std::string& folder, const std::string& user, const char* const* words,
                const char* const* env, const std::string& expected, Starts& starts, const std::string& ending = {})
{
    int fd = -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = StartProbe(folder, user, words, fd, env);
    if (child < 0) {
        state.SkipWithError("the probe did not start");
        return false;
    }
    const std::string line = ReadLine(fd);
    const auto shown = std::chrono::steady_clock::now();
    const bool finished = Finish(child, fd);
    const bool ends = line.size() >= ending.size() && line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
    if (line.rfind(expected, 0) != 0 || !ends || !finished) {
        state.SkipWithError(("expected '" + expected + "..." + ending + "', the probe wrote '" + line + "'").c_str());
        return false;
    }
    starts.frames += std::atof(line.c_str() + expected.size());
    starts.seconds.push_back(std::chrono::duration<double>(shown - start).count());
    state.SetIterationTime(starts.seconds.back());
    return true;
}

void BM_StartToFirstLocationFrame(benchmark::State& state)
{
    const Content& content = Prepared();
    if (!content.ok) {
        state.SkipWithError("the demo content could not be prepared");
        return;
    }
    const std::string& folder = state.range(0) ? content.packs : content.folders;
    const char* words[] = {"-location", "hall", nullptr};
    int run = 0;
    Starts starts;
    for (auto _ : state) {
        const std::string user = content.root + "/user" + std::to_string(state.range(0)) + "_" + std::to_string(run++);
        fs::create_directories(user);
        if (!TimedStart(state, folder, user, words, nullptr, "location hall ", starts))
            return;
        std::error_code error;
        fs::remove_all(user, error);
    }
    starts.Report(state);
}
BENCHMARK(BM_StartToFirstLocationFrame)->ArgName("packs")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Start to the main menu shown for a returning player: no name is asked,
// the welcome names "Player". Arg logos_clicked 1: a click skips each logo.
void BM_StartToMainMenu(benchmark::State& state)
{
    const Content& content = Prepared();
    if (!content.ok) {
        state.SkipWithError("the demo content could not be prepared");
        return;
    }
    const std::string& folder = state.range(0) ? content.packs : content.folders;
    const char* words[] = {nullptr};
    const char* clicked[] = {"PROBE_WAIT", "menu", "PROBE_LOGOS", "click", nullptr};
    const char* played[] = {"PROBE_WAIT", "menu", nullptr};
    const char* const* env = state.range(1) ? clicked : played;
    int run = 0;
    Starts starts;
    for (auto _ : state) {
        const std::string user = PlayerCopy(content, "menu_user" + std::to_string(run++));
        if (user.empty()) {
            state.SkipWithError("the player's folder could not be copied");
            return;
        }
        if (!TimedStart(state, folder, user, words, env, "menu ", starts, " Player"))
            return;
        std::error_code error;
        fs::remove_all(user, error);
    }
    starts.Report(state);
}
BENCHMARK(BM_StartToMainMenu)
    ->ArgNames({"packs", "logos_clicked"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_StartToMainMenu)
    ->ArgNames({"packs", "logos_clicked"})
    ->Args({0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// "-load": start to the first frame of the saved game's location, the hall.
void BM_StartToContinuedLocation(benchmark::State& state)
{
    const Content& content = Prepared();
    if (!content.ok) {
        state.SkipWithError("the demo content could not be prepared");
        return;
    }
    const std::string& folder = state.range(0) ? content.packs : content.folders;
    const char* words[] = {"-load", nullptr};
    int run = 0;
    Starts starts;
    for (auto _ : state) {
        const std::string user = PlayerCopy(content, "load_user" + std::to_string(run++));
        if (user.empty()) {
            state.SkipWithError("the player's folder could not be copied");
            return;
        }
        if (!TimedStart(state, folder, user, words, nullptr, "location hall ", starts))
            return;
        std::error_code error;
        fs::remove_all(user, error);
    }
    starts.Report(state);
}
BENCHMARK(BM_StartToContinuedLocation)->ArgName("packs")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

struct Cleanup
{
    ~Cleanup()
    {
        std::error_code error;
        if (!gRoot.empty())
            fs::remove_all(gRoot, error);
    }
} cleanup;

} // namespace
