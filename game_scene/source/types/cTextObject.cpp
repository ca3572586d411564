/*
 * Makes a game object that draws through a text material it creates and installs as its drawable;
 * Create builds one without throwing and yields null on allocation failure.
 */
#include "cTextObject.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cTextMaterial.h"

cTextObject::cTextObject(const cName& name, cGameObject* parent) : cGameObject(name, parent), mMaterial(new cTextMaterial(this))
{
    SetDrawable(mMaterial);
}

const cName& cTextObject::TypeName() const
{
    return TypeNameText();
}

cGameObject* cTextObject::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cTextObject(name, parent);
}
