/*
 * Checks the plat matrix functions against hand-worked numbers, mostly as tables of cases run
 * under SCOPED_TRACE. The tests fix the conventions: points are row vectors, so a * b applies a
 * first, and translation sits in the last row. Rotations are left-handed, and projections map
 * depth from the near plane to 0 and the far plane to 1. Functions write through an output pointer
 * and return it, or return nullptr or false on failure and leave the output as it was; they must
 * give the same result when output and input are the same matrix. Comparisons go through Near,
 * which tolerates float rounding.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "PlatMath.h"

using namespace plat;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;

// Each helper fills a local through the pointer-returning function and returns a copy, so cases
// can be built inline.
Matrix Translated(float x, float y, float z)
{
    Matrix m;
    return *MatrixTranslation(&m, x, y, z);
}

Matrix Scaling(float x, float y, float z)
{
    Matrix m;
    return *MatrixScaling(&m, x, y, z);
}

// Transforms v as a point; the perspective depth checks below, such as z 3 mapping to 1, hold only
// because the result is divided by w.
Vec3 Point(const Vec3& v, const Matrix& m)
{
    Vec3 r;
    return *Vec3TransformCoord(&r, &v, &m);
}

// Upper-left 2x2 block [[a, b], [c, d]], identity elsewhere.
Matrix Block(float a, float b, float c, float d)
{
    return Matrix(a, b, 0, 0, c, d, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

} // namespace

TEST(PlatMatrix, DefaultIsIdentity)
{
    Matrix m;
    EXPECT_TRUE(MatrixIsIdentity(&m));
    // One off-diagonal entry is enough to break identity; MatrixIdentity resets its argument and
    // returns it, so the result can be checked directly.
    m.m[2][3] = 0.5f;
    EXPECT_FALSE(MatrixIsIdentity(&m));
    EXPECT_TRUE(MatrixIsIdentity(MatrixIdentity(&m)));
}

TEST(PlatMatrix, MultiplyTable)
{
    struct Case
    {
        const char* name;
        Matrix a, b, expected;
    };
    // Translate then scale scales the translation (1, 2, 3) to (2, 6, 12) in the last row; in the
    // other order it stays (1, 2, 3). In "full", column 0 of b picks x plus w, so the first row
    // (1, 2, 3, 4) gives 1 + 4 = 5.
    const Case cases[] = {
        {"translate then scale", Translated(1, 2, 3), Scaling(2, 3, 4),
         Matrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1)},
        {"scale then translate", Scaling(2, 3, 4), Translated(1, 2, 3),
         Matrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1)},
        {"2x2 blocks", Block(1, 2, 3, 4), Block(5, 6, 7, 8), Block(19, 22, 43, 50)},
        {"identity right", Block(1, 2, 3, 4), Matrix(), Block(1, 2, 3, 4)},
        {"full", Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16),
         Matrix(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0),
         Matrix(5, 2, 3, 1, 13, 6, 7, 5, 21, 10, 11, 9, 29, 14, 15, 13)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix out;
        // The return value is the output pointer, for chaining.
        EXPECT_EQ(MatrixMultiply(&out, &c.a, &c.b), &out);
        EXPECT_TRUE(Near(out, c.expected));
        EXPECT_TRUE(Near(c.a * c.b, c.expected));
        // In place on either side.
        Matrix a = c.a, b = c.b;
        // An output that aliases either operand must still give the full product, so the function
        // cannot overwrite an operand while it is still reading it.
        MatrixMultiply(&a, &a, &c.b);
        MatrixMultiply(&b, &c.a, &b);
        EXPECT_TRUE(Near(a, c.expected));
        EXPECT_TRUE(Near(b, c.expected));
    }
}

TEST(PlatMatrix, ProductAppliesLeftFirst)
{
    const Matrix a = Translated(1, 0, 0);
    Matrix b;
    MatrixRotationZ(&b, kHalfPi);
    // (1, 0, 0) moves to (2, 0, 0), then turns to (0, 2, 0).
    EXPECT_TRUE(Near(Point(Vec3(1, 0, 0), a * b), Vec3(0, 2, 0)));
}

TEST(PlatMatrix, TransposeAndMultiplyTranspose)
{
    const Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Matrix t;
    MatrixTranspose(&t, &m);
    // Row i of m becomes column i of t.
    EXPECT_EQ(t, Matrix(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    // Transposing in place a second time gives back m.
    MatrixTranspose(&t, &t);
    EXPECT_EQ(t, m);

    const Matrix a = Block(1, 2, 3, 4), b = Block(5, 6, 7, 8);
    Matrix mt;
    // [[1, 2], [3, 4]] times [[5, 6], [7, 8]] is [[19, 22], [43, 50]], which transposes to 19, 43,
    // 22, 50.
    MatrixMultiplyTranspose(&mt, &a, &b);
    EXPECT_TRUE(Near(mt, Block(19, 43, 22, 50)));
}

TEST(PlatMatrix, DeterminantTable)
{
    struct Case
    {
        const char* name;
        Matrix m;
        float det;
    };
    // For rank 3, the second row is twice the first, so the determinant is 0. For general, it is 3
    // · 4 · (2 · 2 − 1 · 1) = 36 from the coupled x and w entries. For the 2x2 block, 4 · 6 − 7 ·
    // 2 = 10.
    const Case cases[] = {
        {"identity", Matrix(), 1},
        {"scaling", Scaling(2, 3, 4), 24},
        {"mirror", Scaling(-1, 1, 1), -1},
        {"translation", Translated(7, 8, 9), 1},
        {"2x2 block", Block(4, 7, 2, 6), 10},
        {"rank 3", Matrix(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1), 0},
        {"general", Matrix(2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2), 36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MatrixDeterminant(&c.m), c.det);
    }
}

TEST(PlatMatrix, InverseTable)
{
    Matrix rz, rzBack;
    MatrixRotationZ(&rz, kHalfPi);
    MatrixRotationZ(&rzBack, -kHalfPi);
    struct Case
    {
        const char* name;
        Matrix m, inverse;
        float det;
    };
    // The 2x2 inverse is [[6, −7], [−2, 4]] / 10. In the general case the x–w block [[2, 1], [1,
    // 2]] inverts to [[2, −1], [−1, 2]] / 3.
    const Case cases[] = {
        {"translation", Translated(1, 2, 3), Translated(-1, -2, -3), 1},
        {"scaling", Scaling(2, 4, 8), Scaling(0.5f, 0.25f, 0.125f), 64},
        {"rotation", rz, rzBack, 1},
        {"2x2 block", Block(4, 7, 2, 6), Block(0.6f, -0.7f, -0.2f, 0.4f), 10},
        {"scale then move", Scaling(2, 2, 2) * Translated(4, 0, 0),
         Translated(-4, 0, 0) * Scaling(0.5f, 0.5f, 0.5f), 8},
        // w column in use (a projection-like matrix).
        {"general", Matrix(2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2),
         Matrix(2.0f / 3, 0, 0, -1.0f / 3, 0, 1.0f / 3, 0, 0, 0, 0, 0.25f, 0, -1.0f / 3, 0, 0, 2.0f / 3), 36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix out;
        float det = 0;
        ASSERT_EQ(MatrixInverse(&out, &det, &c.m), &out);
        EXPECT_FLOAT_EQ(det, c.det);
        EXPECT_TRUE(Near(out, c.inverse));
        // Multiplying back gives the identity.
        EXPECT_TRUE(Near(c.m * out, Matrix()));
        // No determinant wanted, in place.
        Matrix inPlace = c.m;
        // A null determinant pointer is allowed, and the input may double as the output.
        ASSERT_NE(MatrixInverse(&inPlace, nullptr, &inPlace), nullptr);
        EXPECT_TRUE(Near(inPlace, c.inverse));
    }
}

TEST(PlatMatrix, InverseOfSingularFailsAndLeavesOutput)
{
    const float nan = std::nanf("");
    // The cases are zero scale, all zeros, dependent rows, and a NaN entry whose determinant is
    // NaN.
    const Matrix cases[] = {
        Scaling(1, 0, 1),
        Matrix(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        Matrix(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1),
        Matrix(nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
    };
    for (const Matrix& m : cases)
    {
        Matrix out = Translated(5, 5, 5);
        float det = 123;
        EXPECT_EQ(MatrixInverse(&out, &det, &m), nullptr);
        // Failure leaves out untouched, though det is still written.
        EXPECT_EQ(out, Translated(5, 5, 5));
        EXPECT_TRUE(det == 0 || std::isnan(det));
    }
}

TEST(PlatMatrix, RotationsTurnAxesLeftHanded)
{
    struct Case
    {
        const char* name;
        std::function<Matrix*(Matrix*, float)> make;
        Vec3 in, out;
    };
    // A positive quarter turn about x takes y to z, about y it takes z to x, and about z it takes
    // x to y.
    const Case cases[] = {
        {"x: y to z", MatrixRotationX, {0, 1, 0}, {0, 0, 1}},
        {"x: z to -y", MatrixRotationX, {0, 0, 1}, {0, -1, 0}},
        {"y: z to x", MatrixRotationY, {0, 0, 1}, {1, 0, 0}},
        {"y: x to -z", MatrixRotationY, {1, 0, 0}, {0, 0, -1}},
        {"z: x to y", MatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
        {"z: y to -x", MatrixRotationZ, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix m;
        c.make(&m, kHalfPi);
        EXPECT_TRUE(Near(Point(c.in, m), c.out));
        // Determinant 1: no scaling or mirroring.
        EXPECT_FLOAT_EQ(MatrixDeterminant(&m), 1.0f);
    }
}

TEST(PlatMatrix, RotationAxisMatchesAxisRotations)
{
    struct Case
    {
        Vec3 axis;
        std::function<Matrix*(Matrix*, float)> make;
    };
    // Axes need not be unit length.
    const Case cases[] = {{{1, 0, 0}, MatrixRotationX}, {{0, 3, 0}, MatrixRotationY}, {{0, 0, 0.5f}, MatrixRotationZ}};
    for (const Case& c : cases)
        for (float angle : {0.3f, -1.2f, kPi})
        {
            Matrix a, b;
            // Axes of length 3 and 0.5 must give the same matrix as the unit axis, so the axis is
            // normalised; the angle pi is included.
            MatrixRotationAxis(&a, &c.axis, angle);
            c.make(&b, angle);
            EXPECT_TRUE(Near(a, b));
        }
    // A diagonal axis turns x to y to z in a third of a turn.
    Matrix m;
    const Vec3 diagonal(1, 1, 1);
    MatrixRotationAxis(&m, &diagonal, 2 * kPi / 3);
    EXPECT_TRUE(Near(Point(Vec3(1, 0, 0), m), Vec3(0, 1, 0)));
    EXPECT_TRUE(Near(Point(Vec3(0, 1, 0), m), Vec3(0, 0, 1)));
}

TEST(PlatMatrix, YawPitchRollOrderIsRollPitchYaw)
{
    struct Case
    {
        float yaw, pitch, roll;
        Vec3 in, out;
    };
    // Yaw turns about y (z to x), pitch about x (y to z) and roll about z (x to y).
    const Case cases[] = {
        {kHalfPi, 0, 0, {0, 0, 1}, {1, 0, 0}},
        {0, kHalfPi, 0, {0, 1, 0}, {0, 0, 1}},
        {0, 0, kHalfPi, {1, 0, 0}, {0, 1, 0}},
        // Roll first: x -> y, then pitch: y -> z.
        {0, kHalfPi, kHalfPi, {1, 0, 0}, {0, 0, 1}},
        // Pitch first: y -> z, then yaw: z -> x.
        {kHalfPi, kHalfPi, 0, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Matrix m;
        MatrixRotationYawPitchRoll(&m, c.yaw, c.pitch, c.roll);
        EXPECT_TRUE(Near(Point(c.in, m), c.out));
    }
}

TEST(PlatMatrix, ProjectionsTable)
{
    struct Case
    {
        const char* name;
        Matrix m, expected;
    };
    Matrix fov, persp, ortho, offCenter;
    // For fov, the y scale is cot(π/4) = 1, the x scale is 1 / aspect 2 = 0.5, the z scale is 3 /
    // (3 − 1) = 1.5, and the z offset is −1 · 3 / 2 = −1.5. For persp, 2 · 1 / 2 = 1 and 2 · 1 / 1
    // = 2. For ortho, 2/4, 2/2, 1/(5 − 1) = 0.25 and −1/4. For offCenter, x and y each get (0 +
    // 4)/(0 − 4) = −1 and (0 + 2)/(0 − 2) = −1.
    MatrixPerspectiveFovLH(&fov, kHalfPi, 2.0f, 1.0f, 3.0f);
    MatrixPerspectiveLH(&persp, 2.0f, 1.0f, 1.0f, 3.0f);
    MatrixOrthoLH(&ortho, 4.0f, 2.0f, 1.0f, 5.0f);
    MatrixOrthoOffCenterLH(&offCenter, 0.0f, 4.0f, 0.0f, 2.0f, 0.0f, 1.0f);
    const Case cases[] = {
        {"perspective fov", fov, Matrix(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0)},
        {"perspective size", persp, Matrix(1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0)},
        {"ortho", ortho, Matrix(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.25f, 0, 0, 0, -0.25f, 1)},
        {"ortho off centre", offCenter, Matrix(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.m, c.expected));
    }
    // Depth: near plane to 0, far plane to 1.
    EXPECT_TRUE(Near(Point(Vec3(0, 0, 1), fov), Vec3(0, 0, 0)));
    // At z 3 the fov matrix gives z' = 1.5 · 3 − 1.5 = 3 and w = 3, so the depth is 1 after the
    // divide.
    EXPECT_TRUE(Near(Point(Vec3(0, 0, 3), fov), Vec3(0, 0, 1)));
    EXPECT_TRUE(Near(Point(Vec3(1, 0, 1), ortho), Vec3(0.5f, 0, 0)));
    EXPECT_TRUE(Near(Point(Vec3(0, 0, 5), ortho), Vec3(0, 0, 1)));
}

TEST(PlatMatrix, OrthoOffCenterMapsScreenRectangleToClipSquare)
{
    // The scene camera's projection: x 0.5, y -0.5, 1024 x 768.
    Matrix m;
    MatrixOrthoOffCenterLH(&m, 0.5f, 1024.5f, -0.5f, 767.5f, 1.0f, 2000.0f);
    EXPECT_TRUE(Near(Point(Vec3(0.5f, -0.5f, 1), m), Vec3(-1, -1, 0)));
    EXPECT_TRUE(Near(Point(Vec3(1024.5f, 767.5f, 2000), m), Vec3(1, 1, 1)));
    // The rectangle's centre at the midpoint depth (1 + 2000) / 2 maps to (0, 0, 0.5), since
    // orthographic depth is linear.
    EXPECT_TRUE(Near(Point(Vec3(512.5f, 383.5f, 1000.5f), m), Vec3(0, 0, 0.5f)));
}

TEST(PlatMatrix, LookAtTable)
{
    struct Case
    {
        const char* name;
        Vec3 eye, at, up;
        Matrix expected;
    };
    // The eye at z −5 is moved to the origin, hence a translation by +5 for "down +z".
    const Case cases[] = {
        {"down +z", {0, 0, -5}, {0, 0, 0}, {0, 1, 0}, Translated(0, 0, 5)},
        // Looking along +x: view x = -z world, view z = +x world.
        {"down +x", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Matrix(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1)},
        // The up vector is only a hint: it is made square to the view.
        {"tilted up", {0, 0, 0}, {0, 0, 2}, {0, 1, 1}, Matrix()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix m;
        MatrixLookAtLH(&m, &c.eye, &c.at, &c.up);
        EXPECT_TRUE(Near(m, c.expected));
        // The target lands on the view's +z axis.
        const Vec3 t = Point(c.at, m);
        EXPECT_NEAR(t.x, 0, 1e-5);
        EXPECT_NEAR(t.y, 0, 1e-5);
        // Positive z: the target is in front of the camera.
        EXPECT_GT(t.z, 0);
    }
}

TEST(PlatMatrix, AffineTransformation)
{
    Quat q;
    const Vec3 z(0, 0, 1);
    QuaternionRotationAxis(&q, &z, kHalfPi);
    const Vec3 centre(1, 0, 0), move(0, 0, 5);
    Matrix m;
    MatrixAffineTransformation(&m, 2.0f, &centre, &q, &move);
    // (2,0,0) scaled (4,0,0), about the centre (3,0,0) -> (0,3,0) -> (1,3,0), moved.
    EXPECT_TRUE(Near(Point(Vec3(2, 0, 0), m), Vec3(1, 3, 5)));

    // A null centre and rotation leave scaling followed by translation; a null translation leaves
    // the rotation alone.
    MatrixAffineTransformation(&m, 3.0f, nullptr, nullptr, &move);
    EXPECT_TRUE(Near(m, Scaling(3, 3, 3) * Translated(0, 0, 5)));
    MatrixAffineTransformation(&m, 1.0f, nullptr, &q, nullptr);
    EXPECT_TRUE(Near(Point(Vec3(2, 0, 0), m), Vec3(0, 2, 0)));
}

TEST(PlatMatrix, DecomposeTable)
{
    Matrix rz;
    MatrixRotationZ(&rz, kHalfPi);
    // h is sin and cos of π/4, so (0, 0, h, h) is the (x, y, z, w) quaternion of a quarter turn
    // about z.
    const float h = std::sqrt(0.5f);
    struct Case
    {
        const char* name;
        Matrix m;
        Vec3 scale;
        Quat rotation;
        Vec3 translation;
    };
    const Case cases[] = {
        {"identity", Matrix(), {1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0}},
        {"scale, turn, move", Scaling(2, 3, 4) * rz * Translated(5, 6, 7), {2, 3, 4}, {0, 0, h, h}, {5, 6, 7}},
        {"mirror", Scaling(-1, 1, 1) * Translated(1, 0, 0), {-1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vec3 s, t;
        Quat q;
        // Parts come back in the order the matrix was built: scale, then rotation, then
        // translation. A mirror shows up as a negative x scale with no rotation.
        ASSERT_TRUE(MatrixDecompose(&s, &q, &t, &c.m));
        EXPECT_TRUE(Near(s, c.scale));
        EXPECT_TRUE(Near(q, c.rotation));
        EXPECT_TRUE(Near(t, c.translation));
    }
    Vec3 s(9, 9, 9);
    const Matrix flat = Scaling(1, 0, 1);
    // A zero scale cannot be decomposed: false is returned, null rotation and translation pointers
    // are accepted, and s keeps its value.
    EXPECT_FALSE(MatrixDecompose(&s, nullptr, nullptr, &flat));
    EXPECT_EQ(s, Vec3(9, 9, 9));
}
