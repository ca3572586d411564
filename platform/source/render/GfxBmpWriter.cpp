/*
 * Writes 24-bit, bottom-up BMP files with a 40-byte info header. Encode takes A8R8G8B8 rows;
 * FromPicture takes anything GfxImageDecoder decodes and copies BMP input unchanged.
 */
#include "GfxBmpWriter.h"
#include "GfxImageDecoder.h"

namespace plat {

namespace {

// Writes the low `bytes` bytes of value, little-endian, starting at `at`; the string must already
// be long enough.
void PutLE(std::string& out, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + size_t(i)] = char(uint8_t(value >> (8 * i)));
}

} // namespace

bool GfxBmpWriter::Encode(const uint32_t* argb, uint32_t width, uint32_t height, std::string& out)
{
    out.clear();
    constexpr size_t kHeader = 14 + 40;
    if (!argb || width == 0 || height == 0 || width > GfxImageDecoder::kMaxSide ||
        height > GfxImageDecoder::kMaxSide)
        return false;
    // Each row is padded to 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    const size_t row = (size_t(width) * 3 + 3) / 4 * 4;
    const size_t pixels = row * height;
    // The buffer is zero-filled, so header fields not set below (compression, palette counts) stay
    // 0.
    out.assign(kHeader + pixels, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, uint32_t(kHeader + pixels), 4);
    PutLE(out, 10, uint32_t(kHeader), 4);
    PutLE(out, 14, 40, 4);
    PutLE(out, 18, width, 4);
    PutLE(out, 22, height, 4); // positive: bottom-up
    PutLE(out, 26, 1, 2);
    PutLE(out, 28, 24, 2);
    PutLE(out, 34, uint32_t(pixels), 4);
    PutLE(out, 38, 2835, 4); // 72 dpi
    PutLE(out, 42, 2835, 4);
    for (uint32_t y = 0; y < height; ++y) {
        // The file's first row is the picture's bottom row.
        const uint32_t* source = argb + size_t(height - 1 - y) * width;
        char* target = out.data() + kHeader + row * y;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t c = source[x], a = c >> 24;
            // Each channel is scaled by alpha, which is blending over black, and the bytes go
            // blue, green, red. Example: 0x80FF0000 gives red 255 * 128 / 255 = 128.
            target[x * 3] = char(uint8_t((c & 0xFF) * a / 255));
            target[x * 3 + 1] = char(uint8_t(((c >> 8) & 0xFF) * a / 255));
            target[x * 3 + 2] = char(uint8_t(((c >> 16) & 0xFF) * a / 255));
        }
    }
    return true;
}

bool GfxBmpWriter::FromPicture(const uint8_t* data, size_t size, std::string& out)
{
    out.clear();
    GfxDecodedImage image;
    if (!data || GfxImageDecoder::Decode(data, size, image) != GFX_OK || image.argb.empty())
        return false;
    if (image.fileFormat == GFXIFF_BMP) {
        out.assign(reinterpret_cast<const char*>(data), size);
        return true;
    }
    return Encode(image.argb.data(), image.width, image.height, out);
}

} // namespace plat
