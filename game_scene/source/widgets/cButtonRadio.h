#pragma once
#include "cButtonCheck.h"

// "button_radio": a check button of which one child of a parent is checked;
// clicking a checked one does nothing.
class cButtonRadio : public cButtonCheck
{
public:
    cButtonRadio(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnClick() override;
    void SetChecked(bool checked) override;

    static cGameObject* Create(const cName& name, cGameObject* parent);
};
