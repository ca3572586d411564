#pragma once
#include "cGameObject.h"

class cTextMaterial;

// "text": an object that shows a text through its text material.
class cTextObject : public cGameObject
{
public:
    cTextObject(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    cTextMaterial* GetMaterial() const { return mMaterial; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cTextMaterial* mMaterial;
};
