/*
 * Collects up to kMaxLights device lights, plus parallel position and colour arrays for shaders.
 * Apply turns lighting on, makes this set the process-wide current one and enables its lights on
 * the device. DisableLights undoes that for every slot. ApplyToEffect feeds the arrays to an
 * effect's current shader, but only while this set is current, so lights must be added and placed
 * before they reach a shader.
 */
#include "cGLight.h"

#include <atomic>
#include <cstring>

#include "GfxDevice.h"
#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "cDirectGraphics.h"
#include "cEffect.h"
#include "cMatrix4.h"

namespace {

// One pointer shared by every light set; destroying the current set clears it through
// DisableLights.
std::atomic<cGLight*>& Current()
{
    static std::atomic<cGLight*> current{nullptr};
    return current;
}

void SetLighting(bool on)
{
    // Through the graphics object when there is one, else straight to the device's render state.
    if (cDirectGraphics* graphics = GetGraphicsObject())
        graphics->SetLighting(on);
    else if (plat::GfxDevice* device = GetGraphicsDevice())
        device->SetRenderState(plat::GFXRS_LIGHTING, on ? 1u : 0u);
}

} // namespace

cGLight::cGLight()
{
    std::memset(mLights, 0, sizeof mLights);
    std::memset(mPositions, 0, sizeof mPositions);
    // Every colour slot starts at 1.0 in all four channels.
    for (int i = 0; i < kMaxLights; ++i)
        for (int c = 0; c < 4; ++c)
            mAmbient[i][c] = mDiffuse[i][c] = mSpecular[i][c] = 1.0f;
}

cGLight::~cGLight()
{
    DisableLights();
}

cGLight* cGLight::GetCurrent()
{
    return Current().load();
}

int32_t cGLight::AddLight(const cLightDesc& desc)
{
    // A full set returns -1 and changes nothing.
    if (mCount >= kMaxLights)
        return -1;
    const int32_t i = mCount;
    plat::GfxLight& light = mLights[i];
    std::memset(&light, 0, sizeof light);
    // The engine type is shifted by one into the device's numbering: type 0 becomes 1.
    light.type = uint32_t(desc.type + 1); // outside 0..2: a type the device refuses
    light.ambient = {desc.ambient[0], desc.ambient[1], desc.ambient[2], desc.ambient[3]};
    light.diffuse = {desc.diffuse[0], desc.diffuse[1], desc.diffuse[2], desc.diffuse[3]};
    light.specular = {desc.specular[0], desc.specular[1], desc.specular[2], desc.specular[3]};
    light.range = desc.range;
    light.falloff = desc.falloff;
    light.attenuation0 = desc.attenuation0;
    light.attenuation1 = desc.attenuation1;
    light.attenuation2 = desc.attenuation2;
    light.theta = desc.theta;
    light.phi = desc.phi;
    // The position stays zero until SetLightPosition; colours are copied as four-float rows for
    // the shader arrays.
    std::memset(mPositions[i], 0, sizeof mPositions[i]);
    std::memcpy(mAmbient[i], desc.ambient, sizeof mAmbient[i]);
    std::memcpy(mDiffuse[i], desc.diffuse, sizeof mDiffuse[i]);
    std::memcpy(mSpecular[i], desc.specular, sizeof mSpecular[i]);
    ++mCount;
    return i;
}

void cGLight::SetLightPosition(int32_t index, const cMatrix4& matrix)
{
    if (index < 0 || index >= mCount)
        return;
    // Only the matrix's translation is used; the light's direction stays zero from the memset.
    const cVector3 p = matrix.GetTranslation();
    mLights[index].position = {p.x, p.y, p.z};
    mPositions[index][0] = p.x;
    mPositions[index][1] = p.y;
    mPositions[index][2] = p.z;
}

void cGLight::Apply()
{
    // An empty set neither enables lighting nor becomes current, so the previous state stays.
    if (mCount <= 0)
        return;
    SetLighting(true);
    Current().store(this);
    if (plat::GfxDevice* device = GetGraphicsDevice())
        for (int32_t i = 0; i < mCount; ++i) {
            device->SetLight(uint32_t(i), &mLights[i]);
            device->LightEnable(uint32_t(i), true);
        }
}

void cGLight::DisableLights()
{
    SetLighting(false);
    Current().store(nullptr);
    // Every one of the kMaxLights slots is disabled, not only this set's count, so slots left on
    // by a larger set also go off.
    if (plat::GfxDevice* device = GetGraphicsDevice())
        for (uint32_t i = 0; i < kMaxLights; ++i)
            device->LightEnable(i, false);
}

void cGLight::Clear()
{
    DisableLights();
    mCount = 0;
}

void cGLight::ApplyToEffect(cEffect& effect) const
{
    // After another set's Apply or any DisableLights, this call does nothing.
    if (Current().load() != this)
        return;
    cDirectGraphicsShader* shader = effect.GetCurrentShader();
    if (!shader)
        return;
    shader->SetLightCount(mCount);
    shader->SetLightPositions(&mPositions[0][0], mCount);
    shader->SetLightAmbient(&mAmbient[0][0], mCount);
    shader->SetLightDiffuse(&mDiffuse[0][0], mCount);
    shader->SetLightSpecular(&mSpecular[0][0], mCount);
}
