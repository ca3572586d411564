/*
 * A plain quaternion value with component-wise add, subtract and scalar scaling; the rotation
 * product and normalising are separate functions.
 */
#pragma once

namespace plat {

// Rotation quaternion (x, y, z the vector, w the scalar); the default is
// the identity rotation.
struct Quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // w = 1 with a zero vector part is the unit quaternion for no rotation.
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Quat& operator+=(const Quat& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Quat& operator-=(const Quat& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Quat& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    friend constexpr Quat operator+(Quat a, const Quat& b) { return a += b; }
    friend constexpr Quat operator-(Quat a, const Quat& b) { return a -= b; }
    friend constexpr Quat operator*(Quat a, float s) { return a *= s; }
    friend constexpr Quat operator*(float s, Quat a) { return a *= s; }
    // Compares components exactly, so q and -q, which are the same rotation, are unequal.
    friend constexpr bool operator==(const Quat&, const Quat&) = default;
};

static_assert(sizeof(Quat) == 16);

} // namespace plat
