// Image files from memory: every input must be inspected and decoded or
// refused, never crash or read outside its bytes; the scans of every input
// are counted from its JPEG markers too. Converting the pixels to texture
// formats is the pixel_format target's (it set this one's pace).
#include "GfxImageDecoder.h"
#include "GfxJpegScanCounter.h"

#include <cstddef>
#include <cstdint>

// Pictures above this many pixels are only inspected: decoding them takes
// the fuzzer's time without reaching new code (the size limits themselves
// are checked by the inspection).
constexpr uint64_t kMaxDecodedPixels = 1u << 14;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (plat::GfxJpegScanCounter::Count(data, size) > size / 4)
        __builtin_trap(); // every scan takes a marker and a length of at least two bytes
    plat::GfxDecodedImage image;
    if (plat::GfxImageDecoder::Inspect(data, size, image) != plat::GFX_OK)
        return 0;
    if (uint64_t(image.width) * image.height > kMaxDecodedPixels)
        return 0;
    if (plat::GfxImageDecoder::Decode(data, size, image) != plat::GFX_OK)
        return 0;
    if (image.argb.size() != size_t(image.width) * image.height)
        __builtin_trap();
    return 0;
}
