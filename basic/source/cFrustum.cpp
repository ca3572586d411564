/*
 * Extracts six inward-facing clip planes from the columns of a row-vector view-projection matrix,
 * and culls boxes and points against them. Each test rejects as soon as one plane has the whole
 * box behind it. A point is tested by wrapping it in a box, so points and boxes share one rule.
 */
#include "cFrustum.h"

#include "Math3D.h"

void cFrustum::FromViewProjection(const plat::Matrix& vp)
{
    auto column = [&](int k) { return cPlane(vp.m[0][k], vp.m[1][k], vp.m[2][k], vp.m[3][k]); };
    const cPlane c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    auto add = [](const cPlane& p, const cPlane& q) { return cPlane(p.a + q.a, p.b + q.b, p.c + q.c, p.d + q.d); };
    auto sub = [](const cPlane& p, const cPlane& q) { return cPlane(p.a - q.a, p.b - q.b, p.c - q.c, p.d - q.d); };
    // With row vectors, clip = v x M, so clip.x is v dotted with column 0. The inequality w + x >=
    // 0 is the left plane, and w - x >= 0 is the right one.
    planes[kLeft] = add(c3, c0);
    planes[kRight] = sub(c3, c0);
    planes[kTop] = sub(c3, c1);
    planes[kBottom] = add(c3, c1);
    planes[kFar] = sub(c3, c2);
    // Depth runs from 0 to 1, so the near condition is z >= 0 alone rather than z >= -w.
    planes[kNear] = c2;
    for (cPlane& p : planes)
        Normalize4(p);
}

bool cFrustum::IsBoxVisible(const cBox& box) const
{
    for (const cPlane& p : planes)
    {
        // Picks the box corner farthest along the plane normal; a negative a, for example, selects
        // min.x. If even that corner is behind the plane, so is the whole box.
        const float x = p.a < 0.0f ? box.min.x : box.max.x;
        const float y = p.b < 0.0f ? box.min.y : box.max.y;
        const float z = p.c < 0.0f ? box.min.z : box.max.z;
        if (p.a * x + p.b * y + p.c * z + p.d < 0.0f)
            return false;
    }
    return true;
}

bool cFrustum::IsPointVisible(const cVector3& pt) const
{
    // Reuses the box test so that points follow the same touching-counts-as-visible rule.
    cBox b;
    b.SetPoint(pt);
    return IsBoxVisible(b);
}
