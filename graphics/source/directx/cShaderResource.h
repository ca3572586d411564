#pragma once
#include <string_view>

#include "cDirectGraphicsShader.h"
#include "tRegisteredResource.h"

// "hlsl": one effect source text, compiled at load. Registered only when
// the device enables shaders.
class cShaderResource : public tRegisteredResource<cShaderResource>
{
public:
    cShaderResource(const cName& name, cResourceEntry* entry);
    ~cShaderResource() override;
    // True even when there is no entry or it cannot be read.
    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    cDirectGraphicsShader* GetShader() const { return mShader; }

private:
    cDirectGraphicsShader* mShader = nullptr;
};

cResourceRegistry& ShaderRegistry();
// Replaces the "hlsl" placeholder type: called by the device when it has
// enabled shaders.
void RegisterShaderResourceType();
// Creates the resource manager when needed.
void SetShaderByName(cResourcePtr<cShaderResource>& handle, const cName& name);
