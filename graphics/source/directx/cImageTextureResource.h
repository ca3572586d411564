#pragma once
#include <array>
#include <vector>

#include "cResourceManager.h"
#include "cTextureResource.h"

// The image texture types: "texture" (bmp, jpg, tga, png), "dds_texture",
// "pvr_texture" and "atc_texture". They differ only in their type name.
class cImageTextureResource : public cTextureResource
{
public:
    cImageTextureResource(const cName& name, cResourceEntry* entry, const cName& type);
    const cName& TypeName() const override { return mType; }

    struct Kind
    {
        cName type;
        cResourceManager::Creator creator;
        std::array<const char*, 4> extensions;
    };
    static const std::vector<Kind>& Kinds();

private:
    cName mType;
};
