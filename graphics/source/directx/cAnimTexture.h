#pragma once
#include <memory>

#include "cAnimPack.h"
#include "cResourceRegistry.h"

// "anim_texture" (files "*.anim"): one animation pack, parsed at load. A
// pack that fails to parse is reported and dropped; a pack loaded before
// stays.
class cAnimTexture : public cResource
{
public:
    cAnimTexture(const cName& name, cResourceEntry* entry);
    ~cAnimTexture() override;

    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;
    static const cName& StaticTypeName();
    static cResource* Create(const cName& name, cResourceEntry* entry);

    const cAnimPack* GetPack() const { return mPack.get(); }

private:
    std::unique_ptr<cAnimPack> mPack;
};

cResourceRegistry& AnimTextureRegistry();
void SetAnimTextureByName(cResourcePtr<cAnimTexture>& handle, const cName& name);
