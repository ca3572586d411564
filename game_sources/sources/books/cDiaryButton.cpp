/*
 * Drives the diary button's looks with animations chosen from its state, and keeps a
 * script-started "shake" from being cut off. While "shake" plays, state changes are ignored.
 * Update notices when "shake" ends and applies the current state again.
 */
#include "books/cDiaryButton.h"

#include <new>

#include "ObjectTypeNames.h"

cDiaryButton::cDiaryButton(const cName& name, cGameObject* parent) : cButton(name, parent) {}

const cName& cDiaryButton::TypeName() const
{
    return TypeNameDiaryButton();
}

cGameObject* cDiaryButton::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cDiaryButton(name, parent);
}

void cDiaryButton::OnStateChanged()
{
    cAnimationList& animations = GetAnimations();
    static const cName shake("shake"), over("mouse_over"), normal("normal");
    if (animations.IsPlaying(shake))
        return;
    // Hover runs "mouse_over" forwards, resuming it if it is current. Leaving runs it back, or
    // plays "normal" when "mouse_over" is not current. Pushed and disabled keep whatever clip is
    // on.
    switch (mState) {
    case kStateOver:
        if (animations.IsCurrent(over)) {
            animations.SetReverse(over, false);
            animations.Resume(over);
        } else {
            animations.Play(over);
        }
        break;
    case kStatePushed:
    case kStateDisabled:
        break;
    default:
        if (animations.IsCurrent(over)) {
            animations.SetReverse(over, true);
            animations.Resume(over);
        } else {
            animations.Play(normal);
        }
        break;
    }
}

// "Shake" is sampled before the base update, so an end during this frame is seen. Then
// "mouse_over" is played and stopped, and the state is applied again.
void cDiaryButton::Update(float dt)
{
    cAnimationList& animations = GetAnimations();
    static const cName shake("shake"), over("mouse_over");
    const bool shaking = animations.IsPlaying(shake);
    cGameObject::Update(dt);
    if (shaking && !animations.IsPlaying(shake)) {
        animations.Play(over);
        animations.Stop(over);
        OnStateChanged();
    }
}
