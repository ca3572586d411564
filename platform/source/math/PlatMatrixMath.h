#pragma once
#include "PlatMatrix.h"
#include "PlatQuat.h"
#include "PlatVec3.h"

// Matrix functions, row-vector convention (v' = v x M), left-handed
// projections. Every function writing to `out` returns it; `out` may be the
// same object as an input.
namespace plat {

Matrix* MatrixIdentity(Matrix* out);
bool MatrixIsIdentity(const Matrix* m);
float MatrixDeterminant(const Matrix* m);
// Null when m is singular (determinant 0 or not finite); out is then left
// untouched. The determinant is written when `determinant` is not null,
// also on failure.
Matrix* MatrixInverse(Matrix* out, float* determinant, const Matrix* m);
// a x b: the transform a followed by b.
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b);
// Transpose of a x b (the shape shader constants want).
Matrix* MatrixMultiplyTranspose(Matrix* out, const Matrix* a, const Matrix* b);
Matrix* MatrixTranspose(Matrix* out, const Matrix* m);

Matrix* MatrixTranslation(Matrix* out, float x, float y, float z);
Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz);
// Angles in radians, clockwise looking along the axis toward the origin
// (left-handed).
Matrix* MatrixRotationX(Matrix* out, float angle);
Matrix* MatrixRotationY(Matrix* out, float angle);
Matrix* MatrixRotationZ(Matrix* out, float angle);
// The axis need not be unit length; it is normalised first.
Matrix* MatrixRotationAxis(Matrix* out, const Vec3* axis, float angle);
Matrix* MatrixRotationQuaternion(Matrix* out, const Quat* q);
// Roll about z first, then pitch about x, then yaw about y.
Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll);

// Perspective from the vertical field of view (radians) and aspect
// (width / height); depth zn..zf maps to 0..1.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zn, float zf);
// Perspective from the view volume's width and height at the near plane.
Matrix* MatrixPerspectiveLH(Matrix* out, float w, float h, float zn, float zf);
Matrix* MatrixOrthoLH(Matrix* out, float w, float h, float zn, float zf);
Matrix* MatrixOrthoOffCenterLH(Matrix* out, float l, float r, float b, float t, float zn, float zf);
// View matrix of an eye at `eye` looking at `at` with `up` as the rough up.
Matrix* MatrixLookAtLH(Matrix* out, const Vec3* eye, const Vec3* at, const Vec3* up);

// scaling x (rotation about the centre) x translation. Null pointers leave
// their step out (rotation centre null = the origin).
Matrix* MatrixAffineTransformation(Matrix* out, float scaling, const Vec3* rotationCenter,
                                   const Quat* rotation, const Vec3* translation);
// Splits a placement into scale (row lengths), rotation and translation
// (row 3). False when a scale is 0 (nothing is written then). A mirrored
// matrix (negative determinant) gets a negative x scale.
bool MatrixDecompose(Vec3* outScale, Quat* outRotation, Vec3* outTranslation, const Matrix* m);

} // namespace plat
