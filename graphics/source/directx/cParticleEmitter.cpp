/*
 * Builds one particle system per system description of its emitter description and gives those
 * systems their birth points. ShapePoint picks a point of the described shape and adds the
 * effect's current position, so new particles follow the effect as it moves.
 */
#include "cParticleEmitter.h"

#include <cmath>

#include "Random.h"
#include "cParticleEffect.h"

cParticleEmitter::cParticleEmitter(cParticleEffect& effect, const cParticlesResource::EmitterDesc& desc)
    : mEffect(effect), mDesc(desc)
{
    for (const auto& system : desc.systems)
        mSystems.push_back(std::make_unique<cParticleSystem>(system, *this));
}

cParticleEmitter::~cParticleEmitter() = default;

void cParticleEmitter::ShapePoint(float out[3]) const
{
    const float* at = mEffect.GetPosition();
    float p[3] = {0.0f, 0.0f, 0.0f};
    switch (mDesc.shape) {
    case cParticlesResource::kPoint:
        for (int i = 0; i < 3; ++i)
            p[i] = mDesc.a[i];
        break;
    case cParticlesResource::kRing: {
        const float radius = RandomFloat(mDesc.b[0], mDesc.b[1]);
        // Ring angles run in degrees from b[2] to angleEnd and are converted to radians. The
        // radius runs from b[0] to b[1], and the ring lies in the x-y plane with z left at 0.
        const float angle = RandomFloat(mDesc.b[2], mDesc.angleEnd) * 0.0174533f;
        p[0] = std::cos(angle) * radius;
        p[1] = std::sin(angle) * radius;
        break;
    }
    case cParticlesResource::kSegment: {
        const float t = RandomFloat(0.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
            p[i] = mDesc.a[i] + t * (mDesc.b[i] - mDesc.a[i]);
        break;
    }
    case cParticlesResource::kBox:
        for (int i = 0; i < 3; ++i)
            p[i] = RandomFloat(mDesc.a[i], mDesc.b[i]);
        break;
    // Unknown shapes emit at the effect's position itself.
    default:
        break;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = at[i] + p[i];
}

bool cParticleEmitter::IsAlive() const
{
    for (const auto& system : mSystems)
        if (system->IsAlive())
            return true;
    return false;
}
