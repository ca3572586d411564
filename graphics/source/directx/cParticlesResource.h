#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "cEffectResource.h"
#include "tRegisteredResource.h"
#include "cTextureResource.h"

// "particles": named particle effects read from one little-endian binary
// file. Only descriptions live here; cParticleEffect plays them.
//
// The reader is all or nothing: a count, size, key index or value that does
// not fit leaves the resource empty and reports why.
class cParticlesResource : public tRegisteredResource<cParticlesResource>
{
public:
    // Emission shapes of an emitter; other values emit at the effect's position.
    enum Shape : uint32_t
    {
        kPoint = 0,
        kRing = 1,
        kSegment = 2,
        kBox = 3,
    };

    // Bounds that keep a damaged file from asking for huge memory.
    static constexpr uint32_t kMaxSamples = 4096;

    struct RangeKey
    {
        uint32_t index = 0;
        float minimum = 0.0f;
        float maximum = 0.0f;
    };
    struct CountKey
    {
        uint32_t index = 0;
        uint32_t minimum = 0;
        uint32_t maximum = 0;
    };
    struct AlphaKey
    {
        uint32_t index = 0;
        float alpha = 1.0f;
    };
    struct ColorKey
    {
        uint32_t index = 0;
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    };

    struct SystemDesc
    {
        uint32_t samples = 0;
        float duration = 0.0f;
        bool loop = false;
        bool oneRandomPerParticle = false;
        uint32_t blendMode = 0;
        float reserved0 = 0.0f;
        float lifetimeMin = 0.0f;
        float lifetimeMax = 0.0f;
        std::vector<CountKey> emission;
        std::vector<RangeKey> velocity[3];
        std::vector<RangeKey> size;
        std::vector<RangeKey> rotationSpeed;
        std::vector<AlphaKey> alpha;
        std::vector<ColorKey> color;
        float texRect[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // left u, top v, right u, bottom v
        cName textureName;
        cName effectName;
        cName thirdName;
        uint32_t reserved1 = 0;
        cResourcePtr<cTextureResource> texture;
        cResourcePtr<cEffectResource> effect;
    };
    struct EmitterDesc
    {
        uint32_t shape = kPoint;
        float a[3] = {0.0f, 0.0f, 0.0f};
        float b[3] = {0.0f, 0.0f, 0.0f};
        float angleEnd = 0.0f;
        std::vector<SystemDesc> systems;
    };
    struct EffectDesc
    {
        cName animation;
        float startDelay = 0.0f;
        std::vector<EmitterDesc> emitters;
    };
    using EffectMap = std::map<cName, EffectDesc>;

    cParticlesResource(const cName& name, cResourceEntry* entry);
    ~cParticlesResource() override;

    // True in every case; a damaged file leaves no effect (reported).
    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    // Parses a whole file into `out` (texture and effect handles unbound).
    // False with `why` set, and `out` untouched, when the data is damaged.
    static bool ReadEffects(cStream& stream, EffectMap& out, const char** why);

    // Null for a name the resource does not hold.
    const EffectDesc* FindEffect(const cName& name) const;
    const EffectMap& GetEffects() const { return mEffects; }

private:
    EffectMap mEffects;
};

cResourceRegistry& ParticlesRegistry();
// Creates the resource manager when needed.
void SetParticlesByName(cResourcePtr<cParticlesResource>& handle, const cName& name);
// "particles"; called once by the device constructor.
void RegisterParticlesResourceType();
