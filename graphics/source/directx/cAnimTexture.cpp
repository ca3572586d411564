/*
 * Resource of type "anim_texture" that reads its entry's whole data into memory at load and parses
 * it as a cAnimPack, keeping the pack only when it parses. Each object is in AnimTextureRegistry
 * for its whole lifetime, and SetAnimTextureByName binds a handle by name through that same
 * registry.
 */
#include "cAnimTexture.h"
#include "GraphicsReportSites.h"

#include "ErrorReport.h"
#include "cMemoryStream.h"
#include "cResourceManager.h"

cAnimTexture::cAnimTexture(const cName& name, cResourceEntry* entry) : cResource(name, entry)
{
    RegisterResource(AnimTextureRegistry(), this);
}

cAnimTexture::~cAnimTexture()
{
    UnregisterResource(AnimTextureRegistry(), this);
}

const cName& cAnimTexture::StaticTypeName()
{
    static const cName type("anim_texture");
    return type;
}

const cName& cAnimTexture::TypeName() const
{
    return StaticTypeName();
}

cResource* cAnimTexture::Create(const cName& name, cResourceEntry* entry)
{
    return new cAnimTexture(name, entry);
}

bool cAnimTexture::Load()
{
    cMemoryStream bytes;
    if (!mEntry || !mEntry->ReadAll(bytes)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteAnimTextureNoData, "Animation %s has no data\n", mName.c_str());
        return false;
    }
    // The pack is parsed into an object of its own and moved into mPack only on success, so a
    // failed reload leaves the pack loaded before in place.
    auto pack = std::make_unique<cAnimPack>();
    if (!pack->Read(static_cast<const uint8_t*>(bytes.GetData()), uint32_t(bytes.GetSize()))) {
        ENGINE_REPORT(REPORT_ERROR, kSiteAnimTextureDamaged, "Animation %s is damaged; not loaded\n", mName.c_str());
        return false;
    }
    mPack = std::move(pack);
    return true;
}

bool cAnimTexture::Unload()
{
    mPack.reset();
    return true;
}

cResourceRegistry& AnimTextureRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

void SetAnimTextureByName(cResourcePtr<cAnimTexture>& handle, const cName& name)
{
    cResourceManager::Instance();
    handle.Assign(AnimTextureRegistry(), name);
}
