#pragma once
#include <cstdint>

#include "cMemoryStream.h"

// Serves an effect's includes from the source text of the live "hlsl"
// resource the include names.
class cShaderInclude
{
public:
    // False when no live "hlsl" resource has that name.
    bool Open(uint32_t type, const char* fileName, const void* parentData, const void** data, uint32_t* size);
    bool Close(const void* data);

private:
    cMemoryStream mStream;
};
