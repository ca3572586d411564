/*
 * Keeps a clamped scroll value and turns it into the length and position of a "scroll_button"
 * child that acts as the thumb on this object's track. Setting the minimum, maximum, page or
 * orientation re-runs SetValue, so the thumb always follows the latest settings. The button is
 * looked up only in OnLoaded; until then, SetValue just stores the clamped value.
 */
#include "cScrollBar.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ObjectTypeNames.h"
#include "cScrollButton.h"

cScrollBar::cScrollBar(const cName& name, cGameObject* parent) : cGeometry(name, parent)
{
    // Only a setter is registered, so loading "vertical" goes through SetVertical and repositions
    // the button.
    GetProperties().AddBool(cName("vertical"), nullptr, [this](const bool& v) { SetVertical(v); });
}

const cName& cScrollBar::TypeName() const
{
    return TypeNameScrollBar();
}

cGameObject* cScrollBar::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cScrollBar(name, parent);
}

void cScrollBar::OnLoaded()
{
    // Runs after loading so the child exists; a child with that name but another type is ignored
    // and leaves mButton null.
    cGameObject* child = FindChildByName("scroll_button");
    mButton = child && child->TypeName() == TypeNameScrollButton() ? static_cast<cScrollButton*>(child) : nullptr;
    if (mButton)
        mButton->SetVertical(mVertical);
    SetValue(mValue);
}

void cScrollBar::SetVertical(bool vertical)
{
    if (vertical == mVertical)
        return;
    mVertical = vertical;
    if (mButton)
        mButton->SetVertical(vertical);
    // The old position lay along the other axis, so the value restarts at zero.
    SetValue(0.0f);
}

void cScrollBar::SetMinimum(float v)
{
    mMinimum = v;
    SetValue(mValue);
}

void cScrollBar::SetMaximum(float v)
{
    mMaximum = v;
    SetValue(mValue);
}

void cScrollBar::SetPage(float v)
{
    mPage = v;
    SetValue(mValue);
}

void cScrollBar::SetValue(float v)
{
    // How far the request fell under the minimum; the thumb is shortened by this much, which
    // squeezes it at the start edge.
    const float below = v < mMinimum ? mMinimum - v : 0.0f;
    // The minimum is applied last, so it wins if the maximum is below it.
    mValue = std::max(std::min(v, mMaximum), mMinimum);
    if (!mButton)
        return;
    const cBox& box = GetTransform().GetBounds().GetWorldBox();
    const float range = std::fabs(mMaximum - mMinimum);
    const float track = box.IsEmpty() ? 0.0f : (mVertical ? box.GetSize().y : box.GetSize().x);
    // An empty range shows the whole track as the thumb, at the start.
    const float fraction = range > 0.0f ? std::clamp(mPage / range, 0.0f, 1.0f) : 1.0f;
    // Example with range 0..100, page 10, a horizontal track of 200 and value 95: fraction 0.1,
    // thumb 20, along 190, shown = min(20, 200 - 190) = 10, so the thumb shrinks at the end.
    const float along = range > 0.0f ? mValue * track / range : 0.0f;
    const float thumb = track * fraction;
    float x = 0.0f, y = 0.0f;
    // Vertical thumbs grow downward, so the offset is negative, and y is kept at or below zero.
    if (mVertical) {
        y = -along;
        const float shown = std::max(std::min(thumb, track + y) - below, 0.0f);
        if (y > 0.0f)
            y = 0.0f;
        mButton->SetLength(shown);
        // SetLength can make the button longer than asked (its caps have a fixed size), so its
        // start is pulled back until its extent ends at the track end.
        if (track < mButton->GetExtent() - y)
            y = mButton->GetExtent() - track;
    } else {
        x = along;
        const float shown = std::max(std::min(thumb, track - x) - below, 0.0f);
        mButton->SetLength(shown);
        if (track < mButton->GetExtent() + x)
            x = track - mButton->GetExtent();
    }
    cMatrix4 local = mButton->GetTransform().GetLocal();
    cVector3 position = local.GetTranslation();
    position.x = x;
    position.y = y;
    local.SetTranslationRow(position);
    mButton->SetLocal(local);
}
