#include "location/cLocationHost.h"

#include <atomic>

namespace {
// Read by loader threads while the game thread sets it.
std::atomic<cLocationHost*> gHost{nullptr};
} // namespace

void SetLocationHost(cLocationHost* host)
{
    gHost = host;
}

cLocationHost* LocationHost()
{
    return gHost.load();
}
