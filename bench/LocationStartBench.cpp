// Process start to the first frame that shows a location: each iteration
// starts location_start_probe (the program's entry, session and paced main
// loop, headless) with "-location hall" in a copy of the demo content and a
// fresh user folder, and times from the fork to the probe's report of that
// frame; the probe's shutdown is not timed. Arg 0: the content's folders;
// arg 1: the packs the program writes with "-pack" (what players get).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Removed at exit once made.
std::string gRoot;

struct Content
{
    std::string root, folders, packs;
    bool ok = false;
};

// Runs the probe in `folder` with `user` as its user folder; its standard
// output is returned through `out` as it comes. The child's pid, -1 on
// failure.
pid_t StartProbe(const std::string& folder, const std::string& user, const char* const* words, int& out)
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
        c.ok = !error && fs::exists(c.packs + "/game_pack");
        return c;
    }();
    return content;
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
    double frames = 0;
    for (auto _ : state) {
        const std::string user = content.root + "/user" + std::to_string(state.range(0)) + "_" + std::to_string(run++);
        fs::create_directories(user);
        int fd = -1;
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = StartProbe(folder, user, words, fd);
        if (child < 0) {
            state.SkipWithError("the probe did not start");
            return;
        }
        const std::string line = ReadLine(fd);
        const auto shown = std::chrono::steady_clock::now();
        const bool finished = Finish(child, fd);
        if (line.rfind("location hall ", 0) != 0 || !finished) {
            state.SkipWithError(("no hall frame: '" + line + "'").c_str());
            return;
        }
        frames += std::atof(line.c_str() + 14);
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        std::error_code error;
        fs::remove_all(user, error);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstLocationFrame)->ArgName("packs")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
