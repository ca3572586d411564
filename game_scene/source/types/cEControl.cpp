/*
 * Lets an econtrol subtree update and collect for drawing only while IsActiveNow holds, that is,
 * while the global low-quality flag differs from the "low_quality" bool property.
 */
#include "cEControl.h"

#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"

cEControl::cEControl(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    static const cName lowQuality("low_quality");
    PropertyKinds::AddBoolField(GetProperties(), lowQuality, &mLowQuality);
}

const cName& cEControl::TypeName() const
{
    return TypeNameEControl();
}

void cEControl::Update(float dt)
{
    // When inactive, the base update is skipped entirely for this object.
    if (IsActiveNow())
        cGameObject::Update(dt);
}

void cEControl::CollectRender(RenderList& list, cRenderContext*& context)
{
    if (IsActiveNow())
        cGameObject::CollectRender(list, context);
}

cGameObject* cEControl::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cEControl(name, parent);
}
