/*
 * Turns PVR image data into a managed device texture. cPvrReader decodes the header and the
 * levels. A local PvrMadeTexture gets a device texture of the top level's size, the reader's level
 * count and the code's format. Each level is converted into it row by row through ConvertRow. Only
 * then is the result swapped into the caller's texture, so an early failure leaves the caller's
 * object as it was. The stream overload reads the remaining bytes into memory and hands them to
 * the byte overload.
 */
#include "PvrTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ErrorReport.h"
#include "GfxDevice.h"
#include "GfxTexture.h"
#include "GraphicsReportSites.h"
#include "GraphicsState.h"
#include "cByteReader.h"
#include "cImageTexture.h"
#include "cPvrReader.h"
#include "cStream.h"

namespace {

// A texture object that can take a device texture made here; swapped into
// the caller's object once complete.
class PvrMadeTexture : public cImageTexture
{
public:
    bool Create(uint32_t width, uint32_t height, uint32_t levels, int32_t code)
    {
        plat::GfxDevice* device = GetGraphicsDevice();
        plat::GfxTexture* texture = nullptr;
        // Without a device the call is treated as an invalid call and reported like any other
        // failure.
        const plat::GfxResult r = device ? device->CreateTexture(width, height, levels, 0, FormatOfCode(code),
                                                                 plat::GFXPOOL_MANAGED, &texture)
                                         : plat::GFXERR_INVALIDCALL;
        if (r != plat::GFX_OK || !texture) {
            ENGINE_REPORT(REPORT_ERROR, kSitePvrTextureCreate, "Create texture failed( %x )\n", uint32_t(r));
            return false;
        }
        // The dimensions come from the top level, and ReadDescription refreshes whatever the base
        // class keeps about the new texture.
        mResource = texture;
        mImageWidth = width;
        mImageHeight = height;
        ReadDescription();
        return true;
    }
};

// Stores the value low byte first, which is the device's 16-bit layout.
void Write16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// One row from PVR channel order into the device format of the code.
void ConvertRow(int32_t code, const uint8_t* src, uint8_t* dst, uint32_t width)
{
    switch (code) {
    case 2: // RGBA 8888 -> A8R8G8B8
        for (uint32_t x = 0; x < width; ++x) {
            dst[x * 4 + 0] = src[x * 4 + 2];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 0];
            dst[x * 4 + 3] = src[x * 4 + 3];
        }
        break;
    case 6: // RGBA 4444 -> A4R4G4B4
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t v = cByteReader::U16At(src + x * 2);
            // The low nibble moves to the top and the rest shifts down one nibble. For example,
            // 0x1234 becomes 0x0123 | 0x4000 = 0x4123.
            Write16(dst + x * 2, v >> 4 | (v & 0xF) << 12);
        }
        break;
    case 5: // RGBA 5551 -> A1R5G5B5
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t v = cByteReader::U16At(src + x * 2);
            // Bit 0 moves to bit 15 and the rest shifts down one. For example, 0xF801 becomes
            // 0x7C00 | 0x8000 = 0xFC00.
            Write16(dst + x * 2, v >> 1 | (v & 1) << 15);
        }
        break;
    case 1: // RGB 888 -> R8G8B8 (blue first in memory)
        for (uint32_t x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3 + 0];
        }
        break;
    case 4: // RGB 565 has the device's layout
        std::memcpy(dst, src, size_t(width) * 2);
        break;
    default: // I 8 as L8
        std::memcpy(dst, src, width);
        break;
    }
}

// These are source bytes per pixel for the row stride. Every code not listed is taken as a 16-bit
// format.
uint32_t BytesPerPixel(int32_t code)
{
    switch (code) {
    case 2: return 4;
    case 1: return 3;
    case 7: return 1;
    default: return 2;
    }
}

} // namespace

bool LoadPvrTexture(cImageTexture& texture, const uint8_t* data, uint32_t size)
{
    // A texture that already holds a device texture is refused rather than replaced.
    if (!data || size == 0 || texture.GetTexture())
        return false;
    cPvrReader reader;
    // Data that starts with "PVR" goes to the version 3 reader, and anything else to the legacy
    // reader.
    const bool read = size >= 3 && data[0] == 'P' && data[1] == 'V' && data[2] == 'R'
                          ? reader.ReadVersion3(data, size)
                          : reader.ReadLegacy(data, size);
    if (!read)
        return false;

    const cPvrReader::Level& top = reader.GetLevel(0);
    const int32_t code = reader.GetFormatCode();
    PvrMadeTexture made;
    if (!made.Create(top.width, top.height, uint32_t(reader.GetLevelCount()), code))
        return false;

    const uint32_t bpp = BytesPerPixel(code);
    plat::GfxTexture* device = made.GetTexture();
    // Only the levels that both the file and the created texture have are copied.
    const int32_t levels = std::min<int32_t>(reader.GetLevelCount(), int32_t(device->GetLevelCount()));
    for (int32_t i = 0; i < levels; ++i) {
        const cPvrReader::Level& level = reader.GetLevel(i);
        plat::GfxSurfaceDesc desc{};
        plat::GfxLockedRect locked{};
        // The first level that cannot be described or locked stops the copy. The texture is still
        // swapped in, and the function still returns true.
        if (device->GetLevelDesc(uint32_t(i), &desc) != plat::GFX_OK ||
            device->LockRect(uint32_t(i), &locked, nullptr, 0) != plat::GFX_OK || !locked.bits)
            break;
        // The copy is clamped to the smaller of the decoded level and the device surface in each
        // direction.
        const uint32_t width = std::min(level.width, desc.width), height = std::min(level.height, desc.height);
        // The source stride is the full level width times bpp, even when the copy is narrower. The
        // destination stride is the device pitch, which can be larger than the row.
        for (uint32_t y = 0; y < height; ++y)
            ConvertRow(code, level.data.data() + size_t(y) * level.width * bpp,
                       static_cast<uint8_t*>(locked.bits) + size_t(y) * uint32_t(locked.pitch), width);
        device->UnlockRect(uint32_t(i));
    }
    texture.Swap(made);
    return true;
}

bool LoadPvrTexture(cImageTexture& texture, cStream& stream)
{
    const int64_t start = stream.GetPosition();
    const uint64_t size = stream.GetSize();
    // The start must lie inside the stream, and the rest must fit the 32-bit size the byte
    // overload takes.
    if (start < 0 || uint64_t(start) >= size || size - uint64_t(start) > 0xFFFFFFFFu)
        return false;
    std::vector<uint8_t> bytes(size_t(size - uint64_t(start)));
    // A short read shrinks the buffer to what actually arrived.
    bytes.resize(stream.Read(bytes.data(), uint32_t(bytes.size())));
    return LoadPvrTexture(texture, bytes.data(), uint32_t(bytes.size()));
}
