#pragma once
#include "GfxUnknown.h"

// Base of every object that holds a device object (texture, vertex or index
// buffer). Objects in the default pool join the device-resource registry so
// that a device reset can release them before it and make them again after.
//
// A class that overrides OnLost or OnReset and can be destroyed while a
// reset runs on another thread calls LeaveDeviceRegistry() first in its own
// destructor, so the reset never calls into a half-destroyed object.
class cDeviceResource
{
public:
    cDeviceResource() = default;
    virtual ~cDeviceResource();
    cDeviceResource(const cDeviceResource&) = delete;
    cDeviceResource& operator=(const cDeviceResource&) = delete;

    virtual void OnLost() {}
    virtual void OnReset() {}

    plat::GfxUnknown* GetResource() const { return mResource; }

protected:
    // Joins the registry unless already in it; leaving is idempotent.
    void JoinDeviceRegistry();
    void LeaveDeviceRegistry();
    // Releases the held object and forgets it.
    void ReleaseResource();

    plat::GfxUnknown* mResource = nullptr;
};
