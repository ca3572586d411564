#pragma once
// The panel's script functions' shorthand for the game's argument rules
// (cScriptArgs); a call without a state reads as no arguments.
#include <cstdint>
#include <string>

#include "state/ScriptArgs.h"

namespace PanelScriptArgs {
inline int Count(cScriptCall* call)
{
    return call && call->state ? cScriptArgs(call).Count() : 0;
}
inline std::string Text(cScriptCall* call, int index)
{
    return index <= Count(call) ? cScriptArgs(call).Text(index) : std::string();
}
inline int32_t Int(cScriptCall* call, int index)
{
    return index <= Count(call) ? cScriptArgs(call).Int(index) : 0;
}
inline bool Bool(cScriptCall* call, int index)
{
    return index <= Count(call) && cScriptArgs(call).Bool(index);
}
inline void ReturnBool(cScriptCall* call, bool value)
{
    if (call && call->state)
        cScriptArgs(call).ReturnBool(value);
}
} // namespace PanelScriptArgs
