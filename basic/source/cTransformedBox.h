#pragma once
#include "cBox.h"
#include "cMatrix4.h"
#include "cSegment.h"

// A local box with a placement (an oriented box). World-space data derived
// from the two is recomputed on first use after a change.
class cTransformedBox
{
public:
    // Identity placement, empty local box, no inverse, dirty.
    cTransformedBox() = default;

    // Local box := box with the identity placement.
    void SetBox(const cBox& box);
    // Copies the placement; the inverse will be computed when needed.
    void SetMatrix(const cMatrix4& matrix);
    // Copies the placement with its known inverse.
    void SetMatrix(const cMatrix4& matrix, const cMatrix4& inverse);

    const cMatrix4& GetMatrix() const { return mMatrix; }
    const cBox& GetLocalBox() const { return mBox; }
    bool HasInverse() const { return mHasInverse; }
    bool IsDirty() const { return mDirty; }

    // The axis-aligned world box around the placed local box.
    const cBox& GetWorldBox();
    // Corner i (cBox::Corner order) of the local box, placed.
    cVector3 GetWorldCorner(int index) const { return mMatrix.TransformPoint(mBox.Corner(index)); }
    // World-space segment test against the oriented box (the segment is
    // carried into local space). False when the placement is singular.
    bool IntersectSegment(const cSegment& worldSegment);

private:
    void Refresh();

    cMatrix4 mMatrix;
    cBox mBox;
    bool mHasInverse = false;
    bool mDirty = true;
    // Derived while not dirty.
    cMatrix4 mInverse;
    bool mInverseValid = false;
    cBox mWorldBox;
};
