/*
 * Plays a flipbook by turning animation time into a frame number and that frame into a texture
 * offset on the owning instance. It uses the grid record copied at construction.
 */
#include "cTextureFrameNode.h"

#include <algorithm>
#include <cmath>

#include "cGScene.h"
#include "cModelInstance.h"

cTextureFrameNode::cTextureFrameNode(cModelInstance& owner) : cSceneNode(owner)
{
    mGrid = mModel.scene->Frames()[mModel.kindIndex];
}

int32_t cTextureFrameNode::FrameAt(float fraction) const
{
    // Interpolates between the start and end times and adds 0.5 before truncating; e.g. start 0,
    // end 9 and fraction 0.5 give 5.0, so frame 5. A non-finite result gives 0, and anything else
    // is clamped to the int32 range.
    const double f = double(mCurrent.startTime) + double(mCurrent.endTime - mCurrent.startTime) * fraction + 0.5;
    if (!std::isfinite(f))
        return 0;
    return int32_t(std::clamp(f, double(INT32_MIN), double(INT32_MAX)));
}

void cTextureFrameNode::Play(const cName& name)
{
    const cGSceneAnimation* animation = FindAnimation(name);
    if (!animation)
        return;
    Begin(*animation);
    SetTime(0.0f);
}

void cTextureFrameNode::SetTime(float seconds)
{
    const float fraction = mLength > 0.0f ? std::min(seconds, mLength) / mLength : 0.0f;
    mFrame = FrameAt(fraction);
    mTime = seconds;
    Apply();
}

void cTextureFrameNode::Update(float dt)
{
    if (!IsPlaying())
        return;
    StepTime(dt);
    mFrame = FrameAt(Fraction());
    // Update caps the frame at the last grid cell (8 frames allow at most 7); SetTime applies no
    // such cap.
    if (mGrid.frameCount > 0)
        mFrame = int32_t(std::min<int64_t>(mFrame, int64_t(mGrid.frameCount) - 1));
    Apply();
}

void cTextureFrameNode::Apply()
{
    const int64_t columns = mGrid.columns;
    // Frames run row by row: with 4 columns, frame 6 is column 2 of row 1.
    mOwner.SetTextureOffset(mGrid.uStep * float(mFrame % columns), mGrid.vStep * float(mFrame / columns));
}
