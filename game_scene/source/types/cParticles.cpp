/*
 * Makes a game object that draws through an effect material it creates and installs as its
 * drawable; Create builds one without throwing and yields null if allocation fails.
 */
#include "cParticles.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cEffectMaterial.h"

cParticles::cParticles(const cName& name, cGameObject* parent) : cGameObject(name, parent), mMaterial(new cEffectMaterial(this))
{
    SetDrawable(mMaterial);
}

const cName& cParticles::TypeName() const
{
    return TypeNameParticles();
}

cGameObject* cParticles::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cParticles(name, parent);
}
