/*
 * Four-float value type with component-wise arithmetic; the binary operators are built on the
 * compound ones.
 */
#pragma once

namespace plat {

// Four floats. Colours and planes have their own names for the same four
// floats (Color, Plane).
struct Vec4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vec4& operator+=(const Vec4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vec4& operator-=(const Vec4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }

    // The left operand is taken by value, so the compound operator changes that copy and leaves
    // the caller's vector as it was.
    friend constexpr Vec4 operator+(Vec4 a, const Vec4& b) { return a += b; }
    friend constexpr Vec4 operator-(Vec4 a, const Vec4& b) { return a -= b; }
    friend constexpr Vec4 operator*(Vec4 a, float s) { return a *= s; }
    friend constexpr Vec4 operator*(float s, Vec4 a) { return a *= s; }
    friend constexpr Vec4 operator/(Vec4 a, float s) { return a /= s; }
    // Compares the four floats in order, so 0 and -0 are equal and any NaN component makes two
    // vectors unequal.
    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

static_assert(sizeof(Vec4) == 16);

} // namespace plat
