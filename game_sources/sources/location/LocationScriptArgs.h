#pragma once
// Reading script-function arguments and pushing results the game's way:
// only nil and false read as false; an integer is the nearest integer of a
// number or of a text that reads as one, else 0; a float likewise, else 0;
// a text is the text or a number's text, else empty; booleans go back as
// the numbers 0 and 1.
#include <cmath>
#include <cstdint>
#include <string>

#include <lua.hpp>

#include "cScriptCall.h"
#include "cScriptState.h"

namespace script_args {

inline int Count(cScriptCall* call)
{
    return call->state->GetTop();
}
inline bool Bool(cScriptCall* call, int index)
{
    return call->state->GetBool(index);
}
inline double Number(cScriptCall* call, int index)
{
    lua_State* L = call->state->GetLua();
    if (!L || index > lua_gettop(L))
        return 0.0;
    return lua_isnumber(L, index) ? lua_tonumber(L, index) : 0.0;
}
inline int32_t Int(cScriptCall* call, int index)
{
    const double value = std::nearbyint(Number(call, index));
    if (!(value >= INT32_MIN && value <= INT32_MAX))
        return 0;
    return static_cast<int32_t>(value);
}
inline float Float(cScriptCall* call, int index)
{
    return static_cast<float>(Number(call, index));
}
inline std::string Text(cScriptCall* call, int index)
{
    return call->state->GetString(index);
}
inline void PushBool(cScriptCall* call, bool value)
{
    call->state->PushBool(value);
    ++call->results;
}
inline void PushInt(cScriptCall* call, int32_t value)
{
    call->state->PushInt(value);
    ++call->results;
}
inline void PushText(cScriptCall* call, const std::string& value)
{
    call->state->PushString(value);
    ++call->results;
}

} // namespace script_args
