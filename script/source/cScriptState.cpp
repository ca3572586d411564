#include "cScriptState.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ErrorReport.h"
#include "PlatCloseRequest.h"
#include "cMemoryStream.h"
#include "cScriptIntArg.h"
#include "cScriptObject.h"
#include "cScriptServer.h"
#include "cScriptStringArg.h"
#include "cThread.h"
#include "ScriptReportSites.h"

namespace {

void ReportScriptError(const cReportSite& site, cName name, lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    ENGINE_REPORT(REPORT_ERROR, site, "\nScript['%s'] error: %s\n", name.c_str(), message ? message : "(no message)");
}

// The registry key of the state's owner (its address is the key).
const char kOwnerKey = 0;

// An error outside every protected call: Lua would end the process
// silently after this returns, so it ends here with a fatal report instead.
int ReportPanic(lua_State* L)
{
    const char* name = "?";
    if (lua_checkstack(L, 2)) {
        lua_pushlightuserdata(L, const_cast<char*>(&kOwnerKey));
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (auto* owner = static_cast<const cScriptState*>(lua_touserdata(L, -1)))
            name = owner->GetName().c_str();
        lua_pop(L, 1);
    }
    const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(no message)";
    ENGINE_REPORT(REPORT_FATAL, kSiteScriptPanic, "\nScript['%s'] error: unprotected error: %s\n", name, message);
    return 0;
}

void* Allocate(void* budget, void* block, size_t oldSize, size_t newSize)
{
    auto& b = *static_cast<cScriptState::MemoryBudget*>(budget);
    if (newSize == 0) {
        std::free(block);
        b.used -= oldSize;
        return nullptr;
    }
    // Lua counts on shrinking never failing.
    const size_t room = cScriptState::kMemoryCeiling - std::min(b.used, cScriptState::kMemoryCeiling);
    if (b.enforced && newSize > oldSize && newSize - oldSize > room)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (!grown)
        return nullptr;
    b.used = b.used - oldSize + newSize;
    return grown;
}

// Runs every few thousand instructions, on whatever thread runs the script.
void CloseHook(lua_State* L, lua_Debug*)
{
    // The window may have taken the request already and be waiting for the
    // workers: that wait counts as the request.
    if (!plat::IsCloseRequested() && !IsStoppingAllThreads()) {
        if (lua_gethookcount(L) != cScriptState::kCloseCheckInstructions)
            lua_sethook(L, CloseHook, LUA_MASKCOUNT, cScriptState::kCloseCheckInstructions);
        return;
    }
    // From now on every instruction fails, so a script that catches the
    // error (pcall, xpcall, a coroutine) cannot go on either.
    lua_sethook(L, CloseHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "stopped: the program is closing");
}

void OpenLibrary(lua_State* L, lua_CFunction open, const char* name)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// loadstring of script text only (see LoadText).
int LoadStringText(lua_State* L)
{
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* chunkName = luaL_optstring(L, 2, text);
    if (cScriptState::LoadText(L, text, size, chunkName) == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2); // nil, message
    return 2;
}

// xpcall whose handler runs after the failed call has unwound, as an
// ordinary call. Lua's own runs the handler inside the error, and an error
// raised by the close check comes with the instruction hook off, so a
// handler that loops there could not be ended.
int XpcallAfterUnwind(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_insert(L, 1); // handler, function
    if (lua_pcall(L, 0, LUA_MULTRET, 0) == 0) {
        lua_pushboolean(L, 1);
        lua_replace(L, 1);
        return lua_gettop(L);
    }
    // handler, message
    if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_pop(L, 1);
        lua_pushliteral(L, "error in error handling");
    }
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

// Scripts come from data files: they keep the clock and dates but may not
// run commands, touch files, read the environment or end the process, nor
// load precompiled chunks, nor make finalisers.
void RemoveUnsafeFunctions(lua_State* L)
{
    // newproxy: a finaliser (__gc) runs with the instruction hook off, so a
    // loop there could not be ended.
    for (const char* name : {"dofile", "loadfile", "load", "newproxy"}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
    lua_pushcfunction(L, LoadStringText);
    lua_setfield(L, LUA_GLOBALSINDEX, "loadstring");
    lua_pushcfunction(L, XpcallAfterUnwind);
    lua_setfield(L, LUA_GLOBALSINDEX, "xpcall");
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_setfield(L, -2, "dump");
    }
    lua_pop(L, 1);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    if (lua_istable(L, -1)) {
        for (const char* name : {"execute", "exit", "getenv", "remove", "rename", "tmpname", "setlocale"}) {
            lua_pushnil(L);
            lua_setfield(L, -2, name);
        }
    }
    lua_pop(L, 1);
}

} // namespace

int cScriptState::LoadText(lua_State* L, const char* data, size_t size, const char* chunkName)
{
    if (size > 0 && data[0] == LUA_SIGNATURE[0]) {
        // As Lua shows a chunk name: "=name" and "@name" as the bare name.
        const char* shown = !chunkName ? "?" : (*chunkName == '=' || *chunkName == '@') ? chunkName + 1 : chunkName;
        lua_pushfstring(L, "%s: precompiled chunks are not accepted", shown);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, data, size, chunkName);
}

int cScriptState::LoadScript(lua_State* L, const char* data, size_t size, const std::string& scriptName)
{
    return LoadText(L, data, size, ("=" + scriptName).c_str());
}

cScriptState::cScriptState(cName name, const cMemoryStream& script) : mName(name)
{
    mLua = luaL_newstate();
    if (!mLua) {
        ENGINE_REPORT(REPORT_ERROR, kSiteScriptNoMemory, "\nScript['%s'] error: %s\n", mName.c_str(), "out of memory");
        return;
    }
    lua_atpanic(mLua, ReportPanic);
    // A state that comes with a hook has budgets of its own (the fuzz
    // target's); the others get the ceiling and the close check.
    if (!lua_gethook(mLua)) {
        mMemory.used = size_t(lua_gc(mLua, LUA_GCCOUNT, 0)) * 1024 + size_t(lua_gc(mLua, LUA_GCCOUNTB, 0));
        lua_setallocf(mLua, Allocate, &mMemory);
        lua_sethook(mLua, CloseHook, LUA_MASKCOUNT, kCloseCheckInstructions);
    }
    lua_pushlightuserdata(mLua, const_cast<char*>(&kOwnerKey));
    lua_pushlightuserdata(mLua, this);
    lua_rawset(mLua, LUA_REGISTRYINDEX);
    OpenLibrary(mLua, luaopen_base, "");
    OpenLibrary(mLua, luaopen_math, LUA_MATHLIBNAME);
    OpenLibrary(mLua, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(mLua, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(mLua, luaopen_os, LUA_OSLIBNAME);
    RemoveUnsafeFunctions(mLua);
    lua_settop(mLua, 0);

    lua_pushcclosure(mLua, ScriptUsing, 0);
    lua_setfield(mLua, LUA_GLOBALSINDEX, "using");
    cScriptServer::Instance()->Install(*this);

    const char* data = reinterpret_cast<const char*>(script.GetData());
    size_t size = static_cast<size_t>(const_cast<cMemoryStream&>(script).GetSize());
    if (LoadScript(mLua, data ? data : "", data ? size : 0, mName.GetString()) != 0)
        ReportScriptError(kSiteScriptCompile, mName, mLua);
    else if (ProtectedCall(0, 0) != 0)
        ReportScriptError(kSiteScriptMainChunk, mName, mLua);
    lua_settop(mLua, 0);
}

cScriptState::~cScriptState()
{
    Close();
}

void cScriptState::Close()
{
    if (mLua) {
        lua_close(mLua);
        mLua = nullptr;
    }
    mArgs.clear();
    mClosures.clear();
    mClosureCount = 0;
}

int cScriptState::ProtectedCall(int args, int results)
{
    const bool outermost = !mMemory.enforced;
    mMemory.enforced = true;
    const int rc = lua_pcall(mLua, args, results, 0);
    if (outermost) {
        mMemory.enforced = false;
        if (lua_gethook(mLua) == CloseHook)
            lua_sethook(mLua, CloseHook, LUA_MASKCOUNT, kCloseCheckInstructions);
    }
    return rc;
}

bool cScriptState::EnsureStack(int extra)
{
    return mLua && lua_checkstack(mLua, extra) != 0;
}

int cScriptState::Call(std::string_view function)
{
    if (!mLua) {
        mArgs.clear();
        return 0;
    }
    // Results of the previous outermost call are dropped here, so a script
    // called every frame cannot grow the stack without bound.
    if (mCallDepth == 0)
        lua_settop(mLua, 0);
    if (!EnsureStack(static_cast<int>(mArgs.size()) + 2)) {
        mArgs.clear();
        ENGINE_REPORT(REPORT_ERROR, kSiteScriptStackOverflow,
            "\nScript['%s'] error: %s\n", mName.c_str(), "stack overflow");
        return 0;
    }
    mResultBase = lua_gettop(mLua);
    std::string fname(function);
    lua_getfield(mLua, LUA_GLOBALSINDEX, fname.c_str());
    if (!lua_isfunction(mLua, -1)) {
        mArgs.clear();
        lua_settop(mLua, 0);
        mResultBase = 0;
        return 0;
    }
    int count = 0;
    auto args = std::move(mArgs);
    mArgs.clear();
    for (auto& arg : args) {
        arg->Push(*this);
        ++count;
    }
    args.clear();
    ++mCallDepth;
    int rc = ProtectedCall(count, LUA_MULTRET);
    --mCallDepth;
    if (rc != 0)
        ReportScriptError(kSiteScriptCall, mName, mLua);
    return 0;
}

std::vector<std::string> cScriptState::GetScriptFunctionNames()
{
    std::vector<std::string> names;
    if (!EnsureStack(3))
        return names;
    const int top = lua_gettop(mLua);
    lua_pushnil(mLua);
    while (lua_next(mLua, LUA_GLOBALSINDEX) != 0) {
        // A string key read as text stays a string: the walk goes on.
        if (lua_type(mLua, -2) == LUA_TSTRING && lua_isfunction(mLua, -1) && !lua_iscfunction(mLua, -1)) {
            size_t size = 0;
            const char* text = lua_tolstring(mLua, -2, &size);
            names.emplace_back(text, size);
        }
        lua_pop(mLua, 1);
    }
    lua_settop(mLua, top);
    std::sort(names.begin(), names.end());
    return names;
}

void cScriptState::QueueStringArg(std::string text)
{
    mArgs.push_back(std::make_unique<cScriptStringArg>(std::move(text)));
}

void cScriptState::QueueIntArg(int32_t value)
{
    mArgs.push_back(std::make_unique<cScriptIntArg>(value));
}

void cScriptState::QueueObjectArg(const cScriptObject* object)
{
    mArgs.push_back(std::make_unique<cScriptIntArg>(object ? object->GetScriptHandle() : 0));
}

void cScriptState::PushBool(bool value)
{
    if (EnsureStack(1))
        lua_pushnumber(mLua, value ? 1 : 0);
}

void cScriptState::PushInt(int32_t value)
{
    if (EnsureStack(1))
        lua_pushnumber(mLua, value);
}

void cScriptState::PushFloat(float value)
{
    if (EnsureStack(1))
        lua_pushnumber(mLua, value);
}

void cScriptState::PushString(std::string_view text)
{
    if (EnsureStack(1))
        lua_pushlstring(mLua, text.data(), text.size());
}

void cScriptState::PushNil()
{
    if (EnsureStack(1))
        lua_pushnil(mLua);
}

bool cScriptState::GetBool(int index)
{
    return mLua && lua_toboolean(mLua, index) != 0;
}

int32_t cScriptState::GetInt(int index)
{
    if (!mLua)
        return 0;
    // lua_tointeger casts without a range check (undefined out of range).
    double number = lua_tonumber(mLua, index);
    if (!(number == number))
        return 0;
    if (number >= 2147483647.0)
        return INT32_MAX;
    if (number <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(std::lround(number));
}

float cScriptState::GetFloat(int index)
{
    return mLua ? static_cast<float>(lua_tonumber(mLua, index)) : 0.0f;
}

std::string cScriptState::GetString(int index)
{
    if (!mLua)
        return {};
    int type = lua_type(mLua, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return {};
    // lua_tolstring turns a number slot into a string: work on a copy.
    lua_pushvalue(mLua, index);
    size_t len = 0;
    const char* s = lua_tolstring(mLua, -1, &len);
    std::string out(s ? s : "", s ? len : 0);
    lua_pop(mLua, 1);
    return out;
}

int cScriptState::GetTop()
{
    return mLua ? lua_gettop(mLua) : 0;
}

bool cScriptState::IsNil(int index)
{
    return !mLua || lua_isnoneornil(mLua, index);
}

void cScriptState::RegisterClosure(const std::string& name, const void* data, CFunction function)
{
    if (!EnsureStack(4))
        return;
    mClosures.push_back({this, data});
    ++mClosureCount;
    lua_pushstring(mLua, name.c_str());
    lua_pushlightuserdata(mLua, &mClosures.back());
    auto* self = static_cast<cScriptState**>(lua_newuserdata(mLua, sizeof(cScriptState*)));
    *self = this;
    lua_pushcclosure(mLua, function, 2);
    lua_settable(mLua, LUA_GLOBALSINDEX);
}
