#include "location/cLocationHost.h"

#include <atomic>

namespace {
// Read by loader threads while the game thread sets it.
std::atomic<const cLocationPorts*> gPorts{nullptr};
} // namespace

void SetLocationPorts(const cLocationPorts* ports)
{
    gPorts = ports;
}

const cLocationPorts* LocationPorts()
{
    return gPorts.load();
}

cLocationHost* LocationHost()
{
    const cLocationPorts* ports = gPorts.load();
    return ports ? &ports->game : nullptr;
}
