/*
 * Value type for 3D points, directions and scales with component-wise arithmetic; each binary
 * operator copies its left operand and reuses the compound form, so results never alias the
 * inputs.
 */
#pragma once

namespace plat {

// Three floats: a point, a direction or a scale.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Negates all three components, turning a direction around.
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }

    friend constexpr Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
    friend constexpr Vec3 operator-(Vec3 a, const Vec3& b) { return a -= b; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return a *= s; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a *= s; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return a /= s; }
    // Exact per-component comparison with no tolerance.
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

// Twelve bytes with no padding, which packed vertex arrays and ComputeBoundingBox's byte-stride
// reads (stride 12 for a packed array) rely on.
static_assert(sizeof(Vec3) == 12);

} // namespace plat
