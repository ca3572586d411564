/*
 * A menu text button whose selection is the visibility of its child "selection": SetMenuSelect
 * shows or hides that child, swaps "font_id" between the selected and unselected fonts, and on
 * select calls ClearSiblings with "menu_select". OnLoaded hides "selection" and "mouse_over", so
 * every button starts unselected. OnStateChanged only shows "mouse_over" on hover, in place of the
 * text button's per-state colours and fonts.
 */
#include "cButtonMenu.h"

#include <new>

#include "ObjectTypeNames.h"

namespace {
const cName& SelectionName()
{
    static const cName name("selection");
    return name;
}
const cName& MouseOverName()
{
    static const cName name("mouse_over");
    return name;
}
const cName& MenuSelectName()
{
    static const cName name("menu_select");
    return name;
}
} // namespace

cButtonMenu::cButtonMenu(const cName& name, cGameObject* parent) : cButtonText(name, parent)
{
    cPropertyTable& table = GetProperties();
    // Write-only: the getter is null, so nothing reads the flag back through the table.
    table.AddBool(MenuSelectName(), nullptr, [this](const bool& v) { SetMenuSelect(v); });
    table.AddInt(
        cName("font_id_sel"), [this](int32_t& v) { v = mFontSelected; },
        [this](const int32_t& v) { mFontSelected = v; });
    table.AddInt(
        cName("font_id_unsel"), [this](int32_t& v) { v = mFontUnselected; },
        [this](const int32_t& v) { mFontUnselected = v; });
}

const cName& cButtonMenu::TypeName() const
{
    return TypeNameButtonMenu();
}

void cButtonMenu::OnLoaded()
{
    cButtonText::OnLoaded();
    for (const cName* name : {&SelectionName(), &MouseOverName()})
        if (cGameObject* child = FindChild(*name))
            child->SetVisible(false);
}

bool cButtonMenu::IsMenuSelected() const
{
    cGameObject* selection = FindChild(SelectionName());
    return selection && selection->IsVisible();
}

void cButtonMenu::SetMenuSelect(bool selected)
{
    // Without a "selection" child the selection is still kept through the
    // fonts and the siblings, and reads as not selected.
    cGameObject* selection = FindChild(SelectionName());
    // Returns early only when the child already matches, so selecting twice leaves the siblings
    // alone.
    if (selection && selection->IsVisible() == selected)
        return;
    // Both fonts must be set (not -1) before the font is switched.
    if (mFontSelected >= 0 && mFontUnselected >= 0)
        GetProperties().Get(cName("font_id"))->SetI32(selected ? mFontSelected : mFontUnselected);
    if (selection)
        selection->SetVisible(selected);
    if (selected)
        ClearSiblings(MenuSelectName());
}

void cButtonMenu::OnClick()
{
    SetMenuSelect(true);
    cButtonBase::OnClick();
}

void cButtonMenu::OnStateChanged()
{
    cGameObject* over = FindChild(MouseOverName());
    if (!over)
        return;
    // Pushed and disabled keep the marker as it was, so a press after hovering still shows it;
    // every other state hides it.
    if (mState == kStateOver)
        over->SetVisible(true);
    else if (mState != kStatePushed && mState != kStateDisabled)
        over->SetVisible(false);
}

cGameObject* cButtonMenu::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cButtonMenu(name, parent);
}
