#pragma once
#include <string_view>

#include "cImageTexture.h"
#include "tRegisteredResource.h"

// A resource holding one texture, registered by name so that any holder can
// take a counted reference to a texture by its name.
class cTextureResource : public tRegisteredResource<cTextureResource>
{
public:
    cTextureResource(const cName& name, cResourceEntry* entry);
    ~cTextureResource() override;

    // True whether or not the data could be read or decoded. Data refused
    // once (damaged, or beyond the limits) is not decoded again: the
    // resource then loads as it did after the refusal, with no texture.
    bool Load() override;
    bool Unload() override;

    cImageTexture* GetTexture() const { return mTexture; }
    // Reads the entry again into the held texture object (holders keep their
    // pointer); nothing without a held texture.
    void Reload();

protected:
    // The texture the entry's bytes make; null when they make none.
    virtual cImageTexture* MakeTexture(cMemoryStream& bytes, cImageTexture::LoadResult& result);
    // What the resource holds, without decoding, once its data was refused.
    virtual cImageTexture* MakeRefused() { return new cImageTexture(); }

    cImageTexture* mTexture = nullptr;

private:
    bool mRefused = false;
};

cResourceRegistry& TextureRegistry();
void SetTextureByName(cResourcePtr<cTextureResource>& handle, const cName& name);
void SetTextureByText(cResourcePtr<cTextureResource>& handle, std::string_view name);
// The file bytes of the named texture resource, without decoding it. False
// when the name is unknown or the data is empty.
bool ReadTextureBytes(const cName& name, cMemoryStream& out);

// Creators and extensions of "texture", "dds_texture", "pvr_texture",
// "atc_texture" and "ctex"; called once by the device constructor.
void RegisterTextureResourceTypes();
