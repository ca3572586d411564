/*
 * Destruction first leaves the device-resource registry, so no reset walk reaches this object,
 * then releases and forgets the held device object.
 */
#include "cDeviceResource.h"

#include "cDeviceResourceRegistry.h"

cDeviceResource::~cDeviceResource()
{
    LeaveDeviceRegistry();
    ReleaseResource();
}

void cDeviceResource::JoinDeviceRegistry()
{
    cDeviceResourceRegistry::Get().Add(this);
}

void cDeviceResource::LeaveDeviceRegistry()
{
    cDeviceResourceRegistry::Get().Remove(this);
}

void cDeviceResource::ReleaseResource()
{
    if (mResource) {
        mResource->Release();
        mResource = nullptr;
    }
}
