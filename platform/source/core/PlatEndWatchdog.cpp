#include "PlatEndWatchdog.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PLAT_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PLAT_LEAK_CHECKED)
#define PLAT_LEAK_CHECKED 1
#endif
#ifdef PLAT_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {

namespace {

std::atomic<bool> gEndArmed{false};
// The status the armed end keeps; -1 until it is armed.
std::atomic<int> gDecidedStatus{-1};
// The write end of the watchdog's pipe once it runs: a byte there wakes it.
// Lock-free, so that a signal handler may read it.
std::atomic<int> gEndWake{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Set before the thread is made, read only by it.
struct EndWatch
{
    int status = 0;
    uint32_t milliseconds = 0;
    int wakeRead = -1;
};
EndWatch gEndWatch;

int64_t MonotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// True when `bytes` go to `fd` without waiting on whoever reads it: a
// regular file, or a pipe or terminal with room for them now.
bool TakesWithoutWaiting(int fd, size_t bytes)
{
    struct stat s {};
    if (fstat(fd, &s) != 0)
        return false;
    if (S_ISREG(s.st_mode))
        return true;
    pollfd p{fd, POLLOUT, 0};
    return bytes <= PIPE_BUF && poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0;
}

// A stream held by another thread is left: that thread may be the one
// waiting, inside it.
void FlushIfNoWait(FILE* stream)
{
    if (ftrylockfile(stream) != 0)
        return;
    const size_t pending = __fpending(stream);
    if (pending > 0 && TakesWithoutWaiting(fileno_unlocked(stream), pending))
        fflush_unlocked(stream);
    funlockfile(stream);
}

void Say(const char* text, size_t length)
{
    if (!TakesWithoutWaiting(STDERR_FILENO, length))
        return;
    while (length > 0) {
        const ssize_t n = write(STDERR_FILENO, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

void* WatchEnd(void*)
{
    const EndWatch watch = gEndWatch;
    const int64_t until = MonotonicMs() + watch.milliseconds;
    bool hurried = false;
    for (int64_t left; !hurried && (left = until - MonotonicMs()) > 0;) {
        pollfd p{watch.wakeRead, POLLIN, 0};
        const int n = poll(&p, 1, int(left));
        if (n > 0)
            hurried = true;
        else if (n < 0 && errno != EINTR) {
            const timespec rest{time_t(left / 1000), long(left % 1000) * 1000000};
            clock_nanosleep(CLOCK_MONOTONIC, 0, &rest, nullptr);
        }
    }
    FlushIfNoWait(stdout);
    FlushIfNoWait(stderr);
    char text[256];
    const int length =
        hurried ? std::snprintf(text, sizeof text,
                                "Asked again to end while the end was waiting: the program ends now, status %d.\n",
                                watch.status)
                : std::snprintf(text, sizeof text,
                                "The end still waited after %u ms: the program ends now, status %d.\n",
                                watch.milliseconds, watch.status);
    if (length > 0)
        Say(text, size_t(length) < sizeof text ? size_t(length) : sizeof text - 1);
    _exit(watch.status);
}

// Last of exit's handlers, whoever called exit: a library that calls it
// while the end tears the process down (Xlib on a connection the X server
// broke) does not make the status its own.
void KeepDecidedStatus(int status, void*)
{
    const int decided = gDecidedStatus.load();
    if (decided < 0 || status == decided)
        return;
    FlushIfNoWait(stdout);
    FlushIfNoWait(stderr);
    _exit(decided);
}

// Registered before any static object is made, so run after their
// destructors.
__attribute__((constructor(101))) void RegisterStatusKeeper()
{
    on_exit(&KeepDecidedStatus, nullptr);
}

} // namespace

bool ArmEndWatchdog(int status, uint32_t milliseconds)
{
    if (gEndArmed.exchange(true))
        return false;
#ifdef PLAT_LEAK_CHECKED
    // The leak checker reports at exit, after everything the bound may cut:
    // it reports here first, whole, and a leak fails the end as it would.
    if (__lsan_do_recoverable_leak_check() != 0 && status == 0)
        status = kLeakStatus;
#endif
    gDecidedStatus.store(status);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    gEndWatch = EndWatch{status, milliseconds, ends[0]};
    // The watchdog takes no signal: a termination signal's handler, on
    // another thread, wakes it through the pipe.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    const bool started = pthread_create(&thread, nullptr, &WatchEnd, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    pthread_detach(thread);
    gEndWake.store(ends[1]);
    return true;
}

void HurryEndWatchdog()
{
    const int fd = gEndWake.load();
    if (fd < 0)
        return;
    const int saved = errno;
    const char byte = 1;
    if (write(fd, &byte, 1) < 0) {
        // Full already: the watchdog is awake.
    }
    errno = saved;
}

} // namespace plat
