#include "PlatCloseRequest.h"

#include <atomic>

namespace plat {

namespace {
// Lock-free, so that a signal handler may set it.
std::atomic<int> gCloseRequested{0};
static_assert(std::atomic<int>::is_always_lock_free);
} // namespace

void RequestClose()
{
    gCloseRequested.store(1);
}

bool IsCloseRequested()
{
    return gCloseRequested.load(std::memory_order_relaxed) != 0;
}

bool TakeCloseRequest()
{
    return gCloseRequested.exchange(0) != 0;
}

} // namespace plat
