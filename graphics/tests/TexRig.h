#pragma once
// Device rig for texture, text, effect and camera tests: a small windowed
// device linked as the graphics object, with the resource types registered.
#include <string>

#include "GraphicsLink.h"
#include "GraphicsRig.h"
#include "cFontResource.h"
#include "cImageTexture.h"
#include "cResource.h"
#include "cTextureResource.h"

// A resource entry over bytes in memory.
class BytesEntry : public cResourceEntry
{
public:
    explicit BytesEntry(std::string bytes) : mBytes(std::move(bytes)) {}
    cStream* OpenStream() override
    {
        mStream = cMemoryStream(mBytes);
        return &mStream;
    }
    bool ReadAll(cMemoryStream& out) override
    {
        out = cMemoryStream(mBytes);
        return !mBytes.empty();
    }
    std::string mBytes;

private:
    cMemoryStream mStream;
};

struct TexRig : GraphicsRig
{
    explicit TexRig(int32_t w = 64, int32_t h = 48, bool pow2Only = false)
    {
        factory->SetTexturePow2Only(pow2Only);
        EXPECT_TRUE(graphics->Init({w, h, 32, false, false}, 0, 0, w, h, 0, 0));
        SetGraphicsObject(graphics.get());
        RegisterTextureResourceTypes();
        RegisterFontResourceType();
    }
    ~TexRig() { SetGraphicsObject(nullptr); }
};

// Pixels of the top level of a 4-byte texture, rows of the image width.
inline std::vector<uint32_t> TexturePixels(cImageTexture& texture)
{
    std::vector<uint32_t> out;
    void* data = nullptr;
    uint32_t pitch = 0, rows = 0;
    texture.Lock(data, pitch, rows, 0, false);
    if (!data)
        return out;
    for (uint32_t y = 0; y < texture.GetImageHeight(); ++y)
        for (uint32_t x = 0; x < texture.GetImageWidth(); ++x)
            out.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data) + y * pitch)[x]);
    texture.Unlock(0);
    return out;
}
