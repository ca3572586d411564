#pragma once
#include <cstddef>

#include "PlatVec3.h"

namespace plat {

// Ray against a triangle, both faces. On a hit, the hit point is
// p0 + u (p1 - p0) + v (p2 - p0) = rayPos + dist * rayDir with dist >= 0;
// u, v and dist are written only on a hit (each may be null).
bool IntersectTri(const Vec3* p0, const Vec3* p1, const Vec3* p2, const Vec3* rayPos,
                  const Vec3* rayDir, float* u, float* v, float* dist);
// Smallest box around `count` points laid out `stride` bytes apart. False
// for no points or a null pointer (nothing written then).
bool ComputeBoundingBox(const Vec3* first, size_t count, size_t stride, Vec3* outMin, Vec3* outMax);

} // namespace plat
