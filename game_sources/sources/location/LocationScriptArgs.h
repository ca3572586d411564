/*
 * Wraps cScriptArgs in free functions that take the raw call, so each read or return builds a
 * fresh cScriptArgs over the same call; arguments are read by index and results pushed back in
 * call order.
 */
#pragma once
// The location, search and hint script functions' shorthand for the game's
// argument rules (cScriptArgs).
#include <cstdint>
#include <string>

#include "state/ScriptArgs.h"

namespace script_args {

// Arguments are numbered from 1 up to Count inclusive, which is why the location functions loop
// with i <= Count.
inline int Count(cScriptCall* call)
{
    return cScriptArgs(call).Count();
}
inline bool Bool(cScriptCall* call, int index)
{
    return cScriptArgs(call).Bool(index);
}
inline int32_t Int(cScriptCall* call, int index)
{
    return cScriptArgs(call).Int(index);
}
inline float Float(cScriptCall* call, int index)
{
    return cScriptArgs(call).Float(index);
}
inline std::string Text(cScriptCall* call, int index)
{
    return cScriptArgs(call).Text(index);
}
inline void PushBool(cScriptCall* call, bool value)
{
    cScriptArgs(call).ReturnBool(value);
}
inline void PushInt(cScriptCall* call, int32_t value)
{
    cScriptArgs(call).ReturnInt(value);
}
inline void PushText(cScriptCall* call, const std::string& value)
{
    cScriptArgs(call).ReturnText(value);
}

} // namespace script_args
