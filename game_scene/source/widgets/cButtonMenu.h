#pragma once
#include "cButtonText.h"

// "button_menu": a text button of a menu; a click selects it (shows its
// child "selection", switches to "font_id_sel") and deselects its
// siblings. Its child "mouse_over" shows while the pointer is over it.
class cButtonMenu : public cButtonText
{
public:
    cButtonMenu(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnLoaded() override;
    void OnStateChanged() override;
    void OnClick() override;
    void SetMenuSelect(bool selected);
    bool IsMenuSelected() const;

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    int32_t mFontSelected = -1;
    int32_t mFontUnselected = -1;
};
