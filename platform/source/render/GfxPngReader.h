#pragma once
#include "GfxImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// PNG pictures, read by libpng. The file is checked as libpng checks it
// (chunk lengths, CRCs, the compressed data, the end chunk); damaged data,
// and pictures beyond the limits, are refused with libpng's reason. Reading
// gives up when the program is closing.
class GfxPngReader
{
public:
    static bool IsPng(const uint8_t* data, size_t size);

    // Fills `out` (A8R8G8B8 rows; only the size and the file's own format
    // without `pixels`).
    static bool Read(const uint8_t* data, size_t size, const GfxPictureLimits& limits, bool pixels,
        GfxDecodedImage& out, GfxRefusal* refusal = nullptr);
};

} // namespace plat
