#pragma once
#include "cGameObject.h"

class cSpriteMaterial;

// "geometry": a flat textured object drawn by a sprite material.
class cGeometry : public cGameObject
{
public:
    cGeometry(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    cSpriteMaterial* GetSprite() const { return mSprite; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cSpriteMaterial* mSprite;
};
