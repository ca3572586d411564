/*
 * Runs a particle effect for its owner: the constructor keeps the owner always rendered, joins its
 * animation list and binds the "effect" and "shader" properties. Each Update copies the owner's
 * world colour and translation into the effect before advancing it.
 */
#include "cEffectMaterial.h"

#include "PropertyKinds.h"
#include "cGameObject.h"

cEffectMaterial::cEffectMaterial(cGameObject* owner) : mOwner(owner)
{
    owner->SetFlags(cGameObject::kAlwaysRender, true);
    owner->GetAnimations().Add(this);
    static const cName effect("effect"), shader("shader");
    cPropertyTable& table = owner->GetProperties();
    PropertyKinds::AddResourceRef(table, effect, [this](const cResourceRef& ref) { SelectEffect(ref); });
    PropertyKinds::AddName(table, shader, [this](const cName& name) { SetEffect(name); });
}

cEffectMaterial::~cEffectMaterial() = default;

void cEffectMaterial::SetEffect(const cName& shader)
{
    mEffect.SetEffectResource(shader);
}

void cEffectMaterial::SelectEffect(const cResourceRef& ref)
{
    mEffect.SetEffect(ref);
    // The item name is kept only when the effect accepted the reference, so GetName and
    // GetLengthOf report nothing for a reference that selected no effect.
    mSelected = mEffect.GetSelected() ? ref.item : cName::FromId(-1);
}

cName cEffectMaterial::GetName() const
{
    return mEffect.GetSelected() ? mSelected : cName::FromId(-1);
}

bool cEffectMaterial::HasState(uint32_t mask) const
{
    switch (mask) {
    // Both bits must hold together, so this asks for a live and active effect; other bit
    // combinations report false.
    case kStatePlaying | kStateLoop:
        return mEffect.IsAlive() && mEffect.IsActive();
    case kStatePlaying:
        return mEffect.IsAlive();
    case kStateLoop:
        return mEffect.IsActive();
    default:
        return false;
    }
}

float cEffectMaterial::GetLengthOf(const cName& name) const
{
    return mEffect.GetSelected() && name == mSelected ? mEffect.GetDuration() : 0.0f;
}

void cEffectMaterial::Update(float dt)
{
    mEffect.SetColor(mOwner->GetTransform().GetWorldColor());
    const cMatrix4& world = mOwner->GetWorld();
    mEffect.SetPosition(world.m[3][0], world.m[3][1], world.m[3][2]);
    mEffect.Update(dt);
}
