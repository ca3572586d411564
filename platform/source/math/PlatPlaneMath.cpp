/*
 * Plane helpers over a, b, c and d: dot products with a point (w = 1), a direction (w = 0) or a
 * full Vec4, normalising, building from a point and normal or from three points, intersecting with
 * a line, and transforming through the Vec4 helpers.
 */
#include "PlatPlaneMath.h"

#include <cmath>

#include "PlatVectorMath.h"

namespace plat {

float PlaneDot(const Plane* p, const Vec4* v) { return p->a * v->x + p->b * v->y + p->c * v->z + p->d * v->w; }
float PlaneDotCoord(const Plane* p, const Vec3* v) { return p->a * v->x + p->b * v->y + p->c * v->z + p->d; }
float PlaneDotNormal(const Plane* p, const Vec3* v) { return p->a * v->x + p->b * v->y + p->c * v->z; }

Plane* PlaneNormalize(Plane* out, const Plane* p)
{
    // d is divided too, so the plane stays in place while its normal becomes unit length: (0, 0,
    // 2, -4) becomes (0, 0, 1, -2), the plane z = 2.
    const float len = std::sqrt(p->a * p->a + p->b * p->b + p->c * p->c);
    if (len > 0.0f)
        *out = Plane(p->a / len, p->b / len, p->c / len, p->d / len);
    else
        *out = Plane();
    return out;
}

Plane* PlaneFromPointNormal(Plane* out, const Vec3* point, const Vec3* normal)
{
    *out = Plane(normal->x, normal->y, normal->z, -Vec3Dot(point, normal));
    return out;
}

Plane* PlaneFromPoints(Plane* out, const Vec3* v1, const Vec3* v2, const Vec3* v3)
{
    const Vec3 e1 = *v2 - *v1;
    const Vec3 e2 = *v3 - *v1;
    Vec3 n;
    Vec3Cross(&n, &e1, &e2);
    Vec3Normalize(&n, &n);
    return PlaneFromPointNormal(out, v1, &n);
}

Vec3* PlaneIntersectLine(Vec3* out, const Plane* p, const Vec3* v1, const Vec3* v2)
{
    const Vec3 dir = *v2 - *v1;
    const float denom = PlaneDotNormal(p, &dir);
    if (denom == 0.0f)
        return nullptr;
    // Solves plane(v1 + t·dir) = 0 for t. t is not limited to 0..1, so hits beyond v1 and v2
    // count.
    const float t = -PlaneDotCoord(p, v1) / denom;
    *out = *v1 + dir * t;
    return out;
}

Plane* PlaneTransform(Plane* out, const Plane* p, const Matrix* m)
{
    const Vec4 v = p->AsVec4();
    Vec4 r;
    Vec4Transform(&r, &v, m);
    *out = Plane(r);
    return out;
}

} // namespace plat
