#pragma once
#include <map>
#include <utility>
#include <vector>

#include "cColor.h"
#include "cEffectParameter.h"
#include "cShaderResource.h"

// What scene objects draw with: technique names mapped to "hlsl" shaders.
// Selecting a technique selects which compiled effect runs (its own first
// pass only).
class cEffect
{
public:
    using Entry = std::pair<cName, cName>; // technique, shader resource

    explicit cEffect(const std::vector<Entry>& entries);
    virtual ~cEffect() = default;

    // False, and nothing changes, for a technique the effect does not have.
    bool SelectTechnique(const cName& technique);
    // Null when the current technique's shader is not live.
    cDirectGraphicsShader* GetCurrentShader() const;
    cEffectParameter GetParameter(const char* name) const;

    // The draw's shader: colour set and begun. Null when there is no
    // compiled shader to draw with: the caller takes its fixed-function path.
    cDirectGraphicsShader* BeginDraw(const cColor& color);
    static void EndDraw(cDirectGraphicsShader* shader);

    int32_t GetCurrentTechnique() const { return mCurrentTechnique; }
    uint32_t GetCurrentIndex() const { return mCurrentIndex; }
    size_t GetShaderCount() const { return mShaders.size(); }
    cShaderResource* GetShaderResource(size_t index) const { return mShaders[index].Get(); }

private:
    std::vector<cResourcePtr<cShaderResource>> mShaders;
    std::map<cName, uint32_t> mTechniques;
    int32_t mCurrentTechnique = -1;
    uint32_t mCurrentIndex = 0;
};
