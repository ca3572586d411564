#include "cScriptServer.h"

#include <cstdio>
#include <exception>
#include <lua5.1/lua.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ErrorReport.h"
#include "cMemoryStream.h"
#include "cNameTable.h"
#include "cScriptResource.h"
#include "cScriptState.h"
#include "ScriptReportSites.h"

cScriptServer::cScriptServer()
{
    cScriptResource::RegisterType();
    RegisterScriptFunction(this, "log", MakeCallback(this, &cScriptServer::ScriptLog));
}

cScriptServer::~cScriptServer()
{
    mFunctions.clear();
}

void cScriptServer::Register(cName name, const cSharedPtr<cScriptFunction>& function)
{
    mFunctions[name.GetId()] = function;
}

void cScriptServer::Install(cScriptState& state)
{
    for (const auto& [id, function] : mFunctions)
        state.RegisterClosure(cName::FromId(id).GetString(), &id, ScriptTrampoline);
}

cScriptFunction* cScriptServer::Find(int32_t id) const
{
    auto it = mFunctions.find(id);
    return it == mFunctions.end() ? nullptr : it->second.Get();
}

void cScriptServer::ScriptLog(cScriptCall* call)
{
    cScriptState* state = call->state;
    int n = state->GetTop();
    for (int i = 1; i <= n; ++i) {
        std::string text = state->GetString(i);
        ENGINE_REPORT(REPORT_PLAIN, kSiteScriptLog, "%s\n", text.c_str());
    }
}

void RegisterScriptFunction(cScriptServer* server, std::string_view name, const cSharedPtr<cScriptFunction>& function)
{
    server->Register(cName(name), function);
}

namespace {

// What a registered function threw, as plain text: nothing with a
// destructor may be alive in the trampoline when Lua unwinds with longjmp.
struct cCallFailure
{
    char text[256];
};

// Runs the callable with every C++ exception stopped here. Returns the
// number of results, or -1 with the failure's text filled in.
int InvokeGuarded(lua_State* L, cScriptFunction* function, cScriptState* state, int32_t id, cCallFailure& failure)
{
    try {
        cScriptCall call{state, 0};
        int before = lua_gettop(L);
        function->Invoke(&call);
        // Never report more results than the function really pushed.
        int pushed = lua_gettop(L) - before;
        if (call.results > pushed)
            call.results = pushed > 0 ? pushed : 0;
        return call.results;
    } catch (const std::exception& e) {
        std::snprintf(failure.text, sizeof failure.text, "%s: %s", cName::FromId(id).c_str(), e.what());
        return -1;
    } catch (...) {
        std::snprintf(failure.text, sizeof failure.text, "%s: %s", cName::FromId(id).c_str(), "unknown exception");
        return -1;
    }
}

} // namespace

int ScriptTrampoline(lua_State* L)
{
    auto* record = static_cast<cScriptState::ClosureRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!record || !record->data)
        return 0;
    int32_t id = *static_cast<const int32_t*>(record->data);
    cScriptFunction* function = cScriptServer::Instance()->Find(id);
    if (!function)
        return 0;
    cCallFailure failure;
    const bool ceiling = record->state->EnforceCeiling(false);
    int results = InvokeGuarded(L, function, record->state, id, failure);
    record->state->EnforceCeiling(ceiling);
    if (results >= 0)
        return results;
    // The C++ frames are gone: the failure becomes an ordinary script error
    // at the caller's line, reported by whoever ran the script.
    return luaL_error(L, "%s", failure.text);
}

namespace {

// The scripts whose "using" runs right now, per Lua state (its registry
// tells the states apart): a script that uses itself, directly or through
// others, would otherwise nest until the interpreter's limit, and every
// level's error is caught by the level above, so two uses in a script make
// the run exponential.
using UsingChain = std::vector<std::pair<const void*, std::string>>;
UsingChain& ActiveUsings()
{
    thread_local UsingChain chain;
    return chain;
}

} // namespace

int ScriptUsing(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const std::pair<const void*, std::string> entry(lua_topointer(L, LUA_REGISTRYINDEX), name);
    UsingChain& chain = ActiveUsings();
    if (std::find(chain.begin(), chain.end(), entry) != chain.end()) {
        ENGINE_REPORT(REPORT_LOCATED, kSiteUsingCompile, "Script %s uses itself; not loaded again\n", name);
        return 0;
    }
    chain.push_back(entry);
    struct Leave
    {
        UsingChain& chain;
        ~Leave() { chain.pop_back(); }
    } leave{chain};
    cMemoryStream text;
    if (!cScriptResource::ReadScriptText(cName(name), text) || text.GetSize() == 0)
        return 0;
    int before = lua_gettop(L);
    const char* data = reinterpret_cast<const char*>(text.GetData());
    if (cScriptState::LoadScript(L, data, static_cast<size_t>(text.GetSize()), name) != 0) {
        const char* message = lua_tostring(L, -1);
        ENGINE_REPORT(REPORT_LOCATED, kSiteUsingCompile, "Compile error(%s): %s\n", name, message ? message : "");
        lua_settop(L, before);
        return 0;
    }
    // A run-time failure leaves its message as the result, and is reported.
    if (lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        ENGINE_REPORT(REPORT_ERROR, kSiteUsingRun, "\nScript['%s'] error: %s\n", name, message ? message : "");
    }
    return lua_gettop(L) - before;
}
