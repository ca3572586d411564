#pragma once
#include <cstdint>

#include "GfxTypes.h"

class cEffect;

// What AddLight takes: 20 four-byte fields.
struct cLightDesc
{
    int32_t type = 0; // 0 point, 1 spot, 2 directional
    float ambient[4] = {};
    float diffuse[4] = {};
    float specular[4] = {};
    float range = 0, falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};
static_assert(sizeof(cLightDesc) == 80);

class cMatrix4;

// A set of up to four fixed-function lights that a scene applies before it
// draws. One set at a time is current.
class cGLight
{
public:
    static constexpr int32_t kMaxLights = 4;

    cGLight();
    ~cGLight();
    cGLight(const cGLight&) = delete;
    cGLight& operator=(const cGLight&) = delete;

    // The new index, or -1 (nothing changed) when four lights are held.
    int32_t AddLight(const cLightDesc& desc);
    // Position := the matrix's translation row; ignored unless index < count.
    void SetLightPosition(int32_t index, const cMatrix4& matrix);
    // Lighting on and the lights set and enabled; nothing for an empty set.
    void Apply();
    static void DisableLights();
    void Clear();
    // Only while this set is current: the lights go to the effect's shader.
    void ApplyToEffect(cEffect& effect) const;

    static cGLight* GetCurrent();
    int32_t GetCount() const { return mCount; }
    const plat::GfxLight& GetLight(int32_t index) const { return mLights[index]; }
    const float* GetPosition(int32_t index) const { return mPositions[index]; }

private:
    plat::GfxLight mLights[kMaxLights];
    float mPositions[kMaxLights][3];
    float mAmbient[kMaxLights][4];
    float mDiffuse[kMaxLights][4];
    float mSpecular[kMaxLights][4];
    int32_t mCount = 0;
};
