#pragma once
#include "cName.h"

class cMemoryStream;

// The "scripts" resource type (extension "lua"): loading builds the
// script's state and runs its main chunk.
class cScriptResource
{
public:
    // Registers the type and the extension with the resource manager.
    static void RegisterType();
    // The whole text of the script resource of that name, without acquiring
    // it; false when there is none or it has no entry.
    static bool ReadScriptText(cName name, cMemoryStream& text);
};
