/*
 * Holds a colour as four floats that convert member for member to and from Vec4, or from a packed
 * 0xAARRGGBB integer with each byte divided by 255; for example, 0x80FF0000 gives r = 1, g = 0, b
 * = 0 and a = 128/255, about 0.502. The arithmetic works per channel and never clamps, so values
 * can leave 0..1 before they are packed.
 */
#pragma once
#include <cstdint>

#include "PlatVec4.h"

namespace plat {

// Four floats r, g, b, a (1.0 = full); same layout as Vec4.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // From a packed 0xAARRGGBB value.
    explicit constexpr Color(uint32_t argb)
        : r(static_cast<float>((argb >> 16) & 0xFF) / 255.0f),
          g(static_cast<float>((argb >> 8) & 0xFF) / 255.0f),
          b(static_cast<float>(argb & 0xFF) / 255.0f),
          a(static_cast<float>(argb >> 24) / 255.0f)
    {
    }
    explicit constexpr Color(const Vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr Vec4 AsVec4() const { return {r, g, b, a}; }

    // Packs to 0xAARRGGBB; each channel is clamped to 0..1 and rounded.
    uint32_t ToArgb() const;

    // Every channel changes, alpha included, and nothing is clamped: 0.8 + 0.5 leaves 1.3 in r.
    constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    friend constexpr Color operator+(Color x, const Color& y) { return x += y; }
    friend constexpr Color operator-(Color x, const Color& y) { return x -= y; }
    friend constexpr Color operator*(Color x, float s) { return x *= s; }
    friend constexpr Color operator*(float s, Color x) { return x *= s; }
    // Exact float comparison per channel with no tolerance; Color(0xFF000000u) equals Color(0, 0,
    // 0, 1) because 255/255 is exactly 1.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Stops the build if padding ever makes Color larger than four packed floats.
static_assert(sizeof(Color) == 16);

} // namespace plat
