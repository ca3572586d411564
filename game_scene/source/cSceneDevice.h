#pragma once
#include "cMatrix4.h"
#include "cRay.h"
#include "cResourceRef.h"

class cCollisionRef;
class cFrustum;
class cGCamera;
class cGLight;
class cGameObject;
class cMotionBase;
class cObjectTransform;

// Everything the scene tree asks of the graphics side, behind one
// replaceable interface. The base does nothing (no motion or collision is
// made, nothing is drawn, every box counts as inside the view); the one in
// force until another is installed forwards to the graphics device.
class cSceneDevice
{
public:
    virtual ~cSceneDevice() = default;

    // The device world transform for the next Draw.
    virtual void SetWorldMatrix(const cMatrix4& world) {}
    // Makes the camera current and writes its matrices to the device.
    virtual void ApplyCamera(cGCamera* camera) {}
    virtual void ApplyLights(cGLight* lights) {}
    virtual void DisableLights() {}
    // The camera's view frustum; null accepts every box.
    virtual const cFrustum* GetFrustum(cGCamera* camera) { return nullptr; }
    // Orthographic screen camera on the scene's camera object.
    virtual void SetupDefaultCamera(cGameObject* cameraObject) {}
    // The screen camera the render pass starts with (null: none).
    virtual cGCamera* GetDefaultCamera() { return nullptr; }
    // The screen camera's ray through the mouse; false when there is none.
    virtual bool GetScreenMouseRay(cRay& ray) { return false; }
    // The mouse ray of the device's current camera; false when there is none.
    virtual bool GetDeviceMouseRay(cRay& ray) { return false; }
    // The animator of the "motion" property over the object's placement.
    virtual cMotionBase* CreateMotion(cObjectTransform& transform, const cResourceRef& motion) { return nullptr; }
    // The gscene shape of the "collision" property (null: none made).
    virtual cCollisionRef* LoadCollision(const cResourceRef& collision) { return nullptr; }

    // The installed device (the graphics forwarder until Install); not owned.
    static cSceneDevice& Current();
    // Null restores the graphics forwarder.
    static void Install(cSceneDevice* device);
};
