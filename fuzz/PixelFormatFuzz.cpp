// Pixels converted to every texture format and back, as textures are
// filled: the first byte picks the format, the next two the size (1 to 64
// each), the rest are A8R8G8B8 pixels (repeated to fill the picture).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GfxPixelFormat.h"
#include "GfxTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint32_t kFormats[] = {
        plat::GFXFMT_A8R8G8B8, plat::GFXFMT_X8R8G8B8, plat::GFXFMT_R8G8B8, plat::GFXFMT_R5G6B5,
        plat::GFXFMT_A1R5G5B5, plat::GFXFMT_X1R5G5B5, plat::GFXFMT_A4R4G4B4, plat::GFXFMT_L8,
        plat::GFXFMT_A8L8,     plat::GFXFMT_L16,      plat::GFXFMT_A8,       plat::GFXFMT_DXT1,
        plat::GFXFMT_DXT3,     plat::GFXFMT_DXT5,     plat::GFXFMT_A8B8G8R8, plat::GFXFMT_X8B8G8R8,
    };
    if (size < 7)
        return 0;
    const uint32_t format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
    const uint32_t width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    std::vector<uint32_t> argb(size_t(width) * height);
    const size_t pixelBytes = (size - 3) / 4 * 4;
    if (pixelBytes == 0)
        return 0;
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = data + 3 + (i * 4) % pixelBytes;
        argb[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    if (!plat::GfxPixelFormat::IsTextureFormat(format))
        return 0;
    const uint32_t pitch = plat::GfxPixelFormat::Pitch(format, width);
    std::vector<uint8_t> texels(size_t(pitch) * plat::GfxPixelFormat::Rows(format, height));
    plat::GfxPixelFormat::EncodeFromArgb(format, argb.data(), width, height, texels.data(), pitch);
    std::vector<uint32_t> back(argb.size());
    plat::GfxPixelFormat::DecodeToArgb(format, texels.data(), pitch, width, height, back.data());
    return 0;
}
