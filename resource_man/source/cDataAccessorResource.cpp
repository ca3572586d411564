/*
 * Defines the raw-bytes resource type, which keeps nothing loaded, and reads a named resource's
 * bytes straight from its entry on each request.
 */
#include "cDataAccessorResource.h"

#include "cResourceManager.h"

cResourceRegistry& DataAccessorRegistry()
{
    return cDataAccessorResource::Registry();
}

cDataAccessorResource::cDataAccessorResource(const cName& name, cResourceEntry* entry)
    : tRegisteredResource(name, entry)
{
}

cDataAccessorResource::~cDataAccessorResource() = default;

const cName& cDataAccessorResource::TypeName() const
{
    static const cName type("data_accessor");
    return type;
}

bool ReadDataAccessorBytes(const cName& name, cMemoryStream& out)
{
    cResource* resource = FindRegisteredResource(DataAccessorRegistry(), name);
    if (!resource)
        return false;
    out.SetSize(0);
    // A resource made from a description has no entry, so its bytes come out empty and the call
    // returns false.
    if (resource->GetEntry())
        resource->GetEntry()->ReadAll(out);
    return out.GetSize() != 0;
}
