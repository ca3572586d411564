#pragma once
#include <cstdint>

#include "GfxTypes.h"
#include "cDeviceResource.h"
#include "cMatrix4.h"

namespace plat {
class GfxSurface;
class GfxTexture;
}

// The engine's texture: one device texture with the size of its source
// image and a matrix that maps the unit square onto that image. Textures
// never join the device-resource registry (render targets are remade by
// their owner after a reset).
class cDirectGraphicsTexture : public cDeviceResource
{
public:
    // No texture, sizes 0, identity matrix.
    cDirectGraphicsTexture();
    // A render target of the device's stack: one level set by levels.
    cDirectGraphicsTexture(uint32_t width, uint32_t height, int32_t formatCode, uint32_t levels, uint32_t usage,
                           uint32_t pool);

    // The device format of an engine format code (0 to 14; UNKNOWN for others).
    static uint32_t FormatOfCode(int32_t code);

    // Texture transform of the stage := the matrix, then the texture.
    void Bind(uint32_t stage) const;
    static void UnbindStage(uint32_t stage);
    // Fills the top level with a packed colour; nothing without a texture.
    void Fill(uint32_t color);

    plat::GfxTexture* GetTexture() const;
    // Level 0 as a surface with a reference the caller releases (null without one).
    plat::GfxSurface* GetSurface() const;
    const plat::GfxSurfaceDesc& GetDesc() const { return mDesc; }
    uint32_t GetImageWidth() const { return mImageWidth; }
    uint32_t GetImageHeight() const { return mImageHeight; }
    const cMatrix4& GetMatrix() const { return mMatrix; }

protected:
    void ReadDescription();

    plat::GfxSurfaceDesc mDesc{};
    uint32_t mImageWidth = 0;
    uint32_t mImageHeight = 0;
    cMatrix4 mMatrix;
};
