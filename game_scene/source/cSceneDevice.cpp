/*
 * Holds the installed scene device in a function-local static; Current returns it, or else one
 * lazily built graphics forwarder.
 */
#include "cSceneDevice.h"

#include "cGraphicsSceneDevice.h"

namespace {
cSceneDevice*& Installed()
{
    static cSceneDevice* device = nullptr;
    return device;
}
} // namespace

cSceneDevice& cSceneDevice::Current()
{
    static cGraphicsSceneDevice graphics;
    cSceneDevice* device = Installed();
    return device ? *device : graphics;
}

void cSceneDevice::Install(cSceneDevice* device)
{
    Installed() = device;
}
