#pragma once
#include <memory>
#include <vector>

#include "cColor.h"
#include "cEffectResource.h"
#include "cParticleEmitter.h"
#include "cParticlesResource.h"
#include "cResourceRef.h"

// Plays one effect of a "particles" resource: bound with SetEffect, started
// with Restart by its animation name, advanced with Update and drawn with
// Draw every frame. The owner places it and may tint it; the colour is an
// upper bound for every particle's colour.
class cParticleEffect
{
public:
    cParticleEffect();
    virtual ~cParticleEffect();
    cParticleEffect(const cParticleEffect&) = delete;
    cParticleEffect& operator=(const cParticleEffect&) = delete;

    // Binds the resource and selects its effect of that name. Found: one
    // emitter per description replaces the current ones. Not found: no
    // description and no emitters. Either way the effect is not playing.
    void SetEffect(const cName& particles, const cName& effect);
    void SetEffect(const cResourceRef& ref) { SetEffect(ref.resource, ref.item); }
    // Only for the selected description's animation name: starts over.
    void Restart(const cName& animation);
    void Update(float dt);
    void Draw();
    // No new emission; the live particles die out.
    void Stop();

    bool IsAlive() const;
    bool IsActive() const;
    // The longest (lifetime max + duration) of its systems; 0 without any.
    float GetDuration() const;

    void SetPosition(float x, float y, float z);
    const float* GetPosition() const { return mPosition; }
    void SetColor(const cColor& color) { mColor = color; }
    const cColor& GetColor() const { return mColor; }
    // The "geffect" used by systems without an effect of their own.
    void SetEffectResource(const cName& name);
    cEffectResource* GetEffectResource() const { return mEffect.Get(); }

    float GetTime() const { return mTime; }
    bool IsPlaying() const { return mPlaying; }
    const cParticlesResource::EffectDesc* GetSelected() const { return mSelected; }
    cParticlesResource* GetParticles() const { return mParticles.Get(); }
    std::vector<std::unique_ptr<cParticleEmitter>>& GetEmitters() { return mEmitters; }

private:
    bool AnyEmitterAlive() const;

    float mTime = 0.0f;
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    cResourcePtr<cParticlesResource> mParticles;
    cResourcePtr<cEffectResource> mEffect;
    std::vector<std::unique_ptr<cParticleEmitter>> mEmitters;
    const cParticlesResource::EffectDesc* mSelected = nullptr;
    bool mPlaying = false;
    cColor mColor{1.0f, 1.0f, 1.0f, 1.0f};
};
