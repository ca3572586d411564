/*
 * Converts between the device's texture formats and 32-bit A8R8G8B8 pixels, and gives each
 * format's bits per pixel, bytes per row and row count. Uncompressed formats are read and written
 * pixel by pixel through one switch per direction, widening narrow channels by bit replication and
 * narrowing them by rounding to the nearest step. DXT formats are decoded here block by block and
 * encoded through stb_dxt, each 4x4 block taking 8 bytes in DXT1 and 16 in the others. Pitch and
 * Rows must describe the same layout the decode and encode loops walk, since both find a block at
 * row * pitch + column * block bytes.
 */
#include "GfxPixelFormat.h"
#include "PlatBytes.h"
#include "GfxTypes.h"

#include <algorithm>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>
#pragma GCC diagnostic pop

namespace plat {

namespace {

// Widens a channel by repeating its top bits in the low ones: a 5-bit 31 gives (31 << 3) | (31 >>
// 2) = 248 | 7 = 255, a 4-bit 15 gives 15 * 17 = 255; widths without a case are returned as they
// are.
uint32_t Expand(uint32_t v, int bits)
{
    // Bit replication: full scale maps to 255, zero to 0.
    switch (bits) {
    case 1: return v ? 255 : 0;
    case 4: return v * 17;
    case 5: return (v << 3) | (v >> 2);
    case 6: return (v << 2) | (v >> 4);
    default: return v;
    }
}

// Alpha goes in the highest byte; each channel must already be below 256, since nothing is masked.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Red is in the top 5 bits, green in the middle 6 and blue in the low 5; the result is always
// opaque.
uint32_t Rgb565ToArgb(uint16_t c)
{
    return Argb(255, Expand(c >> 11, 5), Expand((c >> 5) & 63, 6), Expand(c & 31, 5));
}

// Little-endian stores, matching the LoadLE16 and LoadLE32 reads in decoding, so a round trip
// keeps the byte order.
void Write16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Write32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// For 5 bits, 255 gives (255 * 31 + 127) / 255 = 31 and 128 gives 4095 / 255 = 16.
uint32_t Quantise(uint32_t v, int bits)
{
    // Nearest value of the narrower channel.
    uint32_t max = (1u << bits) - 1;
    return (v * max + 127) / 255;
}

// The weights add up to 256 and 128 rounds the shift, so white gives (255 * 256 + 128) >> 8 = 255
// and black gives 0.
uint32_t Luminance(uint32_t c)
{
    uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return (r * 77 + g * 150 + b * 29 + 128) >> 8;
}

} // namespace

// Compressed formats give the average per pixel: a DXT1 block of 16 pixels in 8 bytes is 4 bits,
// the 16-byte blocks of the others 8 bits.
uint32_t GfxPixelFormat::BitsPerPixel(uint32_t format)
{
    switch (format) {
    case GFXFMT_A8R8G8B8:
    case GFXFMT_X8R8G8B8:
    case GFXFMT_A8B8G8R8:
    case GFXFMT_X8B8G8R8:
    case GFXFMT_V16U16: return 32;
    case GFXFMT_R8G8B8: return 24;
    case GFXFMT_R5G6B5:
    case GFXFMT_X1R5G5B5:
    case GFXFMT_A1R5G5B5:
    case GFXFMT_A4R4G4B4:
    case GFXFMT_A8L8:
    case GFXFMT_V8U8:
    case GFXFMT_L16: return 16;
    case GFXFMT_A8:
    case GFXFMT_L8: return 8;
    case GFXFMT_A16B16G16R16: return 64;
    case GFXFMT_DXT1: return 4;
    case GFXFMT_DXT2:
    case GFXFMT_DXT3:
    case GFXFMT_DXT4:
    case GFXFMT_DXT5: return 8;
    // A format not listed gives 0, which IsTextureFormat takes as not a texture format.
    default: return 0;
    }
}

bool GfxPixelFormat::IsCompressed(uint32_t format)
{
    return format == GFXFMT_DXT1 || format == GFXFMT_DXT2 || format == GFXFMT_DXT3 || format == GFXFMT_DXT4 ||
        format == GFXFMT_DXT5;
}

// DXT1 counts as having alpha because its three-colour blocks can hold transparent pixels.
bool GfxPixelFormat::HasAlpha(uint32_t format)
{
    switch (format) {
    case GFXFMT_A8R8G8B8:
    case GFXFMT_A8B8G8R8:
    case GFXFMT_A1R5G5B5:
    case GFXFMT_A4R4G4B4:
    case GFXFMT_A8:
    case GFXFMT_A8L8:
    case GFXFMT_A16B16G16R16:
    case GFXFMT_DXT1:
    case GFXFMT_DXT2:
    case GFXFMT_DXT3:
    case GFXFMT_DXT4:
    case GFXFMT_DXT5: return true;
    default: return false;
    }
}

// For compressed formats a row is a row of 4x4 blocks, rounded up: width 10 gives 3 blocks, 24
// bytes in DXT1 and 48 otherwise. An unknown format gives pitch 0.
uint32_t GfxPixelFormat::Pitch(uint32_t format, uint32_t width)
{
    if (IsCompressed(format))
        return ((width + 3) / 4) * (format == GFXFMT_DXT1 ? 8 : 16);
    return width * (BitsPerPixel(format) / 8);
}

// Height 10 in a compressed format gives 3 block rows.
uint32_t GfxPixelFormat::Rows(uint32_t format, uint32_t height)
{
    return IsCompressed(format) ? (height + 3) / 4 : height;
}

// DXT2 to DXT5 put 8 bytes of alpha before the colour half; DXT1 is the colour half alone, two
// RGB565 end points and sixteen 2-bit indices into a four-entry palette built from them.
void GfxPixelFormat::DecodeDxtBlock(uint32_t format, const uint8_t* block, uint32_t out[16])
{
    const uint8_t* colourBlock = format == GFXFMT_DXT1 ? block : block + 8;
    uint16_t c0 = plat::LoadLE16(colourBlock), c1 = plat::LoadLE16(colourBlock + 2);
    uint32_t p0 = Rgb565ToArgb(c0), p1 = Rgb565ToArgb(c1);
    uint32_t palette[4];
    palette[0] = p0;
    palette[1] = p1;
    // Weighted, truncated average of each of the three colour channels, with alpha forced to 255:
    // a red of 255 against 0 at weights 2 and 1 gives 510 / 3 = 170.
    auto mix = [](uint32_t a, uint32_t b, int wa, int wb, int div) {
        uint32_t r = 0;
        for (int s = 0; s < 24; s += 8)
            r |= ((((a >> s) & 255) * wa + ((b >> s) & 255) * wb) / div) << s;
        return r | 0xFF000000u;
    };
    // A DXT1 block whose first end point is not above the second uses three colours and a
    // transparent fourth entry; the other formats always use four.
    bool fourColours = format != GFXFMT_DXT1 || c0 > c1;
    if (fourColours) {
        palette[2] = mix(p0, p1, 2, 1, 3);
        palette[3] = mix(p0, p1, 1, 2, 3);
    } else {
        palette[2] = mix(p0, p1, 1, 1, 2);
        palette[3] = 0; // transparent black
    }
    // Pixel i takes bits 2i and 2i + 1, so pixel 0 is in the lowest bits.
    uint32_t bits = plat::LoadLE32(colourBlock + 4);
    for (int i = 0; i < 16; ++i)
        out[i] = palette[(bits >> (2 * i)) & 3];

    // Explicit alpha: 4 bits per pixel, two pixels per byte with the even pixel in the low nibble,
    // widened by 17 so 15 gives 255.
    if (format == GFXFMT_DXT2 || format == GFXFMT_DXT3) {
        for (int i = 0; i < 16; ++i) {
            uint32_t a = (block[i / 2] >> ((i & 1) * 4)) & 15;
            out[i] = (out[i] & 0x00FFFFFFu) | ((a * 17) << 24);
        }
    } else if (format == GFXFMT_DXT4 || format == GFXFMT_DXT5) {
        // Interpolated alpha: two 8-bit end points and 3-bit indices. With a0 > a1 six values lie
        // between them, so a0 = 255 and a1 = 0 give alphas[2] = 6 * 255 / 7 = 218; otherwise four
        // do, and indices 6 and 7 give 0 and 255.
        uint32_t a0 = block[0], a1 = block[1];
        uint32_t alphas[8] = {a0, a1};
        if (a0 > a1) {
            for (int i = 1; i < 7; ++i)
                alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        } else {
            for (int i = 1; i < 5; ++i)
                alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
            alphas[6] = 0;
            alphas[7] = 255;
        }
        // The six index bytes are gathered into one little-endian 64-bit value so each pixel's 3
        // bits come out by one shift, including those that span two bytes.
        uint64_t abits = 0;
        for (int i = 0; i < 6; ++i)
            abits |= uint64_t(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            out[i] = (out[i] & 0x00FFFFFFu) | (alphas[(abits >> (3 * i)) & 7] << 24);
    }
}

void GfxPixelFormat::DecodeToArgb(uint32_t format, const uint8_t* src, uint32_t pitch, uint32_t width,
    uint32_t height, uint32_t* dst)
{
    if (IsCompressed(format)) {
        uint32_t blockBytes = format == GFXFMT_DXT1 ? 8 : 16;
        for (uint32_t by = 0; by < (height + 3) / 4; ++by)
            for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
                uint32_t px[16];
                DecodeDxtBlock(format, src + by * pitch + bx * blockBytes, px);
                // Only pixels inside width and height are written, so the padding pixels of edge
                // blocks are dropped and dst needs no room for them.
                for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y)
                    for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x)
                        dst[(by * 4 + y) * width + bx * 4 + x] = px[y * 4 + x];
            }
        return;
    }
    // Source rows are pitch bytes apart, destination rows width pixels apart; a format without a
    // case gives 0, transparent black.
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* s = src + size_t(y) * pitch;
        uint32_t* d = dst + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t c = 0;
            switch (format) {
            case GFXFMT_A8R8G8B8: c = plat::LoadLE32(s + x * 4); break;
            case GFXFMT_X8R8G8B8: c = plat::LoadLE32(s + x * 4) | 0xFF000000u; break;
            case GFXFMT_A8B8G8R8: {
                uint32_t v = plat::LoadLE32(s + x * 4);
                // The mask keeps alpha and green in place while red and blue trade bytes.
                c = (v & 0xFF00FF00u) | ((v & 255) << 16) | ((v >> 16) & 255);
                break;
            }
            case GFXFMT_X8B8G8R8: {
                uint32_t v = plat::LoadLE32(s + x * 4);
                c = 0xFF000000u | (v & 0x0000FF00u) | ((v & 255) << 16) | ((v >> 16) & 255);
                break;
            }
            // Stored as B, G, R bytes in memory.
            case GFXFMT_R8G8B8: c = Argb(255, s[x * 3 + 2], s[x * 3 + 1], s[x * 3]); break;
            case GFXFMT_R5G6B5: c = Rgb565ToArgb(plat::LoadLE16(s + x * 2)); break;
            case GFXFMT_X1R5G5B5:
            case GFXFMT_A1R5G5B5: {
                uint32_t v = plat::LoadLE16(s + x * 2);
                uint32_t a = format == GFXFMT_X1R5G5B5 ? 255 : Expand(v >> 15, 1);
                c = Argb(a, Expand((v >> 10) & 31, 5), Expand((v >> 5) & 31, 5), Expand(v & 31, 5));
                break;
            }
            case GFXFMT_A4R4G4B4: {
                uint32_t v = plat::LoadLE16(s + x * 2);
                c = Argb(Expand(v >> 12, 4), Expand((v >> 8) & 15, 4), Expand((v >> 4) & 15, 4), Expand(v & 15, 4));
                break;
            }
            // Colour is zero and only alpha is kept.
            case GFXFMT_A8: c = uint32_t(s[x]) << 24; break;
            case GFXFMT_L8: c = Argb(255, s[x], s[x], s[x]); break;
            // Luminance is the first byte and alpha the second.
            case GFXFMT_A8L8: c = Argb(s[x * 2 + 1], s[x * 2], s[x * 2], s[x * 2]); break;
            case GFXFMT_L16: {
                // Only the high byte of the little-endian 16-bit value is kept.
                uint32_t l = s[x * 2 + 1];
                c = Argb(255, l, l, l);
                break;
            }
            // Signed bump formats have no colour meaning in fixed-function
            // drawing; they read as their raw bytes.
            case GFXFMT_V8U8: c = Argb(255, s[x * 2], s[x * 2 + 1], 0); break;
            // The high byte of each 16-bit component, the first taken as red and the second as
            // green.
            case GFXFMT_V16U16: c = Argb(255, s[x * 4 + 1], s[x * 4 + 3], 0); break;
            // Four 16-bit little-endian channels in R, G, B, A order, each reduced to its high
            // byte.
            case GFXFMT_A16B16G16R16:
                c = Argb(s[x * 8 + 7], s[x * 8 + 1], s[x * 8 + 3], s[x * 8 + 5]);
                break;
            default: c = 0; break;
            }
            d[x] = c;
        }
    }
}

void GfxPixelFormat::EncodeFromArgb(uint32_t format, const uint32_t* src, uint32_t width, uint32_t height,
    uint8_t* dst, uint32_t pitch)
{
    if (IsCompressed(format)) {
        uint32_t blockBytes = format == GFXFMT_DXT1 ? 8 : 16;
        for (uint32_t by = 0; by < (height + 3) / 4; ++by)
            for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
                // The block is gathered in R, G, B, A byte order, the order stb_compress_dxt_block
                // reads.
                unsigned char rgba[64];
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 4; ++x) {
                        // Edge blocks repeat the last row and column.
                        uint32_t sx = std::min(bx * 4 + x, width - 1), sy = std::min(by * 4 + y, height - 1);
                        uint32_t c = src[sy * width + sx];
                        unsigned char* p = rgba + (y * 4 + x) * 4;
                        p[0] = uint8_t(c >> 16);
                        p[1] = uint8_t(c >> 8);
                        p[2] = uint8_t(c);
                        p[3] = uint8_t(c >> 24);
                    }
                uint8_t* out = dst + by * pitch + bx * blockBytes;
                if (format == GFXFMT_DXT1) {
                    // With the alpha flag 0 stb writes an 8-byte block of colour only.
                    stb_compress_dxt_block(out, rgba, 0, STB_DXT_HIGHQUAL);
                } else if (format == GFXFMT_DXT2 || format == GFXFMT_DXT3) {
                    // Cleared first because the alpha nibbles are ORed in; the colour block
                    // follows at offset 8.
                    std::memset(out, 0, 8);
                    for (int i = 0; i < 16; ++i)
                        out[i / 2] |= uint8_t(Quantise(rgba[i * 4 + 3], 4) << ((i & 1) * 4));
                    stb_compress_dxt_block(out + 8, rgba, 0, STB_DXT_HIGHQUAL);
                } else {
                    // DXT4 and DXT5: with the alpha flag set stb writes the 8-byte interpolated
                    // alpha block followed by the colour block, filling all 16 bytes.
                    stb_compress_dxt_block(out, rgba, 1, STB_DXT_HIGHQUAL);
                }
            }
        return;
    }
    // A format without a case leaves its destination bytes as they were.
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* s = src + size_t(y) * width;
        uint8_t* d = dst + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t c = s[x];
            uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            switch (format) {
            case GFXFMT_A8R8G8B8: Write32(d + x * 4, c); break;
            case GFXFMT_X8R8G8B8: Write32(d + x * 4, c | 0xFF000000u); break;
            case GFXFMT_A8B8G8R8: Write32(d + x * 4, (a << 24) | (b << 16) | (g << 8) | r); break;
            case GFXFMT_X8B8G8R8: Write32(d + x * 4, 0xFF000000u | (b << 16) | (g << 8) | r); break;
            case GFXFMT_R8G8B8:
                d[x * 3] = uint8_t(b);
                d[x * 3 + 1] = uint8_t(g);
                d[x * 3 + 2] = uint8_t(r);
                break;
            case GFXFMT_R5G6B5: Write16(d + x * 2, (Quantise(r, 5) << 11) | (Quantise(g, 6) << 5) | Quantise(b, 5)); break;
            case GFXFMT_X1R5G5B5:
            case GFXFMT_A1R5G5B5:
                // The top bit is always set for X1R5G5B5; for A1R5G5B5 alpha from 128 up sets it,
                // so 127 becomes transparent.
                Write16(d + x * 2, ((format == GFXFMT_X1R5G5B5 || a >= 128) ? 0x8000u : 0u) | (Quantise(r, 5) << 10) |
                        (Quantise(g, 5) << 5) | Quantise(b, 5));
                break;
            case GFXFMT_A4R4G4B4:
                Write16(d + x * 2, (Quantise(a, 4) << 12) | (Quantise(r, 4) << 8) | (Quantise(g, 4) << 4) | Quantise(b, 4));
                break;
            case GFXFMT_A8: d[x] = uint8_t(a); break;
            case GFXFMT_L8: d[x] = uint8_t(Luminance(c)); break;
            case GFXFMT_A8L8:
                d[x * 2] = uint8_t(Luminance(c));
                d[x * 2 + 1] = uint8_t(a);
                break;
            // Multiplying by 257 spreads 8 bits over 16: 255 gives 65535, and decoding its high
            // byte returns 255.
            case GFXFMT_L16: Write16(d + x * 2, Luminance(c) * 257); break;
            case GFXFMT_V8U8:
                d[x * 2] = uint8_t(r);
                d[x * 2 + 1] = uint8_t(g);
                break;
            // V16U16 and A16B16G16R16 widen each channel the same way, so decoding their high
            // bytes returns the original values.
            case GFXFMT_V16U16:
                Write16(d + x * 4, r * 257);
                Write16(d + x * 4 + 2, g * 257);
                break;
            case GFXFMT_A16B16G16R16:
                Write16(d + x * 8, r * 257);
                Write16(d + x * 8 + 2, g * 257);
                Write16(d + x * 8 + 4, b * 257);
                Write16(d + x * 8 + 6, a * 257);
                break;
            default: break;
            }
        }
    }
}

} // namespace plat
