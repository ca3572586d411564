/*
 * Reads BMP and TGA data through a stb_image build limited to those two formats, with no stdio and
 * a limit of 16384 pixels a side. Read first uses WholeFile to check that uncompressed pixel data
 * fits in the buffer. It then asks stb_image for the size and channel count and applies the
 * picture limits. Only when pixels are asked for does it decode to RGBA and repack the result as
 * A8R8G8B8.
 */
#include "GfxBmpTgaReader.h"
#include "PlatBytes.h"

#include <cstdlib>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace plat {

namespace {

// Whether the file holds all the pixel bytes its header announces (where
// that is known without decoding: uncompressed pixels).
bool WholeFile(const uint8_t* data, size_t size, uint32_t fileFormat, uint32_t maxSide)
{
    // BMP: a 14-byte file header comes first, then the info header. A 12-byte info header is the
    // core layout with 16-bit sizes; any other size is read as the longer layout with signed
    // 32-bit sizes.
    if (fileFormat == GFXIFF_BMP) {
        if (size < 26)
            return false;
        uint32_t offset = plat::LoadLE32(data + 10), headerSize = plat::LoadLE32(data + 14);
        int64_t w, h;
        uint32_t bits, compression = 0;
        if (headerSize == 12) {
            w = plat::LoadLE16(data + 18);
            h = plat::LoadLE16(data + 20);
            bits = plat::LoadLE16(data + 24);
        } else {
            if (size < 54)
                return false;
            w = int32_t(plat::LoadLE32(data + 18));
            h = int32_t(plat::LoadLE32(data + 22));
            bits = plat::LoadLE16(data + 28);
            compression = plat::LoadLE32(data + 30);
        }
        // A negative height means the rows run top-down, so the height's absolute value is
        // compared with maxSide.
        if (w <= 0 || h == 0 || w > maxSide || std::abs(h) > maxSide)
            return false;
        // Only uncompressed (0) and bit-field (3) data have a size known from the header. Each row
        // is padded to 4 bytes: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
        if (compression == 0 || compression == 3) {
            uint64_t row = (uint64_t(w) * bits + 31) / 32 * 4;
            if (uint64_t(offset) + row * uint64_t(std::abs(h)) > size)
                return false;
        }
        return true;
    }
    if (size < 18)
        return false;
    uint32_t idLength = data[0], mapType = data[1], type = data[2];
    uint32_t mapLength = plat::LoadLE16(data + 5), mapBits = data[7];
    uint64_t w = plat::LoadLE16(data + 12), h = plat::LoadLE16(data + 14), bits = data[16];
    // TGA types 1 to 3 are the uncompressed ones: colour-mapped, true-colour and grey. Other types
    // pass without a size check. The size needed is the header, the id, the colour map rounded up
    // to bytes, and then the pixels.
    if (type == 1 || type == 2 || type == 3) {
        uint64_t need = 18 + idLength + (mapType ? (uint64_t(mapLength) * mapBits + 7) / 8 : 0) + w * h * ((bits + 7) / 8);
        return need <= size;
    }
    return true;
}

} // namespace

bool GfxBmpTgaReader::Read(const uint8_t* data, size_t size, const GfxPictureLimits& limits, bool pixels,
    GfxDecodedImage& out)
{
    out = GfxDecodedImage{};
    // The size must fit the int that stb_image takes.
    if (!data || size > size_t(INT32_MAX))
        return false;
    const uint32_t fileFormat = size >= 2 && data[0] == 'B' && data[1] == 'M' ? GFXIFF_BMP : GFXIFF_TGA;
    if (!WholeFile(data, size, fileFormat, limits.maxSide))
        return false;
    const int len = int(size);
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp))
        return false;
    if (fileFormat == GFXIFF_BMP)
        h = std::abs(int32_t(plat::LoadLE32(data + 22))); // top-down files have a negative height
    if (w <= 0 || h <= 0 || uint32_t(w) > limits.maxSide || uint32_t(h) > limits.maxSide ||
        uint64_t(w) * uint64_t(h) > limits.maxPixels)
        return false;
    out.width = uint32_t(w);
    out.height = uint32_t(h);
    out.fileFormat = fileFormat;
    // comp is the channel count stb_image finds: 1 is grey, 2 is grey with alpha, 3 is colour, and
    // anything else is colour with alpha.
    out.format = comp == 1 ? GFXFMT_L8 : comp == 2 ? GFXFMT_A8L8 : comp == 3 ? GFXFMT_R8G8B8 : GFXFMT_A8R8G8B8;
    if (!pixels)
        return true;
    int dw = 0, dh = 0, dc = 0;
    // Four channels are asked for, whatever the file holds. A decoded size that differs from the
    // size reported above is refused, and `out` is emptied.
    stbi_uc* rgba = stbi_load_from_memory(data, len, &dw, &dh, &dc, 4);
    if (!rgba || dw != w || dh != h) {
        stbi_image_free(rgba);
        out = GfxDecodedImage{};
        return false;
    }
    out.argb.resize(size_t(w) * h);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        // stb_image gives R, G, B, A bytes; they are packed with alpha in the top byte, then red,
        // green and blue.
        out.argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

} // namespace plat
