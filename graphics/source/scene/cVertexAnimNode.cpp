/*
 * Animates per-vertex channels by holding a cursor on two neighbouring keys and writing a blend of
 * their values into the instance's own vertex buffer. Play picks the key range for an animation,
 * and SetTime and Update turn time into a key time. MoveCursor walks the cursor, and Write copies
 * the blended values into each channel's element. The element offsets found at construction are
 * stored in the same channel order that Write walks.
 */
#include "cVertexAnimNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cGScene.h"
#include "cModelInstance.h"
#include "cVertexBuffer.h"

cVertexAnimNode::cVertexAnimNode(cModelInstance& owner) : cSceneNode(owner)
{
    const cGScene& scene = *mModel.scene;
    const sGRange channels = scene.ChannelRanges()[mModel.kindIndex];
    for (const cGSceneVertexChannel& c : cGScene::Slice(scene.VertexChannels(), channels)) {
        uint32_t offset = 0, size = 0;
        scene.FindElement(mModel.vertexBuffer, c.usage, uint8_t(c.usageIndex), offset, size);
        mOffsets.push_back(offset);
    }
    auto times = cGScene::Slice(scene.KeyTimes(), mModel.keyTimes);
    // Keeps a raw pointer into the scene's key times, so the scene must outlive this node.
    mKeyTimes = times.data();
    mKeyCount = uint32_t(times.size());
}

void cVertexAnimNode::ToFirstKey()
{
    mPrevious = mFirst;
    mNext = std::min(mFirst + 1, mLast);
}

void cVertexAnimNode::ToLastKey()
{
    mNext = mLast;
    mPrevious = mLast > mFirst ? mLast - 1 : mFirst;
}

// Walks only one way from where the cursor sits and never back, so a caller that jumps in time
// resets it with ToFirstKey first. Going forward, it stops once the next key reaches k, or at
// mLast.
void cVertexAnimNode::MoveCursor(float k)
{
    if (mKeyCount == 0)
        return;
    if (mFlags & kReverse) {
        while (mPrevious > mFirst && KeyTime(mPrevious) > k) {
            mNext = mPrevious;
            --mPrevious;
        }
    } else {
        while (mNext < mLast && KeyTime(mNext) < k) {
            mPrevious = mNext;
            ++mNext;
        }
    }
}

void cVertexAnimNode::Play(const cName& name)
{
    const cGSceneAnimation* animation = FindAnimation(name);
    if (!animation)
        return;
    // Asking again for the looping animation that is already playing keeps it running instead of
    // restarting it.
    if (name == mCurrentName && (mFlags & kPlaying) && (mFlags & kLoop))
        return;
    Begin(*animation);
    // Returns the first key at or after t, or the last key if there is none; e.g. times 0, 1, 2, 3
    // and t 1.5 give 2.
    auto firstNotBelow = [&](float t) {
        uint32_t i = 0;
        while (i + 1 < mKeyCount && KeyTime(i) < t)
            ++i;
        return i;
    };
    mFirst = firstNotBelow(animation->startTime);
    mLast = std::max(mFirst, firstNotBelow(animation->endTime));
    ToFirstKey();
    SetTime((mFlags & kReverse) ? mLength : 0.0f);
}

void cVertexAnimNode::SetTime(float seconds)
{
    mTime = seconds;
    // Past the end, a loop wraps and anything else stops at the end: length 2 and time 5 give 1
    // when looping, else 2.
    if (mTime > mLength)
        mTime = (mFlags & kLoop) && mLength > 0.0f ? std::fmod(mTime, mLength) : mLength;
    if (mKeyCount > 0) {
        ToFirstKey();
        // The cursor is rebuilt by walking forward from the first key, so the reverse flag is
        // cleared for that walk and then put back.
        const int32_t saved = mFlags;
        mFlags &= ~kReverse;
        MoveCursor(KeyTime(mFirst) + (KeyTime(mLast) - KeyTime(mFirst)) * Fraction());
        mFlags = saved;
    }
    // Forces one write at the new time even while paused, then restores only the playing bit.
    const int32_t saved = mFlags;
    mFlags |= kPlaying;
    Update(0.0f);
    mFlags = (mFlags & ~kPlaying) | (saved & kPlaying);
}

void cVertexAnimNode::Update(float dt)
{
    cVertexBuffer* own = mOwner.GetOwnVertexBuffer();
    // After a device loss, the dynamic buffer comes back with kContentsLost set. The values are
    // then written again even when not playing, and the flag is cleared before that write.
    const bool remade = own && (own->GetFlags() & cVertexBuffer::kContentsLost);
    if (!IsPlaying() && !remade)
        return;
    if (IsPlaying() && StepTime(dt)) {
        if (mFlags & kReverse)
            ToLastKey();
        else
            ToFirstKey();
    }
    if (remade)
        own->SetFlags(cVertexBuffer::kContentsLost, false);
    if (mKeyCount == 0)
        return;
    const float k = KeyTime(mFirst) + (KeyTime(mLast) - KeyTime(mFirst)) * Fraction();
    MoveCursor(k);
    float p = 0.0f;
    const float tp = KeyTime(mPrevious), tn = KeyTime(mNext);
    if (mPrevious != mNext && tn != tp)
        p = std::clamp(1.0f - (tn - k) / (tn - tp), 0.0f, 1.0f);
    if (!std::isfinite(p))
        p = 0.0f;
    if (mCurrent.flags == kGAnimStep)
        p = p < 0.5f ? 0.0f : 1.0f;
    Write(p);
}

void cVertexAnimNode::Write(float p)
{
    cVertexBuffer* own = mOwner.GetOwnVertexBuffer();
    if (!own)
        return;
    const uint32_t stride = own->GetStride();
    const uint32_t vertexCount = own->GetCount();
    auto* base = static_cast<uint8_t*>(own->Lock(0, 0));
    if (!base)
        return;
    const cGScene& scene = *mModel.scene;
    const sGRange channels = scene.ChannelRanges()[mModel.kindIndex];
    for (uint32_t c = 0; c < channels.Count(); ++c) {
        const cGSceneVertexChannel& ch = scene.VertexChannels()[channels.first + c];
        const sGRange prev = scene.VertexKeys()[ch.firstKey + mPrevious];
        const sGRange next = scene.VertexKeys()[ch.firstKey + mNext];
        // Copies no more vertices than either key holds or the buffer has.
        const uint32_t n = std::min({prev.Count(), next.Count(), vertexCount});
        uint8_t* at = base + mOffsets[c];
        for (uint32_t i = 0; i < n; ++i, at += stride) {
            float v[3];
            // Kind 1 channels hold two floats (8 bytes) and other channels hold three (12). memcpy
            // writes them without needing alignment at the element offset.
            if (ch.kind == 1) {
                const cVector2 a = scene.Keys2()[prev.first + i], b = scene.Keys2()[next.first + i];
                v[0] = a.x + p * (b.x - a.x);
                v[1] = a.y + p * (b.y - a.y);
                std::memcpy(at, v, 8);
            } else {
                const cVector3 a = scene.Keys3()[prev.first + i], b = scene.Keys3()[next.first + i];
                v[0] = a.x + p * (b.x - a.x);
                v[1] = a.y + p * (b.y - a.y);
                v[2] = a.z + p * (b.z - a.z);
                std::memcpy(at, v, 12);
            }
        }
    }
    own->Unlock();
}
