#pragma once
#include "GfxTypes.h"

#include <cstdint>
#include <string>

namespace plat {

class GfxDevice;
class GfxTexture;

// The helper library calls of the platform the engine uses besides math:
// texture loading from memory, the vertex size of an FVF code, and effect
// compilation (which this device, having no shaders, always refuses).
class GfxX
{
public:
    // width/height: GFX_DEFAULT (or 0) takes the image's size rounded up to
    // powers of two, GFX_DEFAULT_NONPOW2 the image's size; mipLevels: 0 or
    // GFX_DEFAULT a full chain, GFX_FROM_FILE the file's; format
    // GFXFMT_UNKNOWN keeps the image's own; filter GFXFILTER_NONE places the
    // image at the top left of a larger texture (the rest transparent black),
    // any other filter scales it. A non-zero colour key turns pixels of that
    // exact colour into transparent black. srcInfo gets the file's size and format.
    // Refused data gives GFXERR_INVALIDDATA; while the program closes the
    // load gives up (GFXERR_ABORT), also before the texture is made. `why`
    // gets the reason of either.
    static GfxResult CreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, uint32_t size,
        uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t usage, uint32_t format, uint32_t pool,
        uint32_t filter, uint32_t mipFilter, GfxColor colorKey, GfxImageInfo* srcInfo, void* palette,
        GfxTexture** texture, std::string* why = nullptr);
    static GfxResult CreateTextureFromFileInMemory(GfxDevice* device, const void* data, uint32_t size,
        GfxTexture** texture);
    static GfxResult GetImageInfoFromFileInMemory(const void* data, uint32_t size, GfxImageInfo* info);

    // Bytes per vertex of a flexible vertex format code.
    static uint32_t GetFVFVertexSize(uint32_t fvf);

    // Always fails (GFXERR_NOTAVAILABLE) with a message in errors: programs
    // request shader versions 0 and never reach this.
    static GfxResult CreateEffect(GfxDevice* device, const void* source, uint32_t length, std::string* errors);
};

} // namespace plat
