#include "cGraphicsSceneDevice.h"

#include "cDirectGraphics.h"
#include "cGCamera.h"
#include "cGLight.h"
#include "cWin32Input.h"

namespace {
constexpr int32_t kMouseDevice = 2;
}

void cGraphicsSceneDevice::SetWorldMatrix(const cMatrix4& world)
{
    if (cDirectGraphics* graphics = cDirectGraphics::Existing())
        graphics->SetWorldMatrix(world);
}

void cGraphicsSceneDevice::ApplyCamera(cGCamera* camera)
{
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
    cDirectGraphics* graphics = cDirectGraphics::Existing();
    cGCamera* camera = graphics ? graphics->GetCamera() : nullptr;
    if (!camera)
        return false;
    const cWin32Input* input = cWin32Input::Existing();
    const float* mouse = input ? input->GetPosition(kMouseDevice) : nullptr;
    ray = camera->GetPickRay(mouse ? mouse[0] : 0.0f, mouse ? mouse[1] : 0.0f, 0.0f);
    return true;
}
