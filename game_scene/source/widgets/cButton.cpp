/*
 * A button drawn by one sprite whose texture offset moves by half the texture in u or v to show
 * each state; cButtonBase drives the state and calls OnStateChanged.
 */
#include "cButton.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cSpriteMaterial.h"

cButton::cButton(const cName& name, cGameObject* parent) : cButtonBase(name, parent), mSprite(new cSpriteMaterial(this))
{
    SetDrawable(mSprite);
}

const cName& cButton::TypeName() const
{
    return TypeNameButton();
}

void cButton::OnStateChanged()
{
    switch (mState) {
    case kStateOver:
        mSprite->SetTextureOffset(0.0f, 0.5f);
        break;
    case kStatePushed:
        mSprite->SetTextureOffset(0.5f, 0.0f);
        break;
    case kStateDisabled:
        mSprite->SetTextureOffset(0.5f, 0.5f);
        break;
    // Normal and the initial none state both use the zero offset.
    default:
        mSprite->SetTextureOffset(0.0f, 0.0f);
        break;
    }
}

cGameObject* cButton::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cButton(name, parent);
}
