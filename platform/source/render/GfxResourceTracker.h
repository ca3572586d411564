#pragma once
#include <atomic>
#include <cstdint>

namespace plat {

// Counts the caller-held resources a device Reset cares about. Shared by the
// device and its resources so that a resource may outlive its device.
class GfxResourceTracker
{
public:
    void Added(uint32_t pool) { if (pool == 0) mDefaultPool.fetch_add(1); }
    void Removed(uint32_t pool) { if (pool == 0) mDefaultPool.fetch_sub(1); }
    int DefaultPoolCount() const { return mDefaultPool.load(); }

private:
    std::atomic<int> mDefaultPool{0};
};

} // namespace plat
