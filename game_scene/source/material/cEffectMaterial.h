#pragma once
#include "cAnimation.h"
#include "cDrawable.h"
#include "cParticleEffect.h"
#include "cResourceRef.h"

class cGameObject;

// Plays one named effect of a "particles" resource at the owner's world
// position, capped by its world colour. Playing the animation of the
// effect's name restarts it. The owner is always collected for drawing (the
// particles live in world space, outside its box). Properties on the owner:
// "effect", "shader".
class cEffectMaterial : public cDrawable, public cAnimation
{
public:
    explicit cEffectMaterial(cGameObject* owner);
    ~cEffectMaterial() override;

    cAnimation* GetAnimation() override { return this; }
    void Draw() override { mEffect.Draw(); }
    // The live "geffect" of that name as the effect's shader (none clears it).
    virtual void SetEffect(const cName& shader);

    void SelectEffect(const cResourceRef& ref);
    cParticleEffect& GetEffect() { return mEffect; }

    cName GetName() const override;
    bool HasState(uint32_t mask) const override;
    float GetTime() const override { return 0.0f; }
    float GetLengthOf(const cName& name) const override;
    float GetLength() const override { return mEffect.GetDuration(); }
    void SetSpeed(const cName&, float) override {}
    void SetLoop(const cName&, bool) override {}
    void SetTime(float) override {}
    void SetProgress(float) override {}
    void SetReverse(bool) override {}
    void Play(const cName& name) override { mEffect.Restart(name); }
    void Resume() override {}
    void Stop() override { mEffect.Stop(); }
    void Update(float dt) override;

private:
    cGameObject* mOwner;
    cParticleEffect mEffect;
    cName mSelected = cName::FromId(-1);
};
