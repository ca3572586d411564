/*
 * Value type for 2D points and texture coordinates with component-wise arithmetic; each binary
 * operator copies its left operand and reuses the compound form.
 */
#pragma once

namespace plat {

// Two floats; the texture-coordinate and screen-point type.
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Divides each component directly rather than multiplying by a reciprocal.
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr Vec2 operator-() const { return {-x, -y}; }

    friend constexpr Vec2 operator+(Vec2 a, const Vec2& b) { return a += b; }
    friend constexpr Vec2 operator-(Vec2 a, const Vec2& b) { return a -= b; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return a *= s; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return a *= s; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return a /= s; }
    // Exact per-component comparison with no tolerance.
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

// Stops the build if the two floats ever gain padding, keeping Vec2 arrays tightly packed at 8
// bytes each.
static_assert(sizeof(Vec2) == 8);

} // namespace plat
