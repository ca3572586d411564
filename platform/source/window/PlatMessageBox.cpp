#include "PlatMessageBox.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "PlatCloseRequest.h"
#include "PlatSdlWindow.h"

namespace plat {

namespace {

SDL_Window* SdlHandleOf(Window* window)
{
    auto* sdl = dynamic_cast<SdlWindow*>(window);
    return sdl ? sdl->SdlHandle() : nullptr;
}

// The processes this one has started and not yet reaped.
std::vector<pid_t> ChildProcesses()
{
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    const long self = long(::getpid());
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != 0)
            continue;
        char path[64], stat[512];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const ssize_t n = ::read(fd, stat, sizeof stat - 1);
        ::close(fd);
        if (n <= 0)
            continue;
        stat[n] = 0;
        // "pid (name) state ppid ...": the name may hold anything but the last ')'.
        const char* after = std::strrchr(stat, ')');
        char state = 0;
        long parent = 0;
        if (after && std::sscanf(after + 1, " %c %ld", &state, &parent) == 2 && parent == self)
            found.push_back(pid_t(pid));
    }
    ::closedir(proc);
    return found;
}

// SDL shows its box from a process of its own and waits for it without a
// bound: while it waits, a close request ends that process (the box goes
// as the player's click would take it), so that the close is answered.
class BoxCloser
{
public:
    BoxCloser() : mBefore(ChildProcesses()), mThread([this] { Watch(); }) {}
    ~BoxCloser()
    {
        {
            std::lock_guard lock(mLock);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

private:
    void Watch()
    {
        std::unique_lock lock(mLock);
        while (!mWake.wait_for(lock, std::chrono::milliseconds(50), [this] { return mDone; })) {
            if (!IsCloseRequested())
                continue;
            for (pid_t pid : ChildProcesses())
                if (std::find(mBefore.begin(), mBefore.end(), pid) == mBefore.end())
                    ::kill(pid, SIGKILL);
        }
    }

    const std::vector<pid_t> mBefore;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mDone = false;
    std::thread mThread;
};

} // namespace

bool ShowErrorBox(Window* owner, const std::string& caption, const std::string& text)
{
    SDL_Window* sdl = SdlHandleOf(owner);
    if (!sdl || X11ConnectionLost() || IsCloseRequested())
        return false;
    BoxCloser closer;
    int shown = -1;
    X11Guarded([&] { shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), sdl); });
    return shown == 0;
}

int CountMonitors(Window* window)
{
    if (!SdlHandleOf(window))
        return 1;
    int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 1;
}

} // namespace plat
