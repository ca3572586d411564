#pragma once
#include <cstdint>

#include "cTextureResource.h"

// "ctex": a colour image with a separate alpha image whose grey level
// becomes the colour image's alpha channel.
//
// File: u32 C (colour image bytes), the colour image, u32 alpha byte count
// (not trusted: the alpha image runs to the end of the file), the alpha image.
class cCompositeTextureResource : public cTextureResource
{
public:
    using cTextureResource::cTextureResource;
    const cName& TypeName() const override { return StaticTypeName(); }
    static const cName& StaticTypeName();
    static cResource* Create(const cName& name, cResourceEntry* entry);

    struct Parts
    {
        const uint8_t* colour = nullptr;
        uint32_t colourSize = 0;
        const uint8_t* alpha = nullptr; // null when the file ends after the colour image
        uint32_t alphaSize = 0;
    };
    // False when the colour size runs past the data.
    static bool Split(const uint8_t* data, uint32_t size, Parts& parts);

    // The composite texture of a whole "ctex" file; null when it makes none.
    // `result`: how it ended (refused when the file or its colour image is
    // damaged).
    static cImageTexture* LoadComposite(const uint8_t* data, uint32_t size, const cName& name,
                                        cImageTexture::LoadResult* result = nullptr);

protected:
    cImageTexture* MakeTexture(cMemoryStream& bytes, cImageTexture::LoadResult& result) override;
    cImageTexture* MakeRefused() override { return nullptr; }
};
