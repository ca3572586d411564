#pragma once
// A device with the texture and scene types registered, plus the small
// scenes the scene, node and instance tests share.
#include <memory>
#include <string>
#include <vector>

#include "GSceneFixture.h"
#include "GSceneScenes.h"
#include "GoldenImage.h"
#include "TexRig.h"
#include "cGSceneResource.h"
#include "cImageTextureResource.h"

struct GSceneRig : TexRig
{
    std::vector<std::unique_ptr<cResource>> resources;

    GSceneRig(int32_t w = 64, int32_t h = 48) : TexRig(w, h) { RegisterGSceneResourceType(); }
    ~GSceneRig() { resources.clear(); }

    cGSceneResource* Scene(const std::string& name, const std::string& bytes)
    {
        resources.emplace_back(new cGSceneResource(cName(name), new BytesEntry(bytes)));
        return static_cast<cGSceneResource*>(resources.back().get());
    }
    // A 2x2 texture resource of one colour.
    cTextureResource* Texture(const std::string& name, uint32_t argb)
    {
        const uint32_t pixels[4] = {argb, argb, argb, argb};
        resources.emplace_back(new cImageTextureResource(cName(name), new BytesEntry(GoldenImage::EncodePng(pixels, 2, 2)), cName("texture")));
        return static_cast<cTextureResource*>(resources.back().get());
    }
};

