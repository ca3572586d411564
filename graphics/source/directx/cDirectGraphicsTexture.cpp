/*
 * Wraps one device texture together with the size of the image it holds. The sizing constructor
 * creates the texture on the current device. ReadDescription then builds a matrix that scales
 * texture coordinates by image size over allocated size. Bind sends that matrix as the stage's
 * texture transform together with the texture. When creation fails the resource stays null, so
 * GetTexture and GetSurface return null and Fill does nothing.
 */
#include "cDirectGraphicsTexture.h"

#include "ErrorReport.h"
#include "GfxDevice.h"
#include "GfxSurface.h"
#include "GfxTexture.h"
#include "GraphicsReportSites.h"
#include "GraphicsState.h"

cDirectGraphicsTexture::cDirectGraphicsTexture() = default;

cDirectGraphicsTexture::cDirectGraphicsTexture(uint32_t width, uint32_t height, int32_t formatCode, uint32_t levels,
                                               uint32_t usage, uint32_t pool)
{
    mImageWidth = width;
    mImageHeight = height;
    plat::GfxDevice* device = GetGraphicsDevice();
    plat::GfxTexture* texture = nullptr;
    // With no device the create call is skipped and treated as an invalid call, so one failure
    // report covers both cases.
    plat::GfxResult r = device ? device->CreateTexture(width, height, levels, usage, FormatOfCode(formatCode), pool,
                                                       &texture)
                               : plat::GFXERR_INVALIDCALL;
    if (r != plat::GFX_OK) {
        ENGINE_REPORT(REPORT_ERROR, kSiteTextureCreate, "Create texture failed ( %x )\n", uint32_t(r));
        return;
    }
    mResource = texture;
    ReadDescription();
}

uint32_t cDirectGraphicsTexture::FormatOfCode(int32_t code)
{
    static const uint32_t kFormats[] = {
        plat::GFXFMT_UNKNOWN, plat::GFXFMT_R8G8B8, plat::GFXFMT_A8R8G8B8, plat::GFXFMT_X8R8G8B8,
        plat::GFXFMT_R5G6B5,  plat::GFXFMT_A1R5G5B5, plat::GFXFMT_A4R4G4B4, plat::GFXFMT_L8,
        plat::GFXFMT_L16,     plat::GFXFMT_V8U8,   plat::GFXFMT_V16U16,   plat::GFXFMT_A16B16G16R16,
        plat::GFXFMT_DXT1,    plat::GFXFMT_DXT3,   plat::GFXFMT_DXT5,
    };
    // Checked before indexing: code 2 gives A8R8G8B8, while -1 or 15 gives UNKNOWN.
    if (code < 0 || code >= int32_t(sizeof kFormats / sizeof kFormats[0]))
        return plat::GFXFMT_UNKNOWN;
    return kFormats[code];
}

plat::GfxTexture* cDirectGraphicsTexture::GetTexture() const
{
    return static_cast<plat::GfxTexture*>(mResource);
}

plat::GfxSurface* cDirectGraphicsTexture::GetSurface() const
{
    plat::GfxTexture* texture = GetTexture();
    plat::GfxSurface* surface = nullptr;
    // On success the surface carries a reference the caller must release, as Fill does.
    if (!texture || texture->GetSurfaceLevel(0, &surface) != plat::GFX_OK)
        return nullptr;
    return surface;
}

void cDirectGraphicsTexture::ReadDescription()
{
    // Reset first, so a failed or zero-size read leaves the default matrix rather than a stale
    // scale from earlier.
    mMatrix = cMatrix4();
    plat::GfxTexture* texture = GetTexture();
    if (!texture || texture->GetLevelDesc(0, &mDesc) != plat::GFX_OK || mDesc.width == 0 || mDesc.height == 0)
        return;
    // Image size over allocated size: a 100x50 image in a 128x64 texture gives 0.78125 on both
    // axes.
    mMatrix.m[0][0] = float(mImageWidth) / float(mDesc.width);
    mMatrix.m[1][1] = float(mImageHeight) / float(mDesc.height);
}

void cDirectGraphicsTexture::Bind(uint32_t stage) const
{
    plat::GfxDevice* device = GetGraphicsDevice();
    if (!device)
        return;
    plat::GfxMatrix m;
    // Copied element by element from the engine matrix into the device's matrix type.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = mMatrix.m[r][c];
    device->SetTransform(plat::GFXTS_TEXTURE0 + stage, &m);
    device->SetTexture(stage, GetTexture());
}

void cDirectGraphicsTexture::UnbindStage(uint32_t stage)
{
    if (plat::GfxDevice* device = GetGraphicsDevice())
        device->SetTexture(stage, nullptr);
}

void cDirectGraphicsTexture::Fill(uint32_t color)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    plat::GfxSurface* surface = GetSurface();
    if (!device || !surface)
        return;
    device->ColorFill(surface, nullptr, color);
    // Releases the reference GetSurface added.
    surface->Release();
}
