#pragma once
#include <cstdint>

#include "PlatMatrix.h"
#include "cMatrix4.h"
#include "cQuaternion.h"
#include "cPlane.h"
#include "cVector3.h"
#include "cVector4.h"

// Small vector and matrix helpers shared by graphics and scene code.

// Divides by the length when it is > 0.0001; shorter vectors stay as they are.
void Normalize3(cVector3& v);
// The same for three consecutive floats (a matrix row).
void Normalize3(float* xyz);
// Divides all four by the length of (a, b, c) when it is > 0.0001.
void Normalize4(cPlane& plane);
// Lengths of rows 0, 1 and 2 (first three components).
cVector3 GetMatrixScale(const plat::Matrix& m);
// Rows 0, 1 and 2 (first three components) times scale.x, .y and .z.
void ScaleMatrixAxes(plat::Matrix& m, const cVector3& scale);
// Bytes from the highest to the lowest, each / 255: x = bits 24-31,
// y = bits 16-23, z = bits 8-15, w = bits 0-7.
cVector4 UnpackColor(uint32_t packed);
// Component-wise minimum.
cVector4 Min4(const cVector4& a, const cVector4& b);

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc.
cQuaternion QuaternionSlerp(const cQuaternion& a, const cQuaternion& b, float t);
// The rotation of the upper 3x3 part (rows are the unit axes).
cQuaternion QuaternionFromMatrix(const cMatrix4& m);
// The rotation matrix of a unit quaternion; translation zero.
cMatrix4 MatrixFromQuaternion(const cQuaternion& q);
// Divides by the length when it is at least 0.0001.
void NormalizeQuaternion(cQuaternion& q);
