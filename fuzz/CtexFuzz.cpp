// A "ctex" file split from arbitrary bytes: both parts lie inside the data,
// and each is offered to the image reader.
#include <cstdint>
#include <cstdlib>

#include "GfxX.h"
#include "cCompositeTextureResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    cCompositeTextureResource::Parts parts;
    if (!cCompositeTextureResource::Split(data, static_cast<uint32_t>(size), parts))
        return 0;
    const uint8_t* end = data + size;
    if (parts.colour + parts.colourSize > end || (parts.alpha && parts.alpha + parts.alphaSize != end))
        std::abort();
    plat::GfxImageInfo info{};
    plat::GfxX::GetImageInfoFromFileInMemory(parts.colour, parts.colourSize, &info);
    if (parts.alpha)
        plat::GfxX::GetImageInfoFromFileInMemory(parts.alpha, parts.alphaSize, &info);
    return 0;
}
