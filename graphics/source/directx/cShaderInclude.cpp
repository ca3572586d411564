/*
 * Resolves an effect's include by name to a registered shader resource and hands out its source
 * bytes from one member stream. Each Open replaces the stream handed out by the previous Open, and
 * Close empties it.
 */
#include "cShaderInclude.h"

#include "cShaderResource.h"

bool cShaderInclude::Open(uint32_t, const char* fileName, const void*, const void** data, uint32_t* size)
{
    auto* resource = static_cast<cShaderResource*>(FindRegisteredResource(ShaderRegistry(), cName(fileName)));
    if (!resource)
        return false;
    mStream = cMemoryStream();
    // A resource without an entry still succeeds, with empty data.
    if (cResourceEntry* entry = resource->GetEntry())
        entry->ReadAll(mStream);
    *data = mStream.GetData();
    *size = uint32_t(mStream.GetSize());
    return true;
}

bool cShaderInclude::Close(const void*)
{
    mStream = cMemoryStream();
    return true;
}
