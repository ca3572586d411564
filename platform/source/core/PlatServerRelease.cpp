#include "PlatServerRelease.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr int kMaxReleases = 4;
std::atomic<ServerRelease> gReleases[kMaxReleases];
std::atomic<bool> gSaved{false};
std::atomic<bool> gReleased{false};
std::atomic<uint32_t> gBoundMs{1000};
// The write end of the watch's pipe: lock-free, a signal handler writes it.
std::atomic<int> gWake{-1};
static_assert(std::atomic<int>::is_always_lock_free);
// The process that started the watch: a forked child has no thread of it.
std::atomic<pid_t> gWatcher{0};

int64_t SinceBootMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void DrainWake(int fd)
{
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

void* WatchSignals(void* context)
{
    const int wake = int(intptr_t(context));
    for (;;) {
        pollfd p{wake, POLLIN, 0};
        if (poll(&p, 1, -1) <= 0)
            continue;
        DrainWake(wake);
        const int64_t until = SinceBootMs() + gBoundMs.load();
        for (int64_t left; (left = until - SinceBootMs()) > 0 && !gSaved.load();) {
            pollfd q{wake, POLLIN, 0};
            if (poll(&q, 1, int(left)) > 0)
                DrainWake(wake); // a further signal: the first one's bound holds
        }
        if (gSaved.load() || gReleased.exchange(true))
            continue;
        for (std::atomic<ServerRelease>& slot : gReleases)
            if (ServerRelease release = slot.load())
                release();
    }
    return nullptr;
}

} // namespace

void AddServerRelease(ServerRelease release)
{
    for (std::atomic<ServerRelease>& slot : gReleases) {
        ServerRelease expected = nullptr;
        if (slot.load() == release || slot.compare_exchange_strong(expected, release))
            return;
    }
}

void WatchCloseSignals(uint32_t boundMs)
{
    gBoundMs.store(boundMs);
    const pid_t self = getpid();
    if (gWatcher.exchange(self) == self)
        return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        gWatcher.store(0);
        return;
    }
    // The watch takes no signal: the handlers run on the other threads.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    const bool started = pthread_create(&thread, nullptr, &WatchSignals, reinterpret_cast<void*>(intptr_t(ends[0]))) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started) {
        close(ends[0]);
        close(ends[1]);
        gWatcher.store(0);
        return;
    }
    pthread_detach(thread);
    const int old = gWake.exchange(ends[1]);
    if (old >= 0)
        close(old); // a parent's, inherited by this forked child
}

void CloseSignalled()
{
    const int fd = gWake.load();
    if (fd < 0 || gWatcher.load() != getpid())
        return;
    const int saved = errno;
    const char byte = 1;
    if (write(fd, &byte, 1) < 0) {
        // Full: the watch is awake already.
    }
    errno = saved;
}

void MarkExitSaved(bool saved)
{
    gSaved.store(saved);
}

bool ServersReleased()
{
    return gReleased.load();
}

} // namespace plat
