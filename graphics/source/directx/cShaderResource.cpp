#include "cShaderResource.h"

#include "cResourceManager.h"

cShaderResource::cShaderResource(const cName& name, cResourceEntry* entry) : cResource(name, entry)
{
    RegisterResource(ShaderRegistry(), this);
}

cShaderResource::~cShaderResource()
{
    UnregisterResource(ShaderRegistry(), this);
    delete mShader;
}

const cName& cShaderResource::TypeName() const
{
    static const cName type("hlsl");
    return type;
}

cResource* cShaderResource::Create(const cName& name, cResourceEntry* entry)
{
    return new cShaderResource(name, entry);
}

bool cShaderResource::Load()
{
    cMemoryStream source;
    if (!mEntry || !mEntry->ReadAll(source))
        return true;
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
    static cResourceRegistry registry;
    return registry;
}

void SetShaderByName(cResourcePtr<cShaderResource>& handle, const cName& name)
{
    cResourceManager::Instance();
    handle.Assign(ShaderRegistry(), name);
}

void RegisterShaderResourceType()
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName("hlsl"), &cShaderResource::Create);
    manager->RegisterExtension("hlsl", cName("hlsl"));
}
