#pragma once
#include "cCompiledEffect.h"

// One named parameter of one compiled effect; every setter does nothing
// when the effect does not declare it.
struct cShaderParameter
{
    cCompiledEffect* effect = nullptr;
    cCompiledEffect::Handle handle = nullptr;

    bool IsPresent() const { return effect && handle; }
    void SetMatrix(const cMatrix4& m) const
    {
        if (IsPresent())
            effect->SetMatrix(handle, m);
    }
    void SetFloatArray(const float* v, uint32_t n) const
    {
        if (IsPresent())
            effect->SetFloatArray(handle, v, n);
    }
    void SetInt(int32_t v) const
    {
        if (IsPresent())
            effect->SetInt(handle, v);
    }
    void SetBool(bool v) const
    {
        if (IsPresent())
            effect->SetBool(handle, v);
    }
    void SetVectorArray(const float* v, uint32_t n) const
    {
        if (IsPresent())
            effect->SetVectorArray(handle, v, n);
    }
};
