#pragma once
#include "GfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// An image file decoded into memory.
struct GfxDecodedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t fileFormat = 0; // GfxImageFileFormat
    uint32_t format = 0; // the file's own pixel format (GfxFormat)
    uint32_t mipLevels = 1;
    std::vector<uint32_t> argb; // A8R8G8B8, rows of width
    std::vector<uint8_t> raw; // DDS only: the top level's bytes in its own format
};

// The largest picture a reader accepts before it decodes any pixel.
struct GfxPictureLimits {
    uint32_t maxSide = 0;
    uint64_t maxPixels = 0;
};

// Why a picture was not read.
struct GfxRefusal {
    std::string why;
    // Reading was given up because the program is closing: nothing is known
    // of the data.
    bool givenUp = false;
};

// Reads png (libpng), jpg (libjpeg), bmp and tga (GfxBmpTgaReader) and DDS
// (uncompressed and DXT1-5, our own reader) from memory. Damaged or
// unsupported data is refused with GFXERR_INVALIDDATA and never read beyond
// its end. While the program closes, decoding gives up (GFXERR_ABORT)
// before each large buffer and, for PNG and JPEG, as it goes.
class GfxImageDecoder
{
public:
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

    static GfxResult Decode(const uint8_t* data, size_t size, GfxDecodedImage& out, GfxRefusal* refusal = nullptr);
    // Size, formats and kind only; no pixels.
    static GfxResult Inspect(const uint8_t* data, size_t size, GfxDecodedImage& out, GfxRefusal* refusal = nullptr);

private:
    static GfxResult DecodeDds(const uint8_t* data, size_t size, GfxDecodedImage& out, bool pixels, GfxRefusal& refusal);
    static GfxResult DecodePicture(const uint8_t* data, size_t size, GfxDecodedImage& out, bool pixels,
        GfxRefusal& refusal);
};

} // namespace plat
