/*
 * Tests a ray against a triangle by solving for barycentric u, v and ray distance t from edge
 * vectors and cross products, sharing one reciprocal of the determinant. It also builds an
 * axis-aligned box over strided points with the component-wise min and max helpers.
 */
#include "PlatIntersect.h"

#include <cstdint>

#include "PlatVectorMath.h"

namespace plat {

bool IntersectTri(const Vec3* p0, const Vec3* p1, const Vec3* p2, const Vec3* rayPos,
                  const Vec3* rayDir, float* u, float* v, float* dist)
{
    const Vec3 e1 = *p1 - *p0;
    const Vec3 e2 = *p2 - *p0;
    Vec3 pvec;
    Vec3Cross(&pvec, rayDir, &e2);
    const float det = Vec3Dot(&e1, &pvec);
    // A zero determinant means the ray runs parallel to the triangle's plane or the triangle is
    // degenerate, so no unique hit exists.
    if (det == 0.0f)
        return false;
    const float invDet = 1.0f / det;
    const Vec3 tvec = *rayPos - *p0;
    const float uu = Vec3Dot(&tvec, &pvec) * invDet;
    // The negated form also rejects a NaN u.
    if (!(uu >= 0.0f && uu <= 1.0f))
        return false;
    Vec3 qvec;
    Vec3Cross(&qvec, &tvec, &e1);
    const float vv = Vec3Dot(rayDir, &qvec) * invDet;
    if (!(vv >= 0.0f && uu + vv <= 1.0f))
        return false;
    const float t = Vec3Dot(&e2, &qvec) * invDet;
    if (!(t >= 0.0f))
        return false;
    if (u)
        *u = uu;
    if (v)
        *v = vv;
    if (dist)
        *dist = t;
    return true;
}

bool ComputeBoundingBox(const Vec3* first, size_t count, size_t stride, Vec3* outMin, Vec3* outMax)
{
    if (!first || count == 0 || !outMin || !outMax)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(first);
    Vec3 lo = *first;
    Vec3 hi = *first;
    for (size_t i = 1; i < count; ++i)
    {
        // Stride counts bytes, so points may sit inside larger vertex records; a packed Vec3 array
        // uses stride 12.
        const Vec3* p = reinterpret_cast<const Vec3*>(bytes + i * stride);
        Vec3Minimize(&lo, &lo, p);
        Vec3Maximize(&hi, &hi, p);
    }
    *outMin = lo;
    *outMax = hi;
    return true;
}

} // namespace plat
