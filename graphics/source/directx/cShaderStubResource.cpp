/*
 * Creators for the placeholder shader types. Each one makes a stub with a fixed type name, and
 * Register ties both type names to their creators and to extensions of the same name.
 */
#include "cShaderStubResource.h"

#include "cResourceManager.h"

cResource* cShaderStubResource::CreateHlsl(const cName& name, cResourceEntry* entry)
{
    return new cShaderStubResource(name, entry, cName("hlsl"));
}

cResource* cShaderStubResource::CreateGlsl(const cName& name, cResourceEntry* entry)
{
    return new cShaderStubResource(name, entry, cName("glsl"));
}

void cShaderStubResource::Register()
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName("hlsl"), &CreateHlsl);
    manager->RegisterExtension("hlsl", cName("hlsl"));
    manager->RegisterCreator(cName("glsl"), &CreateGlsl);
    manager->RegisterExtension("glsl", cName("glsl"));
}
