#pragma once
#include "cButtonBase.h"

class cSpriteMaterial;

// "button_check": toggles on every click; its 4 x 2 sheet holds the four
// states unchecked and checked. Fires "on_check" on every SetChecked.
class cButtonCheck : public cButtonBase
{
public:
    cButtonCheck(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnStateChanged() override;
    void OnClick() override;
    virtual bool IsChecked() const { return mChecked; }
    virtual void SetChecked(bool checked);
    cSpriteMaterial* GetSprite() const { return mSprite; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

protected:
    void FireClick() { cButtonBase::OnClick(); }

private:
    cSpriteMaterial* mSprite;
    bool mChecked = false;
};
