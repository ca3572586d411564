#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "cAnimationList.h"
#include "cCallback.h"
#include "cChildList.h"
#include "cName.h"
#include "cObjectPath.h"
#include "cObjectTransform.h"
#include "cPropertyTable.h"
#include "cResourceRef.h"

class cCollisionRef;
class cDrawable;
class cMotionBase;
struct cObjectDesc;
struct cRenderContext;

// Base of every object of the scene tree. Objects own their children; the
// tree belongs to the main thread (loader threads build detached subtrees
// and hand them over through the scene root's attach queue).
class cGameObject
{
public:
    using Handler = cCallback<void(cGameObject*)>;
    using HandlerPtr = cSharedPtr<Handler>;
    using RenderList = std::vector<std::pair<cRenderContext*, cGameObject*>>;

    enum : uint32_t
    {
        kVisible = 0x001,
        kVisibleInTree = 0x002,
        kEnabled = 0x004,
        kEnabledInTree = 0x008,
        kVisibilityChanged = 0x010,
        kDeletePending = 0x080,
        kModal = 0x100,
        kAlwaysRender = 0x200,
        kRenderTop = 0x400,
    };

    cGameObject(const cName& name, cGameObject* parent);
    cGameObject(const cGameObject&) = delete;
    cGameObject& operator=(const cGameObject&) = delete;

    // After a description built the whole subtree.
    virtual void OnLoaded() {}
    virtual void SetCollision(const cResourceRef& collision);
    virtual const cName& TypeName() const;
    virtual ~cGameObject();
    // True when the object consumed the input.
    virtual bool HandleInput() { return false; }
    virtual void CollectRender(RenderList& list, cRenderContext*& context);
    virtual void PreInput() {}
    virtual void Update(float dt);
    virtual void Render();
    virtual void SetEnabled(bool enabled);

    // The input walk; true when something consumed the input.
    bool DispatchInput(bool insideModal);
    // World matrices and colours, then the in-tree flags, down the subtree.
    void UpdateHierarchy(bool& forceMatrix, bool& forceColour);
    // The same with flags passed by value.
    void UpdateTree(bool forceMatrix = false, bool forceColour = false)
    {
        UpdateHierarchy(forceMatrix, forceColour);
    }

    // Tree.
    cGameObject* GetParent() const { return mChildren.mParent; }
    void SetParent(cGameObject* parent);
    void MoveChild(cGameObject* child, bool toFront);
    const std::vector<cGameObject*>& GetChildren() const { return mChildren.mChildren; }
    cChildList& GetChildList() { return mChildren; }
    cGameObject* FindChild(const cName& name) const;
    cGameObject* FindChildByName(std::string_view name) const;
    cGameObject* FindByMarker(const cName& marker) const;
    cGameObject* FindByMarkerName(std::string_view marker) const;
    cGameObject* FindChildByPath(const cObjectPath& path) const;
    // FindByMarker, but a found object of another type counts as not found.
    cGameObject* FindByMarkerOfType(const cName& marker, const cName& type) const;
    // Children named prefix+N, prefix+(N+1), ... until a name is missing.
    void CollectNumberedChildren(std::vector<cGameObject*>& out, std::string_view prefix, int32_t first) const;

    // Flags.
    uint32_t GetFlags() const { return mFlags; }
    bool HasFlags(uint32_t mask) const { return (mFlags & mask) == mask; }
    void SetFlags(uint32_t mask, bool on, bool recursive = false);
    virtual void SetVisible(bool visible);
    bool IsVisible() const { return mFlags & kVisible; }
    bool IsEnabled() const { return mFlags & kEnabled; }
    void SetModal(bool modal);

    // Identity and order.
    const cName& GetName() const { return mName; }
    const cName& GetMarker() const { return mMarker; }
    void SetMarker(const cName& marker) { mMarker = marker; }
    int32_t GetSort() const { return mSort; }
    void SetSort(int32_t sort, bool recursive = false);

    // Placement and colour.
    cObjectTransform& GetTransform() { return mTransform; }
    const cObjectTransform& GetTransform() const { return mTransform; }
    void SetLocal(const cMatrix4& local) { mTransform.SetLocal(local); }
    const cMatrix4& GetWorld() const { return mTransform.GetWorld(); }
    void SetColor(const cColor& color) { mTransform.SetColor(color); }
    void SetWorldMatrix(const cMatrix4& m) { mTransform.SetWorldMatrix(m); }

    // Picking against the scene's mouse ray.
    cRay GetPickRay();
    bool HitTestBox();
    bool HitTestShape();
    bool IsMouseOverTree();

    // Drawing.
    cDrawable* GetDrawable() const { return mDrawable; }
    void SetDrawable(cDrawable* drawable);

    // Events (handlers receive the object).
    void SetEventHandler(const cName& event, const HandlerPtr& handler);
    void FireEvent(const cName& event);
    // Creates the slot when missing (derived types make theirs this way).
    HandlerPtr& EventSlot(const cName& event) { return mEvents[event]; }
    bool HasEventSlot(const cName& event) const { return mEvents.count(event) != 0; }

    cPropertyTable& GetProperties() { return mProperties; }
    cAnimationList& GetAnimations() { return mAnimations; }
    cMotionBase* GetMotion() const { return mMotion; }
    cCollisionRef* GetCollisionRef() const { return mCollision; }
    // The motion takes the current local matrix as its base pose.
    void ResetMotionBase(bool recursive);

    // Applies a scene description record (see cSceneResource).
    void LoadFromDesc(const cObjectDesc& desc);

    // The process-wide low-quality flag that "econtrol" objects compare with.
    static void SetLowQuality(bool lowQuality);
    static bool IsLowQuality();

    static cName InvalidName() { return cName::FromId(-1); }

private:
    void SetMotion(const cResourceRef& motion);

    std::map<cName, HandlerPtr> mEvents;
    HandlerPtr& mOnDelete;
    cChildList mChildren{this};
    cMotionBase* mMotion = nullptr;
    cDrawable* mDrawable = nullptr;
    cCollisionRef* mCollision = nullptr;
    cName mName;
    cPropertyTable mProperties;
    cAnimationList mAnimations{this};
    cObjectTransform mTransform;
    uint32_t mFlags = kVisible | kVisibleInTree | kEnabled | kEnabledInTree;
    cName mMarker = cName::FromId(-1);
    int32_t mSort = 0;
};
