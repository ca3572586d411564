#pragma once
#include <cstdint>

// A display mode as the settings, the options window and the device pass it.
struct cDisplayMode
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t bits = 0; // 16, 24 or 32
    bool fullScreen = false;
    // Full-screen width follows the desktop's aspect; the picture is pillar-boxed.
    bool wide = false;

    friend bool operator==(const cDisplayMode&, const cDisplayMode&) = default;
};
