#pragma once
#include "cSceneDevice.h"

// The scene's calls forwarded to the graphics device, its cameras and light
// sets; without a device they do nothing. The default scene device.
class cGraphicsSceneDevice : public cSceneDevice
{
public:
    void SetWorldMatrix(const cMatrix4& world) override;
    void ApplyCamera(cGCamera* camera) override;
    void ApplyLights(cGLight* lights) override;
    void DisableLights() override;
    const cFrustum* GetFrustum(cGCamera* camera) override;
    // The device's current camera through the mouse position, at depth 0.
    bool GetDeviceMouseRay(cRay& ray) override;
};
