// Image files from memory: every input must be inspected and decoded or
// refused, never crash or read outside its bytes; a decoded image is
// converted to each texture format.
#include "GfxImageDecoder.h"
#include "GfxPixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Pictures above this many pixels are only inspected: decoding them takes
// the fuzzer's time without reaching new code (the size limits themselves
// are checked by the inspection).
constexpr uint64_t kMaxDecodedPixels = 1u << 16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::GfxDecodedImage image;
    if (plat::GfxImageDecoder::Inspect(data, size, image) != plat::GFX_OK)
        return 0;
    if (uint64_t(image.width) * image.height > kMaxDecodedPixels)
        return 0;
    if (plat::GfxImageDecoder::Decode(data, size, image) != plat::GFX_OK)
        return 0;
    if (image.argb.size() != size_t(image.width) * image.height)
        __builtin_trap();
    if (image.width * image.height <= 4096) {
        for (uint32_t format : {plat::GFXFMT_R5G6B5, plat::GFXFMT_A4R4G4B4, plat::GFXFMT_DXT5}) {
            std::vector<uint8_t> out(size_t(plat::GfxPixelFormat::Pitch(format, image.width)) *
                plat::GfxPixelFormat::Rows(format, image.height));
            plat::GfxPixelFormat::EncodeFromArgb(format, image.argb.data(), image.width, image.height, out.data(),
                plat::GfxPixelFormat::Pitch(format, image.width));
        }
    }
    return 0;
}
