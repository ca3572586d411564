/*
 * Implements the cMatrix4 operations that need more than element access. Translation, scale and
 * look-at setters build a placement from the identity. Inverse, coordinate and normal transforms
 * and products hand the matrix straight to the platform math functions. TransformPoint multiplies
 * by hand and skips the w divide.
 */
#include "cMatrix4.h"

#include "Math3D.h"
#include "PlatMatrixMath.h"
#include "PlatVectorMath.h"

const cMatrix4& cMatrix4::Identity()
{
    // A function-local static is built once, on first call, and the language makes that
    // thread-safe. The default constructor yields the identity.
    static const cMatrix4 identity;
    return identity;
}

void cMatrix4::SetTranslation(const cVector3& position)
{
    // Resetting first discards any earlier rotation or scale, so only the translation remains.
    SetIdentity();
    SetRow(3, position);
}

void cMatrix4::SetTranslationScale(const cVector3& position, const cVector3& scale)
{
    SetIdentity();
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    m[2][2] = scale.z;
    SetRow(3, position);
}

void cMatrix4::SetLookAt(const cVector3& from, const cVector3& to)
{
    cVector3 z = to - from;
    Normalize3(z);
    // This vector is (0, 1, 0) x z, and its length is the horizontal part of z. For example, z =
    // (0, 0.6, 0.8) gives x = (0.8, 0, 0), with length 0.8.
    const cVector3 x(z.z, 0.0f, -z.x);
    cVector3 y;
    // Crossing z with x gives an up axis perpendicular to both.
    plat::Vec3Cross(&y, &z, &x);
    *this = cMatrix4(x.x, x.y, x.z, 0.0f,
                     y.x, y.y, y.z, 0.0f,
                     z.x, z.y, z.z, 0.0f,
                     from.x, from.y, from.z, 1.0f);
}

// No determinant is requested; a null result from the platform means the matrix is singular.
bool cMatrix4::GetInverse(cMatrix4& out) const { return plat::MatrixInverse(&out, nullptr, this) != nullptr; }

cVector3 cMatrix4::TransformPoint(const cVector3& p) const
{
    // Row vector times matrix: component j is p dotted with column j, plus row 3.
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

cVector3 cMatrix4::TransformCoord(const cVector3& p) const
{
    cVector3 r;
    plat::Vec3TransformCoord(&r, &p, this);
    return r;
}

cVector3 cMatrix4::TransformNormal(const cVector3& v) const
{
    cVector3 r;
    plat::Vec3TransformNormal(&r, &v, this);
    return r;
}

cMatrix4 operator*(const cMatrix4& a, const cMatrix4& b)
{
    cMatrix4 r;
    // With row vectors, v x (a x b) applies a first, then b.
    plat::MatrixMultiply(&r, &a, &b);
    return r;
}
