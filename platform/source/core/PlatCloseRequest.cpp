/*
 * Keeps close state in atomics: a flag for a waiting request, the first signal that asked, and a
 * count of nested closing phases.
 */
#include "PlatCloseRequest.h"

#include <atomic>
#include <cstring>

namespace plat {

namespace {
// Lock-free, so that a signal handler may set it.
std::atomic<int> gCloseRequested{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> gClosing{0};
std::atomic<int> gCloseSignal{0};
} // namespace

void RequestClose(int signal)
{
    if (signal != 0) {
        int none = 0;
        // Swaps only from 0, so the first signal stays and later ones are dropped.
        gCloseSignal.compare_exchange_strong(none, signal);
    }
    gCloseRequested.store(1);
}

int CloseSignal()
{
    return gCloseSignal.load();
}

std::string SignalName(int signal)
{
    if (const char* name = sigabbrev_np(signal))
        return std::string("SIG") + name;
    return "signal " + std::to_string(signal);
}

bool IsCloseRequested()
{
    return gCloseRequested.load(std::memory_order_relaxed) != 0;
}

bool TakeCloseRequest()
{
    // Reads and clears in one step, so of two callers taking one request only one sees true.
    return gCloseRequested.exchange(0) != 0;
}

void BeginClosing()
{
    gClosing.fetch_add(1);
}

void EndClosing()
{
    gClosing.fetch_sub(1);
}

bool IsClosing()
{
    // Either a waiting request or any unmatched BeginClosing makes this true.
    return IsCloseRequested() || gClosing.load() != 0;
}

} // namespace plat
