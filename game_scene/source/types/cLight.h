#pragma once
#include "cGLight.h"
#include "cGameObject.h"

// "light": one fixed-function light described by properties. While
// collected for drawing it adds itself, at its world position, to the
// light set of the current render context (none outside a light manager).
class cLight : public cGameObject
{
public:
    cLight(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;

    const cLightDesc& GetDesc() const { return mDesc; }
    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cLightDesc mDesc;
};
