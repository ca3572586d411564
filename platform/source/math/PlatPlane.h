#pragma once
#include "PlatVec4.h"

namespace plat {

// Plane a·x + b·y + c·z + d = 0; a point is on the positive side when the
// sum is >= 0. Same layout as Vec4.
struct Plane
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}
    explicit constexpr Plane(const Vec4& v) : a(v.x), b(v.y), c(v.z), d(v.w) {}
    constexpr Vec4 AsVec4() const { return {a, b, c, d}; }

    friend constexpr bool operator==(const Plane&, const Plane&) = default;
};

static_assert(sizeof(Plane) == 16);

} // namespace plat
