#pragma once
#include <cstddef>

#include "PlatColor.h"
#include "PlatMathViewport.h"
#include "PlatMatrix.h"
#include "PlatVec2.h"
#include "PlatVec3.h"
#include "PlatVec4.h"

// Vector and colour functions. Every function writing to `out` returns it;
// `out` may be the same object as an input.
namespace plat {

float Vec2Dot(const Vec2* a, const Vec2* b);
float Vec2Length(const Vec2* v);
float Vec2LengthSq(const Vec2* v);
// A zero vector normalises to zero.
Vec2* Vec2Normalize(Vec2* out, const Vec2* v);
Vec2* Vec2Lerp(Vec2* out, const Vec2* a, const Vec2* b, float s);
Vec2* Vec2Minimize(Vec2* out, const Vec2* a, const Vec2* b);
Vec2* Vec2Maximize(Vec2* out, const Vec2* a, const Vec2* b);
// (x, y, 0, 1) x m, divided by the resulting w.
Vec2* Vec2TransformCoord(Vec2* out, const Vec2* v, const Matrix* m);

float Vec3Dot(const Vec3* a, const Vec3* b);
Vec3* Vec3Cross(Vec3* out, const Vec3* a, const Vec3* b);
float Vec3Length(const Vec3* v);
float Vec3LengthSq(const Vec3* v);
Vec3* Vec3Normalize(Vec3* out, const Vec3* v);
Vec3* Vec3Lerp(Vec3* out, const Vec3* a, const Vec3* b, float s);
Vec3* Vec3Minimize(Vec3* out, const Vec3* a, const Vec3* b);
Vec3* Vec3Maximize(Vec3* out, const Vec3* a, const Vec3* b);
Vec3* Vec3Scale(Vec3* out, const Vec3* v, float s);
// (x, y, z, 1) x m, all four components.
Vec4* Vec3Transform(Vec4* out, const Vec3* v, const Matrix* m);
// (x, y, z, 1) x m, divided by the resulting w.
Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Matrix* m);
// (x, y, z, 0) x m: directions and normals, no translation.
Vec3* Vec3TransformNormal(Vec3* out, const Vec3* v, const Matrix* m);
// Arrays with byte strides (vertex data); out and in may be the same array.
Vec3* Vec3TransformCoordArray(Vec3* out, size_t outStride, const Vec3* v, size_t inStride,
                              const Matrix* m, size_t count);
// Object space to screen: world x view x projection, then the viewport.
// A null matrix counts as the identity.
Vec3* Vec3Project(Vec3* out, const Vec3* v, const MathViewport* viewport, const Matrix* projection,
                  const Matrix* view, const Matrix* world);
// Screen to object space, the inverse of Vec3Project. Null when the
// combined matrix cannot be inverted (out is left untouched).
Vec3* Vec3Unproject(Vec3* out, const Vec3* v, const MathViewport* viewport, const Matrix* projection,
                    const Matrix* view, const Matrix* world);

float Vec4Dot(const Vec4* a, const Vec4* b);
float Vec4Length(const Vec4* v);
float Vec4LengthSq(const Vec4* v);
Vec4* Vec4Normalize(Vec4* out, const Vec4* v);
Vec4* Vec4Lerp(Vec4* out, const Vec4* a, const Vec4* b, float s);
Vec4* Vec4Minimize(Vec4* out, const Vec4* a, const Vec4* b);
Vec4* Vec4Maximize(Vec4* out, const Vec4* a, const Vec4* b);
// v x m.
Vec4* Vec4Transform(Vec4* out, const Vec4* v, const Matrix* m);

Color* ColorLerp(Color* out, const Color* a, const Color* b, float s);
// Component-wise product.
Color* ColorModulate(Color* out, const Color* a, const Color* b);
Color* ColorScale(Color* out, const Color* c, float s);

} // namespace plat
