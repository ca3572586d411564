#pragma once
#include <memory>

#include "cSceneDevice.h"

class cGCamera;

// The scene's calls forwarded to the graphics device, its cameras and light
// sets; without a device they do nothing. The default scene device.
class cGraphicsSceneDevice : public cSceneDevice
{
public:
    cGraphicsSceneDevice();
    ~cGraphicsSceneDevice() override;

    void SetWorldMatrix(const cMatrix4& world) override;
    void ApplyCamera(cGCamera* camera) override;
    void ApplyLights(cGLight* lights) override;
    void DisableLights() override;
    const cFrustum* GetFrustum(cGCamera* camera) override;
    // The device's current camera through the mouse position, at depth 0.
    bool GetDeviceMouseRay(cRay& ray) override;
    // Orthographic over the device's screen rectangle (1024 x 768 without
    // a device), seen from (0, 0, -1800): x right, y up, z away.
    void SetupDefaultCamera(cGameObject* cameraObject) override;
    cGCamera* GetDefaultCamera() override;
    bool GetScreenMouseRay(cRay& ray) override;
    cMotionBase* CreateMotion(cObjectTransform& transform, const cResourceRef& motion) override;
    cCollisionRef* LoadCollision(const cResourceRef& collision) override;

private:
    std::unique_ptr<cGCamera> mScreenCamera;
    bool mScreenCameraSet = false;
};
