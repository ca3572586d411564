/*
 * Loads texture resources from their entry's bytes and remembers a refusal so later loads skip
 * decoding. It can reload into the same texture object, so holders' pointers stay valid. It also
 * provides the registry helpers and registers every texture-like type with the manager.
 */
#include "cTextureResource.h"

#include "cCompositeTextureResource.h"
#include "cImageTextureResource.h"
#include "cResourceManager.h"

cTextureResource::cTextureResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cTextureResource::~cTextureResource()
{
    delete mTexture;
}

cImageTexture* cTextureResource::MakeTexture(cMemoryStream& bytes, cImageTexture::LoadResult& result)
{
    auto* texture = new cImageTexture();
    const uint64_t size = bytes.GetSize();
    // Sizes above 32 bits are passed as 0 rather than truncated; otherwise a stream of 4 GiB + 16
    // bytes would be read as 16 bytes.
    result = texture->LoadFromMemory(bytes.GetData(), size <= 0xFFFFFFFFu ? uint32_t(size) : 0u, 0,
                                     plat::GFXPOOL_MANAGED, mName.GetString());
    return texture;
}

bool cTextureResource::Load()
{
    cImageTexture* texture = nullptr;
    if (mRefused) {
        // Each holder of the name would otherwise decode it again, and a
        // refusal can take seconds.
        texture = MakeRefused();
    } else {
        cMemoryStream bytes;
        // A missing or unreadable entry still reports success and keeps whatever texture was
        // already held.
        if (!mEntry || !mEntry->ReadAll(bytes))
            return true;
        cImageTexture::LoadResult result = cImageTexture::LoadResult::kFailed;
        texture = MakeTexture(bytes, result);
        mRefused = result == cImageTexture::LoadResult::kRefused;
    }
    // Guards against MakeTexture or MakeRefused returning the object already held; deleting it
    // would leave mTexture dangling.
    if (texture != mTexture) {
        delete mTexture;
        mTexture = texture;
    }
    return true;
}

bool cTextureResource::Unload()
{
    delete mTexture;
    mTexture = nullptr;
    return true;
}

void cTextureResource::Reload()
{
    if (!mTexture || !mEntry)
        return;
    cMemoryStream bytes;
    if (!mEntry->ReadAll(bytes))
        return;
    cImageTexture::LoadResult result = cImageTexture::LoadResult::kFailed;
    cImageTexture* fresh = MakeTexture(bytes, result);
    mRefused = result == cImageTexture::LoadResult::kRefused;
    if (!fresh)
        fresh = new cImageTexture(); // the held object ends up empty, as after a failed load
    // Swapping keeps mTexture's address, so every holder's pointer shows the new data without
    // being told.
    mTexture->Swap(*fresh);
    delete fresh; // now holds the old device texture
}

cResourceRegistry& TextureRegistry()
{
    return cTextureResource::Registry();
}

void SetTextureByName(cResourcePtr<cTextureResource>& handle, const cName& name)
{
    handle.Assign(TextureRegistry(), name);
}

void SetTextureByText(cResourcePtr<cTextureResource>& handle, std::string_view name)
{
    SetTextureByName(handle, cName(std::string(name)));
}

bool ReadTextureBytes(const cName& name, cMemoryStream& out)
{
    out.SetSize(0);
    cResource* resource = FindRegisteredResource(TextureRegistry(), name);
    if (!resource)
        return false;
    if (resource->GetEntry())
        resource->GetEntry()->ReadAll(out);
    // Rewound so the caller reads from the start. A known name with no entry, or with an
    // unreadable one, still returns false.
    out.Seek(0, cStream::Begin);
    return out.GetSize() != 0;
}

void RegisterTextureResourceTypes()
{
    cResourceManager* manager = cResourceManager::Instance();
    for (const cImageTextureResource::Kind& kind : cImageTextureResource::Kinds()) {
        manager->RegisterCreator(kind.type, kind.creator);
        // Null entries in a kind's extension list are skipped.
        for (const char* extension : kind.extensions)
            if (extension)
                manager->RegisterExtension(extension, kind.type);
    }
    manager->RegisterCreator(cCompositeTextureResource::StaticTypeName(), &cCompositeTextureResource::Create);
    manager->RegisterExtension("ctex", cCompositeTextureResource::StaticTypeName());
}
