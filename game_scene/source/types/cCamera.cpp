#include "cCamera.h"

#include <cstdio>
#include <new>

#include "ObjectTypeNames.h"
#include "cGCamera.h"
#include "cGameScene.h"
#include "cMotionBase.h"
#include "cSceneDevice.h"
#include "tTextFormAccessor.h"

namespace {

// The twelve numbers of a description's "local" attribute: the first three
// entries of each row.
struct cMatrixTextForm
{
    static std::string ToText(const cMatrix4& m)
    {
        char text[320];
        std::snprintf(text, sizeof(text), "%f %f %f %f %f %f %f %f %f %f %f %f", double(m.m[0][0]),
                      double(m.m[0][1]), double(m.m[0][2]), double(m.m[1][0]), double(m.m[1][1]), double(m.m[1][2]),
                      double(m.m[2][0]), double(m.m[2][1]), double(m.m[2][2]), double(m.m[3][0]), double(m.m[3][1]),
                      double(m.m[3][2]));
        return text;
    }
    static cMatrix4 FromText(const std::string& text)
    {
        cMatrix4 m;
        float v[12];
        for (int i = 0; i < 12; ++i)
            v[i] = m.m[i / 3][i % 3];
        int read = std::sscanf(text.c_str(), "%f %f %f %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3],
                               &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
        for (int i = 0; i < 12 && i < read; ++i)
            m.m[i / 3][i % 3] = v[i];
        return m;
    }
    static cMatrix4 None() { return cMatrix4(); }
};
using cMatrixAccessor = tTextFormAccessor<cMatrix4, cMatrixTextForm>;

} // namespace

cCamera::cCamera(const cName& name, cGameObject* parent)
    : cGameObject(name, parent), mCamera(std::make_unique<cGCamera>())
{
    cPropertyTable& table = GetProperties();
    // Setter only: a read gives zero.
    table.AddFloat(cName("fov"), nullptr, [this](const float& v) { SetProjectionValue(mFov, v); });
    table.AddFloat(cName("znear"), nullptr, [this](const float& v) { SetProjectionValue(mNear, v); });
    table.AddFloat(cName("zfar"), nullptr, [this](const float& v) { SetProjectionValue(mFar, v); });
    table.AddFloat(cName("aspect"), nullptr, [this](const float& v) { SetProjectionValue(mAspect, v); });
    table.Add(cName("offset"), cPropertyTable::Handle(new cMatrixAccessor([this](cMatrix4& m) { m = mOffset; },
                                                                           [this](const cMatrix4& m) { mOffset = m; })));
}

cCamera::~cCamera() = default;

const cName& cCamera::TypeName() const
{
    return TypeNameCamera();
}

cGameObject* cCamera::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cCamera(name, parent);
}

void cCamera::SetProjectionValue(float& field, float value)
{
    field = value;
    mProjectionDirty = true;
}

void cCamera::PlaceCamera()
{
    mCamera->SetTransform(mOffset * GetTransform().GetLocal());
}

void cCamera::OnLoaded()
{
    // Descriptions may be built on a loader thread: only a tree that hangs
    // under the scene root is the main thread's, and only then is the whole
    // scene brought up to date; a detached subtree updates only itself.
    cGameObject* top = this;
    while (top->GetParent())
        top = top->GetParent();
    cGameScene* scene = cGameScene::Existing();
    if (scene && top == &scene->GetRoot()) {
        for (cGameObject* child : top->GetChildren())
            child->UpdateTree(true, false);
    } else {
        top->UpdateTree(true, false);
    }
    PlaceCamera();
    if (GetParent())
        GetParent()->MoveChild(this, true);
}

void cCamera::CollectRender(RenderList& list, cRenderContext*& context)
{
    // A pass that starts without a camera (no device) draws nothing and
    // culls nothing; it stays that way below.
    if (!context || !context->camera) {
        cGameObject::CollectRender(list, context);
        return;
    }
    mContext = *context;
    mContext.camera = mCamera.get();
    // Deliberately not restored: what is collected after this object is
    // drawn through this camera as well.
    context = &mContext;
    cGameObject::CollectRender(list, context);
}

void cCamera::PreInput()
{
    cRay ray;
    if (cSceneDevice::Current().GetCameraMouseRay(mCamera.get(), ray))
        if (cGameScene* scene = cGameScene::Existing())
            scene->SetMouseRay(ray);
}

void cCamera::Update(float dt)
{
    cGameObject::Update(dt);
    const bool playing = GetMotion() && GetMotion()->HasState(cAnimation::kStatePlaying);
    if (mProjectionDirty) {
        mProjectionDirty = false;
        mCamera->SetPerspective(mFov, cSceneDevice::Current().GetScreenAspect(), mNear, mFar);
        PlaceCamera();
    } else if (playing) {
        PlaceCamera();
    }
}
