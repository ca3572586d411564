/*
 * Checks the quaternion helpers against the matrix builders. Most comparisons go through the
 * matrices that quaternions produce, because q and -q give the same rotation. AxisAngle and
 * FromQuat wrap the out-parameter calls so that results can be used as values. A default Quat
 * serves as the identity throughout.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "PlatMath.h"

using namespace plat;

namespace {

constexpr float kQuatPi = std::numbers::pi_v<float>;
// This is the sine and cosine of an eighth turn, which is the half-angle of a quarter turn.
const float kRoot = std::sqrt(0.5f);

Quat AxisAngle(Vec3 axis, float angle)
{
    Quat q;
    return *QuaternionRotationAxis(&q, &axis, angle);
}

Matrix FromQuat(const Quat& q)
{
    Matrix m;
    return *MatrixRotationQuaternion(&m, &q);
}

} // namespace

TEST(PlatQuat, RotationAxisTable)
{
    struct Case
    {
        Vec3 axis;
        float angle;
        Quat expected;
    };
    // Each quaternion is (axis·sin(θ/2), cos(θ/2)). The (2,0,0) row shows that the axis is
    // normalized first: a half turn gives (1,0,0,0), not (2,0,0,0).
    const Case cases[] = {
        {{0, 0, 1}, kQuatPi / 2, {0, 0, kRoot, kRoot}},
        {{2, 0, 0}, kQuatPi, {1, 0, 0, 0}},
        {{0, 1, 0}, 0, {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(AxisAngle(c.axis, c.angle), c.expected));
}

TEST(PlatQuat, MatrixOfQuaternionMatchesAxisMatrix)
{
    // Unnormalized axes are included, so both builders must treat a raw axis the same way.
    const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}, {-1, 0.5f, 0}};
    for (const Vec3& axis : axes)
        for (float angle : {0.4f, -2.0f, kQuatPi})
        {
            Matrix expected;
            MatrixRotationAxis(&expected, &axis, angle);
            EXPECT_TRUE(Near(FromQuat(AxisAngle(axis, angle)), expected));
        }
}

TEST(PlatQuat, QuaternionFromMatrixRoundTripsEveryBranch)
{
    // Small angles use the trace; half turns use each diagonal branch.
    const struct
    {
        Vec3 axis;
        float angle;
    } cases[] = {
        {{0, 0, 1}, 0.3f}, {{1, 0, 0}, kQuatPi}, {{0, 1, 0}, kQuatPi}, {{0, 0, 1}, kQuatPi},
        {{1, 1, 0}, kQuatPi},  {{1, -2, 3}, 2.5f}, {{0, 1, 1}, -3.0f},
    };
    for (const auto& c : cases)
    {
        Matrix m;
        MatrixRotationAxis(&m, &c.axis, c.angle);
        Quat q;
        QuaternionRotationMatrix(&q, &m);
        // Only rotation matrices go in, so the quaternion must have unit length as well as
        // reproduce m.
        EXPECT_NEAR(QuaternionLength(&q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(FromQuat(q), m));
    }
}

TEST(PlatQuat, MultiplyIsFirstThenSecond)
{
    const Quat a = AxisAngle({1, 0, 0}, kQuatPi / 2);
    const Quat b = AxisAngle({0, 1, 0}, kQuatPi / 2);
    Quat ab, ba;
    // Matrices compose as row vectors, so a*b applies a first, and ab must match that order.
    QuaternionMultiply(&ab, &a, &b);
    QuaternionMultiply(&ba, &b, &a);
    EXPECT_TRUE(Near(FromQuat(ab), FromQuat(a) * FromQuat(b)));
    EXPECT_TRUE(Near(FromQuat(ba), FromQuat(b) * FromQuat(a)));
    // They differ: x then y sends y to x, y then x sends y to z.
    Vec3 out;
    const Vec3 y(0, 1, 0);
    const Matrix mab = FromQuat(ab);
    Vec3TransformNormal(&out, &y, &mab);
    EXPECT_TRUE(Near(out, Vec3(1, 0, 0)));
    // In place.
    Quat inPlace = a;
    // The output aliases the first input, so every input must be read before any write.
    QuaternionMultiply(&inPlace, &inPlace, &b);
    EXPECT_TRUE(Near(inPlace, ab));
}

TEST(PlatQuat, YawPitchRollMatchesMatrix)
{
    // The last row pitches a quarter turn, where yaw and roll turn about the same axis.
    const float angles[][3] = {{0.3f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.5f}, {0.3f, -1.1f, 2.0f}, {kQuatPi / 2, kQuatPi / 2, 0}};
    for (const auto& a : angles)
    {
        Quat q;
        QuaternionRotationYawPitchRoll(&q, a[0], a[1], a[2]);
        Matrix m;
        MatrixRotationYawPitchRoll(&m, a[0], a[1], a[2]);
        EXPECT_TRUE(Near(FromQuat(q), m));
    }
}

TEST(PlatQuat, SlerpTable)
{
    const Quat id;
    const Quat z90 = AxisAngle({0, 0, 1}, kQuatPi / 2);
    const Quat z45 = AxisAngle({0, 0, 1}, kQuatPi / 4);
    struct Case
    {
        const char* name;
        Quat a, b;
        float t;
        Quat expected;
    };
    // In the short arc row, the dot of id and -z90 is -√0.5. Because it is negative, slerp must
    // head for the nearer sign.
    const Case cases[] = {
        {"start", id, z90, 0, id},
        {"end", id, z90, 1, z90},
        {"half", id, z90, 0.5f, z45},
        {"quarter", id, z90, 0.25f, AxisAngle({0, 0, 1}, kQuatPi / 8)},
        // -z90 is the same rotation: the short way is taken.
        {"short arc", id, z90 * -1.0f, 0.5f, z45 * -1.0f},
        // Nearly equal: a straight mix, no NaN.
        {"equal", z45, z45, 0.7f, z45},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Quat out;
        QuaternionSlerp(&out, &c.a, &c.b, c.t);
        // q and -q are the same rotation.
        if (out.w < 0)
            out *= -1.0f;
        Quat expected = c.expected;
        if (expected.w < 0)
            expected *= -1.0f;
        EXPECT_TRUE(Near(out, expected));
        // This compares against the unflipped expected value, so the sign folding above cannot
        // hide a wrong rotation.
        EXPECT_TRUE(Near(FromQuat(out), FromQuat(c.expected)));
    }
}

TEST(PlatQuat, NormalizeConjugateInverse)
{
    Quat q(0, 0, 0, 2);
    QuaternionNormalize(&q, &q);
    EXPECT_EQ(q, Quat(0, 0, 0, 1));
    Quat zero(0, 0, 0, 0);
    QuaternionNormalize(&q, &zero);
    EXPECT_EQ(q, zero);

    const Quat r(1, 2, 3, 4);
    QuaternionConjugate(&q, &r);
    EXPECT_EQ(q, Quat(-1, -2, -3, 4));
    QuaternionInverse(&q, &r);
    // The inverse is the conjugate over the squared length, 1+4+9+16 = 30, and multiplying r by it
    // gives the identity.
    EXPECT_TRUE(Near(q, Quat(-1, -2, -3, 4) * (1.0f / 30)));
    Quat product;
    QuaternionMultiply(&product, &r, &q);
    EXPECT_TRUE(Near(product, Quat()));
    // A zero quaternion has no inverse and comes back as zero.
    QuaternionInverse(&q, &zero);
    EXPECT_EQ(q, zero);

    Vec3 axis;
    float angle = 0;
    const Quat z90 = AxisAngle({0, 0, 1}, kQuatPi / 2);
    QuaternionToAxisAngle(&z90, &axis, &angle);
    EXPECT_NEAR(angle, kQuatPi / 2, 1e-5f);
    // The axis comes back as the raw x, y, z part, (0,0,√0.5), not as a unit vector. The angle is
    // 2·acos(√0.5) = π/2.
    EXPECT_TRUE(Near(axis, Vec3(0, 0, kRoot)));
    EXPECT_TRUE(QuaternionIsIdentity(QuaternionIdentity(&q)));
}
