#pragma once
#include <memory>

#include "cGameObject.h"
#include "cRenderContext.h"

class cGCamera;

// "clip_rect": draws its subtree through its own copy of the scene camera,
// scissored to the screen rectangle of its world box. The box comes from
// the "model" property (only the model's bounding box is kept).
class cClipRect : public cGameObject
{
public:
    cClipRect(const cName& name, cGameObject* parent);
    ~cClipRect() override;

    const cName& TypeName() const override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;

    cGCamera& GetCamera() { return *mCamera; }
    void SetModel(const cResourceRef& ref);

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    std::unique_ptr<cGCamera> mCamera;
    cRenderContext mContext;
};
