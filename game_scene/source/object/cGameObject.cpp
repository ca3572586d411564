/*
 * Implements a scene-graph node holding its parent link, ordered children, flags, property table,
 * event handlers, animation list, drawable, motion and collision. Each frame, UpdateHierarchy
 * pushes world matrix, colour, and in-tree visibility and enabled flags down the tree. Update runs
 * animations, deletes children marked for deletion, and recurses into visible children.
 * DispatchInput offers input inside the top modal subtree, and CollectRender gathers drawables
 * inside the camera frustum for Render. The child loops set mUnchanged before walking, and any
 * insertion, removal or move clears it. A pass that sees it cleared stops instead of walking a
 * list that changed under it.
 */
#include "cGameObject.h"

#include <algorithm>

#include "EngineNames.h"
#include "ErrorReport.h"
#include "GameSceneReportSites.h"
#include "StringUtils.h"
#include "cAnimation.h"
#include "cCollisionRef.h"
#include "cDrawable.h"
#include "cFrustum.h"
#include "cGameScene.h"
#include "cMotionBase.h"
#include "cNameTable.h"
#include "ObjectTypeNames.h"
#include "cObjectDesc.h"
#include "cRenderContext.h"
#include "cResourceRefAccessor.h"
#include "cSceneDevice.h"
#include "cSortAccessor.h"

namespace {
// One process-wide setting in a function-local static, read by every object.
bool& LowQualityFlag()
{
    static bool lowQuality = false;
    return lowQuality;
}
} // namespace

void cGameObject::SetLowQuality(bool lowQuality)
{
    LowQualityFlag() = lowQuality;
}

bool cGameObject::IsLowQuality()
{
    return LowQualityFlag();
}

// mOnDelete is bound to the event table's on-delete slot, which operator[] creates empty. A later
// SetEventHandler for that event fills the same slot, which the destructor reads.
cGameObject::cGameObject(const cName& name, cGameObject* parent)
    : mOnDelete(mEvents[kNameOnDelete.Get()]), mName(name)
{
    // Joins the parent's child list before the properties exist; a null parent leaves the object
    // as a root.
    SetParent(parent);
    static const cName sort("sort"), motion("motion"), collision("collision"), renderTop("render_top");
    // "sort" reads and writes mSort directly and does not recurse like SetSort. "motion" and
    // "collision" are write-only, with no getter.
    mProperties.Add(sort, cPropertyTable::Handle(new cSortAccessor([this](int32_t& v) { v = mSort; },
                                                                   [this](const int32_t& v) { mSort = v; })));
    mProperties.Add(motion, cPropertyTable::Handle(new cResourceRefAccessor(
                                nullptr, [this](const cResourceRef& ref) { SetMotion(ref); })));
    mProperties.Add(collision, cPropertyTable::Handle(new cResourceRefAccessor(
                                   nullptr, [this](const cResourceRef& ref) { SetCollision(ref); })));
    mProperties.AddBool(renderTop, nullptr, [this](const bool& on) { SetFlags(kRenderTop, on); });
}

cGameObject::~cGameObject()
{
    // The on-delete handler runs first, while the object is still whole.
    if (mOnDelete)
        mOnDelete->Invoke(this);
    if (cGameScene* scene = cGameScene::Existing()) {
        if (mFlags & kModal)
            scene->SetModal(this, false);
        scene->ForgetQueued(this);
    }
    // Detached from the parent before its parts go, so the parent's list never holds a
    // half-destroyed object.
    SetParent(nullptr);
    // The list is emptied before the motion it may point to is deleted.
    mAnimations.Clear();
    // The table is emptied before the drawable is deleted. Materials register callbacks that
    // capture the drawable, so those callbacks are dropped first.
    mProperties = cPropertyTable();
    delete mCollision;
    mCollision = nullptr;
    delete mDrawable;
    mDrawable = nullptr;
    delete mMotion;
    mMotion = nullptr;
    // Each child's destructor calls SetParent(nullptr), which erases it from this list, so the
    // loop ends when the list is empty.
    while (!mChildren.mChildren.empty())
        delete mChildren.mChildren.back();
    mEvents.clear();
}

const cName& cGameObject::TypeName() const
{
    return TypeNameObject();
}

void cGameObject::SetParent(cGameObject* parent)
{
    cGameObject* old = mChildren.mParent;
    // Re-parenting to the same parent does nothing, so the child keeps its place in the order.
    if (parent == old)
        return;
    if (old) {
        auto& list = old->mChildren.mChildren;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end())
            list.erase(it);
        old->mChildren.mUnchanged = 0;
        mTransform.SetDirty(cObjectTransform::kDirtyPlacement);
        mTransform.SetParentLink(nullptr);
    }
    mChildren.mParent = parent;
    if (parent) {
        auto& list = parent->mChildren.mChildren;
        // The check keeps a child from appearing twice in the parent's list.
        if (std::find(list.begin(), list.end(), this) == list.end())
            list.push_back(this);
        parent->mChildren.mUnchanged = 0;
        mTransform.SetDirty(cObjectTransform::kDirtyPlacement);
        mTransform.SetParentLink(&parent->mTransform);
    }
}

void cGameObject::MoveChild(cGameObject* child, bool toFront)
{
    auto& list = mChildren.mChildren;
    auto it = std::find(list.begin(), list.end(), child);
    // Objects that are not direct children are ignored.
    if (it == list.end())
        return;
    list.erase(it);
    if (toFront)
        list.insert(list.begin(), child);
    else
        list.push_back(child);
    mChildren.mUnchanged = 0;
}

void cGameObject::SetFlags(uint32_t mask, bool on, bool recursive)
{
    if (on)
        mFlags |= mask;
    else
        mFlags &= ~mask;
    // Recursion reaches every child, visible or not.
    if (recursive)
        for (cGameObject* child : mChildren.mChildren)
            child->SetFlags(mask, on, true);
}

void cGameObject::SetVisible(bool visible)
{
    // kVisibilityChanged is set only on a real change; Update clears it at its next run.
    if (((mFlags & kVisible) != 0) == visible)
        return;
    if (visible)
        mFlags |= kVisible | kVisibilityChanged;
    else
        mFlags = (mFlags & ~kVisible) | kVisibilityChanged;
}

void cGameObject::SetEnabled(bool enabled)
{
    SetFlags(kEnabled, enabled);
}

void cGameObject::SetModal(bool modal)
{
    cGameScene::Instance()->SetModal(this, modal);
}

void cGameObject::SetSort(int32_t sort, bool recursive)
{
    mSort = sort;
    if (recursive)
        for (cGameObject* child : mChildren.mChildren)
            child->SetSort(sort, true);
}

void cGameObject::SetDrawable(cDrawable* drawable)
{
    // The object owns its drawable. Passing the current pointer keeps it, and passing null deletes
    // it.
    if (drawable != mDrawable)
        delete mDrawable;
    mDrawable = drawable;
}

void cGameObject::SetEventHandler(const cName& event, const HandlerPtr& handler)
{
    mEvents[event] = handler;
}

void cGameObject::FireEvent(const cName& event)
{
    auto it = mEvents.find(event);
    // A missing or empty handler is ignored.
    if (it == mEvents.end() || !it->second)
        return;
    // A copy keeps the handler alive when it replaces itself.
    HandlerPtr handler = it->second;
    handler->Invoke(this);
}

cGameObject* cGameObject::FindChild(const cName& name) const
{
    // Direct children only; the first child with that name wins.
    for (cGameObject* child : mChildren.mChildren)
        if (child->mName == name)
            return child;
    return nullptr;
}

cGameObject* cGameObject::FindChildByName(std::string_view name) const
{
    return FindChild(cName(name));
}

cGameObject* cGameObject::FindByMarker(const cName& marker) const
{
    // Depth-first: a child and its whole subtree are searched before the next sibling, and the
    // object itself is never checked.
    for (cGameObject* child : mChildren.mChildren) {
        if (child->mMarker == marker)
            return child;
        if (cGameObject* found = child->FindByMarker(marker))
            return found;
    }
    return nullptr;
}

cGameObject* cGameObject::FindByMarkerName(std::string_view marker) const
{
    return FindByMarker(cName(marker));
}

cGameObject* cGameObject::FindByMarkerOfType(const cName& marker, const cName& type) const
{
    cGameObject* found = FindByMarker(marker);
    // Only the first marker match is type-checked; later matches are not searched.
    return found && found->TypeName() == type ? found : nullptr;
}

cGameObject* cGameObject::FindChildByPath(const cObjectPath& path) const
{
    cGameObject* child = FindChild(path.first);
    // Recurses one path segment per level; a missing segment yields null.
    if (!child || path.rest.empty())
        return child;
    return child->FindChildByPath(path.Tail());
}

void cGameObject::CollectNumberedChildren(std::vector<cGameObject*>& out, std::string_view prefix,
                                          int32_t first) const
{
    // With prefix "item" and first 1, it looks up "item1", "item2" and so on. It stops at the
    // first name never interned (id 0) or with no matching child, so children item1, item2 and
    // item4 yield only the first two. The INT32_MAX check stops n before it overflows.
    for (int32_t n = first;; ++n) {
        std::string text = std::string(prefix) + FormatStdString("%i", n);
        int32_t id = cNameTable::Instance().Find(text);
        if (id == 0)
            return;
        cGameObject* child = FindChild(cName::FromId(id));
        if (!child)
            return;
        out.push_back(child);
        if (n == INT32_MAX)
            return;
    }
}

void cGameObject::UpdateHierarchy(bool& forceMatrix, bool& forceColour)
{
    mTransform.UpdateWorld(forceMatrix);
    mTransform.UpdateColor(forceColour);
    cGameObject* parent = mChildren.mParent;
    // A root is always visible and enabled in the tree. Any other object needs its own flag and
    // its parent's in-tree flag.
    bool visibleInTree = !parent || ((mFlags & kVisible) && (parent->mFlags & kVisibleInTree));
    bool enabledInTree = !parent || ((mFlags & kEnabled) && (parent->mFlags & kEnabledInTree));
    mFlags = (mFlags & ~(kVisibleInTree | kEnabledInTree)) | (visibleInTree ? uint32_t(kVisibleInTree) : 0u) |
             (enabledInTree ? uint32_t(kEnabledInTree) : 0u);
    for (cGameObject* child : mChildren.mChildren) {
        // Each child gets copies, so whatever one child's update writes into them stays within
        // that child's subtree.
        bool m = forceMatrix, c = forceColour;
        child->UpdateHierarchy(m, c);
    }
}

void cGameObject::Update(float dt)
{
    // Cleared first, so the flag marks a change since this object's last Update.
    mFlags &= ~kVisibilityChanged;
    for (uint32_t i = 0; i < mAnimations.Count(); ++i)
        mAnimations.At(i)->Update(dt);
    auto& list = mChildren.mChildren;
    // Walks backward so deletion does not skip entries. The size check guards against one deletion
    // shrinking the list by more than one entry.
    for (size_t i = list.size(); i-- > 0;) {
        if (i < list.size() && (list[i]->mFlags & kDeletePending))
            delete list[i];
    }
    mChildren.mUnchanged = 1;
    for (size_t i = 0; i < list.size(); ++i) {
        cGameObject* child = list[i];
        if (child->mFlags & kVisible)
            child->Update(dt);
        // A child changed this list, so the remaining children skip this frame's update.
        if (!mChildren.mUnchanged)
            break;
    }
}

bool cGameObject::DispatchInput(bool insideModal)
{
    // PreInput runs on every object reached, inside or outside a modal subtree.
    PreInput();
    if (!insideModal) {
        cGameScene* scene = cGameScene::Existing();
        if (scene && scene->TopModal() == this)
            insideModal = true;
    }
    // Only objects in the top modal's subtree handle input themselves; the others just pass it
    // down.
    if (insideModal && HandleInput())
        return true;
    mChildren.mUnchanged = 1;
    auto& list = mChildren.mChildren;
    for (size_t i = 0; i < list.size(); ++i) {
        cGameObject* child = list[i];
        if ((child->mFlags & (kVisible | kEnabled)) == (kVisible | kEnabled) && child->DispatchInput(insideModal))
            return true;
        // A changed child list is reported as handled, which ends dispatch for this frame.
        if (!mChildren.mUnchanged)
            return true;
    }
    return false;
}

void cGameObject::CollectRender(RenderList& list, cRenderContext*& context)
{
    // kAlwaysRender skips both the drawable check and the frustum test.
    if (mFlags & kAlwaysRender) {
        list.emplace_back(context, this);
    } else if (mDrawable) {
        const cBox& box = mTransform.GetBounds().GetWorldBox();
        const cFrustum* frustum = context ? cSceneDevice::Current().GetFrustum(context->camera) : nullptr;
        // Without a context or frustum, every drawable object is kept. Only visible children are
        // descended into.
        if (!frustum || frustum->IsBoxVisible(box))
            list.emplace_back(context, this);
    }
    for (cGameObject* child : mChildren.mChildren)
        if (child->mFlags & kVisible)
            child->CollectRender(list, context);
}

void cGameObject::Render()
{
    if (!mDrawable)
        return;
    // Draw relies on the world matrix set just before it.
    cSceneDevice::Current().SetWorldMatrix(mTransform.GetWorld());
    mDrawable->Draw();
}

void cGameObject::SetMotion(const cResourceRef& motion)
{
    // The old motion leaves the list before it may be deleted, so the list never holds a freed
    // pointer.
    if (mMotion)
        mAnimations.Remove(mMotion);
    cMotionBase* made = cSceneDevice::Current().CreateMotion(mTransform, motion);
    // The device may hand back the current motion, which must then not be deleted.
    if (made != mMotion)
        delete mMotion;
    mMotion = made;
    if (mMotion)
        mAnimations.Add(mMotion);
}

void cGameObject::ResetMotionBase(bool recursive)
{
    if (mMotion)
        mMotion->ResetBase();
    if (recursive)
        for (cGameObject* child : mChildren.mChildren)
            child->ResetMotionBase(true);
}

void cGameObject::SetCollision(const cResourceRef& collision)
{
    cCollisionRef* made = cSceneDevice::Current().LoadCollision(collision);
    // The bounds leave the old shape before its scene may be released.
    const cHitMesh* shape = made ? made->GetShape() : nullptr;
    if (shape)
        mTransform.GetBounds().SetCollisionShape(shape);
    else if (mCollision && mTransform.GetBounds().GetCollisionShape())
        mTransform.GetBounds().SetCollisionShape(nullptr);
    // The same reference returned again is kept, not deleted.
    if (made != mCollision)
        delete mCollision;
    mCollision = made;
}

cRay cGameObject::GetPickRay()
{
    return mTransform.GetPickRay(cGameScene::Instance()->GetMouseRay());
}

bool cGameObject::HitTestBox()
{
    cRay ray = GetPickRay();
    // The local box is tested with the pick ray as a segment; HitTestShape below uses the bounds'
    // own test.
    return mTransform.GetBounds().GetLocalBox().IntersectSegment(cSegment{ray.origin, ray.direction});
}

bool cGameObject::HitTestShape()
{
    return mTransform.GetBounds().Test(GetPickRay());
}

bool cGameObject::IsMouseOverTree()
{
    // The object itself is tested whatever its flags; children must be visible and enabled.
    if (HitTestShape())
        return true;
    for (cGameObject* child : mChildren.mChildren)
        if ((child->mFlags & (kVisible | kEnabled)) == (kVisible | kEnabled) && child->IsMouseOverTree())
            return true;
    return false;
}

void cGameObject::LoadFromDesc(const cObjectDesc& desc)
{
    mMarker = desc.marker;
    mTransform.SetLocal(desc.local);
    mTransform.SetColor(desc.colour);
    // Resource properties run before the speeds and loops, because setting "motion" or "model"
    // puts an animation in the list that those settings then reach.
    for (const auto& [property, ref] : desc.resourceProperties) {
        // Only a reference property takes the value natively; a property of
        // another kind gets its text form instead of a misread pointer.
        if (!mProperties.Has(property))
            continue;
        cPropertyTable::Handle accessor = mProperties.Get(property);
        if (auto* refAccessor = dynamic_cast<cResourceRefAccessor*>(accessor.Get()))
            refAccessor->SetNative(&ref);
        else
            accessor->SetText(ref.ToString());
    }
    for (const auto& [animation, speed] : desc.speeds)
        mAnimations.SetSpeed(animation, speed);
    for (const auto& [animation, loop] : desc.loops)
        mAnimations.SetLoop(animation, loop);
    for (const auto& [property, text] : desc.textProperties) {
        // Unknown text properties are added as plain text entries, so the value is still kept.
        if (!mProperties.Has(property))
            mProperties.AddText(property);
        mProperties.Get(property)->SetText(text);
    }
    cGameScene* scene = cGameScene::Instance();
    for (const cObjectDesc& record : desc.children) {
        cGameObject* child = scene->CreateObject(record.type, record.name, this);
        if (!child) {
            ENGINE_REPORT(REPORT_LOCATED, kSiteNoCreator, "Not found creator : %s \n", record.type.c_str());
            continue;
        }
        // Flags come from the record before the child loads, so its own OnLoaded sees them.
        child->SetFlags(kVisible, record.flags & kVisible);
        child->SetFlags(kEnabled, record.flags & kEnabled);
        child->LoadFromDesc(record);
    }
    OnLoaded();
    // Forces the whole subtree's matrices and colours to be recomputed after loading.
    UpdateTree(true, true);
}
