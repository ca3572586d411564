#pragma once
#include "tRegisteredResource.h"

// Raw bytes ("dat" files) read on demand; nothing is kept in memory.
class cDataAccessorResource : public tRegisteredResource<cDataAccessorResource>
{
public:
    cDataAccessorResource(const cName& name, cResourceEntry* entry);
    ~cDataAccessorResource() override;

    bool Load() override { return true; }
    bool Unload() override { return true; }
    const cName& TypeName() const override;
};

cResourceRegistry& DataAccessorRegistry();

// The raw bytes of the named "data_accessor" resource, without loading it.
// False when the manager is gone, the name is unknown or the data is empty.
bool ReadDataAccessorBytes(const cName& name, cMemoryStream& out);
