#pragma once
#include "cButtonBase.h"

class cSpriteMaterial;

// "button_anim": plays the animations "normal", "mouse_over", "pushed",
// "disabled" and "mouse_leave" of its subtree as its state changes.
class cButtonAnim : public cButtonBase
{
public:
    cButtonAnim(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnStateChanged() override;
    cSpriteMaterial* GetSprite() const { return mSprite; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cSpriteMaterial* mSprite;
};
