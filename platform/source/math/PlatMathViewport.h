#pragma once
#include <cstdint>

namespace plat {

// The screen rectangle and depth range that projection maps clip space
// onto (the device's viewport, as the projection functions need it).
struct MathViewport
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

} // namespace plat
