#pragma once
#include "cSndResource.h"

// A sound resource that is also entered in the movie registry.
class cSoundResource : public cSndResource
{
public:
    cSoundResource(const cName& name, cResourceEntry* entry);
    ~cSoundResource() override;
};

// Name -> the live movie resource of that name.
cResourceRegistry& MovieRegistry();
