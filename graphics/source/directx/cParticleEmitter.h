#pragma once
#include <memory>
#include <vector>

#include "cParticleSystem.h"
#include "cParticlesResource.h"

class cParticleEffect;

// One emitter of a playing effect: its shape and one system per system
// description.
class cParticleEmitter
{
public:
    cParticleEmitter(cParticleEffect& effect, const cParticlesResource::EmitterDesc& desc);
    virtual ~cParticleEmitter();

    // A point of the emission shape around the effect's position.
    void ShapePoint(float out[3]) const;
    // One of its systems is alive.
    bool IsAlive() const;

    cParticleEffect& GetEffect() const { return mEffect; }
    const cParticlesResource::EmitterDesc& GetDesc() const { return mDesc; }
    std::vector<std::unique_ptr<cParticleSystem>>& GetSystems() { return mSystems; }

private:
    cParticleEffect& mEffect;
    const cParticlesResource::EmitterDesc& mDesc;
    std::vector<std::unique_ptr<cParticleSystem>> mSystems;
};
