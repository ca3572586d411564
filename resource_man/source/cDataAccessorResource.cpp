#include "cDataAccessorResource.h"

#include "cResourceManager.h"

cResourceRegistry& DataAccessorRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

cDataAccessorResource::cDataAccessorResource(const cName& name, cResourceEntry* entry) : cResource(name, entry)
{
    RegisterResource(DataAccessorRegistry(), this);
}

cDataAccessorResource::~cDataAccessorResource()
{
    UnregisterResource(DataAccessorRegistry(), this);
}

const cName& cDataAccessorResource::TypeName() const
{
    static const cName type("data_accessor");
    return type;
}

cResource* cDataAccessorResource::Create(const cName& name, cResourceEntry* entry)
{
    return new cDataAccessorResource(name, entry);
}

bool ReadDataAccessorBytes(const cName& name, cMemoryStream& out)
{
    cResource* resource = FindRegisteredResource(DataAccessorRegistry(), name);
    if (!resource)
        return false;
    out.SetSize(0);
    if (resource->GetEntry())
        resource->GetEntry()->ReadAll(out);
    return out.GetSize() != 0;
}
