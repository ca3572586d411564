/*
 * Decodes cursor files into straight, top-down RGBA. DecodeCursor unwraps an animated cursor's
 * RIFF chunks down to its first frame, and DecodeIconFile reads the first directory entry and its
 * hot spot. The picture inside is read either as PNG or as a bitmap with a 1-bit mask. Each step
 * reports a refusal through an optional reason string and returns false.
 */
#include "PlatCursorImage.h"
#include "PlatBytes.h"
#include "GfxPngReader.h"

#include <cstring>

namespace plat {

namespace {

// Sets the reason only if the caller asked for one, and always returns false so callers can return
// it directly.
bool Fail(std::string* why, const char* text)
{
    if (why)
        *why = text;
    return false;
}

bool DecodePng(const uint8_t* data, size_t size, CursorImage& out, std::string* why)
{
    GfxDecodedImage picture;
    // Pictures are held to kMaxCursorSize on a side, and to that size squared in pixels.
    const GfxPictureLimits limits{uint32_t(kMaxCursorSize), uint64_t(kMaxCursorSize) * kMaxCursorSize};
    GfxRefusal refusal;
    if (!GfxPngReader::Read(data, size, limits, true, picture, &refusal))
        return Fail(why, refusal.why.c_str());
    out.width = int32_t(picture.width);
    out.height = int32_t(picture.height);
    out.rgba.resize(picture.argb.size() * 4);
    // Decoded pixels are ARGB words, with alpha in the top byte and blue in the lowest; they are
    // reordered here into the bytes R, G, B, A.
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const uint32_t c = picture.argb[i];
        out.rgba[i * 4 + 0] = uint8_t(c >> 16);
        out.rgba[i * 4 + 1] = uint8_t(c >> 8);
        out.rgba[i * 4 + 2] = uint8_t(c);
        out.rgba[i * 4 + 3] = uint8_t(c >> 24);
    }
    return true;
}

// A device-independent bitmap as icons store it: the colour rows and then
// the 1-bit transparency mask, both bottom-up, height counted twice.
bool DecodeDib(const uint8_t* data, size_t size, CursorImage& out, std::string* why)
{
    // The header is at least 40 bytes, with little-endian fields at fixed offsets: header size at
    // 0, width at 4, doubled height at 8, bit depth at 14, compression at 16 and colours used at
    // 32.
    if (size < 40)
        return Fail(why, "picture header cut short");
    uint32_t headerSize = plat::LoadLE32(data);
    int32_t width = int32_t(plat::LoadLE32(data + 4));
    int32_t height2 = int32_t(plat::LoadLE32(data + 8));
    uint16_t bits = plat::LoadLE16(data + 14);
    uint32_t compression = plat::LoadLE32(data + 16);
    uint32_t colorsUsed = plat::LoadLE32(data + 32);
    if (headerSize < 40 || headerSize > size)
        return Fail(why, "bad picture header size");
    if (compression != 0)
        return Fail(why, "compressed picture");
    // The height counts the colour rows and mask rows together, so it must be even.
    if (width < 1 || width > kMaxCursorSize || height2 < 2 || height2 > 2 * kMaxCursorSize || height2 % 2 != 0)
        return Fail(why, "picture size out of range");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(why, "unsupported colour depth");
    const int32_t height = height2 / 2;

    size_t paletteCount = 0;
    if (bits <= 8) {
        // Palette entries are 4 bytes each (blue, green, red, then a spare byte) and follow the
        // header. A colours-used count of 0 means the full 2^bits entries.
        paletteCount = colorsUsed ? colorsUsed : (size_t(1) << bits);
        if (paletteCount > (size_t(1) << bits))
            return Fail(why, "bad palette size");
    }
    const size_t paletteOffset = headerSize;
    const size_t colorOffset = paletteOffset + paletteCount * 4;
    // Rows are padded to 4 bytes. At width 20 and 4 bits, 80 bits round up to 3 words, or 12
    // bytes; the mask row is 20 bits, which is one word, or 4 bytes.
    const size_t colorStride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t maskStride = ((size_t(width) + 31) / 32) * 4;
    const size_t maskOffset = colorOffset + colorStride * size_t(height);
    // A 32-bit picture may end without a mask, but every other depth needs one because only the
    // mask gives it transparency.
    const bool hasMask = maskOffset + maskStride * size_t(height) <= size;
    if (colorOffset > size || maskOffset > size)
        return Fail(why, "picture data cut short");
    if (bits != 32 && !hasMask)
        return Fail(why, "transparency mask cut short");

    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    bool anyAlpha = false;
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row height - 1 - y.
        const uint8_t* row = data + colorOffset + colorStride * size_t(height - 1 - y);
        uint8_t* dst = out.rgba.data() + size_t(y) * size_t(width) * 4;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t b = 0, g = 0, r = 0, a = 255;
            if (bits == 32) {
                const uint8_t* p = row + size_t(x) * 4;
                b = p[0], g = p[1], r = p[2], a = p[3];
                anyAlpha |= a != 0;
            } else if (bits == 24) {
                const uint8_t* p = row + size_t(x) * 3;
                b = p[0], g = p[1], r = p[2];
            } else {
                // Pixels narrower than a byte fill it from the high bits. At 4 bits, x 0 shifts by
                // 4 to take the high nibble and x 1 shifts by 0 to take the low one. An index past
                // the palette leaves the pixel black.
                size_t bitPos = size_t(x) * bits;
                uint8_t byte = row[bitPos / 8];
                size_t index = (byte >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                if (index < paletteCount) {
                    const uint8_t* p = data + paletteOffset + index * 4;
                    b = p[0], g = p[1], r = p[2];
                }
            }
            dst[x * 4 + 0] = r;
            dst[x * 4 + 1] = g;
            dst[x * 4 + 2] = b;
            dst[x * 4 + 3] = a;
        }
    }
    // Pictures without an alpha channel (or with an empty one) take their
    // transparency from the mask.
    if ((bits != 32 || !anyAlpha) && hasMask) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = data + maskOffset + maskStride * size_t(height - 1 - y);
            uint8_t* dst = out.rgba.data() + size_t(y) * size_t(width) * 4;
            for (int32_t x = 0; x < width; ++x) {
                // Mask bits are read high bit first. A set bit makes the pixel transparent and a
                // clear bit makes it opaque, replacing the alpha written above.
                bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
                dst[x * 4 + 3] = transparent ? 0 : 255;
            }
        }
    }
    return true;
}

bool DecodeIconFile(const uint8_t* data, size_t size, CursorImage& out, std::string* why)
{
    // The header holds a reserved word of 0, a type of 1 for an icon or 2 for a cursor, and the
    // picture count.
    if (size < 6)
        return Fail(why, "cursor header cut short");
    uint16_t reserved = plat::LoadLE16(data), type = plat::LoadLE16(data + 2), count = plat::LoadLE16(data + 4);
    if (reserved != 0 || (type != 1 && type != 2))
        return Fail(why, "not a cursor or icon file");
    if (count == 0)
        return Fail(why, "cursor file holds no picture");
    if (size < 6 + 16)
        return Fail(why, "cursor directory cut short");
    // Only the first 16-byte directory entry is read: the byte count at 8, the offset at 12 and,
    // for cursors, the hot spot at 4 and 6.
    const uint8_t* entry = data + 6;
    uint32_t bytes = plat::LoadLE32(entry + 8);
    uint32_t offset = plat::LoadLE32(entry + 12);
    // bytes is compared with size - offset, which cannot wrap once offset lies within the file.
    if (offset > size || bytes > size - offset || bytes == 0)
        return Fail(why, "cursor picture outside the file");
    const uint8_t* image = data + offset;
    bool ok = GfxPngReader::IsPng(image, bytes) ? DecodePng(image, bytes, out, why) : DecodeDib(image, bytes, out, why);
    if (!ok)
        return false;
    if (type == 2) {
        out.hotX = plat::LoadLE16(entry + 4);
        out.hotY = plat::LoadLE16(entry + 6);
        // The hot spot is clamped into the picture.
        if (out.hotX >= out.width)
            out.hotX = out.width - 1;
        if (out.hotY >= out.height)
            out.hotY = out.height - 1;
    } else {
        // Icons carry no hot spot, so it is set to the top left.
        out.hotX = out.hotY = 0;
    }
    return true;
}

// Finds the first "icon" chunk of the "fram" list of an animated cursor.
bool FindFirstFrame(const uint8_t* data, size_t size, const uint8_t*& frame, size_t& frameSize, int depth)
{
    // Each chunk is a 4-byte id, a little-endian length and a body padded to an even size. A
    // length running past the range ends the search with false.
    size_t pos = 0;
    while (pos + 8 <= size) {
        const uint8_t* id = data + pos;
        uint32_t length = plat::LoadLE32(data + pos + 4);
        size_t body = pos + 8;
        if (length > size - body)
            return false;
        // "icon" chunks count only inside the list (depth > 0). Only a top-level LIST whose type
        // is "fram" is entered, and only one level deep.
        if (std::memcmp(id, "icon", 4) == 0 && depth > 0) {
            frame = data + body;
            frameSize = length;
            return true;
        }
        if (std::memcmp(id, "LIST", 4) == 0 && length >= 4 && depth == 0 && std::memcmp(data + body, "fram", 4) == 0)
            return FindFirstFrame(data + body + 4, length - 4, frame, frameSize, depth + 1);
        pos = body + length + (length & 1);
    }
    return false;
}

} // namespace

bool DecodeCursor(const uint8_t* data, size_t size, CursorImage& out, std::string* why)
{
    // Reset first, so a failed decode leaves an empty picture.
    out = CursorImage{};
    if (!data || size == 0)
        return Fail(why, "empty cursor file");
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0) {
        if (std::memcmp(data + 8, "ACON", 4) != 0)
            return Fail(why, "not an animated cursor");
        // The RIFF size includes the 4-byte "ACON" form type, hence the - 4. The search covers the
        // smaller of that size and the bytes after the 12-byte header, so a damaged size cannot
        // reach past the data.
        size_t riffSize = plat::LoadLE32(data + 4);
        size_t body = size - 12;
        if (riffSize >= 4 && riffSize - 4 < body)
            body = riffSize - 4;
        const uint8_t* frame = nullptr;
        size_t frameSize = 0;
        if (!FindFirstFrame(data + 12, body, frame, frameSize, 0))
            return Fail(why, "animated cursor without a frame");
        return DecodeIconFile(frame, frameSize, out, why);
    }
    return DecodeIconFile(data, size, out, why);
}

} // namespace plat
