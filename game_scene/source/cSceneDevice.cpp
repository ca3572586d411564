#include "cSceneDevice.h"

namespace {
cSceneDevice*& Installed()
{
    static cSceneDevice* device = nullptr;
    return device;
}
} // namespace

cSceneDevice& cSceneDevice::Current()
{
    static cSceneDevice none;
    cSceneDevice* device = Installed();
    return device ? *device : none;
}

void cSceneDevice::Install(cSceneDevice* device)
{
    Installed() = device;
}
