/*
 * Gives a clip rect its own graphics camera and a local box taken from a model's bounds. While
 * collecting for drawing, the clip rect scissors that camera to its world box and gives its
 * subtree a private context that carries the camera. The caller's context is left unchanged. The
 * camera is copied from the scene camera only when one exists at construction and is a camera
 * object.
 */
#include "cClipRect.h"

#include <new>

#include "GSceneRecords.h"
#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cCamera.h"
#include "cGCamera.h"
#include "cGameScene.h"
#include "cModelInstance.h"

cClipRect::cClipRect(const cName& name, cGameObject* parent)
    : cGameObject(name, parent), mCamera(std::make_unique<cGCamera>())
{
    // A copy: later changes of the scene camera are not followed.
    if (cGameScene* scene = cGameScene::Existing())
        if (auto* camera = dynamic_cast<cCamera*>(scene->GetCamera()))
            mCamera->CopyFrom(camera->GetCamera());
    PropertyKinds::AddResourceRef(GetProperties(), cName("model"),
                                  [this](const cResourceRef& ref) { SetModel(ref); });
}

cClipRect::~cClipRect() = default;

const cName& cClipRect::TypeName() const
{
    return TypeNameClipRect();
}

cGameObject* cClipRect::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cClipRect(name, parent);
}

void cClipRect::SetModel(const cResourceRef& ref)
{
    // A throwaway model instance: only the bounding box of its record is kept, and if the
    // reference gives no model the local box is left unchanged.
    cModelInstance model;
    model.SetModel(ref);
    if (const cGSceneModel* record = model.GetModel())
        GetTransform().GetBounds().SetLocalBox(record->box);
}

void cClipRect::CollectRender(RenderList& list, cRenderContext*& context)
{
    // Without a camera in the incoming context nothing is scissored, and the children are
    // collected through the caller's context.
    if (!context || !context->camera) {
        cGameObject::CollectRender(list, context);
        return;
    }
    mCamera->SetScissorBox(true, GetTransform().GetBounds().GetWorldBox());
    mContext = *context;
    mContext.camera = mCamera.get();
    // The caller's context stays its own: siblings after the clip rect are
    // not clipped.
    cRenderContext* own = &mContext;
    cGameObject::CollectRender(list, own);
}
