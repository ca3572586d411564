/*
 * Small float helpers for vectors, planes, matrix rows, colours and quaternions. The quaternion
 * conversions and slerp hand a local to platform routines and return it. The normalizers share
 * kMinLength as the cutoff below which their input is left unchanged instead of being divided by a
 * near-zero length.
 */
#include "Math3D.h"

#include <algorithm>
#include <cmath>

#include "PlatMatrixMath.h"
#include "PlatQuatMath.h"

namespace {
// Normalize3 and Normalize4 need a length above this and NormalizeQuaternion at least this, so a
// zero vector stays zero instead of becoming NaN.
constexpr float kMinLength = 0.0001f;
}

void Normalize3(cVector3& v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len > kMinLength)
        v /= len;
}

void Normalize3(float* xyz)
{
    const float len = std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]);
    if (len > kMinLength)
    {
        xyz[0] /= len;
        xyz[1] /= len;
        xyz[2] /= len;
    }
}

void Normalize4(cPlane& p)
{
    // Only (a, b, c) sets the length and d is divided too, so the plane keeps its points with a
    // unit normal: (0, 0, 2, 4) becomes (0, 0, 1, 2).
    const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (len > kMinLength)
    {
        p.a /= len;
        p.b /= len;
        p.c /= len;
        p.d /= len;
    }
}

cVector3 GetMatrixScale(const plat::Matrix& m)
{
    // Row 0 = (3, 0, 0) gives an x scale of 3; ScaleMatrixAxes scales the same rows, so scaling by
    // s multiplies each reported length by |s|.
    auto rowLength = [&](int r) {
        return std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
    };
    return {rowLength(0), rowLength(1), rowLength(2)};
}

void ScaleMatrixAxes(plat::Matrix& m, const cVector3& scale)
{
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] *= s[r];
}

cVector4 UnpackColor(uint32_t packed)
{
    // Example: 0xFF800000 gives (1, 128/255, 0, 0).
    auto byte = [&](int shift) { return static_cast<float>((packed >> shift) & 0xFF) / 255.0f; };
    return {byte(24), byte(16), byte(8), byte(0)};
}

cVector4 Min4(const cVector4& a, const cVector4& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

cQuaternion QuaternionSlerp(const cQuaternion& a, const cQuaternion& b, float t)
{
    cQuaternion out;
    plat::QuaternionSlerp(&out, &a, &b, t);
    return out;
}

cQuaternion QuaternionFromMatrix(const cMatrix4& m)
{
    cQuaternion out;
    plat::QuaternionRotationMatrix(&out, &m);
    return out;
}

cMatrix4 MatrixFromQuaternion(const cQuaternion& q)
{
    cMatrix4 out;
    plat::MatrixRotationQuaternion(&out, &q);
    return out;
}

void NormalizeQuaternion(cQuaternion& q)
{
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len >= kMinLength) {
        q.x /= len;
        q.y /= len;
        q.z /= len;
        q.w /= len;
    }
}
