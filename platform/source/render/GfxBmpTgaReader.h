#pragma once
#include "GfxImageDecoder.h"

#include <cstddef>
#include <cstdint>

namespace plat {

// BMP and TGA pictures, read by stb_image built for these two formats only
// (no library made for them alone is at hand; both are plain, uncompressed
// or run-length coded pixels). stb_image reads missing bytes as zeros:
// files shorter than their headers announce are refused first.
class GfxBmpTgaReader
{
public:
    // Fills `out` (A8R8G8B8 rows; only the size and the file's own format
    // without `pixels`). BMP files start with "BM"; anything else is read as
    // TGA, the one format without a signature.
    static bool Read(const uint8_t* data, size_t size, const GfxPictureLimits& limits, bool pixels,
        GfxDecodedImage& out);
};

} // namespace plat
