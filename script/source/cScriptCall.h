#pragma once
#include <cstdint>

class cScriptState;

// What a registered script function receives: the calling state (arguments
// on its stack) and the number of results the function pushed.
struct cScriptCall
{
    cScriptState* state = nullptr;
    int32_t results = 0;
};
