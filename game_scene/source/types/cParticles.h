#pragma once
#include "cGameObject.h"

class cEffectMaterial;

// "particles": an object that plays a particle effect through its effect material.
class cParticles : public cGameObject
{
public:
    cParticles(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    cEffectMaterial* GetMaterial() const { return mMaterial; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cEffectMaterial* mMaterial;
};
