#pragma once
// The real program (CORVELLE_PROGRAM) as a child process on an X server, for
// the programs that drive it in a real window.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GameProgram
{
public:
    ~GameProgram() { Stop(); }

    // `content`: a copy of the demo, as the program writes its first log
    // into its current folder; `user`: its XDG_DATA_HOME. Its standard
    // error goes to `errors` when one is named.
    bool Start(const std::string& display, const std::string& user, const std::string& content,
               const std::vector<std::string>& words, const std::string& errors = "")
    {
        mPid = fork();
        if (mPid == 0) {
            if (chdir(content.c_str()) != 0)
                _exit(127);
            if (!errors.empty()) {
                const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || dup2(fd, STDERR_FILENO) < 0)
                    _exit(127);
                close(fd);
            }
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_DATA_HOME", user.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", user.c_str(), 1);
            // The X display drivers SDL loads and unloads keep a few blocks
            // the leak checker cannot name; the game's own leaks are checked
            // by the headless runs.
            const char* asan = getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
            unsetenv("ENGINE_HEADLESS");
            unsetenv("ENGINE_FRAME_SHOT");
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            if (beforeRun && !beforeRun())
                _exit(126);
            std::vector<char*> argv{const_cast<char*>(CORVELLE_PROGRAM)};
            for (const std::string& w : words)
                argv.push_back(const_cast<char*>(w.c_str()));
            argv.push_back(nullptr);
            execv(CORVELLE_PROGRAM, argv.data());
            _exit(127);
        }
        return mPid > 0;
    }

    // Ends it as a desktop does (SIGTERM: a logout, kill); its exit status,
    // -1 when it did not exit by itself.
    int Stop()
    {
        if (mPid <= 0)
            return mStatus;
        kill(mPid, SIGTERM);
        if (Wait(20) && WIFEXITED(mRaw))
            return mStatus;
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, &mRaw, 0);
            mPid = -1;
        }
        return mStatus = -1;
    }

    // Waits at most `seconds` for it to end by itself; true when it did
    // (RawStatus tells how).
    bool Wait(int seconds)
    {
        for (int i = 0; i < seconds * 10 && mPid > 0; ++i) {
            if (waitpid(mPid, &mRaw, WNOHANG) == mPid) {
                mPid = -1;
                mStatus = WIFEXITED(mRaw) ? WEXITSTATUS(mRaw) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return mPid <= 0;
    }

    bool Running()
    {
        if (mPid > 0 && waitpid(mPid, &mRaw, WNOHANG) == mPid) {
            mPid = -1;
            mStatus = WIFEXITED(mRaw) ? WEXITSTATUS(mRaw) : -1;
        }
        return mPid > 0;
    }

    // Waits at most `bound` until it catches `signal` (it has installed its
    // handler: before, the signal's default action would end it).
    bool WaitUntilCatching(int signal, std::chrono::milliseconds bound)
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        const std::string status = "/proc/" + std::to_string(mPid) + "/status";
        const std::string exe = "/proc/" + std::to_string(mPid) + "/exe";
        char self[4096] = {}, program[4096] = {};
        if (!realpath(CORVELLE_PROGRAM, program))
            return false;
        while (Running() && std::chrono::steady_clock::now() < until) {
            // The fork has this process's handlers until it runs the program.
            const ssize_t n = readlink(exe.c_str(), self, sizeof self - 1);
            self[n > 0 ? n : 0] = 0;
            if (std::strcmp(self, program) != 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if (FILE* f = std::fopen(status.c_str(), "r")) {
                char line[256];
                unsigned long long caught = 0;
                while (std::fgets(line, sizeof line, f))
                    if (std::sscanf(line, "SigCgt: %llx", &caught) == 1)
                        break;
                std::fclose(f);
                if (caught & (1ull << (signal - 1)))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void Signal(int signal)
    {
        if (mPid > 0)
            kill(mPid, signal);
    }

    // Waits at most `bound` for it to end by itself, looking every 10 ms.
    bool WaitFor(std::chrono::milliseconds bound)
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (mPid > 0) {
            if (Running() == false)
                return true;
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Waits at most `seconds`, while it runs, for `done` to be true; true
    // once it is (asked once more when the time is up or it has ended).
    template <typename Done>
    bool WaitUntil(int seconds, Done done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until && Running()) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    void Kill()
    {
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, &mRaw, 0);
            mPid = -1;
            mStatus = -1;
        }
    }

    // The wait status of the ended program.
    int RawStatus() const { return mRaw; }
    // Its process id while it runs.
    pid_t Pid() const { return mPid; }

    // Set in its environment over the ones Start sets.
    std::vector<std::pair<std::string, std::string>> environment;
    // Called in its process just before the program is run (what it sets
    // there, such as a system call filter, the program keeps); false ends
    // it with status 126 instead.
    std::function<bool()> beforeRun;

private:
    pid_t mPid = -1;
    int mStatus = -1;
    int mRaw = 0;
};
