#pragma once
#include <map>
#include <string_view>

#include "cCallback.h"
#include "cName.h"
#include "cScriptCall.h"
#include "cSingleton.h"

class cScriptState;
struct lua_State;

using cScriptFunction = cCallback<void(cScriptCall*)>;

// The functions offered to scripts, by name. Every state built afterwards
// gets one global closure per name; calls find the callable by name at call
// time, so re-registering a name takes effect in existing states too.
class cScriptServer : public tSingleton<cScriptServer>
{
    friend class tSingleton<cScriptServer>;

public:
    const char* GetClassName() const override { return "cScriptServer"; }
    ~cScriptServer() override;

    void Register(cName name, const cSharedPtr<cScriptFunction>& function);
    void Install(cScriptState& state);
    // The callable of a name, or null.
    cScriptFunction* Find(int32_t id) const;

    // "log": each argument's text on a line of its own.
    void ScriptLog(cScriptCall* call);

private:
    cScriptServer();
    // Keys never move: closures point at them.
    std::map<int32_t, cSharedPtr<cScriptFunction>> mFunctions;
};

void RegisterScriptFunction(cScriptServer* server, std::string_view name, const cSharedPtr<cScriptFunction>& function);

// The C function behind every registered name. Lua unwinds errors with
// longjmp, which skips C++ destructors, so the boundary is kept in one place:
// an exception thrown by a registered function stops here and becomes a Lua
// error "<name>: <what>" raised after the C++ frames are gone (the script
// stops there; cScriptState reports it like any script error). Registered
// functions therefore use only the non-raising cScriptState getters and
// pushers, never luaL_check* or lua_error.
int ScriptTrampoline(lua_State* L);
// "using"(name): runs another script resource's text in the calling state.
int ScriptUsing(lua_State* L);
