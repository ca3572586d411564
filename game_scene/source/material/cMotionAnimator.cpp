/*
 * Plays clips of a "gscene" motion on one transform. Play picks a clip and applies per-name length
 * and loop overrides kept in mSpeeds and mLoops. SetTime then finds the window of keys inside the
 * clip and evaluates it. Update moves time forward or backward, wrapping or stopping at the ends.
 * Evaluate steps a previous/next key pair and blends rotation, scale, position and colour onto the
 * base pose.
 */
#include "cMotionAnimator.h"

#include <algorithm>
#include <cmath>

#include "EngineNames.h"
#include "Math3D.h"
#include "cObjectTransform.h"

namespace {
// Lengths that are negative or not finite play as 0.
float SafeLength(float seconds)
{
    // For example -1 or NaN becomes 0, which makes SetTime pin time at 0 and Evaluate use fraction
    // 1.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
} // namespace

cMotionAnimator::cMotionAnimator(cObjectTransform& transform, const cResourceRef& motion) : mTransform(transform)
{
    mMotion = FindGSceneMotion(mScene, motion.resource, motion.item);
    SetBasePose(transform.GetLocal());
}

cMotionAnimator::~cMotionAnimator() = default;

void cMotionAnimator::SetBasePose(const cMatrix4& local)
{
    mBaseScale = GetMatrixScale(local);
    cMatrix4 rotation;
    bool degenerate = false;
    // Each row is normalized to strip its scale, which is kept apart in mBaseScale; a zero row
    // makes the rotation unrecoverable, so identity is used.
    for (int row = 0; row < 3; ++row) {
        cVector3 axis = local.GetRow(row);
        if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)
            degenerate = true;
        Normalize3(axis);
        rotation.SetRow(row, axis);
    }
    if (degenerate)
        rotation = cMatrix4();
    // The trip through a normalized quaternion leaves mBase as a pure rotation plus the original
    // translation.
    cQuaternion q = QuaternionFromMatrix(rotation);
    NormalizeQuaternion(q);
    mBase = MatrixFromQuaternion(q);
    mBase.SetTranslationRow(local.GetTranslation());
}

void cMotionAnimator::ResetBase()
{
    SetBasePose(mTransform.GetLocal());
}

float cMotionAnimator::GetLengthOf(const cName& name) const
{
    // This is the stored override, not the clip's own length, so a name never given a speed
    // reports 0.
    auto it = mSpeeds.find(name);
    return it == mSpeeds.end() ? 0.0f : it->second;
}

void cMotionAnimator::SetSpeed(const cName& name, float seconds)
{
    mSpeeds[name] = seconds;
    // Only the playing clip changes now; other names take effect at their next Play.
    if (name == mCurrent)
        mLength = SafeLength(seconds);
}

void cMotionAnimator::SetLoop(const cName& name, bool loop)
{
    mLoops[name] = loop;
    if (name == mCurrent)
        mState = loop ? mState | kStateLoop : mState & ~kStateLoop;
}

void cMotionAnimator::SetReverse(bool reverse)
{
    mState = reverse ? mState | kStateReverse : mState & ~kStateReverse;
}

void cMotionAnimator::Resume()
{
    // Needs a clip chosen earlier by Play.
    if (mCurrent.GetId() != -1)
        mState |= kStatePlaying;
}

void cMotionAnimator::SetProgress(float fraction)
{
    // The fraction is not clamped here. With length 2, a fraction of 1.5 gives t 3, which SetTime
    // wraps to 1 when looping and otherwise clamps to 2.
    SetTime(fraction * mLength);
}

std::span<const float> cMotionAnimator::Keys() const
{
    return mMotion ? cGScene::Slice(mMotion->scene->KeyTimes(), mMotion->keyTimes) : std::span<const float>();
}

bool cMotionAnimator::SelectClip(const cName& name)
{
    // The default name and id -1 never select a clip.
    if (!mMotion || name == kNameDefault.Get() || name.GetId() == -1)
        return false;
    for (const cGSceneAnimation& clip : cGScene::Slice(mMotion->scene->Animations(), mMotion->animations)) {
        if (clip.name == name) {
            mCurrent = name;
            mStart = clip.startTime;
            mEnd = clip.endTime;
            mLength = SafeLength(clip.length);
            return true;
        }
    }
    return false;
}

void cMotionAnimator::Play(const cName& name)
{
    // Replaying a stopped or non-looping clip restarts it.
    if (name == mCurrent && HasState(kStatePlaying | kStateLoop))
        return; // a running loop is not restarted
    if (!SelectClip(name))
        return;
    auto loop = mLoops.find(name);
    // The state is rebuilt, so a reverse set earlier by SetReverse is dropped.
    mState = kStatePlaying | (loop != mLoops.end() && loop->second ? uint32_t(kStateLoop) : 0u);
    auto speed = mSpeeds.find(name);
    if (speed != mSpeeds.end())
        mLength = SafeLength(speed->second);
    // Swapping restores mStart <= mEnd; time starts at the length and counts down.
    if (mEnd < mStart) {
        mState |= kStateReverse;
        std::swap(mStart, mEnd);
        SetTime(mLength);
    } else {
        SetTime(0.0f);
    }
}

void cMotionAnimator::SetTime(float t)
{
    mTime = t;
    // With length 2, t 5 becomes 1 when looping and 2 otherwise.
    if (mLength <= 0.0f)
        mTime = 0.0f;
    else if (t > mLength)
        mTime = (mState & kStateLoop) ? std::fmod(t, mLength) : mLength;

    const std::span<const float> keys = Keys();
    if (keys.empty())
        return;
    const float lo = std::min(mStart, mEnd), hi = std::max(mStart, mEnd);
    const float fraction = mLength > 0.0f ? mTime / mLength : 1.0f;
    // This maps the time into the clip's key range: lo 1, hi 3 and time 0.5 of length 2 give a
    // fraction of 0.25 and a key time of 1.5.
    const float keyTime = lo + (hi - lo) * fraction;
    mFirst = 0;
    mLast = int32_t(keys.size()) - 1;
    // This narrows [mFirst, mLast] to the keys that lie within [lo, hi].
    while (mFirst < mLast && keys[size_t(mFirst)] < lo)
        ++mFirst;
    while (mLast > mFirst && keys[size_t(mLast)] > hi)
        --mLast;
    mPrevious = mNext = mFirst;
    // mNext stops at the first key at or after keyTime, and mPrevious is the key before it.
    while (mNext < mLast && keys[size_t(mNext)] < keyTime) {
        mPrevious = mNext;
        ++mNext;
    }
    // Playing is forced so that Update(0) poses even a stopped clip; the saved state is then
    // restored, which undoes any stop inside Update.
    const uint32_t state = mState;
    mState |= kStatePlaying;
    Update(0.0f);
    mState = state;
}

void cMotionAnimator::Update(float dt)
{
    if (!(mState & kStatePlaying) || !mMotion)
        return;
    const bool loop = (mState & kStateLoop) != 0;
    if (!(mState & kStateReverse)) {
        mTime += dt;
        if (mLength <= 0.0f) {
            mTime = 0.0f;
            if (!loop)
                mState &= ~kStatePlaying;
        } else if (mTime >= mLength) {
            if (loop) {
                mTime = std::fmod(mTime, mLength);
                // Evaluate only walks forward, so the key search restarts from the first key after
                // a wrap.
                mPrevious = mNext = mFirst;
            } else {
                mTime = mLength;
                mState &= ~kStatePlaying;
            }
        }
    } else {
        mTime -= dt;
        if (mLength <= 0.0f) {
            mTime = 0.0f;
            mState &= ~kStatePlaying;
        } else if (mTime <= 0.0f) {
            if (loop) {
                // Length 2 and time -0.5 give 1.5, and the search restarts from the last key.
                mTime = mLength - std::fmod(-mTime, mLength);
                mPrevious = mNext = mLast;
            } else {
                mTime = 0.0f;
                mState &= ~kStatePlaying;
            }
        }
    }
    Evaluate();
}

void cMotionAnimator::Evaluate()
{
    const std::span<const float> keys = Keys();
    if (keys.empty())
        return;
    // This keeps every index within the key table and in first <= previous, next <= last order
    // before any key is read.
    mLast = std::clamp(mLast, 0, int32_t(keys.size()) - 1);
    mFirst = std::clamp(mFirst, 0, mLast);
    mPrevious = std::clamp(mPrevious, mFirst, mLast);
    mNext = std::clamp(mNext, mFirst, mLast);
    const float fraction = mLength > 0.0f ? mTime / mLength : 1.0f;
    const float first = keys[size_t(mFirst)], last = keys[size_t(mLast)];
    // Here the key time spans the window's first to last key times.
    const float keyTime = first + (last - first) * fraction;
    if (!(mState & kStateReverse)) {
        while (mNext != mLast && keys[size_t(mNext)] < keyTime) {
            mPrevious = mNext;
            ++mNext;
        }
    } else {
        while (mPrevious != mFirst && keys[size_t(mPrevious)] > keyTime) {
            mNext = mPrevious;
            --mPrevious;
        }
    }
    // This is the blend weight between the two keys: keys 1 and 2 with key time 1.25 give 0.25. A
    // single key or a zero span gives 0.
    float c = 0.0f;
    if (mPrevious != mNext) {
        const float span = keys[size_t(mNext)] - keys[size_t(mPrevious)];
        c = span != 0.0f ? (keyTime - keys[size_t(mPrevious)]) / span : 0.0f;
        if (!std::isfinite(c))
            c = 0.0f;
    }

    const cGScene& scene = *mMotion->scene;
    const size_t p = size_t(mPrevious), n = size_t(mNext);
    // Each track is a slice of the shared key tables indexed by the same key indices, so a track
    // too short for mNext is skipped.
    auto mix3 = [&](sGRange track, cVector3& out) {
        const auto values = cGScene::Slice(scene.Keys3(), track);
        if (n >= values.size())
            return false;
        out = values[p] + (values[n] - values[p]) * c;
        return true;
    };
    auto element4 = [&](sGRange track, cVector4& a, cVector4& b) {
        const auto values = cGScene::Slice(scene.Keys4(), track);
        if (n >= values.size())
            return false;
        a = values[p];
        b = values[n];
        return true;
    };

    cMatrix4 pose;
    bool posed = false;
    cVector4 a, b;
    if (element4(mMotion->rotationKeys, a, b)) {
        pose = MatrixFromQuaternion(QuaternionSlerp({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, c));
        posed = true;
    }
    cVector3 scale = mBaseScale, offset;
    // Scale keys are offsets added to the base scale.
    if (mix3(mMotion->scaleKeys, offset)) {
        scale = scale + offset;
        posed = true;
    }
    ScaleMatrixAxes(pose, scale);
    cVector3 position;
    if (mix3(mMotion->positionKeys, position)) {
        pose.SetTranslationRow(position);
        posed = true;
    }
    // The transform is written only if a rotation, scale or position track applied; colour is set
    // on its own.
    if (posed)
        mTransform.SetLocal(pose * mBase);
    if (element4(mMotion->colourKeys, a, b)) {
        const cVector4 colour = a + (b - a) * c;
        mTransform.SetColor({colour.x, colour.y, colour.z, colour.w});
    }
}
