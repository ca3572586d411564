/*
 * Tests of cMatrix4 and the free helpers from Math3D and the plat matrix functions. The matrices
 * use row vectors: translation lives in row 3 and the first three rows are the x, y and z axes. In
 * a product the left matrix is applied first. Floating results are compared with Near and exact
 * ones with equality, and most checks are tables traced through a single call.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Math3D.h"
#include "MathExpect.h"
#include "PlatMatrixMath.h"
#include "cMatrix4.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// sqrt(1/2), each component of a unit vector at 45 degrees in a plane, as the look-at cases need.
const float kMatrixRoot = std::sqrt(0.5f);
} // namespace

TEST(Matrix4, IdentityConstantIsSharedAndIdentity)
{
    const cMatrix4& a = cMatrix4::Identity();
    EXPECT_EQ(&a, &cMatrix4::Identity());
    EXPECT_TRUE(plat::MatrixIsIdentity(&a));
    EXPECT_EQ(cMatrix4(), a);
}

TEST(Matrix4, TranslationAndScaleStartFromIdentity)
{
    cMatrix4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // The earlier contents are thrown away: SetTranslation starts from identity and writes only
    // row 3.
    m.SetTranslation({4, 5, 6});
    EXPECT_EQ(m, cMatrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1));
    m.SetTranslationScale({4, 5, 6}, {2, 3, 0.5f});
    EXPECT_EQ(m, cMatrix4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0.5f, 0, 4, 5, 6, 1));
    EXPECT_EQ(m.GetTranslation(), cVector3(4, 5, 6));
    // (1,1,2) scaled by (2,3,0.5) gives (2,3,1); adding the translation (4,5,6) gives (6,8,7).
    EXPECT_EQ(m.TransformPoint({1, 1, 2}), cVector3(6, 8, 7));
}

TEST(Matrix4, LookAtTable)
{
    struct Case
    {
        const char* name;
        cVector3 from, to;
        cVector3 x, y, z;
    };
    const Case cases[] = {
        {"forward", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"scene camera", {0, 0, -1800}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"sideways", {0, 0, 0}, {-3, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        // x is (z.z, 0, -z.x), not normalised: length sqrt(1/2) here.
        {"tilted", {0, 0, 0}, {1, 1, 0}, {0, 0, -kMatrixRoot}, {-0.5f, 0.5f, 0}, {kMatrixRoot, kMatrixRoot, 0}},
        // Straight up: the x axis, and so the y axis, vanish.
        {"straight up", {1, 2, 3}, {1, 12, 3}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cMatrix4 m;
        // For the sideways case z is (-1,0,0), so x = (z.z, 0, -z.x) = (0,0,1).
        m.SetLookAt(c.from, c.to);
        EXPECT_TRUE(Near(m.GetRow(0), c.x));
        EXPECT_TRUE(Near(m.GetRow(1), c.y));
        EXPECT_TRUE(Near(m.GetRow(2), c.z));
        // Row 3 carries the eye position, and the last column stays (0,0,0,1).
        EXPECT_EQ(m.GetRow(3), c.from);
        EXPECT_EQ(m.m[0][3], 0);
        EXPECT_EQ(m.m[1][3], 0);
        EXPECT_EQ(m.m[2][3], 0);
        EXPECT_EQ(m.m[3][3], 1);
    }
}

TEST(Matrix4, ProductInverseAndTransforms)
{
    cMatrix4 move, scale, turn;
    move.SetTranslation({10, 0, 0});
    scale.SetTranslationScale({0, 0, 0}, {2, 2, 2});
    plat::MatrixRotationZ(&turn, kPi / 2);
    // Scale, then turn, then move.
    const cMatrix4 m = scale * turn * move;
    // (1,0,0) scales to (2,0,0), turns 90 degrees about z to (0,2,0) and moves to (10,2,0);
    // TransformNormal skips the move.
    EXPECT_TRUE(Near(m.TransformPoint({1, 0, 0}), cVector3(10, 2, 0)));
    EXPECT_TRUE(Near(m.TransformNormal({1, 0, 0}), cVector3(0, 2, 0)));

    cMatrix4 inv;
    ASSERT_TRUE(m.GetInverse(inv));
    EXPECT_TRUE(Near(inv.TransformPoint({10, 2, 0}), cVector3(1, 0, 0)));
    EXPECT_TRUE(Near(m * inv, cMatrix4::Identity()));

    cMatrix4 flat;
    flat.SetTranslationScale({1, 1, 1}, {1, 0, 1});
    cMatrix4 untouched = move;
    // A zero y scale makes the matrix singular, so GetInverse returns false and leaves its output
    // as it was.
    EXPECT_FALSE(flat.GetInverse(untouched));
    EXPECT_EQ(untouched, move);

    // With a projective column the divide matters.
    cMatrix4 proj;
    plat::MatrixPerspectiveFovLH(&proj, kPi / 2, 1, 1, 3);
    // With near 1 and far 3, a point on the far plane gets both z and w of 3 from the projection,
    // and dividing by w maps its depth to 1.
    EXPECT_TRUE(Near(proj.TransformCoord({0, 0, 3}), cVector3(0, 0, 1)));
}

TEST(Math3D, Normalize3Table)
{
    struct Case
    {
        cVector3 in, out;
    };
    // Lengths of 0.00005 and 0 are left as they are, while 0.001 is long enough to become a unit
    // vector. The float array overload must agree with the cVector3 one.
    const Case cases[] = {
        {{0.00005f, 0, 0}, {0.00005f, 0, 0}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -0.001f, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases)
    {
        cVector3 v = c.in;
        Normalize3(v);
        EXPECT_TRUE(Near(v, c.out));
        float raw[3] = {c.in.x, c.in.y, c.in.z};
        Normalize3(raw);
        EXPECT_TRUE(Near(cVector3(raw[0], raw[1], raw[2]), c.out));
    }
}

TEST(Math3D, Normalize4Table)
{
    struct Case
    {
        cPlane in, out;
    };
    // The whole plane, d included, is divided by the normal's length: (3,0,4) has length 5, so d =
    // -10 becomes -2.
    const Case cases[] = {
        {{0, 0, 2, 4}, {0, 0, 1, 2}},
        {{3, 0, 4, -10}, {0.6f, 0, 0.8f, -2}},
        // Too short a normal: unchanged, d included.
        {{0.00001f, 0, 0, 5}, {0.00001f, 0, 0, 5}},
    };
    for (const Case& c : cases)
    {
        cPlane p = c.in;
        Normalize4(p);
        EXPECT_TRUE(Near(p, c.out));
    }
}

TEST(Math3D, MatrixScaleAndAxes)
{
    cMatrix4 m;
    plat::MatrixRotationY(&m, 0.6f);
    m.SetTranslationRow({7, 8, 9});
    // Each of the first three rows is multiplied by its own factor, and GetMatrixScale returns row
    // lengths, so the sign of -2 is lost below.
    ScaleMatrixAxes(m, {2, 3, 4});
    EXPECT_TRUE(Near(GetMatrixScale(m), cVector3(2, 3, 4)));
    // Translation and the fourth column are not touched.
    EXPECT_EQ(m.GetTranslation(), cVector3(7, 8, 9));
    EXPECT_EQ(m.m[0][3], 0);
    EXPECT_EQ(m.m[3][3], 1);
    // Row 0 after a turn about y is (cos, 0, -sin), doubled by the x factor.
    EXPECT_TRUE(Near(m.TransformNormal({1, 0, 0}), cVector3(2 * std::cos(0.6f), 0, -2 * std::sin(0.6f))));

    cMatrix4 s;
    s.SetTranslationScale({1, 2, 3}, {-2, 0, 5});
    EXPECT_EQ(GetMatrixScale(s), cVector3(2, 0, 5));
}

TEST(Math3D, UnpackColorAndMin4)
{
    struct Case
    {
        uint32_t packed;
        cVector4 out;
    };
    // Bytes from the highest down fill x, y, z and w, each divided by 255, so 0x80 gives 128/255
    // in x.
    const Case cases[] = {
        {0x80FF4000u, {128 / 255.0f, 1, 64 / 255.0f, 0}},
        {0xFFFFFFFFu, {1, 1, 1, 1}},
        {0x00000001u, {0, 0, 0, 1 / 255.0f}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(UnpackColor(c.packed), c.out));
    // Min4 takes the smaller value in each component.
    EXPECT_EQ(Min4({1, -2, 3, 0}, {0, 5, 3, -1}), cVector4(0, -2, 3, -1));
}

TEST(QuaternionMath, MatrixConversionsAndSlerpAgree)
{
    const float c = std::sqrt(0.5f);
    cMatrix4 quarter; // 90 degrees about z: x -> y
    quarter.SetRow(0, {0, 1, 0});
    quarter.SetRow(1, {-1, 0, 0});
    const cQuaternion q = QuaternionFromMatrix(quarter);
    // A 90 degree turn about z gives z and w of sqrt(1/2), the sine and cosine of half the angle.
    EXPECT_TRUE(Near(q, cQuaternion(0, 0, c, c)));
    EXPECT_TRUE(Near(MatrixFromQuaternion(q), quarter));
    const cQuaternion half = QuaternionSlerp(cQuaternion(), q, 0.5f);
    const cMatrix4 eighth = MatrixFromQuaternion(half);
    EXPECT_TRUE(Near(eighth.GetRow(0), cVector3(c, c, 0)));
    // The shorter arc: -q is the same turn.
    const cQuaternion negated(-q.x, -q.y, -q.z, -q.w);
    // q and -q are the same rotation; slerp must take the shorter arc and give the same 45 degree
    // turn either way.
    EXPECT_TRUE(Near(MatrixFromQuaternion(QuaternionSlerp(cQuaternion(), negated, 0.5f)), eighth));
    cQuaternion tiny(0, 0, 0, 0.00001f);
    NormalizeQuaternion(tiny);
    // A quaternion this short is left unscaled.
    EXPECT_EQ(tiny.w, 0.00001f);
}
