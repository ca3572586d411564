#pragma once
#include <memory>

#include "cGameObject.h"
#include "cMatrix4.h"
#include "cRenderContext.h"

class cGCamera;

// "camera": owns a graphics camera and makes it the camera of what it
// collects for drawing and of the mouse ray that later objects pick with.
// Placement is offset x local matrix (parents are ignored); the projection
// stays as set by the creator until "fov", "znear", "zfar" or "aspect" is
// written, after which it is a perspective one with the screen's aspect.
class cCamera : public cGameObject
{
public:
    cCamera(const cName& name, cGameObject* parent);
    ~cCamera() override;

    void OnLoaded() override;
    const cName& TypeName() const override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;
    void PreInput() override;
    void Update(float dt) override;

    cGCamera& GetCamera() { return *mCamera; }
    const cMatrix4& GetOffset() const { return mOffset; }
    void SetOffset(const cMatrix4& offset) { mOffset = offset; }
    // Camera placement from offset x local matrix.
    void PlaceCamera();

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    void SetProjectionValue(float& field, float value);

    std::unique_ptr<cGCamera> mCamera;
    cMatrix4 mOffset;
    bool mProjectionDirty = false;
    float mAspect = 4.0f / 3.0f;
    float mFov = 1.5707964f;
    float mNear = 1.0f;
    float mFar = 1000.0f;
    cRenderContext mContext;
};
