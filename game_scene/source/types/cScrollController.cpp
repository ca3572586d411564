/*
 * Arranges the items under a private content root into rows or columns and scrolls that root along
 * one axis by moving its translation. AddItem and the relayout callback only set a flag; Update
 * runs Layout, which measures each item's subtree, places the items and records the content box.
 * HandleInput turns drags into MoveContent calls and stores a fling amount on a quick release.
 * Update plays that fling out at a fixed speed, then eases the offset back inside the ends and,
 * with spring set, onto a whole item.
 */
#include "cScrollController.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cGameScene.h"
#include "cWin32Input.h"

namespace {
// Mouse button code used for presses, holds and the hold test in Update.
constexpr int32_t kLeftButton = 2 * 256 + 0;
constexpr float kFlingWindow = 0.2f; // seconds after a press
constexpr float kSpeed = 600.0f;     // units per second

// The scrolling component of a vector: y when vertical, x otherwise.
float Axis(const cVector3& v, bool vertical)
{
    return vertical ? v.y : v.x;
}

// Width and height of a box; zero for an empty one.
cVector3 SizeOf(const cBox& box)
{
    return box.IsEmpty() ? cVector3{0.0f, 0.0f, 0.0f} : box.GetSize();
}

// Grows box by the world boxes of object and all its descendants. With onlyWithLocalBox set,
// objects whose local box is empty add nothing, though their children still count.
void MergeSubtree(cGameObject* object, cBox& box, bool onlyWithLocalBox)
{
    cHitShape& bounds = object->GetTransform().GetBounds();
    if (!onlyWithLocalBox || !bounds.GetLocalBox().IsEmpty())
        box.Merge(bounds.GetWorldBox());
    for (cGameObject* child : object->GetChildren())
        MergeSubtree(child, box, onlyWithLocalBox);
}
} // namespace

cScrollController::cScrollController(const cName& name, cGameObject* parent)
    : cClipRect(name, parent), mContent(new cGameObject(cName("root"), this))
{
    mRelayoutCallback = MakeCallback(this, &cScrollController::OnRelayout);
    cPropertyTable& table = GetProperties();
    PropertyKinds::AddBoolField(table, cName("vertical"), &mVertical);
    PropertyKinds::AddBoolField(table, cName("spring"), &mSpring);
}

// The content root is a child and goes with the others.
cScrollController::~cScrollController() = default;

const cName& cScrollController::TypeName() const
{
    return TypeNameScrollController();
}

cGameObject* cScrollController::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cScrollController(name, parent);
}

void cScrollController::AddItem(cGameObject* item)
{
    if (!item)
        return;
    // Set before reparenting; the second argument applies the sort to the item's subtree as well.
    item->SetSort(GetSort(), true);
    item->SetParent(mContent);
    mRelayoutNeeded = true;
}

void cScrollController::ClearItems()
{
    // Only marked here, so the content box keeps its old size until a later relayout.
    for (cGameObject* item : mContent->GetChildren())
        item->SetFlags(kDeletePending, true);
}

float cScrollController::GetOffset() const
{
    return Axis(mContent->GetTransform().GetLocal().GetTranslation(), mVertical);
}

void cScrollController::SetOffset(float t)
{
    // A non-finite offset would spoil the content root's matrix, so it falls back to the start.
    if (!std::isfinite(t))
        t = 0.0f;
    cMatrix4 local = mContent->GetTransform().GetLocal();
    cVector3 position = local.GetTranslation();
    (mVertical ? position.y : position.x) = t;
    local.SetTranslationRow(position);
    mContent->SetLocal(local);
}

void cScrollController::Layout()
{
    mContentBox.Clear();
    mItemWidth = mItemHeight = 0.0f;
    const cVector3 window = SizeOf(GetTransform().GetBounds().GetLocalBox());
    // World boxes of freshly loaded or moved items must be current.
    UpdateTree(true, false);
    // Vertical mode fills rows left to right and wraps downward; otherwise it fills columns top to
    // bottom and wraps rightward. Example, vertical, window 100 wide, items 40 by 30: x 0 and 40,
    // then 80 + 40 > 100 wraps the third item to x 0, y -30.
    float x = 0.0f, y = 0.0f, run = 0.0f;
    // The first item never wraps, even when it is wider or taller than the window.
    bool started = false;
    for (cGameObject* item : mContent->GetChildren()) {
        cBox box;
        MergeSubtree(item, box, true);
        const cVector3 size = SizeOf(box);
        if (mVertical) {
            // Rows step down by the tallest item seen so far, including the current one.
            mItemHeight = std::max(mItemHeight, size.y);
            if (started && run + size.x > window.x) {
                run = 0.0f;
                x = 0.0f;
                y -= mItemHeight;
            }
        } else {
            mItemWidth = std::max(mItemWidth, size.x);
            if (started && run + size.y > window.y) {
                run = 0.0f;
                y = 0.0f;
                x += mItemWidth;
            }
        }
        cMatrix4 place;
        place.SetTranslation({x, y, 0.0f});
        item->SetLocal(place);
        started = true;
        if (mVertical) {
            run += size.x;
            x += size.x;
        } else {
            run += size.y;
            y -= size.y;
        }
    }
    // Refreshes world boxes at the new places before the content box is measured from them.
    UpdateTree(true, false);
    MergeSubtree(mContent, mContentBox, false);
}

void cScrollController::MoveContent(float amount)
{
    const float item = mVertical ? mItemHeight : mItemWidth;
    const float content = Axis(SizeOf(mContentBox), mVertical);
    const float window = Axis(SizeOf(GetTransform().GetBounds().GetLocalBox()), mVertical);
    float lo, hi;
    if (mVertical) {
        // Vertical content moves up as the offset grows, so the offset runs from half an item
        // before the start to half an item past the last full window. Example: item 30, content
        // 300, window 100 gives -15..215.
        lo = -item / 2;
        hi = content > window ? content - window + item / 2 : item / 2;
    } else {
        // Horizontal content moves left as the offset falls, so the far limit is window - content
        // - item / 2.
        lo = window > content ? -item / 2 : window - content - item / 2;
        hi = item / 2;
    }
    SetOffset(std::clamp(GetOffset() + amount, lo, hi));
}

bool cScrollController::HandleInput()
{
    const cWin32Input* input = cWin32Input::Existing();
    cGameScene* scene = cGameScene::Existing();
    if (!input || !scene)
        return false;
    const cVector3 origin = scene->GetMouseRay().origin;
    const bool down = input->IsDown(kLeftButton);
    bool taken = false;
    // A press arms the fling window and records whether it landed on this controller.
    if (input->WasPressed(kLeftButton)) {
        mPressedOn = HitTestShape();
        mLastPoint = origin;
        mPressTimer = kFlingWindow;
    } else if (mPressedOn && down) {
        // Drags move the content by how far the pointer went along the axis since the last frame.
        const float d = Axis(origin, mVertical) - Axis(mLastPoint, mVertical);
        if (std::fabs(d) > 0.0f) {
            mMoved = true;
            taken = true;
        }
        MoveContent(d);
        mLastPoint = origin;
    } else if (mPressTimer > 0.0f) {
        mPressTimer = 0.0f;
        mFling += Axis(origin, mVertical) - Axis(mLastPoint, mVertical);
        // The release of a quick flick is no click either.
        taken = mMoved;
    } else if (std::fabs(mFling) < 0.0001f) {
        taken = mMoved;
        mMoved = false;
    }
    if (!down)
        mPressedOn = false;
    return taken;
}

void cScrollController::Update(float dt)
{
    // The base update runs first, and the layout runs before any offset is measured.
    cClipRect::Update(dt);
    if (mRelayoutNeeded) {
        Layout();
        mRelayoutNeeded = false;
    }
    // Goes below zero once the fling window has passed.
    mPressTimer -= dt;
    const cWin32Input* input = cWin32Input::Existing();
    if (input && input->IsDown(kLeftButton)) {
        // Holding past the window cancels any fling, and nothing springs while the button is held.
        if (mPressTimer < 0.0f)
            mFling = 0.0f;
        return;
    }
    const float v = kSpeed * dt;
    if (std::fabs(mFling) > 0.0f) {
        // Steps at most kSpeed * dt toward zero. Example with v 10: a fling of 25 moves 10, 10 and
        // then 5.
        const float step = std::copysign(std::min(std::fabs(mFling), v), mFling);
        MoveContent(step);
        mFling -= step;
        return;
    }
    float t = GetOffset();
    const float item = mVertical ? mItemHeight : mItemWidth;
    const cVector3 contentSize = SizeOf(mContentBox);
    const cVector3 windowSize = SizeOf(GetTransform().GetBounds().GetLocalBox());
    // Without an item size there is nothing to snap to.
    const bool snap = mSpring && item > 0.0f;
    auto springStep = [&] {
        // Rounds to the nearer whole item. Example with item 30 and t 50: r is 20, over 15, so t
        // grows toward 60 by at most v per frame.
        const float r = std::fmod(t, item);
        if (r > item / 2)
            t += std::min(v, item - r);
        else
            t -= std::min(v, r);
    };
    if (mVertical) {
        const float c = contentSize.y, h = windowSize.y;
        // Vertical: a negative offset, before the start, is raised to zero.
        if (t < 0.0f)
            t += std::min(v, -t);
        else if (t > 0.0f && c < h + t)
            // Back to the last full window, or to the start when the
            // content is shorter than the window (never past it).
            t -= std::min(v, t - std::max(0.0f, c - h));
        else if (snap)
            springStep();
    } else {
        const float c = contentSize.x, w = windowSize.x;
        // Horizontal: a positive offset is pulled back to zero, and so is any offset when the
        // content is narrower than the window.
        if (t > 0.0f)
            t -= std::min(v, t);
        else if (w > c)
            t += std::min(v, -t);
        else if (w < c && t < 0.0f && c < w - t)
            t += std::min(v, w - t - c);
        else if (snap)
            springStep();
    }
    SetOffset(t);
}
