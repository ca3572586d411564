#pragma once
#include "PlatMatrix.h"
#include "PlatPlane.h"
#include "PlatVec3.h"
#include "PlatVec4.h"

// Plane functions. Every function writing to `out` returns it; `out` may be
// the same object as an input.
namespace plat {

// a·x + b·y + c·z + d·w.
float PlaneDot(const Plane* p, const Vec4* v);
// Signed distance of a point (w = 1) for a normalised plane.
float PlaneDotCoord(const Plane* p, const Vec3* v);
// a·x + b·y + c·z (w = 0).
float PlaneDotNormal(const Plane* p, const Vec3* v);
// All four divided by the length of (a, b, c); a zero normal gives zero.
Plane* PlaneNormalize(Plane* out, const Plane* p);
// The plane through `point` with the (unchanged) normal `normal`.
Plane* PlaneFromPointNormal(Plane* out, const Vec3* point, const Vec3* normal);
// The plane through three points; the normal is the normalised
// (v2 - v1) x (v3 - v1).
Plane* PlaneFromPoints(Plane* out, const Vec3* v1, const Vec3* v2, const Vec3* v3);
// Where the line through v1 and v2 meets the plane; null when the line is
// parallel to it (out untouched).
Vec3* PlaneIntersectLine(Vec3* out, const Plane* p, const Vec3* v1, const Vec3* v2);
// Transforms a plane; m must be the inverse transpose of the point
// transform.
Plane* PlaneTransform(Plane* out, const Plane* p, const Matrix* m);

} // namespace plat
