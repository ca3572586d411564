#pragma once
#include <memory>

#include "cGameObject.h"
#include "cRenderContext.h"

class cGLight;

// "light_manager": its subtree is collected with its own light set, which
// the lights below it fill (the first four collected) before anything is
// drawn; its siblings keep the caller's context.
class cLightManager : public cGameObject
{
public:
    cLightManager(const cName& name, cGameObject* parent);
    ~cLightManager() override;
    const cName& TypeName() const override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;

    cGLight* GetLights() const { return mLights.get(); }
    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    std::unique_ptr<cGLight> mLights;
    cRenderContext mContext;
};
