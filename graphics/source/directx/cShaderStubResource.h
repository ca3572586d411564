#pragma once
#include "cResource.h"

// Stands in for shader sources while shaders are off, so that descriptions
// naming shader files still load: loading and unloading succeed and do
// nothing. Its type name is "hlsl" or "glsl".
class cShaderStubResource : public cResource
{
public:
    cShaderStubResource(const cName& name, cResourceEntry* entry, const cName& type)
        : cResource(name, entry), mType(type)
    {
    }

    bool Load() override { return true; }
    bool Unload() override { return true; }
    const cName& TypeName() const override { return mType; }

    static cResource* CreateHlsl(const cName& name, cResourceEntry* entry);
    static cResource* CreateGlsl(const cName& name, cResourceEntry* entry);
    // The "hlsl" and "glsl" types with their extensions.
    static void Register();

private:
    cName mType;
};
