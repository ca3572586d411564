/*
 * Keeps a local box and a placement matrix. Each setter only stores its inputs and raises the
 * dirty flag. GetWorldBox and IntersectSegment call Refresh, which rebuilds the world box and
 * settles whether an inverse can be used before answering.
 */
#include "cTransformedBox.h"

void cTransformedBox::SetBox(const cBox& box)
{
    mBox = box;
    mMatrix.SetIdentity();
    mHasInverse = false;
    mDirty = true;
}

void cTransformedBox::SetMatrix(const cMatrix4& matrix)
{
    mMatrix = matrix;
    mHasInverse = false;
    mDirty = true;
}

void cTransformedBox::SetMatrix(const cMatrix4& matrix, const cMatrix4& inverse)
{
    mMatrix = matrix;
    mInverse = inverse;
    mHasInverse = true;
    mDirty = true;
}

void cTransformedBox::Refresh()
{
    if (!mDirty)
        return;
    mWorldBox = mBox;
    mWorldBox.Transform(mMatrix);
    // An inverse given with the placement is used as it is; otherwise GetInverse fills mInverse,
    // and its result says whether the placement could be inverted.
    mInverseValid = mHasInverse || mMatrix.GetInverse(mInverse);
    mDirty = false;
}

const cBox& cTransformedBox::GetWorldBox()
{
    Refresh();
    return mWorldBox;
}

bool cTransformedBox::IntersectSegment(const cSegment& worldSegment)
{
    Refresh();
    if (!mInverseValid)
        return false;
    const cVector3 start = mInverse.TransformCoord(worldSegment.start);
    // Both end points are carried into local space, so the local extent is end minus start even
    // when the placement scales or shears.
    const cVector3 end = mInverse.TransformCoord(worldSegment.start + worldSegment.extent);
    return mBox.IntersectSegment(cSegment{start, end - start});
}
