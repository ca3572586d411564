/*
 * A button that shows its state by playing named animations instead of switching sprite frames.
 * cButtonBase calls OnStateChanged on each state change, and the names are built once and kept in
 * statics.
 */
#include "cButtonAnim.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cSpriteMaterial.h"

cButtonAnim::cButtonAnim(const cName& name, cGameObject* parent)
    : cButtonBase(name, parent), mSprite(new cSpriteMaterial(this))
{
    SetDrawable(mSprite);
}

const cName& cButtonAnim::TypeName() const
{
    return TypeNameButtonAnim();
}

void cButtonAnim::OnStateChanged()
{
    static const cName mouseOver("mouse_over"), pushed("pushed"), disabled("disabled"), normal("normal"),
        mouseLeave("mouse_leave"), fallback("default");
    // An object not enabled in its tree always shows "disabled", whatever mState holds.
    const int32_t state = HasFlags(kEnabledInTree) ? mState : kStateDisabled;
    cAnimationList& animations = GetAnimations();
    switch (state) {
    case kStateOver:
        // Hovering again must not restart a "mouse_over" that is already playing.
        if (!animations.IsPlaying(mouseOver))
            animations.Play(mouseOver);
        break;
    case kStatePushed:
        animations.Play(pushed);
        break;
    case kStateDisabled:
        animations.Play(disabled);
        break;
    default:
        animations.Play(normal);
        // After "normal", "mouse_leave" also plays unless the current animation is named
        // "default".
        if (animations.GetCurrentName() != fallback)
            animations.Play(mouseLeave);
        break;
    }
}

cGameObject* cButtonAnim::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cButtonAnim(name, parent);
}
