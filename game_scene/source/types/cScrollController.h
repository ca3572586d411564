#pragma once
#include "cClipRect.h"
#include "cVector3.h"

// "scroll_controller": a clip rect that lays its items (children of its
// content root) out in rows (vertical) or columns, scrolls them by dragging
// with half an item of overscroll, carries on a quick flick, pulls back
// past the ends and, with "spring", snaps to whole items. A gesture that
// moved the content is never seen by the items as a click.
class cScrollController : public cClipRect
{
public:
    cScrollController(const cName& name, cGameObject* parent);
    ~cScrollController() override;

    const cName& TypeName() const override;
    bool HandleInput() override;
    void Update(float dt) override;

    // The item and its descendants take the controller's sort value.
    void AddItem(cGameObject* item);
    // Every item is removed at the next update.
    void ClearItems();
    void RequestRelayout() { mRelayoutNeeded = true; }
    // A handle that requests a relayout when invoked.
    const HandlerPtr& GetRelayoutCallback() const { return mRelayoutCallback; }

    cGameObject* GetContentRoot() const { return mContent; }
    const cBox& GetContentBox() const { return mContentBox; }
    float GetItemWidth() const { return mItemWidth; }
    float GetItemHeight() const { return mItemHeight; }
    float GetFling() const { return mFling; }
    // The content root's translation along the scrolling axis.
    float GetOffset() const;
    // Moves the content by `amount` along the axis, within the overscroll.
    void MoveContent(float amount);

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    void Layout();
    void SetOffset(float t);
    void OnRelayout(cGameObject*) { mRelayoutNeeded = true; }

    HandlerPtr mRelayoutCallback;
    cBox mContentBox;
    bool mVertical = true;
    bool mPressedOn = false;
    bool mSpring = false;
    bool mMoved = false;
    bool mRelayoutNeeded = true;
    float mItemWidth = 0.0f;
    float mItemHeight = 0.0f;
    float mPressTimer = 0.0f;
    float mFling = 0.0f;
    cGameObject* mContent;
    cVector3 mLastPoint{0.0f, 0.0f, 0.0f};
};
