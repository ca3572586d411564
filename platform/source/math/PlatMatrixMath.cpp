/*
 * Implements the row-vector matrix library: products and transposes, a determinant and inverse
 * that share one double-precision cofactor pass, builders for translation, scaling, rotations,
 * left-handed projections and views, and an affine compose and decompose pair. Each builder
 * overwrites out in full. Functions that read their inputs more than once build the result in a
 * local and copy it out last, which is what lets out alias an input. Decompose passes its rotation
 * block to the quaternion code, which follows the same convention as MatrixRotationQuaternion.
 */
#include "PlatMatrixMath.h"

#include <cmath>

#include "PlatQuatMath.h"
#include "PlatVectorMath.h"

namespace plat {

Matrix operator*(const Matrix& a, const Matrix& b)
{
    Matrix r;
    MatrixMultiply(&r, &a, &b);
    return r;
}

Matrix* MatrixIdentity(Matrix* out)
{
    *out = Matrix();
    return out;
}

// Compares exactly with the default identity, so a product that rounds a diagonal entry to
// 0.9999999 does not count.
bool MatrixIsIdentity(const Matrix* m) { return *m == Matrix(); }

namespace {

// Cofactor expansion in double: float products are exact there, so a
// matrix that is singular in float gives a zero determinant far more often
// than the float sum would.
struct Cofactors
{
    // The adjugate, not yet divided by det.
    double inv[4][4];
    double det;
};

// Builds six 2x2 minors from rows 0-1 (s) and six from rows 2-3 (c); each cofactor is then three
// products, and the determinant pairs complementary minors in a Laplace expansion by the first two
// rows.
Cofactors ComputeCofactors(const Matrix& mat)
{
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a[r][c] = mat.m[r][c];

    // 2x2 minors of the top two and bottom two rows.
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    Cofactors r;
    // Worked: diag(2, 3, 4, 1) gives s0 = 6 and c5 = 4 with every other minor 0, so det = 24.
    r.det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;

    // Adjugate (transposed cofactors).
    r.inv[0][0] = a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3;
    r.inv[0][1] = -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3;
    r.inv[0][2] = a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3;
    r.inv[0][3] = -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3;
    r.inv[1][0] = -a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1;
    r.inv[1][1] = a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1;
    r.inv[1][2] = -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1;
    r.inv[1][3] = a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1;
    r.inv[2][0] = a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0;
    r.inv[2][1] = -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0;
    r.inv[2][2] = a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0;
    r.inv[2][3] = -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0;
    r.inv[3][0] = -a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0;
    r.inv[3][1] = a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0;
    r.inv[3][2] = -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0;
    r.inv[3][3] = a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0;
    return r;
}

} // namespace

float MatrixDeterminant(const Matrix* m) { return static_cast<float>(ComputeCofactors(*m).det); }

Matrix* MatrixInverse(Matrix* out, float* determinant, const Matrix* m)
{
    const Cofactors cf = ComputeCofactors(*m);
    if (determinant)
        *determinant = static_cast<float>(cf.det);
    // A non-finite det, from inf or NaN input or from overflow, counts as singular too. The test
    // comes after the determinant is written, so callers see that value even on failure.
    if (cf.det == 0.0 || !std::isfinite(cf.det))
        return nullptr;
    // Dividing in double and casting once keeps a single float rounding per element.
    const double invDet = 1.0 / cf.det;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out->m[r][c] = static_cast<float>(cf.inv[r][c] * invDet);
    return out;
}

Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b)
{
    Matrix r;
    // Reads only a and b while filling the local r, so out may be either of them.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
    *out = r;
    return out;
}

Matrix* MatrixMultiplyTranspose(Matrix* out, const Matrix* a, const Matrix* b)
{
    // The transpose runs in place after MatrixMultiply has finished reading a and b, so aliasing
    // stays fine.
    MatrixMultiply(out, a, b);
    return MatrixTranspose(out, out);
}

Matrix* MatrixTranspose(Matrix* out, const Matrix* m)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m->m[j][i];
    *out = r;
    return out;
}

// Row 3 holds the translation, so a row vector with w = 1 picks it up: (1, 2, 3, 1) with x = 10
// gives (11, 2, 3, 1).
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z)
{
    *out = Matrix();
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz)
{
    *out = Matrix();
    out->m[0][0] = sx;
    out->m[1][1] = sy;
    out->m[2][2] = sz;
    return out;
}

Matrix* MatrixRotationX(Matrix* out, float angle)
{
    // Worked: at angle π/2, c = 0 and s = 1, so (0, 1, 0, 0) times this matrix is row 1, (0, 0, 1,
    // 0): y turns toward z.
    const float c = std::cos(angle), s = std::sin(angle);
    *out = Matrix(1, 0, 0, 0,
                  0, c, s, 0,
                  0, -s, c, 0,
                  0, 0, 0, 1);
    return out;
}

Matrix* MatrixRotationY(Matrix* out, float angle)
{
    // At π/2, (1, 0, 0, 0) times this matrix is row 0, (0, 0, -1, 0): x turns toward -z.
    const float c = std::cos(angle), s = std::sin(angle);
    *out = Matrix(c, 0, -s, 0,
                  0, 1, 0, 0,
                  s, 0, c, 0,
                  0, 0, 0, 1);
    return out;
}

Matrix* MatrixRotationZ(Matrix* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    *out = Matrix(c, s, 0, 0,
                  -s, c, 0, 0,
                  0, 0, 1, 0,
                  0, 0, 0, 1);
    return out;
}

Matrix* MatrixRotationAxis(Matrix* out, const Vec3* axis, float angle)
{
    Vec3 n;
    Vec3Normalize(&n, axis);
    // The axis-angle formula in row-vector form; t = 1 - cos weights the outer product of n with
    // itself.
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    *out = Matrix(t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0,
                  t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0,
                  t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c, 0,
                  0, 0, 0, 1);
    return out;
}

Matrix* MatrixRotationQuaternion(Matrix* out, const Quat* q)
{
    // The result is a rotation only when q has unit length; nothing here normalises it.
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = Matrix(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                  2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                  2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
                  0, 0, 0, 1);
    return out;
}

Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll)
{
    Matrix rz, rx, ry;
    MatrixRotationZ(&rz, roll);
    MatrixRotationX(&rx, pitch);
    MatrixRotationY(&ry, yaw);
    // With row vectors, rz x rx x ry applies roll, then pitch, then yaw. The second multiply reads
    // out while writing it, which MatrixMultiply allows.
    MatrixMultiply(out, &rz, &rx);
    return MatrixMultiply(out, out, &ry);
}

Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zn, float zf)
{
    // Worked: fovY = π/2 gives tan(π/4) = 1, so yScale = 1; aspect 2 then gives xScale = 0.5.
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    // The 1 in row 2, column 3 copies view z into w for the perspective divide. z' = q(z - zn), so
    // z = zn gives 0 and z = zf gives q(zf - zn) / zf = 1 after dividing by w = zf.
    const float q = zf / (zf - zn);
    *out = Matrix(xScale, 0, 0, 0,
                  0, yScale, 0, 0,
                  0, 0, q, 1,
                  0, 0, -zn * q, 0);
    return out;
}

Matrix* MatrixPerspectiveLH(Matrix* out, float w, float h, float zn, float zf)
{
    // At the near plane, x = w/2 maps to (2zn/w)(w/2)/zn = 1 after the divide by w = zn.
    const float q = zf / (zf - zn);
    *out = Matrix(2 * zn / w, 0, 0, 0,
                  0, 2 * zn / h, 0, 0,
                  0, 0, q, 1,
                  0, 0, -zn * q, 0);
    return out;
}

// z' = (z - zn) / (zf - zn) with w left at 1, so zn..zf maps to 0..1 and x = ±w/2 maps to ±1.
Matrix* MatrixOrthoLH(Matrix* out, float w, float h, float zn, float zf)
{
    *out = Matrix(2 / w, 0, 0, 0,
                  0, 2 / h, 0, 0,
                  0, 0, 1 / (zf - zn), 0,
                  0, 0, zn / (zn - zf), 1);
    return out;
}

// The row-3 offsets centre the box: x = l maps to (2l - l - r) / (r - l) = -1, and x = r maps to
// 1.
Matrix* MatrixOrthoOffCenterLH(Matrix* out, float l, float r, float b, float t, float zn, float zf)
{
    *out = Matrix(2 / (r - l), 0, 0, 0,
                  0, 2 / (t - b), 0, 0,
                  0, 0, 1 / (zf - zn), 0,
                  (l + r) / (l - r), (t + b) / (b - t), zn / (zn - zf), 1);
    return out;
}

Matrix* MatrixLookAtLH(Matrix* out, const Vec3* eye, const Vec3* at, const Vec3* up)
{
    // z is the forward axis. The matrix is the camera basis transposed, so a world point dotted
    // with each axis gives its view coordinate, and row 3 subtracts the eye's projection on each
    // axis.
    Vec3 z = *at - *eye;
    Vec3Normalize(&z, &z);
    Vec3 x;
    Vec3Cross(&x, up, &z);
    Vec3Normalize(&x, &x);
    Vec3 y;
    // No normalise is needed: z and x are unit length and perpendicular, so their cross product is
    // too.
    Vec3Cross(&y, &z, &x);
    *out = Matrix(x.x, y.x, z.x, 0,
                  x.y, y.y, z.y, 0,
                  x.z, y.z, z.z, 0,
                  -Vec3Dot(&x, eye), -Vec3Dot(&y, eye), -Vec3Dot(&z, eye), 1);
    return out;
}

Matrix* MatrixAffineTransformation(Matrix* out, float scaling, const Vec3* rotationCenter,
                                   const Quat* rotation, const Vec3* translation)
{
    // Scale comes first, then the rotation about the centre (move the centre to the origin,
    // rotate, move back). Translation is added straight into row 3, which equals post-multiplying
    // by a translation because column 3 stays (0, 0, 0, 1).
    Matrix m;
    MatrixScaling(&m, scaling, scaling, scaling);
    if (rotation)
    {
        Matrix r;
        MatrixRotationQuaternion(&r, rotation);
        // The centre is used only when a rotation is given.
        if (rotationCenter)
        {
            Matrix toOrigin, back;
            MatrixTranslation(&toOrigin, -rotationCenter->x, -rotationCenter->y, -rotationCenter->z);
            MatrixTranslation(&back, rotationCenter->x, rotationCenter->y, rotationCenter->z);
            MatrixMultiply(&m, &m, &toOrigin);
            MatrixMultiply(&m, &m, &r);
            MatrixMultiply(&m, &m, &back);
        }
        else
        {
            MatrixMultiply(&m, &m, &r);
        }
    }
    if (translation)
    {
        m.m[3][0] += translation->x;
        m.m[3][1] += translation->y;
        m.m[3][2] += translation->z;
    }
    *out = m;
    return out;
}

bool MatrixDecompose(Vec3* outScale, Quat* outRotation, Vec3* outTranslation, const Matrix* m)
{
    Vec3 rows[3];
    Vec3 scale;
    float* s[3] = {&scale.x, &scale.y, &scale.z};
    // Row i of the upper 3x3 block is axis i times its scale, so its length is that scale; a zero
    // length returns before any output is written.
    for (int i = 0; i < 3; ++i)
    {
        rows[i] = Vec3(m->m[i][0], m->m[i][1], m->m[i][2]);
        *s[i] = Vec3Length(&rows[i]);
        if (*s[i] == 0.0f)
            return false;
    }
    Vec3 cross;
    Vec3Cross(&cross, &rows[0], &rows[1]);
    // A negative triple product means a mirror. Negating scale.x also flips row 0 in the division
    // below, because s[0] points at it, so r becomes a proper rotation.
    if (Vec3Dot(&cross, &rows[2]) < 0.0f)
        scale.x = -scale.x;
    Matrix r;
    for (int i = 0; i < 3; ++i)
    {
        const Vec3 axis = rows[i] / *s[i];
        r.m[i][0] = axis.x;
        r.m[i][1] = axis.y;
        r.m[i][2] = axis.z;
    }
    if (outScale)
        *outScale = scale;
    if (outRotation)
        QuaternionRotationMatrix(outRotation, &r);
    if (outTranslation)
        *outTranslation = Vec3(m->m[3][0], m->m[3][1], m->m[3][2]);
    return true;
}

} // namespace plat
