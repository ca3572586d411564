/*
 * Keeps a process-wide movie registry that every cSoundResource joins on construction and leaves
 * on destruction.
 */
#include "cSoundResource.h"

cResourceRegistry& MovieRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

cSoundResource::cSoundResource(const cName& name, cResourceEntry* entry) : cSndResource(name, entry)
{
    RegisterResource(MovieRegistry(), this);
}

cSoundResource::~cSoundResource()
{
    UnregisterResource(MovieRegistry(), this);
}
