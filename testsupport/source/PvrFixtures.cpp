#include "PvrFixtures.h"
#include "ByteWriter.h"

#include <algorithm>

namespace {

std::string Version3(uint32_t formatLow, uint32_t formatHigh, uint32_t width, uint32_t height, uint32_t mipMaps,
    const std::string& metadata, const std::string& data, uint32_t surfaces, uint32_t faces, uint32_t depth)
{
    std::string out;
    Put32(out, 0x03525650u);              // 0: version, "PVR" and 3
    Put32(out, 0);                        // 4: flags
    Put32(out, formatLow);                // 8: pixel format, low word
    Put32(out, formatHigh);               // 12: high word (bit counts, or 0 for compressed)
    Put32(out, 0);                        // 16: colour space
    Put32(out, 0);                        // 20: channel type
    Put32(out, height);                   // 24: height
    Put32(out, width);                    // 28: width
    Put32(out, depth);                    // 32: depth
    Put32(out, surfaces);                 // 36: surface count
    Put32(out, faces);                    // 40: face count
    Put32(out, mipMaps);                  // 44: mip-map count, the top included
    Put32(out, uint32_t(metadata.size())); // 48: metadata size
    return out + metadata + data;          // 52: metadata, then the levels
}

} // namespace

std::string PvrFixtures::Legacy(uint32_t headerSize, uint32_t width, uint32_t height, uint32_t mipMaps,
    uint32_t flags, uint32_t bitCount, uint32_t surfaceCount, const std::string& data)
{
    std::string out;
    Put32(out, headerSize);           // 0: header size, 44 or 52
    Put32(out, height);               // 4: height
    Put32(out, width);                // 8: width
    Put32(out, mipMaps);              // 12: levels below the top (with flag 0x100)
    Put32(out, flags);                // 16: pixel type | 0x100 mips | 0x200 twiddled | 0x1000 cube
    Put32(out, uint32_t(data.size())); // 20: bytes of one surface
    Put32(out, bitCount);             // 24: bits per pixel
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);                // 28: red, green, blue, alpha masks (unused)
    if (headerSize == 52) {
        Put32(out, 0x21525650u);      // 44: magic "PVR!"
        Put32(out, surfaceCount);     // 48: surface count (0 reads as 1)
    }
    return out + data;
}

std::string PvrFixtures::Version3Raw(uint8_t bitsR, uint8_t bitsG, uint8_t bitsB, uint8_t bitsA, uint32_t width,
    uint32_t height, uint32_t mipMaps, const std::string& metadata, const std::string& data, uint32_t surfaces,
    uint32_t faces, uint32_t depth)
{
    const uint32_t names = 'r' | 'g' << 8 | 'b' << 16 | uint32_t(bitsA ? 'a' : 0) << 24;
    const uint32_t bits = bitsR | bitsG << 8 | bitsB << 16 | uint32_t(bitsA) << 24;
    return Version3(names, bits, width, height, mipMaps, metadata, data, surfaces, faces, depth);
}

std::string PvrFixtures::Version3Compressed(uint32_t format, uint32_t width, uint32_t height, uint32_t mipMaps,
    const std::string& metadata, const std::string& data, uint32_t surfaces, uint32_t faces, uint32_t depth)
{
    return Version3(format, 0, width, height, mipMaps, metadata, data, surfaces, faces, depth);
}

std::string PvrFixtures::PvrtcBlock(uint32_t modulation, uint32_t colours)
{
    std::string out;
    Put32(out, modulation); // 2 bits a pixel (4 bpp) or 1 bit / checkerboard (2 bpp)
    Put32(out, colours);    // colour B in bits 16..31, colour A in 1..15, mode in bit 0
    return out;
}

uint32_t PvrFixtures::OpaqueColours(uint32_t ar, uint32_t ag, uint32_t ab4, uint32_t br, uint32_t bg, uint32_t bb,
    bool mode)
{
    return 0x80000000u | br << 26 | bg << 21 | bb << 16 | 0x8000u | ar << 10 | ag << 5 | ab4 << 1 | (mode ? 1u : 0u);
}

uint32_t PvrFixtures::TranslucentColours(uint32_t aa, uint32_t ar, uint32_t ag, uint32_t ab3, uint32_t ba,
    uint32_t br, uint32_t bg, uint32_t bb, bool mode)
{
    return ba << 28 | br << 24 | bg << 20 | bb << 16 | aa << 12 | ar << 8 | ag << 4 | ab3 << 1 | (mode ? 1u : 0u);
}

uint32_t PvrFixtures::BlockIndex(uint32_t xBlocks, uint32_t yBlocks, uint32_t x, uint32_t y)
{
    uint32_t out = 0, shift = 0;
    for (uint32_t bit = 1; bit < std::min(xBlocks, yBlocks); bit <<= 1, ++shift)
        out |= ((y & bit) ? 1u : 0u) << (2 * shift) | ((x & bit) ? 1u : 0u) << (2 * shift + 1);
    return out | (xBlocks > yBlocks ? x : y) >> shift << (2 * shift);
}
