/*
 * Reads PVR texture files, in the legacy header layout or version 3, into a chain of mip levels
 * plus an engine format code. ReadLegacy and ReadVersion3 each clear earlier results with Fail.
 * They then decode the header into a bit count, a format code and a PVRTC mode, and hand the level
 * walk to ReadChain. ReadChain checks sizes, clamps the level count and appends one Level per mip.
 * It either decompresses PVRTC blocks to 8-bit RGBA through DecompressPvrtc or copies raw bytes,
 * widening two-byte intensity-alpha pixels on the way. Any refusal reports and leaves no levels
 * and a format code of 0.
 */
#include "cPvrReader.h"
#include "GraphicsReportSites.h"
#include "PlatBytes.h"

#include <algorithm>
#include <cstring>

#include "ErrorReport.h"

namespace {

// Bits of the legacy header's flags word, whose low byte is the pixel type.
constexpr uint32_t kLegacyMipMaps = 0x100;
constexpr uint32_t kLegacyTwiddled = 0x200;
constexpr uint32_t kLegacyCubeMap = 0x1000;

bool IsPow2(uint32_t v)
{
    // Zero is not treated as a power of two.
    return v != 0 && (v & (v - 1)) == 0;
}

// Bits per pixel and engine code of a legacy pixel type; pvrtc is 2 or 4
// for compressed types. False for types this device cannot show.
bool LegacyType(uint32_t type, uint32_t& bits, int32_t& code, int& pvrtc)
{
    // bits and code are left unchanged for a refused type; callers read them only after a true
    // return.
    pvrtc = 0;
    switch (type) {
    case 16: bits = 16; code = 6; return true; // RGBA 4444
    case 17: bits = 16; code = 5; return true; // RGBA 5551
    case 18: bits = 32; code = 2; return true; // RGBA 8888
    case 19: bits = 16; code = 4; return true; // RGB 565
    case 21: bits = 24; code = 1; return true; // RGB 888
    case 22: bits = 8; code = 7; return true;  // I 8
    // The only pairing of 16 bits with code 2, which ReadChain treats as intensity-alpha and
    // widens to four bytes per pixel.
    case 23: bits = 16; code = 2; return true; // AI 88, widened to RGBA 8888
    case 24: bits = 2; code = 2; pvrtc = 2; return true;
    case 25: bits = 4; code = 2; pvrtc = 4; return true;
    default: return false;
    }
}

void Report(const char* text, uint32_t value)
{
    // text is a printf format taking the one value.
    ENGINE_REPORT(REPORT_ERROR, kSitePvrRefused, text, value);
}

// Morton index of a block: y takes the low bit of each pair while both
// sides still have bits, the longer side's remaining bits go on top.
uint32_t Twiddle(uint32_t xBlocks, uint32_t yBlocks, uint32_t x, uint32_t y)
{
    // With 4x2 blocks only bit 0 interleaves. For block (3, 1), y goes to bit 0 and x to bit 1,
    // giving 3; then x >> 1 = 1 goes to bit 2, so the block is stored at index 7.
    const uint32_t minSide = std::min(xBlocks, yBlocks);
    uint32_t out = 0;
    uint32_t bit = 1;
    uint32_t shift = 0;
    while (bit < minSide) {
        if (y & bit)
            out |= 1u << (2 * shift);
        if (x & bit)
            out |= 1u << (2 * shift + 1);
        bit <<= 1;
        ++shift;
    }
    // Only the longer side has bits left after the loop; on a square grid the shifted value is 0.
    const uint32_t rest = xBlocks > yBlocks ? x >> shift : y >> shift;
    return out | rest << (2 * shift);
}

struct Colour
{
    int32_t r, g, b, a; // red, green, blue in 5 bits, alpha in 4
};

int32_t Widen4To5(uint32_t v)
{
    // Repeats the top bit below the others: 15 becomes 31, 8 becomes 17 and 0 stays 0, so full and
    // empty stay full and empty.
    return int32_t(v << 1 | v >> 3);
}

void UnpackColours(uint32_t word, Colour& a, Colour& b)
{
    // When bit 31 is set, colour B is opaque with 5 bits per channel. Otherwise it has 4 bits per
    // channel and a 3-bit alpha doubled into the 4-bit range, so its largest alpha is 14.
    if (word & 0x80000000u) {
        b = {int32_t(word >> 26 & 31), int32_t(word >> 21 & 31), int32_t(word >> 16 & 31), 15};
    } else {
        b = {Widen4To5(word >> 24 & 15), Widen4To5(word >> 20 & 15), Widen4To5(word >> 16 & 15),
             int32_t((word >> 28 & 7) << 1)};
    }
    // Colour A uses bits 1 to 15: opaque with 5, 5 and 4 bit channels when bit 15 is set, else 4,
    // 4 and 3 bits with a 3-bit alpha. Bit 0 stays free for the block's mode flag.
    if (word & 0x8000u) {
        a = {int32_t(word >> 10 & 31), int32_t(word >> 5 & 31), Widen4To5(word >> 1 & 15), 15};
    } else {
        const uint32_t blue = word >> 1 & 7;
        // A 3-bit blue of 7 widens to 31 (28 | 3).
        a = {Widen4To5(word >> 8 & 15), Widen4To5(word >> 4 & 15), int32_t(blue << 2 | blue >> 1),
             int32_t((word >> 12 & 7) << 1)};
    }
}

// Both sentinels are negative, so they never collide with modulation steps, which run from 0 to 8
// eighths of the way from A to B.
constexpr int32_t kPunch = -1;      // 4 bpp punch-through: half way, alpha 0
constexpr int32_t kInterpolate = -2; // 2 bpp: from the neighbours

} // namespace

uint64_t cPvrReader::PvrtcLevelSize(uint32_t width, uint32_t height, bool twoBpp)
{
    // Sides are padded to at least two blocks (16x8 for 2 bpp, 8x8 for 4 bpp), matching
    // DecompressPvrtc's grid. A 4x4 level at 4 bpp costs 8*8*4/8 = 32 bytes, which is four 8-byte
    // blocks.
    if (twoBpp)
        return (uint64_t(std::max(width, 16u)) * std::max(height, 8u) * 2 + 7) / 8;
    return (uint64_t(std::max(width, 8u)) * std::max(height, 8u) * 4 + 7) / 8;
}

void cPvrReader::DecompressPvrtc(const uint8_t* data, uint32_t width, uint32_t height, bool twoBpp, uint8_t* rgba)
{
    const uint32_t bw = twoBpp ? 8 : 4, bh = 4;
    // Each level is decoded on a grid of at least 2x2 blocks. mod covers this padded grid, though
    // only width x height pixels are written out.
    const uint32_t w = std::max(width, 2 * bw), h = std::max(height, 2 * bh);
    const uint32_t xBlocks = w / bw, yBlocks = h / bh;

    std::vector<Colour> colourA(size_t(xBlocks) * yBlocks), colourB(colourA.size());
    std::vector<uint8_t> blockMode(colourA.size());
    std::vector<int32_t> mod(size_t(w) * h);
    // Modulation weights in eighths for the two-bit values 0 to 3.
    static const int32_t kSteps[4] = {0, 3, 5, 8};

    for (uint32_t by = 0; by < yBlocks; ++by)
        for (uint32_t bx = 0; bx < xBlocks; ++bx) {
            // Blocks lie in Morton order, 8 bytes each: modulation bits first, then the colour
            // word.
            const uint8_t* block = data + size_t(Twiddle(xBlocks, yBlocks, bx, by)) * 8;
            uint32_t bits = plat::LoadLE32(block);
            const uint32_t colours = plat::LoadLE32(block + 4);
            const size_t index = size_t(by) * xBlocks + bx;
            UnpackColours(colours, colourA[index], colourB[index]);
            const bool modeFlag = colours & 1;
            int32_t* row = &mod[size_t(by) * bh * w + size_t(bx) * bw];
            if (!twoBpp) {
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 4; ++x, bits >>= 2) {
                        const uint32_t v = bits & 3;
                        // With the mode flag set, values 0, 1 and 3 map to 0, 4 and 8 eighths, and
                        // 2 marks punch-through.
                        row[y * w + x] = modeFlag ? (v == 2 ? kPunch : v == 3 ? 8 : int32_t(v * 4)) : kSteps[v];
                    }
            } else if (!modeFlag) {
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 8; ++x, bits >>= 1)
                        row[y * w + x] = (bits & 1) ? 8 : 0;
            } else {
                // Stored values on a checkerboard; the low bits of the first
                // and the eleventh value choose how the others are filled.
                uint8_t fill = 1; // both directions
                if (bits & 1) {
                    fill = (bits & (1u << 20)) ? 3 : 2; // vertical : horizontal
                    // The flag bits are then overwritten with their neighbours' high bits. The
                    // first and eleventh values therefore each read as 0 or 3, weight 0 or 8.
                    bits = (bits & (1u << 21)) ? bits | 1u << 20 : bits & ~(1u << 20);
                }
                bits = (bits & 2) ? bits | 1u : bits & ~1u;
                // blockMode is set only here. Other blocks keep 0 but never hold kInterpolate.
                blockMode[index] = fill;
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 8; ++x)
                        if (((x ^ y) & 1) == 0) {
                            row[y * w + x] = kSteps[bits & 3];
                            bits >>= 2;
                        } else {
                            row[y * w + x] = kInterpolate;
                        }
            }
        }

    if (twoBpp) {
        // Neighbours of a filled-in pixel are always stored ones (even sides).
        auto at = [&](int64_t x, int64_t y) {
            // Coordinates wrap over the padded grid, so edge pixels take neighbours from the
            // opposite side.
            return mod[size_t((y + h) % h) * w + size_t((x + w) % w)];
        };
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                int32_t& m = mod[size_t(y) * w + x];
                if (m != kInterpolate)
                    continue;
                const uint8_t fill = blockMode[size_t(y / bh) * xBlocks + x / bw];
                const int32_t left = at(int64_t(x) - 1, y), right = at(int64_t(x) + 1, y);
                const int32_t up = at(x, int64_t(y) - 1), down = at(x, int64_t(y) + 1);
                // Fill 2 averages left and right, 3 averages up and down, and any other value
                // averages all four, each rounded. Left 3 and right 8 give (3 + 8 + 1) / 2 = 6.
                m = fill == 2 ? (left + right + 1) / 2 : fill == 3 ? (up + down + 1) / 2 : (left + right + up + down + 2) / 4;
            }
    }

    // Colours A and B are upscaled bilinearly between block centres,
    // wrapping around the edges.
    const int32_t weight = int32_t(bw * bh);
    for (uint32_t y = 0; y < height; ++y) {
        // Shifting by half a block puts block centres on whole coordinates. by0 is a floor
        // division, which plain truncation would get wrong for negative gy.
        const int64_t gy = int64_t(y) - bh / 2;
        const int64_t by0 = (gy < 0 ? gy - int64_t(bh) + 1 : gy) / int64_t(bh);
        // For 4 bpp and y = 0: gy = -2, by0 = (-2 - 3) / 4 = -1 and v = 2. The row blends the
        // wrapped last block row with the first, half each.
        const int32_t v = int32_t(gy - by0 * bh);
        const size_t r0 = size_t((by0 + yBlocks) % yBlocks) * xBlocks, r1 = size_t((by0 + 1) % yBlocks) * xBlocks;
        for (uint32_t x = 0; x < width; ++x) {
            const int64_t gx = int64_t(x) - bw / 2;
            const int64_t bx0 = (gx < 0 ? gx - int64_t(bw) + 1 : gx) / int64_t(bw);
            const int32_t u = int32_t(gx - bx0 * bw);
            const size_t c0 = size_t((bx0 + xBlocks) % xBlocks), c1 = size_t((bx0 + 1) % xBlocks);
            // The four weights sum to bw*bh: 16 for 4 bpp and 32 for 2 bpp.
            const int32_t wp = (int32_t(bw) - u) * (int32_t(bh) - v), wq = u * (int32_t(bh) - v);
            const int32_t wr = (int32_t(bw) - u) * v, ws = u * v;
            auto blend = [&](const std::vector<Colour>& c, int32_t Colour::*ch) {
                return c[r0 + c0].*ch * wp + c[r0 + c1].*ch * wq + c[r1 + c0].*ch * wr + c[r1 + c1].*ch * ws;
            };
            // 5-bit and 4-bit channels scaled by the weight, widened to 8 bits.
            int32_t a[4], b[4];
            int32_t Colour::*channels[3] = {&Colour::r, &Colour::g, &Colour::b};
            for (int i = 0; i < 3; ++i) {
                const int32_t sa = blend(colourA, channels[i]), sb = blend(colourB, channels[i]);
                // A full 5-bit channel reaches 255. With weight 16, 31*16 = 496 gives 248 + 7;
                // with weight 32, 992 also gives 248 + 7.
                a[i] = weight == 16 ? (sa >> 1) + (sa >> 6) : (sa >> 2) + (sa >> 7);
                b[i] = weight == 16 ? (sb >> 1) + (sb >> 6) : (sb >> 2) + (sb >> 7);
            }
            const int32_t sa = blend(colourA, &Colour::a), sb = blend(colourB, &Colour::a);
            // A full 4-bit alpha reaches 255 too: 15*16 = 240 gives 240 + 15, and 15*32 = 480
            // gives 240 + 15.
            a[3] = weight == 16 ? sa + (sa >> 4) : (sa >> 1) + (sa >> 5);
            b[3] = weight == 16 ? sb + (sb >> 4) : (sb >> 1) + (sb >> 5);

            const int32_t m = mod[size_t(y) * w + x];
            // Punch-through blends half way (4 of 8) and then forces alpha to 0.
            const int32_t step = m == kPunch ? 4 : m;
            uint8_t* out = rgba + (size_t(y) * width + x) * 4;
            for (int i = 0; i < 4; ++i)
                out[i] = uint8_t((a[i] * (8 - step) + b[i] * step) / 8);
            if (m == kPunch)
                out[3] = 0;
        }
    }
}

void cPvrReader::AddCompressedLevel(const uint8_t* data, uint32_t width, uint32_t height, bool twoBpp)
{
    Level level;
    level.width = width;
    level.height = height;
    // Output is four bytes per pixel, whatever the block mode.
    level.data.resize(size_t(width) * height * 4);
    DecompressPvrtc(data, width, height, twoBpp, level.data.data());
    mLevels.push_back(std::move(level));
}

void cPvrReader::AddRawLevel(const uint8_t* data, uint64_t bytes, uint32_t width, uint32_t height,
                             bool intensityAlpha)
{
    Level level;
    level.width = width;
    level.height = height;
    // Two bytes per pixel become four: intensity fills red, green and blue, and the second byte
    // becomes alpha. Other formats keep their bytes as stored.
    if (intensityAlpha) {
        const size_t pixels = size_t(width) * height;
        level.data.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t intensity = data[i * 2], alpha = data[i * 2 + 1];
            std::memset(&level.data[i * 4], intensity, 3);
            level.data[i * 4 + 3] = alpha;
        }
    } else {
        level.data.assign(data, data + bytes);
    }
    mLevels.push_back(std::move(level));
}

void cPvrReader::Fail()
{
    // A format code of 0 marks that no texture is available.
    mLevels.clear();
    mFormatCode = 0;
}

bool cPvrReader::ReadChain(const uint8_t* data, uint32_t size, uint64_t offset, uint32_t width, uint32_t height,
                           uint32_t levels, uint32_t bits, int pvrtc, uint32_t levelRepeat)
{
    // Sides are checked before any allocation, so kMaxSide bounds each level's buffer.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        Report("PVR texture size refused: %u\n", width > height ? width : height);
        Fail();
        return false;
    }
    if (pvrtc && (!IsPow2(width) || !IsPow2(height))) {
        Report("PVRTC texture sides must be powers of two (width %u)\n", width);
        Fail();
        return false;
    }
    // Only legacy type 23 gives 16 bits with code 2. Version 3 formats with code 2 have 32 bits or
    // are PVRTC.
    const bool intensityAlpha = bits == 16 && mFormatCode == 2;
    // Levels past a 1x1 level cannot be placed in a texture.
    uint32_t chain = 1;
    // Counts the levels down to 1x1: a largest side of 8 gives 8, 4, 2 and 1, so chain is 4.
    for (uint32_t s = std::max(width, height); s > 1; s >>= 1)
        ++chain;
    levels = std::min({levels, chain, uint32_t(kMaxLevels)});
    // A version 3 mip count of 0 ends here; legacy counts are at least 1.
    if (levels == 0) {
        Report("PVR file holds no levels (%u)\n", levels);
        Fail();
        return false;
    }

    uint32_t w = width, h = height;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint64_t bytes = pvrtc ? PvrtcLevelSize(w, h, pvrtc == 2) : (uint64_t(w) * h * bits + 7) / 8;
        // Comparing against size - offset avoids computing offset + bytes, so the check cannot
        // wrap.
        if (offset > size || bytes > size - offset) {
            if (level == 0) {
                Report("PVR data ends inside the top level (%u bytes)\n", size);
                Fail();
                return false;
            }
            break; // keep the complete levels above
        }
        if (pvrtc)
            AddCompressedLevel(data + offset, w, h, pvrtc == 2);
        else
            AddRawLevel(data + offset, bytes, w, h, intensityAlpha);
        // Each level repeats for every surface, so the first surface's next level lies levelRepeat
        // level sizes further on.
        offset += bytes * levelRepeat;
        // Sides halve with a floor of 1: 8x2 goes to 4x1, then 2x1, then 1x1.
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
    if (mLevels.empty())
        Fail();
    return !mLevels.empty();
}

bool cPvrReader::ReadLegacy(const uint8_t* data, uint32_t size)
{
    // Clears levels left by an earlier read, since ReadChain appends to mLevels.
    Fail();
    if (!data || size < 44)
        return false;
    const uint32_t headerSize = plat::LoadLE32(data);
    if ((headerSize != 44 && headerSize != 52) || size < headerSize)
        return false; // not a PVR file: the caller's report stands
    // Height comes before width in this header.
    const uint32_t height = plat::LoadLE32(data + 4), width = plat::LoadLE32(data + 8), mipMaps = plat::LoadLE32(data + 12);
    const uint32_t flags = plat::LoadLE32(data + 16);
    const uint32_t type = flags & 0xFF;

    uint32_t bits = 0;
    int32_t code = 0;
    int pvrtc = 0;
    if (!LegacyType(type, bits, code, pvrtc)) {
        Report("PVR pixel type %u is not supported\n", type);
        return false;
    }
    if ((flags & kLegacyTwiddled) && !pvrtc) {
        Report("Twiddled PVR data of pixel type %u is not supported\n", type);
        return false;
    }
    if (flags & kLegacyCubeMap) {
        Report("PVR cube maps are not supported (flags 0x%x)\n", flags);
        return false;
    }
    // Only the first surface becomes the texture; it starts right after
    // the header. The header's bit count is not trusted for sizes.
    mFormatCode = code;
    // The stored count excludes the top level, hence the + 1. A count at or above 0xFFFF is capped
    // so the + 1 cannot wrap, and ReadChain clamps the result to the chain length.
    const uint32_t levels = (flags & kLegacyMipMaps) ? (mipMaps >= 0xFFFFu ? 0xFFFFu : mipMaps + 1) : 1;
    return ReadChain(data, size, headerSize, width, height, levels, bits, pvrtc, 1);
}

bool cPvrReader::ReadVersion3(const uint8_t* data, uint32_t size)
{
    Fail();
    // Only the first three magic bytes are checked.
    if (!data || size < 52 || data[0] != 'P' || data[1] != 'V' || data[2] != 'R') {
        Report("PVR header is cut short (%u bytes)\n", size);
        return false;
    }
    const uint32_t formatLow = plat::LoadLE32(data + 8), formatHigh = plat::LoadLE32(data + 12);
    const uint32_t height = plat::LoadLE32(data + 24), width = plat::LoadLE32(data + 28), depth = plat::LoadLE32(data + 32);
    const uint32_t surfaces = plat::LoadLE32(data + 36), faces = plat::LoadLE32(data + 40), mipMaps = plat::LoadLE32(data + 44);
    const uint32_t metadata = plat::LoadLE32(data + 48);

    uint32_t bits = 0;
    int32_t code = 0;
    int pvrtc = 0;
    // A zero high word means the low word names a format: 1 is 2 bpp PVRTC, 3 is 4 bpp, and
    // anything else keeps code 0 and is refused below.
    if (formatHigh == 0) {
        if (formatLow == 1)
            pvrtc = 2;
        else if (formatLow == 3)
            pvrtc = 4;
        code = pvrtc ? 2 : 0;
        bits = uint32_t(pvrtc);
    } else {
        // Bytes 12 to 15 hold four channel bit counts. Their sum is the bits per pixel and their
        // exact pattern picks the code: for example, 5, 6, 5, 0 gives 16 bits and code 4.
        const uint8_t b[4] = {data[12], data[13], data[14], data[15]};
        bits = uint32_t(b[0]) + b[1] + b[2] + b[3];
        struct Known
        {
            uint8_t r, g, b, a;
            int32_t code;
        };
        static const Known kKnown[] = {
            {5, 6, 5, 0, 4}, {8, 8, 8, 0, 1}, {4, 4, 4, 4, 6}, {5, 5, 5, 1, 5}, {8, 8, 8, 8, 2},
        };
        for (const Known& k : kKnown)
            if (b[0] == k.r && b[1] == k.g && b[2] == k.b && b[3] == k.a)
                code = k.code;
    }
    if (code == 0) {
        Report("PVR pixel format 0x%x is not supported\n", formatHigh ? formatHigh : formatLow);
        return false;
    }
    if (faces > 1) {
        Report("PVR files with %u faces are not supported\n", faces);
        return false;
    }
    if (depth > 1) {
        Report("PVR volume textures are not supported (depth %u)\n", depth);
        return false;
    }
    mFormatCode = code;
    // Level data is ordered level by level, each level holding every
    // surface: the first surface's next level lies past the others.
    const uint32_t repeat = std::max(surfaces, 1u);
    // Refuses a surface count above the file's byte count before it multiplies the level stride.
    if (repeat > size) {
        Report("PVR surface count %u exceeds the data\n", surfaces);
        Fail();
        return false;
    }
    // Level data starts after the 52-byte header and the metadata bytes, and mipMaps is taken as
    // the full level count.
    return ReadChain(data, size, 52 + uint64_t(metadata), width, height, mipMaps, bits, pvrtc, repeat);
}
