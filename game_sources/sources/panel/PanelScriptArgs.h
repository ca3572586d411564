#pragma once
#include <cmath>
#include <string>

#include "cScriptCall.h"
#include "cScriptState.h"

// Reading script arguments the game's way: only nil and false read as
// false; numbers to the nearest integer, numeric text converted; a missing
// text is empty and a missing number 0. (Private to the panel's script
// functions until the game's shared helper is in.)
namespace PanelScriptArgs {
inline int Count(cScriptCall* call)
{
    return call && call->state ? call->state->GetTop() : 0;
}
inline std::string Text(cScriptCall* call, int index)
{
    return index <= Count(call) ? call->state->GetString(index) : std::string();
}
inline int32_t Int(cScriptCall* call, int index)
{
    return index <= Count(call) ? int32_t(std::lround(double(call->state->GetFloat(index)))) : 0;
}
inline bool Bool(cScriptCall* call, int index)
{
    return index <= Count(call) && call->state->GetBool(index);
}
inline void ReturnBool(cScriptCall* call, bool value)
{
    if (!call || !call->state)
        return;
    call->state->PushInt(value ? 1 : 0);
    call->results = 1;
}
} // namespace PanelScriptArgs
