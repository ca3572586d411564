/*
 * Runs one selected effect description of a particles resource through its emitters and their
 * systems. SetEffect builds one emitter per emitter description and Restart resets every system.
 * Update advances the systems once the description's start delay has passed and clears mPlaying
 * when no emitter is alive. Draw draws them under the same delay rule. The emitters hold
 * references into the selected description, so they must be destroyed before the resource handle
 * can let it go.
 */
#include "cParticleEffect.h"

#include <algorithm>

cParticleEffect::cParticleEffect() = default;

cParticleEffect::~cParticleEffect()
{
    // Emitters go first, before the resource handles, for the same reason given in SetEffect.
    mEmitters.clear();
    mParticles.Reset();
    mEffect.Reset();
}

void cParticleEffect::SetEffect(const cName& particles, const cName& effect)
{
    // Emitters point into the descriptions of the resource held now: they
    // go before the handle can let that resource unload.
    mEmitters.clear();
    mSelected = nullptr;
    mPlaying = false;
    SetParticlesByName(mParticles, particles);
    const cParticlesResource::EffectDesc* found = mParticles ? mParticles->FindEffect(effect) : nullptr;
    if (!found)
        return;
    mSelected = found;
    for (const auto& emitter : found->emitters)
        mEmitters.push_back(std::make_unique<cParticleEmitter>(*this, emitter));
}

void cParticleEffect::Restart(const cName& animation)
{
    // Another animation name, or no selection, leaves the current state untouched.
    if (!mSelected || mSelected->animation != animation)
        return;
    mTime = 0.0f;
    mPlaying = true;
    for (auto& emitter : mEmitters)
        for (auto& system : emitter->GetSystems())
            system->Restart();
}

void cParticleEffect::Update(float dt)
{
    if (!mPlaying)
        return;
    mTime += dt;
    // Time runs during the start delay but no system updates. For example, with a delay of 0.5 and
    // dt 0.2, the systems first update on the third call, at time 0.6.
    if (mTime < mSelected->startDelay)
        return;
    for (auto& emitter : mEmitters)
        for (auto& system : emitter->GetSystems())
            system->Update(dt);
    mPlaying = AnyEmitterAlive();
}

void cParticleEffect::Draw()
{
    if (!mSelected || !mPlaying || mTime < mSelected->startDelay)
        return;
    for (auto& emitter : mEmitters)
        for (auto& system : emitter->GetSystems())
            system->Draw();
}

void cParticleEffect::Stop()
{
    // Stop keeps the effect playing only while particles still live, so Update keeps running it
    // until they die out.
    mPlaying = mSelected && mPlaying && AnyEmitterAlive();
    for (auto& emitter : mEmitters)
        for (auto& system : emitter->GetSystems())
            system->Stop();
}

bool cParticleEffect::AnyEmitterAlive() const
{
    return std::any_of(mEmitters.begin(), mEmitters.end(), [](const auto& e) { return e->IsAlive(); });
}

bool cParticleEffect::IsAlive() const
{
    return mSelected && mPlaying && AnyEmitterAlive();
}

bool cParticleEffect::IsActive() const
{
    for (const auto& emitter : mEmitters)
        for (const auto& system : emitter->GetSystems())
            if (system->IsEmitting())
                return true;
    return false;
}

float cParticleEffect::GetDuration() const
{
    float longest = 0.0f;
    for (const auto& emitter : mEmitters)
        for (const auto& system : emitter->GetSystems())
            longest = std::max(longest, system->GetDesc().lifetimeMax + system->GetDesc().duration);
    return longest;
}

void cParticleEffect::SetPosition(float x, float y, float z)
{
    mPosition[0] = x;
    mPosition[1] = y;
    mPosition[2] = z;
}

void cParticleEffect::SetEffectResource(const cName& name)
{
    SetEffectByName(mEffect, name);
}
