#pragma once
#include <atomic>
#include <deque>
#include <map>
#include <vector>

#include "cGameObject.h"
#include "cRay.h"
#include "cRenderContext.h"
#include "cScopedLock.h"
#include "cSingleton.h"

// The scene root: owns the object tree, the modal stack that decides where
// input goes, the render list, and the queue through which loader threads
// hand finished subtrees to the main thread. Everything but AttachLater and
// DeleteLater runs on the main thread.
class cGameScene : public tSingleton<cGameScene>
{
public:
    using Creator = cGameObject* (*)(const cName& name, cGameObject* parent);
    using CreatorTable = std::map<cName, Creator>;
    using HandlerPtr = cGameObject::HandlerPtr;

    struct AttachRecord
    {
        cGameObject* object = nullptr;
        cGameObject* parent = nullptr;
        HandlerPtr handler;
    };

    cGameScene();
    ~cGameScene() override;
    const char* GetClassName() const override { return "cGameScene"; }

    // The passes of one frame.
    void ProcessInput();
    void Update(float dt);
    void BuildRenderList();
    void DrawRenderList();

    void SetModal(cGameObject* object, bool modal);
    cGameObject* TopModal() const { return mModalStack.empty() ? nullptr : mModalStack.back(); }
    const std::deque<cGameObject*>& GetModalStack() const { return mModalStack; }

    // Any thread. At the next Update, on the main thread: the object is moved
    // under the parent (null detaches it), then the handler gets it. A
    // scene that is being destroyed deletes the object at once. Loader
    // threads pass a handle they keep no copy of (its count is not atomic).
    void AttachLater(cGameObject* object, cGameObject* parent, HandlerPtr handler = HandlerPtr());
    // Detached and deleted at the next Update.
    void DeleteLater(cGameObject* object);
    // Called by a dying object: records that hand it over are dropped, and
    // objects queued to go under it are deleted with it.
    void ForgetQueued(cGameObject* object);

    // Binds the "low_quality" setting to the process-wide flag (done at
    // construction when the settings exist already).
    void HookSettings();
    void SetupDefaultCamera();
    void DeleteCameraChildren();

    cGameObject& GetRoot() { return mRoot; }
    cGameObject* GetCamera() const { return mCamera; }
    const cRay& GetMouseRay() const { return mMouseRay; }
    void SetMouseRay(const cRay& ray) { mMouseRay = ray; }
    // The device camera's ray at the mouse, outside the input pass; a zero
    // ray when no device answers.
    cRay GetDeviceMouseRay() const;

    CreatorTable& GetCreators() { return mCreators; }
    // Null when the type has no creator or the creator made nothing.
    cGameObject* CreateObject(const cName& type, const cName& name, cGameObject* parent);

    const cGameObject::RenderList& GetRenderList() const { return mRenderList; }
    const cRenderContext& GetCurrentContext() const { return mCurrent; }

private:
    void DrainAttachQueue();
    void OnDeleteLater(cGameObject* object);

    cRenderContext mCurrent;
    cRenderContext mStartContext;
    cCriticalSection mLock;
    cGameObject mRoot;
    std::deque<cGameObject*> mModalStack;
    cGameObject::RenderList mRenderList;
    std::vector<AttachRecord> mAttachQueue;
    std::atomic<bool> mQueued{false};
    std::atomic<std::vector<AttachRecord>*> mDraining{nullptr};
    cGameObject* mCamera = nullptr;
    cRay mMouseRay;
    bool mAccepting = true;
    CreatorTable mCreators;
    HandlerPtr mDeleteHandler;
};
