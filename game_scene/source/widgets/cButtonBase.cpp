/*
 * Holds the mouse state machine, events and sounds shared by every button. HandleInput hit tests
 * each frame, moves between normal, over and pushed, fires the events and plays the sounds;
 * SetState calls the subclass's OnStateChanged only when the state really changes. Enabling and
 * loading reset the state to normal or disabled.
 */
#include "cButtonBase.h"

#include "PropertyKinds.h"
#include "cSnd.h"
#include "cWin32Input.h"

namespace {
const cName& OnClickName()
{
    static const cName name("on_click");
    return name;
}
const cName& OnSelectName()
{
    static const cName name("on_select");
    return name;
}
const cName& OnMouseDownName()
{
    static const cName name("on_mouse_down");
    return name;
}
const cName& OnMouseUpName()
{
    static const cName name("on_mouse_up");
    return name;
}
} // namespace

cButtonBase::cButtonBase(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    // Creates the four event slots up front; the click sound starts as "button" until "click_snd"
    // changes it.
    EventSlot(OnClickName());
    EventSlot(OnSelectName());
    EventSlot(OnMouseDownName());
    EventSlot(OnMouseUpName());
    SetSoundByName(mClickSound, cName("button"));

    cPropertyTable& table = GetProperties();
    PropertyKinds::AddName(table, cName("click_snd"), [this](const cName& n) { SetSoundByName(mClickSound, n); });
    PropertyKinds::AddName(table, cName("select_snd"), [this](const cName& n) { SetSoundByName(mSelectSound, n); });
}

cButtonBase::~cButtonBase()
{
    // Releases the sound resources before the rest of the object is destroyed.
    mClickSound.Reset();
    mSelectSound.Reset();
}

void cButtonBase::PlaySound(const cSndResourcePtr& sound)
{
    // An empty sound, or no current sound system, plays nothing.
    if (!sound)
        return;
    if (cSnd* snd = cSnd::Current())
        snd->GetSoundGroup().Play(sound, false);
}

void cButtonBase::ClearSiblings(const cName& property)
{
    cGameObject* parent = GetParent();
    if (!parent)
        return;
    // A copy: a sibling's handler may change the child list.
    const std::vector<cGameObject*> siblings = parent->GetChildren();
    // Each sibling is assumed to have the property; Get's result is used without a check.
    for (cGameObject* sibling : siblings)
        if (sibling != this)
            sibling->GetProperties().Get(property)->SetBool(false);
}

void cButtonBase::SetState(int32_t state)
{
    if (state == mState)
        return;
    mState = state;
    OnStateChanged();
}

void cButtonBase::OnLoaded()
{
    // mState starts at none, so this first call always reaches OnStateChanged.
    SetState(IsEnabled() ? kStateNormal : kStateDisabled);
}

void cButtonBase::SetEnabled(bool enabled)
{
    if (IsEnabled() == enabled)
        return;
    cGameObject::SetEnabled(enabled);
    SetState(enabled ? kStateNormal : kStateDisabled);
}

void cButtonBase::OnClick()
{
    FireEvent(OnClickName());
}

bool cButtonBase::HandleInput()
{
    const bool inside = HitTestShape();
    // Disabled and normal both count as not hovered.
    const bool wasOver = mState == kStateOver || mState == kStatePushed;
    int32_t next = mState;
    if (inside != wasOver) {
        // Entering plays the select sound and fires "on_select"; leaving drops back to normal,
        // which also cancels a push.
        if (inside) {
            PlaySound(mSelectSound);
            FireEvent(OnSelectName());
            next = kStateOver;
        } else {
            next = kStateNormal;
        }
    }

    const cWin32Input* input = cWin32Input::Existing();
    const bool pressed = input && input->WasPressed(cWin32Input::kMousePrimary);
    const bool released = input && input->WasReleased(cWin32Input::kMousePrimary);
    // A press and a release in one frame are handled as the press only.
    if (inside && pressed) {
        next = kStatePushed;
        PlaySound(mClickSound);
        FireEvent(OnMouseDownName());
    } else if (released) {
        // A release counts as a click only if the button is still pushed, meaning the pointer
        // never left after the press.
        bool result = false;
        if (mState == kStatePushed) {
            // Read from the slot before OnClick fires it.
            result = static_cast<bool>(EventSlot(OnClickName()));
            OnClick();
        }
        if (mState != kStateDisabled && mState != kStateNormal)
            SetState(kStateNormal);
        // "on_mouse_up" fires on every release, even outside the button or after a cancelled push.
        FireEvent(OnMouseUpName());
        // Returns before SetState(next), so a hover change seen on the release frame takes effect
        // on the next frame.
        return result;
    }
    SetState(next);
    return false;
}
