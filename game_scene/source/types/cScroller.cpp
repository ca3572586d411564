/*
 * Moves all children of a clip rect with the mouse once a held button has dragged far enough.
 * HandleInput tracks the press point and the dragging state and reports dragging frames as taken.
 * MoveChildren moves each child's world matrix, clamped against the window box.
 */
#include "cScroller.h"

#include <cmath>
#include <new>

#include "ObjectTypeNames.h"
#include "cGameScene.h"
#include "cWin32Input.h"

namespace {
constexpr int32_t kDragButton = 2 * 256 + 0;
constexpr float kDragThreshold = 10.0f;
} // namespace

const cName& cScroller::TypeName() const
{
    return TypeNameScroller();
}

cGameObject* cScroller::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cScroller(name, parent);
}

bool cScroller::HandleInput()
{
    const cWin32Input* input = cWin32Input::Existing();
    cGameScene* scene = cGameScene::Existing();
    if (!input || !scene)
        return false;
    const cVector3 origin = scene->GetMouseRay().origin;
    // On the release frame itself mDragging is still set, so a finished drag reports that frame as
    // taken too.
    if (!input->IsDown(kDragButton)) {
        // The release poll itself still belongs to a finished drag.
        if (!input->WasReleased(kDragButton))
            mDragging = false;
        return mDragging;
    }
    if (input->WasPressed(kDragButton)) {
        // The press point is the start for the threshold test; it stays fixed until the drag
        // begins.
        mLastPoint = origin;
        return mDragging;
    }
    const cVector3 delta = origin - mLastPoint;
    // Distance in all three axes from the press point; once dragging, every move counts, however
    // small.
    if (!mDragging && std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) <= kDragThreshold)
        return false;
    mDragging = true;
    mLastPoint = origin;
    MoveChildren(delta.x, delta.y);
    return true;
}

void cScroller::MoveChildren(float dx, float dy)
{
    const cBox window = GetTransform().GetBounds().GetWorldBox();
    for (cGameObject* child : GetChildren()) {
        const cBox& box = child->GetTransform().GetBounds().GetWorldBox();
        // Horizontally the child must keep covering the window. Example: window x 0..100, child
        // 0..300, dx +5 would uncover the left edge, so dx becomes 0.
        if (box.min.x + dx > window.min.x)
            dx = window.min.x - box.min.x;
        if (box.max.x + dx < window.max.x)
            dx = window.max.x - box.max.x;
        // Vertically the child must stay inside the window.
        if (box.min.y + dy < window.min.y)
            dy = window.min.y - box.min.y;
        if (box.max.y + dy > window.max.y)
            dy = window.max.y - box.max.y;
        // The clamped dx and dy carry on to later children, so each child moves no further than
        // the ones before it.
        cMatrix4 world = child->GetWorld();
        world.SetTranslationRow(world.GetTranslation() + cVector3{dx, dy, 0.0f});
        child->SetWorldMatrix(world);
    }
}
