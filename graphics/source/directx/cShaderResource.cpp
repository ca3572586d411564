/*
 * The "hlsl" resource type holding one compiled effect. Load reads the entry's source and builds a
 * cDirectGraphicsShader from it, replacing any earlier one. Unload and destruction delete it.
 */
#include "cShaderResource.h"

#include "cResourceManager.h"

cShaderResource::cShaderResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cShaderResource::~cShaderResource()
{
    delete mShader;
}

const cName& cShaderResource::TypeName() const
{
    static const cName type("hlsl");
    return type;
}

bool cShaderResource::Load()
{
    cMemoryStream source;
    if (!mEntry || !mEntry->ReadAll(source))
        return true;
    // The new shader is built before the old one is deleted, so mShader never points at a deleted
    // object.
    auto* shader = new cDirectGraphicsShader(source);
    delete mShader;
    mShader = shader;
    return true;
}

bool cShaderResource::Unload()
{
    delete mShader;
    mShader = nullptr;
    return true;
}

cResourceRegistry& ShaderRegistry()
{
    return cShaderResource::Registry();
}

void SetShaderByName(cResourcePtr<cShaderResource>& handle, const cName& name)
{
    cResourceManager::Instance();
    handle.Assign(ShaderRegistry(), name);
}

void RegisterShaderResourceType()
{
    cShaderResource::OfferType("hlsl");
}
