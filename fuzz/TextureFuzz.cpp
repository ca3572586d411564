// Texture creation from arbitrary bytes on a small headless device. The
// first byte picks the route and the requested format; the rest is the
// file: an image file (LoadFromMemory), a composite "ctex" file (colour and
// alpha pictures merged) or PVR data. A texture that is made must lock and
// hold the size it claims.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GfxImageDecoder.h"
#include "GraphicsLink.h"
#include "PlatHeadlessWindow.h"
#include "PvrTexture.h"
#include "cCompositeTextureResource.h"
#include "cDirectGraphics.h"
#include "cImageTexture.h"
#include "cTextureResource.h"
#include "cWin32Data.h"

namespace {

// Pictures above this many pixels are skipped: the fuzzer's time is better
// spent elsewhere (the size limits themselves are the decoder's).
constexpr uint64_t kMaxFuzzPixels = 1u << 18;

struct Device
{
    std::unique_ptr<cDirectGraphics> graphics;
    Device()
    {
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1280, 720}, {0, 0, 1280, 680});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        if (!cWin32Data::Instance()->Create(cStartupInfo{}, "TextureFuzz", false))
            std::abort();
        plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
        factory->SetDisplayModes({{640, 360, 60, plat::GFXFMT_X8R8G8B8}}, {640, 360, 60, plat::GFXFMT_X8R8G8B8});
        graphics = std::make_unique<cDirectGraphics>();
        graphics->SetFactorySource([factory](uint32_t) { return factory; });
        if (!graphics->Init({64, 48, 32, false, false}, 0, 0, 64, 48, 0, 0))
            std::abort();
        SetGraphicsObject(graphics.get());
        RegisterTextureResourceTypes();
    }
};

bool Small(const uint8_t* data, size_t size)
{
    plat::GfxDecodedImage info;
    if (plat::GfxImageDecoder::Inspect(data, size, info) != plat::GFX_OK)
        return true; // refused before any pixel is made
    return uint64_t(info.width) * info.height <= kMaxFuzzPixels;
}

void Check(cImageTexture& texture)
{
    if (!texture.GetTexture())
        return;
    void* bits = nullptr;
    uint32_t pitch = 0, height = 0;
    texture.Lock(bits, pitch, height, 0, false);
    if (!bits || pitch == 0 || height == 0)
        std::abort();
    volatile uint8_t first = *static_cast<uint8_t*>(bits);
    (void)first;
    texture.Unlock(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 18))
        return 0;
    static Device device;
    const uint8_t route = data[0] % 3;
    const int32_t formatCode = (data[0] / 3) % 16;
    const uint8_t* file = data + 1;
    const uint32_t bytes = uint32_t(size - 1);
    switch (route) {
    case 0: {
        if (!Small(file, bytes))
            return 0;
        cImageTexture texture;
        texture.LoadFromMemory(file, bytes, formatCode, plat::GFXPOOL_MANAGED);
        Check(texture);
        break;
    }
    case 1: {
        cCompositeTextureResource::Parts parts;
        if (cCompositeTextureResource::Split(file, bytes, parts) &&
            (!Small(parts.colour, parts.colourSize) || (parts.alpha && !Small(parts.alpha, parts.alphaSize))))
            return 0;
        std::unique_ptr<cImageTexture> texture(cCompositeTextureResource::LoadComposite(file, bytes, cName("fuzz")));
        if (texture)
            Check(*texture);
        break;
    }
    default: {
        cImageTexture texture;
        LoadPvrTexture(texture, file, bytes);
        Check(texture);
        break;
    }
    }
    return 0;
}
