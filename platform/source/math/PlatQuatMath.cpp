/*
 * Quaternion functions that follow the matrix library's row-vector order, so the quaternion
 * product converts to the matrix product in the same order. Each result is computed into locals or
 * written once, which lets out alias an input. Normalise and inverse handle the zero quaternion
 * explicitly.
 */
#include "PlatQuatMath.h"

#include <algorithm>
#include <cmath>

#include "PlatVectorMath.h"

namespace plat {

Quat* QuaternionIdentity(Quat* out)
{
    *out = Quat();
    return out;
}

// Compares exactly with (0, 0, 0, 1); (0, 0, 0, -1) is the same rotation but returns false.
bool QuaternionIsIdentity(const Quat* q) { return *q == Quat(); }

float QuaternionDot(const Quat* a, const Quat* b) { return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w; }
float QuaternionLengthSq(const Quat* q) { return QuaternionDot(q, q); }
float QuaternionLength(const Quat* q) { return std::sqrt(QuaternionLengthSq(q)); }

Quat* QuaternionNormalize(Quat* out, const Quat* q)
{
    const float len = QuaternionLength(q);
    *out = len > 0.0f ? *q * (1.0f / len) : Quat(0, 0, 0, 0);
    return out;
}

Quat* QuaternionConjugate(Quat* out, const Quat* q)
{
    *out = Quat(-q->x, -q->y, -q->z, q->w);
    return out;
}

Quat* QuaternionInverse(Quat* out, const Quat* q)
{
    const float lenSq = QuaternionLengthSq(q);
    if (lenSq == 0.0f)
    {
        *out = Quat(0, 0, 0, 0);
        return out;
    }
    // For a unit quaternion lenSq is 1, so the inverse is just the conjugate; (0, 0, 0, 2) gives
    // (0, 0, 0, 0.5).
    QuaternionConjugate(out, q);
    *out *= 1.0f / lenSq;
    return out;
}

Quat* QuaternionMultiply(Quat* out, const Quat* a, const Quat* b)
{
    // Hamilton product b * a: rotating by a, then by b.
    const Quat r(b->w * a->x + b->x * a->w + b->y * a->z - b->z * a->y,
                 b->w * a->y - b->x * a->z + b->y * a->w + b->z * a->x,
                 b->w * a->z + b->x * a->y - b->y * a->x + b->z * a->w,
                 b->w * a->w - b->x * a->x - b->y * a->y - b->z * a->z);
    *out = r;
    return out;
}

Quat* QuaternionRotationAxis(Quat* out, const Vec3* axis, float angle)
{
    Vec3 n;
    Vec3Normalize(&n, axis);
    const float s = std::sin(angle * 0.5f);
    *out = Quat(n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f));
    return out;
}

Quat* QuaternionRotationMatrix(Quat* out, const Matrix* mat)
{
    const auto& m = mat->m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quat q;
    // Divides by the largest of 4w, 4x, 4y or 4z to keep s away from zero. A positive trace means
    // w dominates; otherwise the largest diagonal entry marks the largest vector component.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        // Worked: the identity has trace 3, so s = 4 and q = (0, 0, 0, 1).
        q = Quat((m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s);
    }
    else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2])
    {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f; // 4x
        q = Quat(0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] - m[2][1]) / s);
    }
    else if (m[1][1] >= m[2][2])
    {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f; // 4y
        q = Quat((m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s);
    }
    else
    {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f; // 4z
        q = Quat((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s);
    }
    *out = q;
    return out;
}

Quat* QuaternionRotationYawPitchRoll(Quat* out, float yaw, float pitch, float roll)
{
    const Quat qz(0, 0, std::sin(roll * 0.5f), std::cos(roll * 0.5f));
    const Quat qx(std::sin(pitch * 0.5f), 0, 0, std::cos(pitch * 0.5f));
    const Quat qy(0, std::sin(yaw * 0.5f), 0, std::cos(yaw * 0.5f));
    Quat r;
    // Same roll, pitch, yaw order as MatrixRotationYawPitchRoll.
    QuaternionMultiply(&r, &qz, &qx);
    QuaternionMultiply(&r, &r, &qy);
    *out = r;
    return out;
}

Quat* QuaternionSlerp(Quat* out, const Quat* a, const Quat* b, float t)
{
    float cosTheta = QuaternionDot(a, b);
    float sign = 1.0f;
    // q and -q are one rotation, so negating b's weight when the dot is negative keeps the path on
    // the shorter arc.
    if (cosTheta < 0.0f)
    {
        sign = -1.0f;
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Near cos = 1, sinTheta nears zero, so the linear weights 1 - t and t are kept; that mix is
    // not renormalised.
    if (1.0f - cosTheta > 0.001f)
    {
        // min keeps acos in its domain when rounding pushes the dot slightly above 1.
        const float theta = std::acos(std::min(cosTheta, 1.0f));
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    *out = Quat(wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z, wa * a->w + wb * b->w);
    return out;
}

void QuaternionToAxisAngle(const Quat* q, Vec3* axis, float* angle)
{
    if (axis)
        *axis = Vec3(q->x, q->y, q->z);
    if (angle)
        *angle = 2.0f * std::acos(std::clamp(q->w, -1.0f, 1.0f));
}

} // namespace plat
