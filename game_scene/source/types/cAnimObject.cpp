/*
 * Builds an animation object that creates its own animated-texture material and registers it as
 * its drawable; each write of the "source" text property is passed to that material's SetSource as
 * a name.
 */
#include "cAnimObject.h"

#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cAnimTextureMaterial.h"

cAnimObject::cAnimObject(const cName& name, cGameObject* parent)
    : cGameObject(name, parent), mMaterial(new cAnimTextureMaterial(this))
{
    SetDrawable(mMaterial);
    static const cName source("source");
    PropertyKinds::AddText(GetProperties(), source,
                           [this](const std::string& text) { mMaterial->SetSource(cName(text)); });
}

const cName& cAnimObject::TypeName() const
{
    return TypeNameAnimObject();
}

cGameObject* cAnimObject::Create(const cName& name, cGameObject* parent)
{
    // With nothrow new, running out of memory returns null instead of throwing.
    return new (std::nothrow) cAnimObject(name, parent);
}
