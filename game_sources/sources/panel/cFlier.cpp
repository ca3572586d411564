/*
 * Animates one item picture toward a panel object: Step runs a start delay pulsing at the start
 * point, then an arced flight timed by the planar distance, then a fade, and reports when fade and
 * particle trail are both over. Draw shows the model with its alpha tied to the fade.
 */
#include "panel/cFlier.h"

#include <algorithm>
#include <cmath>

#include "GraphicsState.h"
#include "Math3D.h"
#include "cGameObject.h"
#include "cSceneDevice.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kSpeed = 1000.0f;      // units per second of flight time
constexpr float kArc = 100.0f;         // sideways bulge of the path
constexpr float kShrinkRate = 0.8f;    // per second, items going to the inventory
constexpr float kSmallest = 0.3f;
constexpr float kPulseTime = 0.8f;
constexpr float kWaitDepth = -1700.0f;

float AxisLength(const cMatrix4& m, int row)
{
    const cVector3 a = m.GetRow(row);
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

// Normalising each axis row before scaling keeps the rotation and makes the scale uniform.
void SetScale(cMatrix4& m, float scale)
{
    for (int row = 0; row < 3; ++row) {
        cVector3 axis = m.GetRow(row);
        Normalize3(axis);
        m.SetRow(row, axis * scale);
    }
}
} // namespace

cFlier::cFlier(const std::string& item, int32_t count, const cModelInstance& model, const cMatrix4& start,
               cGameObject* target, bool toInventory, float startDelay)
    : mItem(item), mCount(count), mStart(start.GetTranslation()), mMatrix(start), mTarget(target), mDelay(startDelay),
      mToInventory(toInventory)
{
    static const cName effect("default");
    mModel.CopyFrom(model);
    if (GraphicsState().shadersEnabled)
        mModel.SetEffect(effect);
    const cVector3 to = TargetPosition();
    const float dx = to.x - mStart.x, dy = to.y - mStart.y;
    // Flight time is planar distance over kSpeed: 500 units fly for 0.5 s. Without a target the
    // distance is 0, so the flier arrives at once and only fades.
    mFlightTime = std::sqrt(dx * dx + dy * dy) / kSpeed;
}

// mParticles is left out of the list, so a copy starts with a new particle effect.
cFlier::cFlier(const cFlier& other)
    : mItem(other.mItem), mCount(other.mCount), mStart(other.mStart), mMatrix(other.mMatrix), mTarget(other.mTarget),
      mFade(other.mFade), mElapsed(other.mElapsed), mFlightTime(other.mFlightTime), mDelay(other.mDelay),
      mToInventory(other.mToInventory)
{
    mModel.CopyFrom(other.mModel);
}

cVector3 cFlier::TargetPosition() const
{
    return mTarget ? mTarget->GetWorld().GetTranslation() : mStart;
}

std::string cFlier::TakeItem(int32_t& count)
{
    count = mCount;
    std::string item;
    item.swap(mItem);
    return item;
}

bool cFlier::Step(float dt)
{
    mDelay -= dt;
    if (mDelay >= 0.0f) {
        // The pulse fills the last kPulseTime of the delay: with 0.2 s left the scale is 1 -
        // 0.2*sin(pi/2) = 0.8, and from 0.8 s up it is 1.
        const float scale = 1.0f - 0.2f * std::sin(2.0f * kPi * std::clamp(mDelay / kPulseTime, 0.0f, 1.0f));
        SetScale(mMatrix, scale);
        mMatrix.SetTranslationRow({mStart.x, mStart.y, kWaitDepth});
    } else {
        mElapsed += dt;
        if (mElapsed < mFlightTime) {
            const float p = mElapsed / mFlightTime;
            const cVector3 to = TargetPosition();
            cVector3 d{to.x - mStart.x, to.y - mStart.y, 0.0f};
            cVector3 v = d;
            Normalize3(v);
            // The bulge, kArc*sin(pi*p) and so 100 at mid-flight, runs along the path's normal,
            // its side flipped by the sign of dx; a flight with dx of 0 has none.
            const float s = d.x > 0.0f ? 1.0f : d.x < 0.0f ? -1.0f : 0.0f;
            const float bulge = kArc * std::sin(kPi * p);
            mMatrix.SetTranslationRow({mStart.x + p * d.x - bulge * s * v.y, mStart.y + p * d.y + bulge * s * v.x,
                                       mStart.z});
            // Inventory-bound items shrink by kShrinkRate a second from their current scale, down
            // to kSmallest: from 1 they reach 0.3 after 0.875 s.
            const float scale = mToInventory ? std::max(AxisLength(mMatrix, 0) - kShrinkRate * dt, kSmallest) : 1.0f;
            SetScale(mMatrix, scale);
        } else {
            // Pinning the flight time to the elapsed time keeps HasArrived true; the matrix stays
            // at its last in-flight place.
            mFlightTime = mElapsed;
            mFade = std::max(mFade - dt, 0.0f);
            if (mFade <= 0.0f)
                mParticles.Stop();
        }
    }
    const cVector3 at = mMatrix.GetTranslation();
    mParticles.SetPosition(at.x, at.y, at.z);
    mParticles.Update(dt);
    return mFade > 0.0f || mParticles.IsAlive();
}

void cFlier::Draw()
{
    if (mDelay < 0.0f)
        mParticles.Draw();
    if (!mModel.GetModel())
        return;
    cSceneDevice::Current().SetWorldMatrix(mMatrix);
    mModel.Draw(cColor{1.0f, 1.0f, 1.0f, mFade / kFadeTime});
}
