/*
 * Provides shared timing for a model's animation nodes. It finds the model's animation records by
 * name and makes one current, using the owner's per-name flags and length. It then advances play
 * time forward or in reverse, wrapping when looping and stopping at an end otherwise. Derived
 * nodes call Begin when playing and StepTime when updating.
 */
#include "cSceneNode.h"

#include <cmath>

#include "cGScene.h"
#include "cModelInstance.h"

cSceneNode::cSceneNode(cModelInstance& owner) : mOwner(owner), mModel(*owner.GetModel()) {}

void cSceneNode::Resume()
{
    // Resumes only once some animation has been begun; the id -1 means none.
    if (mCurrentName.GetId() != -1)
        mFlags |= kPlaying;
}

const cGSceneAnimation* cSceneNode::FindAnimation(const cName& name) const
{
    for (const cGSceneAnimation& a : cGScene::Slice(mModel.scene->Animations(), mModel.animations))
        if (a.name == name)
            return &a;
    return nullptr;
}

void cSceneNode::Begin(const cGSceneAnimation& animation)
{
    mCurrent = animation;
    mCurrentName = animation.name;
    auto flags = mPlayFlags.find(animation.name);
    if (flags != mPlayFlags.end())
        mFlags = flags->second;
    mFlags |= kPlaying;
    auto length = mPlayLengths.find(animation.name);
    mLength = length != mPlayLengths.end() ? length->second : animation.length;
    if (!(mLength >= 0.0f) || !std::isfinite(mLength))
        mLength = 0.0f; // a damaged length plays as a still frame
}

bool cSceneNode::StepTime(float dt)
{
    const bool loop = (mFlags & kLoop) != 0;
    if (mFlags & kReverse) {
        mTime -= dt;
        if (mTime <= 0.0f) {
            if (!loop)
                mFlags &= ~kPlaying;
            // Reverse looping wraps below zero back from the end: length 2 and time -0.5 become
            // 1.5.
            mTime = loop && mLength > 0.0f ? mLength + std::fmod(mTime, mLength) : 0.0f;
            return true;
        }
        return false;
    }
    mTime += dt;
    if (mTime > mLength) {
        if (!loop)
            mFlags &= ~kPlaying;
        // Forward, length 2 and time 2.5 become 0.5 when looping, or stop at 2.
        mTime = loop && mLength > 0.0f ? std::fmod(mTime, mLength) : mLength;
        return true;
    }
    return false;
}
