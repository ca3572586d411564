#pragma once
#include "PlatMatrix.h"
#include "cBox.h"
#include "cPlane.h"
#include "cVector3.h"

// Six planes facing inward, in the order left, right, top, bottom, far,
// near. A default frustum accepts everything.
class cFrustum
{
public:
    enum ePlane { kLeft, kRight, kTop, kBottom, kFar, kNear, kPlaneCount };

    cPlane planes[kPlaneCount];

    // Planes of a view x projection matrix (row vectors, depth 0..1), each
    // normalised with Normalize4.
    void FromViewProjection(const plat::Matrix& viewProjection);
    // False as soon as the box lies wholly on the negative side of a plane;
    // boxes straddling a plane and boxes touching it count as visible.
    bool IsBoxVisible(const cBox& box) const;
    bool IsPointVisible(const cVector3& p) const;
};
