#pragma once
#include "cButtonBase.h"

class cSpriteMaterial;

// "button": a sprite whose 2 x 2 sheet shows normal, over, pushed and
// disabled.
class cButton : public cButtonBase
{
public:
    cButton(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void OnStateChanged() override;
    cSpriteMaterial* GetSprite() const { return mSprite; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cSpriteMaterial* mSprite;
};
