/*
 * An integer slider shown by moving its "button" child along the track and by the progress of the
 * animation "roll". OnLoaded must run first: it finds the button and track among the children and
 * measures the travel, and SetValue does nothing until a button is known. Drag mode claims the
 * modal state through SetModal, and on each held frame the pointer's distance along the axis is
 * mapped to a value.
 */
#include "cSlider.h"

#include <algorithm>
#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cGameScene.h"
#include "cSpriteMaterial.h"
#include "cWin32Input.h"
#include "win32.h"

namespace {
const cName& RollName()
{
    static const cName name("roll");
    return name;
}
} // namespace

cSlider::cSlider(const cName& name, cGameObject* parent) : cGameObject(name, parent), mSprite(new cSpriteMaterial(this))
{
    SetDrawable(mSprite);
    EventSlot(cName("on_change"));
    cPropertyTable& table = GetProperties();
    PropertyKinds::AddBoolField(table, cName("vertical"), &mVertical);
    // Changing a bound re-applies the current value, so the value is clamped into the new range.
    table.AddInt(cName("min"), [this](int32_t& v) { v = mMin; }, [this](const int32_t& v) { SetMin(v); });
    table.AddInt(cName("max"), [this](int32_t& v) { v = mMax; }, [this](const int32_t& v) { SetMax(v); });
    table.AddInt(cName("cur"), [this](int32_t& v) { v = mCurrent; }, [this](const int32_t& v) { SetValue(v); });
}

const cName& cSlider::TypeName() const
{
    return TypeNameSlider();
}

void cSlider::SetMin(int32_t value)
{
    mMin = value;
    SetValue(mCurrent);
}

void cSlider::SetMax(int32_t value)
{
    mMax = value;
    SetValue(mCurrent);
}

void cSlider::OnLoaded()
{
    static const cName objectName("object");
    cBox track = GetTransform().GetBounds().GetLocalBox();
    mButton = nullptr;
    for (cGameObject* child : GetChildren()) {
        if (!child->GetProperties().Has(objectName))
            continue;
        std::string role;
        child->GetProperties().Get(objectName)->GetText(role);
        if (role == "button")
            mButton = child;
        else if (role == "track")
            track = child->GetTransform().GetBounds().GetLocalBox();
    }
    const cBox button = mButton ? mButton->GetTransform().GetBounds().GetLocalBox() : cBox(cVector3(0, 0, 0), cVector3(0, 0, 0));
    // E.g. with the track x from 0 to 200 and a button from -10 to 10, travel starts at 10 and
    // extends 180.
    mTravelStart = cVector3(track.min.x + button.max.x, track.min.y + button.max.y, track.min.z + button.max.z);
    mTravelExtent = cVector3((track.max.x - track.min.x) - (button.max.x - button.min.x),
                             (track.max.y - track.min.y) - (button.max.y - button.min.y), track.max.z - track.min.z);
    GetAnimations().Play(RollName());
    GetAnimations().Stop(RollName());
}

float cSlider::Fraction() const
{
    // An empty range would divide by zero: it stands at its start.
    if (mMax == mMin)
        return 0.0f;
    // The differences are taken in 64 bits so extreme bounds cannot overflow; e.g. min 0, max 100
    // and current 25 give 0.25.
    return float(int64_t(mCurrent) - mMin) / float(int64_t(mMax) - mMin);
}

void cSlider::SetValue(int32_t value)
{
    // Without a button even the value is not stored.
    if (!mButton)
        return;
    mCurrent = value < mMin ? mMin : (value > mMax ? mMax : value);
    const float f = Fraction();
    const cVector3 offset = mVertical ? cVector3(0, f * mTravelExtent.y, 0) : cVector3(f * mTravelExtent.x, 0, 0);
    // The button's world matrix must be current before it is moved.
    UpdateTree();
    cMatrix4 move;
    // Moves by the change from the last offset, not from the start: going from 0.25 to 0.5 of 180
    // moves the button by 45.
    move.SetTranslation(offset - mLastOffset);
    mButton->SetWorldMatrix(mButton->GetWorld() * move);
    mLastOffset = offset;
    GetAnimations().SetProgress(RollName(), f);
    // Fires on every call, an unchanged value included.
    FireEvent(cName("on_change"));
}

bool cSlider::HandleInput()
{
    const cWin32Input* input = cWin32Input::Existing();
    const bool down = input && input->IsDown(cWin32Input::kMousePrimary);
    if (!down || !mDragging) {
        // Drag mode is re-evaluated whenever the mouse button is up or no drag is running, and it
        // needs a hit together with either the pointer over the slider or the button down.
        const bool dragging = HitTestShape() && (HasMousePointer() || down);
        if (dragging != mDragging) {
            mDragging = dragging;
            SetModal(dragging);
        }
        return false;
    }
    const cVector3 pointer = cGameScene::Instance()->GetMouseRay().origin;
    const cVector3 origin = GetWorld().GetTranslation();
    const float along = mVertical ? pointer.y - origin.y - mTravelStart.y : pointer.x - origin.x - mTravelStart.x;
    const float extent = mVertical ? mTravelExtent.y : mTravelExtent.x;
    if (extent <= 0.0f)
        return false; // no travel: nothing to drag along
    const float clamped = std::clamp(along, 0.0f, extent);
    // E.g. min 0, max 100, extent 180 and the pointer 90 along give 50; the product truncates
    // toward zero.
    const int32_t value = mMin + int32_t(clamped * float(int64_t(mMax) - mMin) / extent);
    if (value != mCurrent)
        SetValue(value);
    return false;
}

cGameObject* cSlider::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cSlider(name, parent);
}
