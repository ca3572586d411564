#pragma once
#include "GfxImageDecoder.h"

#include <cstddef>
#include <cstdint>

namespace plat {

// JPEG pictures, read by libjpeg (accurate integer transform, smooth
// upsampling of the colour planes). Damaged data (anything libjpeg reports,
// its warnings of corrupt or missing data included) and pictures beyond the
// limits are refused with libjpeg's reason, and so are pictures of more than
// kMaxScans scans: counted from the markers before any pixel buffer is made,
// and again as libjpeg reads them. Reading gives up when the program is
// closing.
class GfxJpegReader
{
public:
    // Writers make about ten; a file of thousands costs minutes to read.
    static constexpr int kMaxScans = 100;

    // Fills `out` (A8R8G8B8 rows; only the size and the file's own format
    // without `pixels`).
    static bool Read(const uint8_t* data, size_t size, const GfxPictureLimits& limits, bool pixels,
        GfxDecodedImage& out, GfxRefusal* refusal = nullptr);
};

} // namespace plat
