#pragma once
#include "PlatMatrix.h"
#include "PlatQuat.h"
#include "PlatVec3.h"

// Quaternion functions. Every function writing to `out` returns it; `out`
// may be the same object as an input.
namespace plat {

Quat* QuaternionIdentity(Quat* out);
bool QuaternionIsIdentity(const Quat* q);
float QuaternionDot(const Quat* a, const Quat* b);
float QuaternionLength(const Quat* q);
float QuaternionLengthSq(const Quat* q);
// A zero quaternion normalises to zero.
Quat* QuaternionNormalize(Quat* out, const Quat* q);
Quat* QuaternionConjugate(Quat* out, const Quat* q);
// Conjugate divided by the squared length (zero stays zero).
Quat* QuaternionInverse(Quat* out, const Quat* q);
// The rotation a followed by the rotation b, so that the matrix of the
// result is matrix(a) x matrix(b).
Quat* QuaternionMultiply(Quat* out, const Quat* a, const Quat* b);
// The axis need not be unit length; it is normalised first.
Quat* QuaternionRotationAxis(Quat* out, const Vec3* axis, float angle);
// The rotation held in the upper 3x3 block (expected to be a pure rotation).
Quat* QuaternionRotationMatrix(Quat* out, const Matrix* m);
Quat* QuaternionRotationYawPitchRoll(Quat* out, float yaw, float pitch, float roll);
// Spherical interpolation along the shorter arc; t = 0 gives a, 1 gives b.
// Nearly equal rotations fall back to a straight mix.
Quat* QuaternionSlerp(Quat* out, const Quat* a, const Quat* b, float t);
// Axis (not normalised) and angle of a unit quaternion.
void QuaternionToAxisAngle(const Quat* q, Vec3* axis, float* angle);

} // namespace plat
