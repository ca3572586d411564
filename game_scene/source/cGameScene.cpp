/*
 * Runs the scene's frame passes over the object tree. ProcessInput sets the mouse ray and
 * dispatches input, Update drains the attach queue and then updates every object, BuildRenderList
 * collects, sorts and trims the render list, and DrawRenderList draws it, switching camera and
 * lights only on change. Loader threads hand over objects through AttachLater, which appends
 * records under mLock; the main thread swaps the queue out and processes it in DrainAttachQueue.
 * mDraining points at the batch being processed, so ForgetQueued can clear records that name a
 * dying object from both the queue and that batch. CreateObject builds objects through a table of
 * factories keyed by type name.
 */
#include "cGameScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ObjectTypeNames.h"
#include "cAnimObject.h"
#include "cAnimTexture.h"
#include "cEControl.h"
#include "cGeometry.h"
#include "cLight.h"
#include "cLightManager.h"
#include "cParticles.h"
#include "cTextObject.h"
#include "cResourceManager.h"
#include "cSceneDevice.h"
#include "cSceneResource.h"
#include "cSettings.h"

namespace {
cGameObject* CreatePlainObject(const cName& name, cGameObject* parent)
{
    return new cGameObject(name, parent);
}
} // namespace

// The root is a member with no parent. It is never deleted; only its children are.
cGameScene::cGameScene() : mRoot(cName("root"), nullptr)
{
    cResourceManager* resources = cResourceManager::Instance();
    resources->RegisterCreator(TypeNameResourceScene(), &cSceneResource::Create);
    resources->RegisterCreator(TypeNameAnimTexture(), &cAnimTexture::Create);
    resources->RegisterExtension("anim", TypeNameAnimTexture());

    // The built-in object types in the order of the type table; the widget
    // types add their rows at their places.
    mCreators[TypeNameObject()] = &CreatePlainObject;
    mCreators[TypeNameGeometry()] = &cGeometry::Create;
    mCreators[TypeNameParticles()] = &cParticles::Create;
    mCreators[TypeNameText()] = &cTextObject::Create;
    mCreators[TypeNameEControl()] = &cEControl::Create;
    mCreators[TypeNameLight()] = &cLight::Create;
    mCreators[TypeNameLightManager()] = &cLightManager::Create;
    mCreators[TypeNameAnimObject()] = &cAnimObject::Create;

    // Reserved up front so that collecting a frame's objects does not keep reallocating.
    mRenderList.reserve(30000);
    // One shared handler serves every DeleteLater record. Its count changes only under mLock.
    mDeleteHandler = MakeCallback(this, &cGameScene::OnDeleteLater);

    static const cName camera("camera");
    // Falls back to a plain object when no creator is registered for the camera type.
    mCamera = CreateObject(TypeNameCamera(), camera, &mRoot);
    if (!mCamera)
        mCamera = new cGameObject(camera, &mRoot);
    SetupDefaultCamera();

    HookSettings();
}

void cGameScene::HookSettings()
{
    if (cSettings* settings = cSettings::Current())
        settings->HookLowQuality([] { return cGameObject::IsLowQuality(); },
                                 [](bool on) { cGameObject::SetLowQuality(on); });
}

cGameScene::~cGameScene()
{
    {
        cScopedLock lock(mLock);
        // From here on AttachLater deletes what it is given, so objects dying during teardown
        // cannot queue records that would never run.
        mAccepting = false;
    }
    // Records already queued are processed before the tree goes.
    DrainAttachQueue();
    if (cSettings* settings = cSettings::Current())
        settings->HookLowQuality(nullptr, nullptr);
    // The tree goes while the modal stack and the queue still exist, since
    // dying objects leave the one and may hand things to the other.
    auto& children = mRoot.GetChildList().mChildren;
    // The loop takes the last child each time and relies on each deleted child leaving its
    // parent's list.
    while (!children.empty())
        delete children.back();
    mCamera = nullptr;
    mCreators.clear();
    mRenderList.clear();
    mModalStack.clear();
}

cGameObject* cGameScene::CreateObject(const cName& type, const cName& name, cGameObject* parent)
{
    auto it = mCreators.find(type);
    // An unknown type or a null creator gives null.
    if (it == mCreators.end() || !it->second)
        return nullptr;
    return it->second(name, parent);
}

void cGameScene::ProcessInput()
{
    // The screen camera's ray; a camera object in the tree replaces it
    // during the walk.
    cRay ray;
    // If the device gives no ray, the previous ray stays.
    if (cSceneDevice::Current().GetScreenMouseRay(ray))
        mMouseRay = ray;
    // The flag passed is true only while no object is modal.
    mRoot.DispatchInput(mModalStack.empty());
}

void cGameScene::Update(float dt)
{
    // The acquire pairs with the release in AttachLater. The drain itself takes the lock.
    if (mQueued.load(std::memory_order_acquire))
        DrainAttachQueue();
    mRoot.Update(dt);
    // The root's own transform is never recomputed.
    const auto& children = mRoot.GetChildren();
    // Walked by index with the size re-read each step, so children appended during the walk are
    // updated as well.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->UpdateTree(false, false);
}

void cGameScene::DrainAttachQueue()
{
    // The lock must be re-entrant: DeleteLater takes it and then calls AttachLater, which takes it
    // again. Handlers that queue records add them to the fresh mAttachQueue for the next drain.
    cScopedLock lock(mLock);
    std::vector<AttachRecord> pending;
    pending.swap(mAttachQueue);
    mQueued.store(false, std::memory_order_release);
    // Points mDraining at this batch so ForgetQueued can clear its records. The previous value is
    // put back afterwards.
    std::vector<AttachRecord>* outer = mDraining.exchange(&pending);
    for (size_t i = 0; i < pending.size(); ++i) {
        // A copy: a handler may delete objects that later records name.
        AttachRecord record = pending[i];
        // A cleared record has no object and no handler, so it does nothing. A null parent
        // detaches the object.
        if (record.object)
            record.object->SetParent(record.parent);
        if (record.handler)
            record.handler->Invoke(record.object);
    }
    mDraining.store(outer);
    pending.clear(); // handles released under the lock
}

void cGameScene::AttachLater(cGameObject* object, cGameObject* parent, HandlerPtr handler)
{
    cScopedLock lock(mLock);
    // While the scene is being destroyed, the object is deleted at once and the handler is never
    // called.
    if (!mAccepting) {
        delete object;
        return;
    }
    mAttachQueue.push_back({object, parent, std::move(handler)});
    // The flag is set after the push, so Update never sees the flag without the record.
    mQueued.store(true, std::memory_order_release);
}

void cGameScene::DeleteLater(cGameObject* object)
{
    cScopedLock lock(mLock); // the shared handler's count changes only under the lock
    AttachLater(object, nullptr, mDeleteHandler);
}

void cGameScene::ForgetQueued(cGameObject* object)
{
    // With nothing queued and no drain running, there is nothing to clear and the lock is not
    // taken.
    if (!mQueued.load(std::memory_order_acquire) && !mDraining.load())
        return;
    std::vector<cGameObject*> orphans;
    {
        cScopedLock lock(mLock);
        // Searches both the pending queue and the batch being drained.
        for (std::vector<AttachRecord>* queue : {&mAttachQueue, mDraining.load()}) {
            if (!queue)
                continue;
            for (AttachRecord& record : *queue) {
                if (record.object == object) {
                    // A record handing over the dying object is emptied, handler included, so it
                    // is neither reparented nor passed on.
                    record = AttachRecord();
                } else if (record.parent == object && record.object) {
                    // Objects queued to go under the dying object are deleted after the lock is
                    // released, since their own destructors may call this again.
                    orphans.push_back(record.object);
                    record = AttachRecord();
                }
            }
        }
    }
    for (cGameObject* orphan : orphans)
        delete orphan;
}

void cGameScene::OnDeleteLater(cGameObject* object)
{
    delete object;
}

void cGameScene::SetModal(cGameObject* object, bool modal)
{
    // Null is ignored. Adding an object twice or removing an absent one does nothing, so each
    // object appears once and its kModal flag matches its membership.
    if (!object)
        return;
    auto it = std::find(mModalStack.begin(), mModalStack.end(), object);
    if (modal) {
        if (it != mModalStack.end())
            return;
        mModalStack.push_back(object);
        object->SetFlags(cGameObject::kModal, true);
    } else {
        if (it == mModalStack.end())
            return;
        mModalStack.erase(it);
        object->SetFlags(cGameObject::kModal, false);
    }
}

void cGameScene::SetupDefaultCamera()
{
    cSceneDevice::Current().SetupDefaultCamera(mCamera);
}

void cGameScene::DeleteCameraChildren()
{
    if (!mCamera)
        return;
    auto& children = mCamera->GetChildList().mChildren;
    while (!children.empty())
        delete children.back();
}

cRay cGameScene::GetDeviceMouseRay() const
{
    cRay ray;
    cSceneDevice::Current().GetDeviceMouseRay(ray);
    return ray;
}

void cGameScene::BuildRenderList()
{
    mRenderList.clear();
    // Resetting mCurrent makes the first context in the list apply its camera and lights.
    mCurrent = cRenderContext();
    // A member: the list keeps pointing at it until the next pass.
    mStartContext = cRenderContext();
    // Null without a graphics device.
    mStartContext.camera = cSceneDevice::Current().GetDefaultCamera();
    cRenderContext* context = &mStartContext;
    mRoot.CollectRender(mRenderList, context);

    // A NaN depth sorts after every real depth, so the order stays a strict weak one.
    auto depth = [](const cGameObject* object) {
        // Reads the translation z of the world matrix; for a NaN it gives minus infinity.
        float z = object->GetWorld().m[3][2];
        return std::isnan(z) ? -std::numeric_limits<float>::infinity() : z;
    };
    // Sorts by sort value ascending and, within a value, by larger z first. For example, (sort 0,
    // z 5), (0, 10) and (1, 0) order as (0, 10), (0, 5), (1, 0).
    std::sort(mRenderList.begin(), mRenderList.end(), [&](const auto& a, const auto& b) {
        int32_t sa = a.second->GetSort(), sb = b.second->GetSort();
        if (sa != sb)
            return sa < sb;
        return depth(a.second) > depth(b.second);
    });

    // Finds the last object flagged kRenderTop and drops everything before it. For example, with
    // five entries flagged at indices 1 and 3, entries 0 to 2 are erased and 3 and 4 are drawn.
    for (size_t i = mRenderList.size(); i-- > 0;) {
        if (mRenderList[i].second->GetFlags() & cGameObject::kRenderTop) {
            mRenderList.erase(mRenderList.begin(), mRenderList.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    DrawRenderList();
}

void cGameScene::DrawRenderList()
{
    cSceneDevice& device = cSceneDevice::Current();
    for (const auto& [context, object] : mRenderList) {
        if (context) {
            // The camera changes only when a context names one that differs from the current
            // camera. A null camera keeps the previous one.
            if (context->camera && context->camera != mCurrent.camera) {
                mCurrent.camera = context->camera;
                device.ApplyCamera(context->camera);
            }
            // Lights switch on any change, and a change to none disables them.
            if (context->lights != mCurrent.lights) {
                mCurrent.lights = context->lights;
                if (context->lights)
                    device.ApplyLights(context->lights);
                else
                    device.DisableLights();
            }
        }
        // Objects without a context draw under whatever camera and lights are current.
        object->Render();
    }
    // Whatever draws after the scene (the cursor) draws unlit.
    if (mCurrent.lights) {
        mCurrent.lights = nullptr;
        device.DisableLights();
    }
}
