/*
 * Connects the scene to the graphics object. It owns a screen camera, set up as an orthographic
 * view sized to the screen quad, and gives pick rays at the mouse from that camera or from the
 * graphics object's current camera. Camera, light and world-matrix changes are passed through to
 * the graphics object, and it makes the motion animators and collision objects the scene asks for.
 * The screen camera counts only after SetupDefaultCamera; until then GetDefaultCamera returns null
 * and GetScreenMouseRay fails.
 */
#include "cGraphicsSceneDevice.h"

#include "cDirectGraphics.h"
#include "cGCamera.h"
#include "cGLight.h"
#include "cGSceneCollision.h"
#include "cMotionAnimator.h"
#include "cScreenQuad.h"
#include "cWin32Input.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"

namespace {
constexpr int32_t kMouseDevice = 2;
}

cGraphicsSceneDevice::cGraphicsSceneDevice() : mScreenCamera(std::make_unique<cGCamera>()) {}

cGraphicsSceneDevice::~cGraphicsSceneDevice()
{
    // A device outliving the scene device must not keep its camera pointer.
    if (cDirectGraphics* graphics = GetGraphicsObject())
        if (graphics->GetCamera() == mScreenCamera.get())
            graphics->SetCamera(nullptr);
}

void cGraphicsSceneDevice::SetupDefaultCamera(cGameObject*)
{
    // Used when there is no graphics object or no screen quad.
    float width = 1024.0f, height = 768.0f;
    cDirectGraphics* graphics = GetGraphicsObject();
    if (graphics && graphics->GetScreenQuad()) {
        const auto& rect = graphics->GetScreenQuad()->GetScreenRect();
        // Taken from the screen quad's rectangle. For example, left 0 and right 800 give a width
        // of 800.
        width = float(rect.right - rect.left);
        height = float(rect.bottom - rect.top);
    }
    mScreenCamera->SetOrthoOffCenter(0.5f, -0.5f, width, height, 1.0f, 2000.0f);
    cMatrix4 placement;
    placement.SetLookAt({0.0f, 0.0f, -1800.0f}, {0.0f, 0.0f, 0.0f});
    mScreenCamera->SetTransform(placement);
    // From here on the screen camera is returned and used for pick rays.
    mScreenCameraSet = true;
}

cGCamera* cGraphicsSceneDevice::GetDefaultCamera()
{
    // Without a device nothing is drawn, and nothing is culled either.
    return mScreenCameraSet && GetGraphicsObject() ? mScreenCamera.get() : nullptr;
}

bool cGraphicsSceneDevice::GetScreenMouseRay(cRay& ray)
{
    // Without the screen camera or a device, the call fails and the ray is left unchanged.
    if (!mScreenCameraSet || !GetGraphicsDevice())
        return false;
    const cWin32Input* input = cWin32Input::Existing();
    // With no input object or no position, the pick is made at (0, 0).
    const float* mouse = input ? input->GetPosition(kMouseDevice) : nullptr;
    ray = mScreenCamera->GetPickRay(mouse ? mouse[0] : 0.0f, mouse ? mouse[1] : 0.0f, 0.0f);
    return true;
}

cMotionBase* cGraphicsSceneDevice::CreateMotion(cObjectTransform& transform, const cResourceRef& motion)
{
    return new cMotionAnimator(transform, motion);
}

cCollisionRef* cGraphicsSceneDevice::LoadCollision(const cResourceRef& collision)
{
    return new cGSceneCollision(collision);
}

void cGraphicsSceneDevice::SetWorldMatrix(const cMatrix4& world)
{
    // Ignored without a graphics object.
    if (cDirectGraphics* graphics = GetGraphicsObject())
        graphics->SetWorldMatrix(world);
}

void cGraphicsSceneDevice::ApplyCamera(cGCamera* camera)
{
    // A null camera or null lights are ignored.
    if (camera)
        camera->Apply();
}

void cGraphicsSceneDevice::ApplyLights(cGLight* lights)
{
    if (lights)
        lights->Apply();
}

void cGraphicsSceneDevice::DisableLights()
{
    cGLight::DisableLights();
}

const cFrustum* cGraphicsSceneDevice::GetFrustum(cGCamera* camera)
{
    return camera ? &camera->GetFrustum() : nullptr;
}

bool cGraphicsSceneDevice::GetDeviceMouseRay(cRay& ray)
{
    cDirectGraphics* graphics = GetGraphicsObject();
    // Uses whatever camera the graphics object currently has, which need not be the screen camera.
    // With none, the call fails and the ray is left unchanged.
    cGCamera* camera = graphics ? graphics->GetCamera() : nullptr;
    if (!camera)
        return false;
    const cWin32Input* input = cWin32Input::Existing();
    const float* mouse = input ? input->GetPosition(kMouseDevice) : nullptr;
    ray = camera->GetPickRay(mouse ? mouse[0] : 0.0f, mouse ? mouse[1] : 0.0f, 0.0f);
    return true;
}
