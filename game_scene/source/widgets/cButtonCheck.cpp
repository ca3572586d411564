/*
 * A two-state button drawn from one sprite sheet: OnClick flips the checked flag, and SetChecked
 * stores it, picks the sheet cell for the current state and fires "on_check"; only after that is
 * the ordinary click fired through the base class. The "check" property reads and writes through
 * the same virtual pair, so subclass overrides apply.
 */
#include "cButtonCheck.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cSpriteMaterial.h"

cButtonCheck::cButtonCheck(const cName& name, cGameObject* parent)
    : cButtonBase(name, parent), mSprite(new cSpriteMaterial(this))
{
    SetDrawable(mSprite);
    EventSlot(cName("on_check"));
    GetProperties().AddBool(
        cName("check"), [this](bool& v) { v = IsChecked(); }, [this](const bool& v) { SetChecked(v); });
}

const cName& cButtonCheck::TypeName() const
{
    return TypeNameButtonCheck();
}

void cButtonCheck::SetChecked(bool checked)
{
    mChecked = checked;
    OnStateChanged();
    // Fires on every call, the same value included.
    FireEvent(cName("on_check"));
}

void cButtonCheck::OnClick()
{
    SetChecked(!IsChecked());
    FireClick();
}

void cButtonCheck::OnStateChanged()
{
    // Columns of a 4 x 2 sheet: unchecked normal, over, pushed in the top
    // row; checked normal at its end; the rest in the bottom row.
    static const float kUnchecked[5][2] = {{0, 0}, {0, 0}, {0.25f, 0}, {0.5f, 0}, {0.5f, 0.5f}};
    static const float kChecked[5][2] = {{0.75f, 0}, {0.75f, 0}, {0, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}};
    // A state outside normal..disabled uses the normal row, which keeps the index inside the
    // tables; e.g. row 2 while checked reads offset (0, 0.5).
    const int32_t row = mState >= kStateNormal && mState <= kStateDisabled ? mState : kStateNormal;
    const float* uv = mChecked ? kChecked[row] : kUnchecked[row];
    mSprite->SetTextureOffset(uv[0], uv[1]);
}

cGameObject* cButtonCheck::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cButtonCheck(name, parent);
}
