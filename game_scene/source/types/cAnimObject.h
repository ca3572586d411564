#pragma once
#include "cGameObject.h"

class cAnimTextureMaterial;

// "anim_object": shows the frames of an animation pack ("source") on a
// model ("model") through its animated-texture material.
class cAnimObject : public cGameObject
{
public:
    cAnimObject(const cName& name, cGameObject* parent);
    void OnLoaded() override {}
    const cName& TypeName() const override;
    cAnimTextureMaterial* GetMaterial() const { return mMaterial; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cAnimTextureMaterial* mMaterial;
};
