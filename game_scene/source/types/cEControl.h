#pragma once
#include "cGameObject.h"

// "econtrol": updates and shows its subtree in one quality mode only: in
// normal quality while its "low_quality" is true (the default), in low
// quality while it is false.
class cEControl : public cGameObject
{
public:
    cEControl(const cName& name, cGameObject* parent);
    const cName& TypeName() const override;
    void Update(float dt) override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;

    bool IsActiveNow() const { return IsLowQuality() != mLowQuality; }
    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    bool mLowQuality = true;
};
