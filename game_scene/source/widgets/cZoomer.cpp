/*
 * Zooms and pans its own local matrix between the in scale (1, 1, 1) and the out scale
 * (kOutScaleX, kOutScaleY, 1). ZoomIn and ZoomOut only arm an animation through Start. Update
 * steps the scale and position toward the target each frame, snaps them at the end and then calls
 * the stored callback. When the gate allows, HandleInput turns a double click into ZoomIn or
 * ZoomOut and, while zoomed in, a primary drag into a pan. Every write goes through WriteLocal,
 * which clamps the translation to what the current scale allows.
 */
#include "cZoomer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ObjectTypeNames.h"
#include "cFrustum.h"
#include "cGameScene.h"
#include "cSceneDevice.h"
#include "cWin32Input.h"
#include "cZoomGate.h"
#include "win32.h"

namespace {
constexpr float kNegligible = 0.0001f;
const cVector3 kInScale(1.0f, 1.0f, 1.0f);
const cVector3 kOutScale(cZoomer::kOutScaleX, cZoomer::kOutScaleY, 1.0f);

// An exact comparison works because Update sets the end scale to exactly kInScale or kOutScale.
bool SameScale(const cVector3& a, const cVector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

float Length2(const cVector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
} // namespace

cZoomer::cZoomer(const cName& name, cGameObject* parent) : cGameObject(name, parent) {}

cZoomer::~cZoomer()
{
    mCallback = HandlerPtr();
}

const cName& cZoomer::TypeName() const
{
    return TypeNameZoomer();
}

cVector3 cZoomer::CurrentTranslation() const
{
    const cVector3 t = GetWorld().GetTranslation();
    return cVector3(t.x, t.y, 0.0f);
}

void cZoomer::Start(bool out, float duration, const cVector3& target, HandlerPtr callback)
{
    mOut = out;
    mBusy = true;
    mElapsed = 0.0f;
    mDuration = duration;
    mTarget = target;
    mSpeed = Length2(target - CurrentTranslation()) / duration;
    mCallback = std::move(callback);
}

bool cZoomer::IsOnView(const cVector3& point) const
{
    cGameScene* scene = cGameScene::Instance();
    if (const cFrustum* frustum = cSceneDevice::Current().GetFrustum(scene->GetCurrentContext().camera))
        return frustum->IsPointVisible(point);
    // No camera to ask: the view rectangle itself.
    return point.x >= 0.0f && point.x <= kViewWidth && point.y >= 0.0f && point.y <= kViewHeight;
}

bool cZoomer::ZoomIn(const cVector3& worldPoint, HandlerPtr callback)
{
    // A running animation keeps its callback: nothing new starts.
    if (mBusy)
        return true;
    cMatrix4 inverse;
    if (!GetWorld().GetInverse(inverse))
        return true;
    const cVector3 local = inverse.TransformCoord(worldPoint);
    const float lx = local.x * kInScale.x, ly = local.y * kInScale.y;
    // This is the translation that puts the point at the view's centre: a local point (100, 50)
    // gives (kViewWidth / 2 - 100, kViewHeight / 2 - 50).
    const cVector3 target(kViewWidth * 0.5f - lx, kViewHeight * 0.5f - ly, 0.0f);
    if (mOut) {
        // From zoomed out, zooming in only starts once the scale is fully out.
        if (!SameScale(mScale, kOutScale))
            return true;
        Start(false, kZoomTime, target, std::move(callback));
        return false;
    }
    const cVector3 current = CurrentTranslation();
    if (IsOnView(cVector3(current.x + lx, current.y + ly, 0.0f)))
        return true;
    // A pan too short to notice starts nothing (and fires nothing).
    if (Length2(target - current) / kPanTime <= kNegligible)
        return true;
    Start(false, kPanTime, target, std::move(callback));
    return false;
}

bool cZoomer::ZoomOut(HandlerPtr callback)
{
    if (mBusy)
        return true;
    // Returns false without starting anything when the scale is not the in scale.
    if (!SameScale(mScale, kInScale))
        return false;
    Start(true, kZoomTime, cVector3(0, 0, 0), std::move(callback));
    return false;
}

void cZoomer::WriteLocal(float x, float y)
{
    // This is how far the translation may go negative: at the out scale the range is 0, so the
    // view is held at the origin.
    const float rangeX = mScale.x * kViewWidth / kOutScaleX - kViewWidth;
    const float rangeY = mScale.y * kViewHeight / kOutScaleY - kViewHeight;
    x = std::min(std::max(x, -rangeX), 0.0f);
    y = std::min(std::max(y, -rangeY), 0.0f);
    cMatrix4 local;
    local.SetTranslationScale(cVector3(x, y, GetTransform().GetLocal().GetTranslation().z), mScale);
    SetLocal(local);
}

void cZoomer::Update(float dt)
{
    cGameObject::Update(dt);
    if (!mBusy)
        return;
    mElapsed += dt;
    cVector3 position = CurrentTranslation();
    // A duration of kNegligible or less skips the stepping, and the end snap does all of it.
    if (mDuration > kNegligible) {
        const float t = std::min(mElapsed / mDuration, 1.0f);
        // Zooming in runs the scale from out (t = 0) to in (t = 1), and zooming out runs it the
        // other way; a pan at the in scale leaves it alone.
        if (!mOut && !SameScale(mScale, kInScale))
            mScale = kOutScale + (kInScale - kOutScale) * t;
        else if (mOut && !SameScale(mScale, kOutScale))
            mScale = kOutScale + (kInScale - kOutScale) * (1.0f - t);
        const cVector3 difference = position - mTarget;
        const float distance = Length2(difference);
        // Capped at the remaining distance, so the position never overshoots the target.
        const float step = std::min(mSpeed * dt, distance);
        const cVector3 direction = distance > kNegligible ? difference * (1.0f / distance) : difference;
        position = position - direction * step;
    }
    // The end snaps the scale; zooming out also snaps the position to the origin, while zooming in
    // keeps where the stepping reached.
    if (mElapsed >= mDuration) {
        if (mOut) {
            mScale = kOutScale;
            position = cVector3(0, 0, 0);
        } else {
            mScale = kInScale;
        }
        mBusy = false;
        WriteLocal(position.x, position.y);
        // Taken first: the callback may start the next animation.
        HandlerPtr callback = std::move(mCallback);
        mCallback = HandlerPtr();
        if (callback)
            callback->Invoke(this);
        return;
    }
    WriteLocal(position.x, position.y);
}

bool cZoomer::HandleInput()
{
    // A refusing gate blocks all zoom and pan input.
    if (mGate && !mGate->AllowZoom())
        return false;
    if (mBusy)
        return false;
    const cWin32Input* input = cWin32Input::Existing();
    if (!input)
        return false;
    const cVector3 pointer = cGameScene::Instance()->GetMouseRay().origin;
    if (input->WasPressed(cWin32Input::kMouseDoubleClick) && HasMousePointer()) {
        if (mOut)
            ZoomIn(pointer, HandlerPtr());
        else
            ZoomOut(HandlerPtr());
        return false;
    }
    if (mOut)
        return false;
    if (input->WasPressed(cWin32Input::kMousePrimary)) {
        mDragPoint = pointer;
        return false;
    }
    if (input->IsDown(cWin32Input::kMousePrimary)) {
        const cVector3 current = CurrentTranslation();
        // The translation follows the pointer's movement since the last pass: a pointer moved 10
        // to the right adds 10 to x, before clamping.
        const cVector3 moved = current - (mDragPoint - pointer);
        mDragPoint = pointer;
        WriteLocal(moved.x, moved.y);
    }
    return false;
}

cGameObject* cZoomer::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cZoomer(name, parent);
}
