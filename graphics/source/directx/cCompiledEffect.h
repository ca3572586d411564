#pragma once
#include <cstdint>

#include "cMatrix4.h"

// A compiled effect as the shader wrapper uses it: parameters looked up by
// name and set by handle, one technique run pass by pass. The device of
// this program compiles none (shaders stay off); tests supply their own.
class cCompiledEffect
{
public:
    using Handle = const void*;

    virtual ~cCompiledEffect() = default;
    // Null when the effect declares no parameter of that name.
    virtual Handle GetParameterByName(const char* name) = 0;
    virtual bool SetMatrix(Handle parameter, const cMatrix4& matrix) = 0;
    virtual bool SetFloatArray(Handle parameter, const float* values, uint32_t count) = 0;
    virtual bool SetInt(Handle parameter, int32_t value) = 0;
    virtual bool SetBool(Handle parameter, bool value) = 0;
    // count vectors of 4 floats.
    virtual bool SetVectorArray(Handle parameter, const float* vectors, uint32_t count) = 0;
    virtual bool Begin(uint32_t* passes, uint32_t flags) = 0;
    virtual bool BeginPass(uint32_t pass) = 0;
    virtual bool EndPass() = 0;
    virtual bool End() = 0;
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
};
