/*
 * Chooses a reader by the data's first bytes (DDS magic, PNG signature, JPEG start marker,
 * otherwise BMP or TGA) and fills a GfxDecodedImage plus a refusal reason. Decode and Inspect
 * differ only in whether pixels are produced, and both reset output and refusal first. DDS is read
 * here: the header is checked, the pixel format derived from its masks or code, and the top level
 * copied raw and decoded to A8R8G8B8. If the program is closing, a decode still to be done returns
 * GFXERR_ABORT with givenUp set.
 */
#include "GfxImageDecoder.h"
#include "PlatBytes.h"
#include "GfxPixelFormat.h"
#include "GfxBmpTgaReader.h"
#include "GfxJpegReader.h"
#include "GfxPngReader.h"
#include "PlatCloseRequest.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// DDS header fields (offsets from the start of the file, after the magic).
constexpr size_t kDdsHeaderEnd = 128;
// Pixel-format flag bits of the DDS header; the two caps values mark cube and volume textures,
// which are refused.
constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40, kPfLuminance = 0x20000;
constexpr uint32_t kCaps2Cubemap = 0x200, kCaps2Volume = 0x200000;

uint32_t DdsFormat(const uint8_t* h)
{
    // Reads the pixel-format flags, four-character code, bit count and the red, green, blue and
    // alpha masks.
    uint32_t flags = plat::LoadLE32(h + 80), fourcc = plat::LoadLE32(h + 84), bits = plat::LoadLE32(h + 88);
    uint32_t r = plat::LoadLE32(h + 92), g = plat::LoadLE32(h + 96), b = plat::LoadLE32(h + 100), a = plat::LoadLE32(h + 104);
    // The alpha mask counts only when a flag says alpha is present, so a stray mask cannot turn
    // X8R8G8B8 into A8R8G8B8.
    if (!(flags & kPfAlphaPixels) && !(flags & kPfAlpha))
        a = 0;
    if (flags & kPfFourCC) {
        switch (fourcc) {
        // For the DXT codes the code itself is returned as the format.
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
        // Masks must match exactly. 32 bits with red 0xFF0000, green 0xFF00, blue 0xFF and alpha
        // 0xFF000000 is A8R8G8B8; the same masks without alpha give X8R8G8B8. Any other RGB layout
        // is unknown.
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
    // A 16-bit luminance with alpha mask 0xFF00 is A8L8; without that mask it is L16.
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

} // namespace

GfxResult GfxImageDecoder::Decode(const uint8_t* data, size_t size, GfxDecodedImage& out, GfxRefusal* refusal)
{
    out = GfxDecodedImage{};
    GfxRefusal own;
    // Writes go to the caller's refusal when one is given, otherwise to a local one that is
    // dropped.
    GfxRefusal& r = refusal ? *refusal : own;
    r = GfxRefusal{};
    if (!data || size == 0) {
        r.why = "no data";
        return GFXERR_INVALIDCALL;
    }
    // Only the DDS magic is checked here; every other kind is recognised in DecodePicture.
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return DecodeDds(data, size, out, true, r);
    return DecodePicture(data, size, out, true, r);
}

// The same routing as Decode, but readers are asked for no pixels.
GfxResult GfxImageDecoder::Inspect(const uint8_t* data, size_t size, GfxDecodedImage& out, GfxRefusal* refusal)
{
    out = GfxDecodedImage{};
    GfxRefusal own;
    GfxRefusal& r = refusal ? *refusal : own;
    r = GfxRefusal{};
    if (!data || size == 0) {
        r.why = "no data";
        return GFXERR_INVALIDCALL;
    }
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
        return DecodeDds(data, size, out, false, r);
    return DecodePicture(data, size, out, false, r);
}

GfxResult GfxImageDecoder::DecodeDds(const uint8_t* data, size_t size, GfxDecodedImage& out, bool pixels,
    GfxRefusal& refusal)
{
    // The reason is set up front and cleared only once the header passes, so every early return
    // leaves it in place.
    refusal.why = "damaged or unsupported DDS picture";
    // Data shorter than the header is refused before any field is read; the header size must be
    // 124 and the pixel-format size 32.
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
    // Computed in 64 bits so sides up to kMaxSide cannot wrap: 16384x16384 A8R8G8B8 is 1 GiB,
    // which must fit in the bytes after the header.
    uint64_t pitch = GfxPixelFormat::Pitch(format, width);
    uint64_t bytes = pitch * GfxPixelFormat::Rows(format, height);
    // size is at least kDdsHeaderEnd here, so the subtraction cannot wrap.
    if (bytes > size - kDdsHeaderEnd)
        return GFXERR_INVALIDDATA;
    refusal.why.clear();
    out.width = width;
    out.height = height;
    out.fileFormat = GFXIFF_DDS;
    out.format = format;
    // A stored mip count of 0 is reported as 1; only the top level is read.
    out.mipLevels = std::max<uint32_t>(plat::LoadLE32(data + 28), 1);
    if (!pixels)
        return GFX_OK;
    // Checked before the large copy and decode; giving up also clears what the header filled in.
    if (IsClosing()) {
        out = GfxDecodedImage{};
        refusal = GfxRefusal{"DDS reading given up: the program is closing", true};
        return GFXERR_ABORT;
    }
    out.raw.assign(data + kDdsHeaderEnd, data + kDdsHeaderEnd + bytes);
    out.argb.resize(size_t(width) * height);
    GfxPixelFormat::DecodeToArgb(format, out.raw.data(), uint32_t(pitch), width, height, out.argb.data());
    return GFX_OK;
}

GfxResult GfxImageDecoder::DecodePicture(const uint8_t* data, size_t size, GfxDecodedImage& out, bool pixels,
    GfxRefusal& refusal)
{
    // No compressed file of these kinds expands more than about a
    // thousandfold: a few damaged header bytes must not claim gigabytes.
    const uint64_t expansion = (uint64_t(size) * 2048 + (uint64_t(1) << 20)) / 4;
    // Pixels are capped at the smaller of kMaxPixels and size*512 plus 262144: a 10240-byte file
    // allows 5,505,024 pixels, well under kMaxPixels (67,108,864).
    const GfxPictureLimits limits{kMaxSide, std::min(kMaxPixels, expansion)};
    bool read;
    if (GfxPngReader::IsPng(data, size)) {
        read = GfxPngReader::Read(data, size, limits, pixels, out, &refusal);
    } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        read = GfxJpegReader::Read(data, size, limits, pixels, out, &refusal);
    } else {
        // BMP and TGA are read twice: first the header only, against the limits, then in full if
        // pixels are wanted and the program is not closing.
        read = GfxBmpTgaReader::Read(data, size, limits, false, out);
        if (read && pixels) {
            if (IsClosing()) {
                out = GfxDecodedImage{};
                refusal = GfxRefusal{"picture reading given up: the program is closing", true};
                return GFXERR_ABORT;
            }
            read = GfxBmpTgaReader::Read(data, size, limits, true, out);
        }
        // This reader gives no reason of its own, so one is chosen by whether the data starts with
        // 'BM'.
        if (!read)
            refusal.why = size >= 2 && data[0] == 'B' && data[1] == 'M'
                ? "damaged BMP picture, or one larger than allowed"
                : "no picture of a known kind (or a damaged TGA picture)";
    }
    if (read)
        return GFX_OK;
    // A reader that gave up while closing sets givenUp, which becomes GFXERR_ABORT; every other
    // failure is invalid data.
    return refusal.givenUp ? GFXERR_ABORT : GFXERR_INVALIDDATA;
}

} // namespace plat
