#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

// How many pixels of the bottom `band` rows of two frames (`width` x
// `height`, A8R8G8B8), in their first `columns`, differ by more than
// `tolerance` in some channel.
inline size_t DifferingInBottomBand(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, size_t width,
                                    size_t height, size_t band, int tolerance, size_t columns)
{
    size_t differing = 0;
    columns = std::min(columns, width);
    if (a.size() < width * height || b.size() < width * height || band > height)
        return columns * band;
    for (size_t y = height - band; y < height; ++y)
        for (size_t x = 0; x < columns; ++x) {
            const uint32_t p = a[y * width + x], q = b[y * width + x];
            int most = 0;
            for (int shift : {16, 8, 0})
                most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            differing += most > tolerance;
        }
    return differing;
}
