#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Small image files written in memory for loader tests. Pixels are
// A8R8G8B8 (alpha highest), rows of width, top row first.
class ImageFixtures
{
public:
    static std::string Png(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height);
    // Baseline JPEG at quality 100 (lossy: compare with a tolerance).
    static std::string Jpg(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height);
    // Uncompressed BMP of 24 or 32 bits; rows stored bottom-up unless topDown.
    static std::string Bmp(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, int bits, bool topDown);
    // TGA true colour of 24 or 32 bits, raw or run-length encoded.
    static std::string Tga(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, int bits, bool bottomUp,
        bool rle);
    // DDS with a four-character code (0 for uncompressed) or RGB masks, and the level-0 bytes as given.
    static std::string Dds(uint32_t width, uint32_t height, uint32_t fourCC, uint32_t rgbBits, uint32_t rMask,
        uint32_t gMask, uint32_t bMask, uint32_t aMask, const std::string& data);
};
