/*
 * Wraps std::thread and a few thread utilities: the free functions forward to the standard library
 * or the POSIX per-thread CPU clock, and Thread owns at most one std::thread, which is detached
 * rather than left to terminate the process when it is still joinable at reassignment or
 * destruction.
 */
#include "PlatThread.h"

#include <chrono>
#include <system_error>
#include <time.h>

namespace plat {

ThreadId CurrentThreadId()
{
    return std::this_thread::get_id();
}

void SleepMs(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

double ThreadCpuSeconds()
{
    timespec t{};
    // A failing clock reads as zero seconds, not as an error.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Thread::~Thread()
{
    // An owner that forgot both: never terminate the process for it.
    if (mThread.joinable())
        mThread.detach();
}

Thread& Thread::operator=(Thread&& other) noexcept
{
    if (this != &other) {
        if (mThread.joinable())
            mThread.detach();
        mThread = std::move(other.mThread);
    }
    return *this;
}

bool Thread::Start(std::function<void()> body)
{
    if (mThread.joinable())
        return false;
    try {
        mThread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Thread::Join()
{
    // A thread joining itself would make std::thread throw, so a self-join does nothing.
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

void Thread::Detach()
{
    if (mThread.joinable())
        mThread.detach();
}

} // namespace plat
