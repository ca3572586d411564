#pragma once
#include <cstdint>

namespace plat {

// Layout of the texture formats the device stores, and conversion of their
// pixels to and from 32-bit A8R8G8B8 (the form the rasteriser samples).
class GfxPixelFormat
{
public:
    // Bits per pixel; 0 for a format textures cannot have.
    static uint32_t BitsPerPixel(uint32_t format);
    static bool IsCompressed(uint32_t format);
    static bool IsTextureFormat(uint32_t format) { return BitsPerPixel(format) != 0; }
    static bool HasAlpha(uint32_t format);
    // Bytes of one row (of 4x4 blocks for compressed formats) and the number of rows.
    static uint32_t Pitch(uint32_t format, uint32_t width);
    static uint32_t Rows(uint32_t format, uint32_t height);

    // Whole images; dst rows of width pixels.
    static void DecodeToArgb(uint32_t format, const uint8_t* src, uint32_t pitch, uint32_t width, uint32_t height,
        uint32_t* dst);
    static void EncodeFromArgb(uint32_t format, const uint32_t* src, uint32_t width, uint32_t height, uint8_t* dst,
        uint32_t pitch);

    // One 4x4 block into 16 pixels (row by row).
    static void DecodeDxtBlock(uint32_t format, const uint8_t* block, uint32_t out[16]);
};

} // namespace plat
