#include "cScriptResource.h"

#include "cMemoryStream.h"

void cScriptResource::RegisterType() {}

bool cScriptResource::ReadScriptText(cName, cMemoryStream&)
{
    return false;
}
