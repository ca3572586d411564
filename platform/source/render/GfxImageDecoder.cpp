#include "GfxImageDecoder.h"
#include "PlatBytes.h"
#include "GfxPixelFormat.h"
#include "PlatPngCheck.h"

#include <cstdlib>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_PSD
#define STBI_NO_GIF
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace plat {

namespace {

// DDS header fields (offsets from the start of the file, after the magic).
constexpr size_t kDdsHeaderEnd = 128;
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40, kPfLuminance = 0x20000;
constexpr uint32_t kCaps2Cubemap = 0x200, kCaps2Volume = 0x200000;

uint32_t DdsFormat(const uint8_t* h)
{
    uint32_t flags = plat::LoadLE32(h + 80), fourcc = plat::LoadLE32(h + 84), bits = plat::LoadLE32(h + 88);
    uint32_t r = plat::LoadLE32(h + 92), g = plat::LoadLE32(h + 96), b = plat::LoadLE32(h + 100), a = plat::LoadLE32(h + 104);
    if (!(flags & kPfAlphaPixels) && !(flags & kPfAlpha))
        a = 0;
    if (flags & kPfFourCC) {
        switch (fourcc) {
        case GFXFMT_DXT1:
        case GFXFMT_DXT2:
        case GFXFMT_DXT3:
        case GFXFMT_DXT4:
        case GFXFMT_DXT5: return fourcc;
        default:
            // Some writers store a numeric format code in place of a four-character code.
            return (fourcc < 256 && GfxPixelFormat::IsTextureFormat(fourcc) && !GfxPixelFormat::IsCompressed(fourcc))
                ? fourcc
                : GFXFMT_UNKNOWN;
        }
    }
    if (flags & kPfRgb) {
        if (bits == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
            return a == 0xFF000000u ? GFXFMT_A8R8G8B8 : GFXFMT_X8R8G8B8;
        if (bits == 32 && r == 0xFF && g == 0xFF00 && b == 0xFF0000)
            return a == 0xFF000000u ? GFXFMT_A8B8G8R8 : GFXFMT_X8B8G8R8;
        if (bits == 24 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
            return GFXFMT_R8G8B8;
        if (bits == 16 && r == 0xF800 && g == 0x7E0 && b == 0x1F)
            return GFXFMT_R5G6B5;
        if (bits == 16 && r == 0x7C00 && g == 0x3E0 && b == 0x1F)
            return a == 0x8000 ? GFXFMT_A1R5G5B5 : GFXFMT_X1R5G5B5;
        if (bits == 16 && r == 0xF00 && g == 0xF0 && b == 0xF)
            return GFXFMT_A4R4G4B4;
        return GFXFMT_UNKNOWN;
    }
    if (flags & kPfLuminance) {
        if (bits == 8)
            return GFXFMT_L8;
        if (bits == 16 && a == 0xFF00)
            return GFXFMT_A8L8;
        if (bits == 16)
            return GFXFMT_L16;
        return GFXFMT_UNKNOWN;
    }
    if ((flags & kPfAlpha) && bits == 8)
        return GFXFMT_A8;
    return GFXFMT_UNKNOWN;
}

// Whether the file holds all the pixel bytes its header announces (where
// that is known without decoding).
bool WholeFile(const uint8_t* data, size_t size, uint32_t fileFormat)
{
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
        if (w <= 0 || h == 0 || w > GfxImageDecoder::kMaxSide || std::abs(h) > GfxImageDecoder::kMaxSide)
            return false;
        if (compression == 0 || compression == 3) {
            uint64_t row = (uint64_t(w) * bits + 31) / 32 * 4;
            if (uint64_t(offset) + row * uint64_t(std::abs(h)) > size)
                return false;
        }
        return true;
    }
    if (fileFormat == GFXIFF_TGA) {
        if (size < 18)
            return false;
        uint32_t idLength = data[0], mapType = data[1], type = data[2];
        uint32_t mapLength = plat::LoadLE16(data + 5), mapBits = data[7];
        uint64_t w = plat::LoadLE16(data + 12), h = plat::LoadLE16(data + 14), bits = data[16];
        if (type == 1 || type == 2 || type == 3) {
            uint64_t need = 18 + idLength + (mapType ? (uint64_t(mapLength) * mapBits + 7) / 8 : 0) + w * h * ((bits + 7) / 8);
            return need <= size;
        }
        return true;
    }
    // PNG files pass CheckPngChunks instead.
    if (fileFormat == GFXIFF_JPG) {
        // The image ends with its end marker (trailing padding allowed).
        size_t end = size;
        while (end > 2 && data[end - 1] == 0)
            --end;
        return end >= 4 && data[end - 2] == 0xFF && data[end - 1] == 0xD9;
    }
    return true;
}

// Walks the markers of a JPEG file as the decoder will: every Huffman table
// holds at most 256 codes and lies inside its segment (the decoder writes
// past its tables otherwise), and every scan uses only tables defined before
// it (the decoder reads whatever its unset tables hold otherwise: indexes
// far outside them).
bool JpegTablesSound(const uint8_t* data, size_t size)
{
    bool dcDefined[4] = {}, acDefined[4] = {}, quantDefined[4] = {};
    int progressive = -1; // unknown until the frame header
    uint8_t frameIds[4] = {}, frameQuant[4] = {};
    size_t frameComponents = 0;
    size_t pos = 2; // after the start marker
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) {
            ++pos; // entropy-coded data
            continue;
        }
        uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos; // fill byte
            continue;
        }
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2; // stuffed byte or restart marker: no length
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (pos + 4 > size)
            return false;
        size_t length = (size_t(data[pos + 2]) << 8) | data[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            return false;
        const size_t begin = pos + 4, end = pos + 2 + length;
        if (marker == 0xC4) {
            size_t p = begin;
            while (p < end) {
                if (p + 17 > end)
                    return false;
                size_t codes = 0;
                for (int i = 1; i <= 16; ++i)
                    codes += data[p + i];
                if (codes > 256 || p + 17 + codes > end)
                    return false;
                const uint8_t kind = data[p] >> 4, slot = data[p] & 15;
                if (kind > 1 || slot > 3)
                    return false;
                (kind == 0 ? dcDefined : acDefined)[slot] = true;
                p += 17 + codes;
            }
        } else if (marker == 0xDB) {
            size_t p = begin;
            while (p < end) {
                const uint8_t precision = data[p] >> 4, slot = data[p] & 15;
                if (precision > 1 || slot > 3 || p + 1 + 64 * (precision + 1) > end)
                    return false;
                quantDefined[slot] = true;
                p += 1 + 64 * (precision + 1);
            }
        } else if (marker >= 0xC0 && marker <= 0xC2 && progressive < 0) {
            // Later frame headers stop the decoder; only the first counts.
            if (length < 8)
                return false;
            frameComponents = data[begin + 5];
            if (frameComponents == 0 || frameComponents > 4 || length < 8 + 3 * frameComponents)
                return false;
            for (size_t c = 0; c < frameComponents; ++c) {
                frameIds[c] = data[begin + 6 + 3 * c];
                frameQuant[c] = data[begin + 8 + 3 * c];
            }
            progressive = marker == 0xC2 ? 1 : 0;
        } else if (marker == 0xDA) {
            if (progressive < 0 || length < 6)
                return false;
            const size_t count = data[begin];
            if (count == 0 || count > 4 || length != 6 + 2 * count)
                return false;
            const uint8_t spectralStart = data[begin + 1 + 2 * count];
            const uint8_t approximationHigh = data[begin + 3 + 2 * count] >> 4;
            // Sequential scans decode both; progressive ones the DC table
            // in a first DC pass, the AC table in AC passes.
            const bool needDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
            const bool needAc = !progressive || spectralStart != 0;
            for (size_t c = 0; c < count; ++c) {
                const uint8_t id = data[begin + 1 + 2 * c], tables = data[begin + 2 + 2 * c];
                const uint8_t dc = tables >> 4, ac = tables & 15;
                if (dc > 3 || ac > 3 || (needDc && !dcDefined[dc]) || (needAc && !acDefined[ac]))
                    return false;
                size_t f = 0;
                while (f < frameComponents && frameIds[f] != id)
                    ++f;
                if (f == frameComponents || frameQuant[f] > 3 || !quantDefined[frameQuant[f]])
                    return false;
            }
        }
        pos = end;
    }
    return true;
}

// The decoder probes for JPEG first and skips fill bytes before the start
// marker, so a file of another kind could be read as one.
bool LooksLikeJpegToDecoder(const uint8_t* data, size_t size)
{
    size_t pos = 0;
    if (size == 0 || data[0] != 0xFF)
        return false;
    while (pos < size && data[pos] == 0xFF)
        ++pos;
    return pos < size && data[pos] == 0xD8;
}

} // namespace

GfxResult GfxImageDecoder::Decode(const uint8_t* data, size_t size, GfxDecodedImage& out)
{
    out = GfxDecodedImage{};
    if (!data || size == 0)
        return GFXERR_INVALIDCALL;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return DecodeDds(data, size, out, true);
    return DecodeStb(data, size, out, true);
}

GfxResult GfxImageDecoder::Inspect(const uint8_t* data, size_t size, GfxDecodedImage& out)
{
    out = GfxDecodedImage{};
    if (!data || size == 0)
        return GFXERR_INVALIDCALL;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return DecodeDds(data, size, out, false);
    return DecodeStb(data, size, out, false);
}

GfxResult GfxImageDecoder::DecodeDds(const uint8_t* data, size_t size, GfxDecodedImage& out, bool pixels)
{
    if (size < kDdsHeaderEnd || plat::LoadLE32(data + 4) != 124 || plat::LoadLE32(data + 76) != 32)
        return GFXERR_INVALIDDATA;
    uint32_t height = plat::LoadLE32(data + 12), width = plat::LoadLE32(data + 16);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return GFXERR_INVALIDDATA;
    if (plat::LoadLE32(data + 112) & (kCaps2Cubemap | kCaps2Volume))
        return GFXERR_INVALIDDATA; // only plain 2-D textures
    uint32_t format = DdsFormat(data);
    if (format == GFXFMT_UNKNOWN)
        return GFXERR_INVALIDDATA;
    uint64_t pitch = GfxPixelFormat::Pitch(format, width);
    uint64_t bytes = pitch * GfxPixelFormat::Rows(format, height);
    if (bytes > size - kDdsHeaderEnd)
        return GFXERR_INVALIDDATA;
    out.width = width;
    out.height = height;
    out.fileFormat = GFXIFF_DDS;
    out.format = format;
    out.mipLevels = std::max<uint32_t>(plat::LoadLE32(data + 28), 1);
    if (!pixels)
        return GFX_OK;
    out.raw.assign(data + kDdsHeaderEnd, data + kDdsHeaderEnd + bytes);
    out.argb.resize(size_t(width) * height);
    GfxPixelFormat::DecodeToArgb(format, out.raw.data(), uint32_t(pitch), width, height, out.argb.data());
    return GFX_OK;
}

GfxResult GfxImageDecoder::DecodeStb(const uint8_t* data, size_t size, GfxDecodedImage& out, bool pixels)
{
    if (size > size_t(INT32_MAX))
        return GFXERR_INVALIDDATA;
    uint32_t fileFormat;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        fileFormat = GFXIFF_PNG;
    else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        fileFormat = GFXIFF_JPG;
    else if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        fileFormat = GFXIFF_BMP;
    else
        fileFormat = GFXIFF_TGA; // the one format without a signature
    std::vector<uint8_t> pngCopy;
    if (fileFormat == GFXIFF_PNG && !CheckPngChunks(data, size, pngCopy))
        return GFXERR_INVALIDDATA;
    const int len = int(size);
    // stb_image reads missing bytes as zeros; files cut short are refused here.
    if (!WholeFile(data, size, fileFormat))
        return GFXERR_INVALIDDATA;
    if (fileFormat == GFXIFF_JPG ? !JpegTablesSound(data, size) : LooksLikeJpegToDecoder(data, size))
        return GFXERR_INVALIDDATA;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp))
        return GFXERR_INVALIDDATA;
    if (fileFormat == GFXIFF_BMP)
        h = std::abs(int32_t(plat::LoadLE32(data + 22))); // top-down files have a negative height
    if (w <= 0 || h <= 0 || uint32_t(w) > kMaxSide ||
        uint32_t(h) > kMaxSide || uint64_t(w) * uint64_t(h) > kMaxPixels)
        return GFXERR_INVALIDDATA;
    // No compressed file of these kinds expands more than about a
    // thousandfold: a few damaged header bytes must not claim gigabytes.
    if (uint64_t(w) * uint64_t(h) * 4 > uint64_t(size) * 2048 + (uint64_t(1) << 20))
        return GFXERR_INVALIDDATA;
    out.width = uint32_t(w);
    out.height = uint32_t(h);
    out.fileFormat = fileFormat;
    out.format = comp == 1 ? GFXFMT_L8 : comp == 2 ? GFXFMT_A8L8 : comp == 3 ? GFXFMT_R8G8B8 : GFXFMT_A8R8G8B8;
    if (!pixels)
        return GFX_OK;
    int dw = 0, dh = 0, dc = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, len, &dw, &dh, &dc, 4);
    if (!rgba)
        return GFXERR_INVALIDDATA;
    if (dw != w || dh != h) {
        stbi_image_free(rgba);
        return GFXERR_INVALIDDATA;
    }
    out.argb.resize(size_t(w) * h);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        out.argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return GFX_OK;
}

} // namespace plat
