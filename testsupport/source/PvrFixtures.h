#pragma once
#include <cstdint>
#include <string>

// PVR texture files written in memory for loader tests.
class PvrFixtures
{
public:
    // Legacy container: a 44-byte header, or 52 bytes with the magic and
    // surface count. flags carries the pixel type in its low byte.
    static std::string Legacy(uint32_t headerSize, uint32_t width, uint32_t height, uint32_t mipMaps, uint32_t flags,
        uint32_t bitCount, uint32_t surfaceCount, const std::string& data);
    // Version 3 with an uncompressed format: bit counts of the four
    // channels (red, green, blue, alpha order in the channel names).
    static std::string Version3Raw(uint8_t bitsR, uint8_t bitsG, uint8_t bitsB, uint8_t bitsA, uint32_t width,
        uint32_t height, uint32_t mipMaps, const std::string& metadata, const std::string& data,
        uint32_t surfaces = 1, uint32_t faces = 1, uint32_t depth = 1);
    // Version 3 with a compressed format number (1 PVRTC 2 bpp, 3 PVRTC 4 bpp).
    static std::string Version3Compressed(uint32_t format, uint32_t width, uint32_t height, uint32_t mipMaps,
        const std::string& metadata, const std::string& data, uint32_t surfaces = 1, uint32_t faces = 1,
        uint32_t depth = 1);

    // One 8-byte PVRTC block: the modulation word, then the colour word.
    static std::string PvrtcBlock(uint32_t modulation, uint32_t colours);
    // Colour word of two opaque colours: A as red 5, green 5, blue 4 bits,
    // B as red, green, blue 5 bits each; mode is the low flag bit.
    static uint32_t OpaqueColours(uint32_t ar, uint32_t ag, uint32_t ab4, uint32_t br, uint32_t bg, uint32_t bb,
        bool mode);
    // Colour word of two translucent colours: A as alpha 3, red 4, green 4,
    // blue 3 bits; B as alpha 3, red, green, blue 4 bits each.
    static uint32_t TranslucentColours(uint32_t aa, uint32_t ar, uint32_t ag, uint32_t ab3, uint32_t ba, uint32_t br,
        uint32_t bg, uint32_t bb, bool mode);
    // Position of block (x, y) in a level of xBlocks x yBlocks blocks
    // (Morton order, y in the lower bit of each pair).
    static uint32_t BlockIndex(uint32_t xBlocks, uint32_t yBlocks, uint32_t x, uint32_t y);
};
