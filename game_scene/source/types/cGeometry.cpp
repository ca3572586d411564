/*
 * Builds a geometry object that creates a sprite material with itself as owner and registers it as
 * its drawable; it adds no properties of its own.
 */
#include "cGeometry.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cSpriteMaterial.h"

cGeometry::cGeometry(const cName& name, cGameObject* parent)
    : cGameObject(name, parent), mSprite(new cSpriteMaterial(this))
{
    SetDrawable(mSprite);
}

const cName& cGeometry::TypeName() const
{
    return TypeNameGeometry();
}

cGameObject* cGeometry::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cGeometry(name, parent);
}
