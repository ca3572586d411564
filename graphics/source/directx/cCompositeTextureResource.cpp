/*
 * Loads a "ctex" file as one texture. Split finds the colour and alpha images inside the file. The
 * alpha image is loaded into a system-memory A8R8G8B8 texture and the colour image into an image
 * texture. MergeAlphaFromImage then writes each alpha pixel's grey mean into the colour texture's
 * alpha bytes. MakeTexture is the cTextureResource hook that hands a resource's bytes to
 * LoadComposite, and a refused file gives no texture.
 */
#include "cCompositeTextureResource.h"

#include <algorithm>

#include "ErrorReport.h"
#include "GfxDevice.h"
#include "GfxTexture.h"
#include "GfxX.h"
#include "GraphicsReportSites.h"
#include "GraphicsState.h"

namespace {

// Bytes per pixel of the formats the merge can meet; any other format gives 0, which the merge
// then refuses.
uint32_t BytesPerPixel(uint32_t format)
{
    switch (format) {
    case plat::GFXFMT_R8G8B8:
        return 3;
    case plat::GFXFMT_A8R8G8B8:
    case plat::GFXFMT_X8R8G8B8:
    case plat::GFXFMT_V16U16:
        return 4;
    case plat::GFXFMT_R5G6B5:
    case plat::GFXFMT_A1R5G5B5:
    case plat::GFXFMT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

// Colour alpha := mean of the alpha image's first three bytes, over the rows
// and pixels both images have.
bool MergeAlphaFromImage(cImageTexture& colour, plat::GfxTexture* alpha, uint32_t alphaImageHeight)
{
    plat::GfxTexture* target = colour.GetTexture();
    plat::GfxSurfaceDesc cd{}, ad{};
    if (!target || target->GetLevelDesc(0, &cd) != plat::GFX_OK || alpha->GetLevelDesc(0, &ad) != plat::GFX_OK)
        return false;
    const uint32_t cb = BytesPerPixel(cd.format), ab = BytesPerPixel(ad.format);
    // The alpha byte is byte 3 of a 4-byte pixel; the source needs 3 bytes.
    if (cb != 4 || ab < 3)
        return false;
    plat::GfxLockedRect cl{}, al{};
    if (target->LockRect(0, &cl, nullptr, 0) != plat::GFX_OK)
        return false;
    if (alpha->LockRect(0, &al, nullptr, plat::GFXLOCK_READONLY) != plat::GFX_OK) {
        target->UnlockRect(0);
        return false;
    }
    // Pixels per row come from the locked pitches rather than the widths, and the narrower of the
    // two rows bounds the copy; e.g. pitches 1024 and 768 at 4 bytes each give min(256, 192) = 192
    // pixels.
    const uint32_t pixels = std::min(uint32_t(cl.pitch) / cb, uint32_t(al.pitch) / ab);
    // Rows are bounded by both images' loaded heights and both surfaces' heights, so neither lock
    // is read or written past its last row.
    const uint32_t rows = std::min({colour.GetImageHeight(), alphaImageHeight, cd.height, ad.height});
    for (uint32_t y = 0; y < rows; ++y) {
        uint8_t* c = static_cast<uint8_t*>(cl.bits) + size_t(y) * uint32_t(cl.pitch);
        const uint8_t* a = static_cast<const uint8_t*>(al.bits) + size_t(y) * uint32_t(al.pitch);
        // The integer mean of the first three source bytes becomes byte 3 of the colour pixel;
        // e.g. bytes (30, 60, 90) give 60, and white gives 255.
        for (uint32_t x = 0; x < pixels; ++x)
            c[x * cb + 3] = uint8_t((a[x * ab] + a[x * ab + 1] + a[x * ab + 2]) / 3);
    }
    alpha->UnlockRect(0);
    target->UnlockRect(0);
    return true;
}

} // namespace

const cName& cCompositeTextureResource::StaticTypeName()
{
    static const cName name("ctex");
    return name;
}

cResource* cCompositeTextureResource::Create(const cName& name, cResourceEntry* entry)
{
    return new cCompositeTextureResource(name, entry);
}

bool cCompositeTextureResource::Split(const uint8_t* data, uint32_t size, Parts& parts)
{
    // parts is reset first, so a failed split returns it empty.
    parts = {};
    if (!data || size < 4)
        return false;
    // The colour image size C, read little-endian from the first 4 bytes.
    const uint32_t c = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    // Written as c > size - 4 (size is at least 4 here) so the check cannot overflow; C equal to
    // size - 4 means the file ends right after the colour image.
    if (c > size - 4)
        return false;
    parts.colour = data + 4;
    parts.colourSize = c;
    // The alpha image starts at 8 + C, after the colour image and its 4-byte count, which is never
    // read; it exists only when at least one byte follows, compared in 64 bits. E.g. size 100 and
    // C 50 give the alpha at 58 with 42 bytes; size 58 and C 50 give no alpha.
    if (uint64_t(c) + 8 < size) {
        parts.alpha = data + 8 + c;
        parts.alphaSize = size - 8 - c;
    }
    return true;
}

cImageTexture* cCompositeTextureResource::LoadComposite(const uint8_t* data, uint32_t size, const cName& name,
                                                       cImageTexture::LoadResult* result)
{
    // own takes the outcome when the caller passes no result pointer, so outcome can be written on
    // every path.
    cImageTexture::LoadResult own = cImageTexture::LoadResult::kFailed;
    cImageTexture::LoadResult& outcome = result ? *result : own;
    Parts parts;
    if (!Split(data, size, parts)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteCompositeDamaged,
            "Composite texture %s is damaged: colour image size runs past the file\n",
                    name.GetString().c_str());
        outcome = cImageTexture::LoadResult::kRefused;
        return nullptr;
    }

    plat::GfxTexture* alpha = nullptr;
    plat::GfxImageInfo alphaInfo{};
    // The alpha image is loaded first, with one level, as A8R8G8B8 in system memory so it can be
    // locked for reading; alphaInfo receives the image's own height for the merge.
    if (parts.alpha) {
        const plat::GfxResult r = plat::GfxX::CreateTextureFromFileInMemoryEx(
            GetGraphicsDevice(), parts.alpha, parts.alphaSize, plat::GFX_DEFAULT, plat::GFX_DEFAULT, 1, 0,
            plat::GFXFMT_A8R8G8B8, plat::GFXPOOL_SYSTEMMEM, plat::GFXFILTER_NONE, plat::GFXFILTER_NONE, 0, &alphaInfo,
            nullptr, &alpha);
        if (r == plat::GFXERR_ABORT) {
            // The colour image alone would be the wrong picture.
            ENGINE_REPORT(REPORT_PLAIN, kSiteImageLoad, "Loading image '%s' given up: the program is closing\n",
                          LogText(name.GetString()).c_str());
            outcome = cImageTexture::LoadResult::kGivenUp;
            return nullptr;
        }
        // Any other failure drops the alpha, and the colour image is loaded without it.
        if (r != plat::GFX_OK)
            alpha = nullptr;
    }

    auto* colour = new cImageTexture();
    // The colour image's own load result stands as the outcome unless the merge below fails.
    outcome = colour->LoadFromMemory(parts.colour, parts.colourSize, 2, plat::GFXPOOL_MANAGED, name.GetString());
    // No texture means the colour load failed; outcome keeps what LoadFromMemory reported.
    if (!colour->GetTexture()) {
        delete colour;
        colour = nullptr;
    } else if (alpha && !MergeAlphaFromImage(*colour, alpha, alphaInfo.height)) {
        delete colour;
        colour = nullptr;
        outcome = cImageTexture::LoadResult::kFailed;
    }
    // The alpha texture only feeds the merge and is released on every path that reaches this
    // point.
    if (alpha)
        alpha->Release();
    return colour;
}

cImageTexture* cCompositeTextureResource::MakeTexture(cMemoryStream& bytes, cImageTexture::LoadResult& result)
{
    const uint64_t size = bytes.GetSize();
    // A stream too large for 32 bits is passed as size 0, which Split refuses.
    return LoadComposite(bytes.GetData(), size <= 0xFFFFFFFFu ? uint32_t(size) : 0u, mName, &result);
}
