/*
 * Derives an object's world matrix, world colour and inverse from its local values and its parent
 * link. Each setter marks dirty bits, and the update methods clear them. Callers must update
 * parents before children, because each child reads its parent's world values directly. A
 * recomputation sets the caller's force flag so that the descendants recompute too.
 */
#include "cObjectTransform.h"

#include <algorithm>

void cObjectTransform::SetParentLink(cObjectTransform* parent)
{
    mParent = parent;
    // A new parent changes the world matrix and every box built from it, though not the colour.
    mDirty |= kDirtyPlacement;
}

void cObjectTransform::SetLocal(const cMatrix4& local)
{
    mLocal = local;
    mDirty |= kDirtyPlacement;
}

void cObjectTransform::SetColor(const cColor& color)
{
    mColor = color;
    mDirty |= kDirtyColor;
}

void cObjectTransform::UpdateWorld(bool& force)
{
    if (!(mDirty & kDirtyWorld) && !force)
        return;
    mDirty &= ~kDirtyWorld;
    // Setting force here makes every descendant rebuild, even when its own bits are clean.
    force = true;
    // The local matrix is applied first and the parent's world matrix second.
    mWorld = mParent ? mLocal * mParent->mWorld : mLocal;
    mDirty |= kDirtyWorldBox | kDirtyOrientedBox | kDirtyPickPrism | kDirtyInverse;
}

void cObjectTransform::UpdateColor(bool& force)
{
    if (!(mDirty & kDirtyColor) && !force)
        return;
    force = true;
    mDirty &= ~kDirtyColor;
    if (!mParent) {
        mWorldColor = mColor;
        return;
    }
    const cColor& p = mParent->mWorldColor;
    // A child can only darken or fade relative to its parent. For example, a parent alpha of 0.5
    // and a child alpha of 1 give 0.5.
    mWorldColor = cColor(std::min(p.r, mColor.r), std::min(p.g, mColor.g), std::min(p.b, mColor.b),
                         std::min(p.a, mColor.a));
}

void cObjectTransform::RefreshInverse()
{
    // A singular placement (scale 0) keeps the last inverse.
    mWorld.GetInverse(mInverseWorld);
    mDirty &= ~kDirtyInverse;
}

const cMatrix4& cObjectTransform::GetInverseWorld()
{
    if (mDirty & kDirtyInverse)
        RefreshInverse();
    return mInverseWorld;
}

void cObjectTransform::SetWorldMatrix(const cMatrix4& m)
{
    // 0x1F marks the boxes, the inverse and the world as stale, but not the colour.
    mDirty |= 0x1F;
    mWorld = m;
    // This chooses local so that local·parentWorld equals m.
    mLocal = mParent ? m * mParent->GetInverseWorld() : m;
}

cRay cObjectTransform::GetPickRay(const cRay& sceneRay)
{
    const cMatrix4& inverse = GetInverseWorld();
    cVector3 origin = inverse.TransformCoord(sceneRay.origin);
    // Carrying the end point rather than the direction lets the inverse's scale reach the
    // direction, while its translation drops out.
    cVector3 end = inverse.TransformCoord(sceneRay.origin + sceneRay.direction);
    return {origin, end - origin};
}
