/*
 * Loads textures from image files held in memory. The decoder turns the bytes into pixels, and the
 * device's caps and the arguments then pick the texture's size, format and level count. The top
 * level is filled by a raw copy of the file's bytes or by encoding A8R8G8B8 pixels, and each
 * further level is a box-filtered half of the level above. The image-info calls use the decoder's
 * inspection, while the vertex-size and effect calls pass the work on or refuse it.
 */
#include "GfxX.h"
#include "GfxDevice.h"
#include "GfxImage.h"
#include "GfxImageDecoder.h"
#include "GfxPixelFormat.h"
#include "GfxTexture.h"
#include "GfxVertexLayout.h"
#include "PlatCloseRequest.h"

#include <cstring>
#include <string>
#include <vector>

namespace plat {

namespace {

// Smallest power of two not below v, stopping at 1 << 30: 300 gives 512, and both 0 and 1 give 1.
uint32_t NextPow2(uint32_t v)
{
    uint32_t p = 1;
    while (p < v && p < (1u << 30))
        p <<= 1;
    return p;
}

// Texture format for a decoded image's format: R8G8B8 and X8B8G8R8 become X8R8G8B8, and A8B8G8R8
// becomes A8R8G8B8. Any other format is kept if it is a texture format, and otherwise becomes
// A8R8G8B8.
uint32_t TextureFormatFor(uint32_t source)
{
    switch (source) {
    case GFXFMT_R8G8B8:
    case GFXFMT_X8B8G8R8: return GFXFMT_X8R8G8B8;
    case GFXFMT_A8B8G8R8: return GFXFMT_A8R8G8B8;
    default: return GfxPixelFormat::IsTextureFormat(source) ? source : GFXFMT_A8R8G8B8;
    }
}

// Each output pixel averages a 2 x 2 block per 8-bit channel, rounded to nearest. On an odd side
// the last row or column is reused by clamping. Channel values 10, 11, 12 and 13 sum to 46, and
// (46 + 2) / 4 gives 12.
std::vector<uint32_t> HalfSize(const std::vector<uint32_t>& src, uint32_t w, uint32_t h, uint32_t nw, uint32_t nh)
{
    std::vector<uint32_t> out(size_t(nw) * nh);
    for (uint32_t y = 0; y < nh; ++y)
        for (uint32_t x = 0; x < nw; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (uint32_t dy = 0; dy < 2; ++dy)
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    uint32_t c = src[size_t(std::min(y * 2 + dy, h - 1)) * w + std::min(x * 2 + dx, w - 1)];
                    for (int k = 0; k < 4; ++k)
                        sum[k] += (c >> (8 * k)) & 255;
                }
            uint32_t c = 0;
            for (int k = 0; k < 4; ++k)
                c |= ((sum[k] + 2) / 4) << (8 * k);
            out[size_t(y) * nw + x] = c;
        }
    return out;
}

} // namespace

// A null info is refused before the data is looked at; otherwise info is filled from an inspection
// rather than a full decode.
GfxResult GfxX::GetImageInfoFromFileInMemory(const void* data, uint32_t size, GfxImageInfo* info)
{
    if (!info)
        return GFXERR_INVALIDCALL;
    GfxDecodedImage image;
    GfxResult r = GfxImageDecoder::Inspect(static_cast<const uint8_t*>(data), size, image);
    if (r != GFX_OK)
        return r;
    *info = GfxImageInfo{image.width, image.height, 1, image.mipLevels, image.format, GFXRTYPE_TEXTURE, image.fileFormat};
    return GFX_OK;
}

// Every option at its default: sizes rounded up to powers of two, a full level chain, the image's
// own format and the managed pool.
GfxResult GfxX::CreateTextureFromFileInMemory(GfxDevice* device, const void* data, uint32_t size, GfxTexture** texture)
{
    return CreateTextureFromFileInMemoryEx(device, data, size, GFX_DEFAULT, GFX_DEFAULT, GFX_DEFAULT, 0,
        GFXFMT_UNKNOWN, GFXPOOL_MANAGED, GFX_DEFAULT, GFX_DEFAULT, 0, nullptr, nullptr, texture);
}

GfxResult GfxX::CreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, uint32_t size, uint32_t width,
    uint32_t height, uint32_t mipLevels, uint32_t usage, uint32_t format, uint32_t pool, uint32_t filter,
    uint32_t mipFilter, GfxColor colorKey, GfxImageInfo* srcInfo, void* palette, GfxTexture** texture,
    std::string* why)
{
    // Stores the reason only when the caller passed a string for it, then hands the result back.
    auto fail = [why](GfxResult result, std::string text) {
        if (why)
            *why = std::move(text);
        return result;
    };
    if (!texture)
        return fail(GFXERR_INVALIDCALL, "no texture to fill");
    *texture = nullptr;
    // *texture is already null here, so every later failure returns with no texture.
    if (!device || !data || size == 0)
        return fail(GFXERR_INVALIDCALL, device ? "no data" : "no device");
    GfxDecodedImage image;
    GfxRefusal refusal;
    GfxResult r = GfxImageDecoder::Decode(static_cast<const uint8_t*>(data), size, image, &refusal);
    if (r != GFX_OK)
        return fail(r, std::move(refusal.why));
    auto closing = [&] { return fail(GFXERR_ABORT, "texture making given up: the program is closing"); };
    if (srcInfo)
        *srcInfo = GfxImageInfo{image.width, image.height, 1, image.mipLevels, image.format, GFXRTYPE_TEXTURE,
            image.fileFormat};

    GfxCaps caps;
    device->GetDeviceCaps(&caps);
    bool pow2Only = (caps.textureCaps & GFXPTEXTURECAPS_POW2) != 0;
    // Texture side for one axis. A default request rounds the image side up, and
    // GFX_DEFAULT_NONPOW2 keeps it exact. The result is rounded up again on a device that takes
    // only powers of two, then capped at the device's maximum width. An image side of 300 with
    // GFX_DEFAULT_NONPOW2 gives 300, or 512 on a power-of-two-only device.
    auto side = [&](uint32_t wanted, uint32_t imageSide) {
        uint32_t s = wanted;
        if (wanted == 0 || wanted == GFX_DEFAULT)
            s = NextPow2(imageSide);
        else if (wanted == GFX_DEFAULT_NONPOW2)
            s = imageSide;
        if (pow2Only)
            s = NextPow2(s);
        return std::min(s, caps.maxTextureWidth);
    };
    uint32_t tw = side(width, image.width), th = side(height, image.height);
    uint32_t texFormat = format == GFXFMT_UNKNOWN ? TextureFormatFor(image.format) : format;
    // Level count passed to CreateTexture: 0 asks for a full chain, and GFX_FROM_FILE takes the
    // file's count, or 1 when the file has none.
    uint32_t levels = mipLevels;
    if (levels == GFX_DEFAULT)
        levels = 0;
    else if (levels == GFX_FROM_FILE)
        levels = image.mipLevels > 1 ? image.mipLevels : 1;

    // Checked before creation so that a closing program does not allocate the texture at all.
    if (IsClosing())
        return closing();
    GfxTexture* tex = nullptr;
    r = device->CreateTexture(tw, th, levels, usage, texFormat, pool, &tex);
    if (r != GFX_OK)
        return fail(r, "a texture of " + std::to_string(tw) + " x " + std::to_string(th) + " could not be made");

    GfxImage* top = tex->Level(0);
    // When format and size match and there is no colour key, the file's own bytes fill the top
    // level, and the same test at 206 then skips the encoding. The ARGB pixels are still gathered
    // below because the smaller levels are made from them.
    if (texFormat == image.format && tw == image.width && th == image.height && !image.raw.empty() && colorKey == 0) {
        std::memcpy(top->Bytes(), image.raw.data(), std::min(image.raw.size(), top->ByteSize()));
    }
    // From here on the texture exists, so giving up must release it.
    if (IsClosing()) {
        tex->Release();
        return closing();
    }
    // Pixels at texture size, in A8R8G8B8: the decoded ones themselves when
    // the sizes agree.
    std::vector<uint32_t> pixels;
    if (tw == image.width && th == image.height) {
        pixels = std::move(image.argb);
    } else if (filter == GFXFILTER_NONE) {
        pixels.assign(size_t(tw) * th, 0);
        for (uint32_t y = 0; y < std::min(th, image.height); ++y)
            std::memcpy(&pixels[size_t(y) * tw], &image.argb[size_t(y) * image.width],
                std::min(tw, image.width) * sizeof(uint32_t));
    } else {
        // Scaled to the texture: nearest texel centre.
        pixels.resize(size_t(tw) * th);
        for (uint32_t y = 0; y < th; ++y)
            for (uint32_t x = 0; x < tw; ++x) {
                // Source texel under the centre of texel x, (2x + 1) * width / (2 * tw), computed
                // in 64 bits so the product cannot overflow. With width 100 and tw 128, x 0 maps
                // to 0 and x 127 maps to 99.
                uint32_t sx = uint32_t((uint64_t(x) * 2 + 1) * image.width / (uint64_t(tw) * 2));
                uint32_t sy = uint32_t((uint64_t(y) * 2 + 1) * image.height / (uint64_t(th) * 2));
                pixels[size_t(y) * tw + x] = image.argb[size_t(sy) * image.width + sx];
            }
    }
    // The colour key must match all 32 bits, alpha included.
    if (colorKey != 0)
        for (uint32_t& p : pixels)
            if (p == colorKey)
                p = 0;
    if (!(texFormat == image.format && tw == image.width && th == image.height && !image.raw.empty() && colorKey == 0))
        GfxPixelFormat::EncodeFromArgb(texFormat, pixels.data(), tw, th, top->Bytes(), top->Pitch());
    top->MarkChanged();

    uint32_t w = tw, h = th;
    // The loop follows the level count the texture reports, not `levels`. Each level halves the
    // one above but never drops below 1, so 256 x 64 goes to 128 x 32 and so on down to 2 x 1 and
    // then 1 x 1.
    for (uint32_t level = 1; level < tex->GetLevelCount(); ++level) {
        uint32_t nw = std::max(w / 2, 1u), nh = std::max(h / 2, 1u);
        pixels = HalfSize(pixels, w, h, nw, nh);
        GfxImage* img = tex->Level(level);
        GfxPixelFormat::EncodeFromArgb(texFormat, pixels.data(), nw, nh, img->Bytes(), img->Pitch());
        img->MarkChanged();
        w = nw;
        h = nh;
    }
    *texture = tex;
    return GFX_OK;
}

uint32_t GfxX::GetFVFVertexSize(uint32_t fvf)
{
    return GfxVertexLayout::FvfSize(fvf);
}

GfxResult GfxX::CreateEffect(GfxDevice*, const void*, uint32_t, std::string* errors)
{
    if (errors)
        *errors = "effects are not supported: the device has no shaders (shader version 0)\n";
    return GFXERR_NOTAVAILABLE;
}

} // namespace plat
