/*
 * A check button where checking one clears the "radio" property of its siblings; unlike its base
 * it fires "on_check" only when the value changes.
 */
#include "cButtonRadio.h"

#include <new>

#include "ObjectTypeNames.h"

namespace {
const cName& RadioName()
{
    static const cName name("radio");
    return name;
}
} // namespace

cButtonRadio::cButtonRadio(const cName& name, cGameObject* parent) : cButtonCheck(name, parent)
{
    GetProperties().AddBool(
        RadioName(), [this](bool& v) { v = IsChecked(); }, [this](const bool& v) { SetChecked(v); });
}

const cName& cButtonRadio::TypeName() const
{
    return TypeNameButtonRadio();
}

void cButtonRadio::SetChecked(bool checked)
{
    if (checked == IsChecked())
        return;
    cButtonCheck::SetChecked(checked);
    // Siblings are cleared only after this one is checked.
    if (checked)
        ClearSiblings(RadioName());
}

void cButtonRadio::OnClick()
{
    // A checked radio ignores clicks and fires no click either.
    if (IsChecked())
        return;
    SetChecked(true);
    FireClick();
}

cGameObject* cButtonRadio::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cButtonRadio(name, parent);
}
