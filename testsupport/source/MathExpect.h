/*
 * Provides gtest assertions for the plat math types. Each Near overload flattens both values into
 * float arrays in a fixed component order and passes them to Compare. Compare tests the components
 * with Close and stops at the first mismatch, reporting its index and both full value lists. The
 * PrintTo overloads sit in namespace plat so that gtest finds them by argument-dependent lookup
 * when printing these types.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <sstream>

#include <gtest/gtest.h>

#include "PlatMath.h"

// Tolerant comparisons of math values with readable failure messages:
//   EXPECT_TRUE(Near(actual, expected));
//   EXPECT_TRUE(Near(actual, expected, 1e-3f));
namespace mathexpect {

constexpr float kTolerance = 1e-5f;

inline bool Close(float a, float b, float tol)
{
    // Infinities match only an equal infinity of the same sign, because subtracting them would
    // give NaN or infinity.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // The tolerance is absolute up to magnitude 1 and relative beyond it: with tol 1e-5 and
    // expected 1000 the allowed gap is 0.01. A NaN on either side never passes, since the
    // comparison is then false.
    return std::fabs(a - b) <= tol * std::max(1.0f, std::fabs(b));
}

template <size_t N>
::testing::AssertionResult Compare(const float (&a)[N], const float (&b)[N], float tol)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (!Close(a[i], b[i], tol))
        {
            // Example message: component 2: actual (1, 2, 3) expected (1, 2, 4).
            std::ostringstream s;
            s << "component " << i << ": actual (";
            for (size_t k = 0; k < N; ++k)
                s << (k ? ", " : "") << a[k];
            s << ") expected (";
            for (size_t k = 0; k < N; ++k)
                s << (k ? ", " : "") << b[k];
            s << ")";
            return ::testing::AssertionFailure() << s.str();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace mathexpect

inline ::testing::AssertionResult Near(const plat::Vec2& a, const plat::Vec2& b, float tol = mathexpect::kTolerance)
{
    const float x[2] = {a.x, a.y}, y[2] = {b.x, b.y};
    return mathexpect::Compare(x, y, tol);
}

inline ::testing::AssertionResult Near(const plat::Vec3& a, const plat::Vec3& b, float tol = mathexpect::kTolerance)
{
    const float x[3] = {a.x, a.y, a.z}, y[3] = {b.x, b.y, b.z};
    return mathexpect::Compare(x, y, tol);
}

inline ::testing::AssertionResult Near(const plat::Vec4& a, const plat::Vec4& b, float tol = mathexpect::kTolerance)
{
    const float x[4] = {a.x, a.y, a.z, a.w}, y[4] = {b.x, b.y, b.z, b.w};
    return mathexpect::Compare(x, y, tol);
}

inline ::testing::AssertionResult Near(const plat::Quat& a, const plat::Quat& b, float tol = mathexpect::kTolerance)
{
    const float x[4] = {a.x, a.y, a.z, a.w}, y[4] = {b.x, b.y, b.z, b.w};
    return mathexpect::Compare(x, y, tol);
}

inline ::testing::AssertionResult Near(const plat::Plane& a, const plat::Plane& b, float tol = mathexpect::kTolerance)
{
    const float x[4] = {a.a, a.b, a.c, a.d}, y[4] = {b.a, b.b, b.c, b.d};
    return mathexpect::Compare(x, y, tol);
}

inline ::testing::AssertionResult Near(const plat::Color& a, const plat::Color& b, float tol = mathexpect::kTolerance)
{
    const float x[4] = {a.r, a.g, a.b, a.a}, y[4] = {b.r, b.g, b.b, b.a};
    return mathexpect::Compare(x, y, tol);
}

inline ::testing::AssertionResult Near(const plat::Matrix& a, const plat::Matrix& b, float tol = mathexpect::kTolerance)
{
    float x[16], y[16];
    for (int i = 0; i < 16; ++i)
    {
        // Flattened row by row: index 6 is m[1][2], so a reported component i is row i / 4, column
        // i % 4.
        x[i] = a.m[i / 4][i % 4];
        y[i] = b.m[i / 4][i % 4];
    }
    return mathexpect::Compare(x, y, tol);
}

// Readable values in failure messages of EXPECT_EQ and friends.
namespace plat {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vec4& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quat& q, std::ostream* os)
{
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Plane& p, std::ostream* os)
{
    *os << "(" << p.a << ", " << p.b << ", " << p.c << ", " << p.d << ")";
}
inline void PrintTo(const Matrix& m, std::ostream* os)
{
    // Rows print as bracketed groups separated by one space, e.g. [1, 0, 0, 0] [0, 1, 0, 0] and so
    // on.
    for (int r = 0; r < 4; ++r)
        *os << (r ? " " : "") << "[" << m.m[r][0] << ", " << m.m[r][1] << ", " << m.m[r][2] << ", " << m.m[r][3] << "]";
}
} // namespace plat
