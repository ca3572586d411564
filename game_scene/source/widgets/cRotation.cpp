/*
 * A dial turned by dragging around its pivot. All dials share one active slot: a press on a dial's
 * shape claims it; on each frame the button stays down, the claiming dial measures the pointer's
 * signed angle and writes angle / 360 into its motion's progress; the release plays the optional
 * sound and frees the slot. Zero degrees is the direction from the pivot to the box centre, taken
 * in OnLoaded. In ring mode it is instead the grab's direction, and the turn is added to the angle
 * at the press.
 */
#include "cRotation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cGameScene.h"
#include "cMotionBase.h"
#include "cSnd.h"
#include "cSpriteMaterial.h"
#include "cWin32Input.h"

namespace {
const cName& RotateName()
{
    static const cName name("rotate");
    return name;
}

float Wrap(float degrees)
{
    // Folds into 0-360: -30 gives 330 and 370 gives 10.
    return degrees >= 0.0f ? std::fmod(degrees, 360.0f) : 360.0f - std::fmod(-degrees, 360.0f);
}

// False for a zero vector, which has no direction.
bool Unit2(float x, float y, float& ux, float& uy)
{
    const float length = std::sqrt(x * x + y * y);
    if (length <= 0.0f)
        return false;
    ux = x / length;
    uy = y / length;
    return true;
}
} // namespace

cRotation*& cRotation::ActiveSlot()
{
    static cRotation* active = nullptr;
    return active;
}

// The active dial is left alone here: descriptions build dials on loader
// threads while one may be dragged on the main thread.
cRotation::cRotation(const cName& name, cGameObject* parent) : cGameObject(name, parent), mSprite(new cSpriteMaterial(this))
{
    SetDrawable(mSprite);
    cPropertyTable& table = GetProperties();
    table.AddFloat(cName("angle"), [this](float& v) { v = mAngle; }, [this](const float& v) { mAngle = v; });
    PropertyKinds::AddBoolField(table, cName("ring"), &mRing);
    PropertyKinds::AddName(table, cName("release_snd"), [this](const cName& n) { SetSoundByName(mReleaseSound, n); });
}

cRotation::~cRotation()
{
    if (ActiveSlot() == this)
        ActiveSlot() = nullptr;
    mReleaseSound.Reset();
}

const cName& cRotation::TypeName() const
{
    return TypeNameRotation();
}

void cRotation::OnLoaded()
{
    GetAnimations().Play(RotateName());
    GetAnimations().Stop(RotateName());
    // Brings the world box up to date before the centre is read.
    UpdateTree(true, false);
    const cBox& box = GetTransform().GetBounds().GetWorldBox();
    const cVector3 centre((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f,
                          (box.min.z + box.max.z) * 0.5f);
    mReference = GetWorld().GetTranslation() - centre;
    mAngle = 0.0f;
    GetProperties().Get(cName("filter"))->SetBool(true);
}

void cRotation::Drag(const cVector3& pointer)
{
    cMotionBase* motion = GetMotion();
    const cVector3 pivot = GetWorld().GetTranslation();
    float ax, ay, bx, by;
    // The pointer on the pivot, or a grab on it, gives no direction: the
    // dial stays where it is.
    if (motion && Unit2(pointer.x - pivot.x, pointer.y - pivot.y, ax, ay) &&
        Unit2(-mReference.x, -mReference.y, bx, by)) {
        // The unsigned angle between the two unit vectors, in degrees; the dot product is clamped
        // so rounding cannot leave acos's domain.
        float d = std::acos(std::clamp(ax * bx + ay * by, -1.0f, 1.0f)) * 57.29578f;
        const float side = ay * bx - ax * by;
        // The cross product gives the side: pointer straight up (0, 1) against a reference to the
        // right (1, 0) gives 90 degrees and side 1, so d is -90 and a plain dial reads Wrap(-90) =
        // 270, progress 0.75.
        if (mRing ? side > 0.0f : side >= 0.0f)
            d = -d;
        float value;
        // Ring mode adds the turn since the grab to the angle taken at the press and leaves mAngle
        // alone; a plain dial stores the absolute angle.
        if (mRing) {
            value = Wrap(mAngle + d);
        } else {
            mAngle = Wrap(d);
            value = mAngle;
        }
        motion->SetProgress(std::clamp(value / 360.0f, 0.0f, 1.0f));
    }
    mPressPoint = pointer;
}

bool cRotation::HandleInput()
{
    const cWin32Input* input = cWin32Input::Existing();
    if (!input)
        return false;
    cRotation*& active = ActiveSlot();
    const cVector3 pointer = cGameScene::Instance()->GetMouseRay().origin;
    if (input->WasPressed(cWin32Input::kMousePrimary)) {
        // Where dials overlap, a hit dial whose pivot z is lower than the active dial's takes the
        // press over.
        if (HitTestShape() && (!active || GetWorld().GetTranslation().z < active->GetWorld().GetTranslation().z)) {
            cMotionBase* motion = GetMotion();
            const float length = motion ? motion->GetLength() : 0.0f;
            // Without a turn to measure the dial starts at 0.
            mAngle = length > 0.0f ? motion->GetTime() / length * 360.0f : 0.0f;
            mPressPoint = pointer;
            active = this;
            if (mRing)
                mReference = GetWorld().GetTranslation() - mPressPoint;
        } else if (active == this) {
            active = nullptr;
        }
    } else if (input->IsDown(cWin32Input::kMousePrimary)) {
        if (active == this)
            Drag(pointer);
    } else if (active == this) {
        if (mReleaseSound)
            if (cSnd* snd = cSnd::Current())
                snd->GetSoundGroup().Play(mReleaseSound, false);
        active = nullptr;
    }
    return false;
}

cGameObject* cRotation::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cRotation(name, parent);
}
