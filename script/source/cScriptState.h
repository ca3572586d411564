#pragma once
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "cName.h"

struct lua_State;
class cMemoryStream;
class cScriptArg;
class cScriptObject;

// One Lua state, built for one script resource: opens the base (with
// coroutine), math, string, table and os libraries, defines "using", "log"
// and every registered script function, then runs the script's main chunk.
// Not thread-safe: one thread at a time.
class cScriptState
{
public:
    using CFunction = int (*)(lua_State*);

    cScriptState(cName name, const cMemoryStream& script);
    ~cScriptState();
    cScriptState(const cScriptState&) = delete;
    cScriptState& operator=(const cScriptState&) = delete;

    void Close();

    // Calls the global function with the queued arguments. Results stay on
    // the stack until the next outermost call; returns 0 (also on errors,
    // which are reported).
    int Call(std::string_view function);
    // Stack height before the last call's function was pushed: its results
    // are the values above it.
    int GetResultBase() const { return mResultBase; }

    void QueueStringArg(std::string text);
    void QueueIntArg(int32_t value);
    // The object's handle as it is now (0 for none), pushed as a number.
    void QueueObjectArg(const cScriptObject* object);
    size_t QueuedArgs() const { return mArgs.size(); }

    // Numbers, never Lua booleans.
    void PushBool(bool value);
    void PushInt(int32_t value);
    void PushFloat(float value);
    void PushString(std::string_view text);
    void PushNil();
    bool GetBool(int index);
    // The nearest integer (halves away from zero), clamped to the int range;
    // numeric text is converted; anything else, NaN included, is 0.
    int32_t GetInt(int index);
    float GetFloat(int index);
    std::string GetString(int index);
    int GetTop();
    bool IsNil(int index);

    // Defines a global C closure whose upvalues are a record {this, data}
    // and this state; records never move while the state lives.
    void RegisterClosure(const std::string& name, const void* data, CFunction function);

    cName GetName() const { return mName; }
    lua_State* GetLua() const { return mLua; }

    // luaL_loadbuffer for script text only: precompiled chunks cannot be
    // checked by the interpreter (damaged ones crash it), so they are
    // refused with a syntax error whose message is on the stack.
    static int LoadText(lua_State* L, const char* data, size_t size, const char* chunkName);

    // The state behind a closure's first upvalue (for trampolines).
    struct ClosureRecord
    {
        cScriptState* state;
        const void* data;
    };

private:
    bool EnsureStack(int extra);

    cName mName;
    lua_State* mLua = nullptr;
    std::list<ClosureRecord> mClosures;
    int mClosureCount = 0;
    std::deque<std::unique_ptr<cScriptArg>> mArgs;
    int mCallDepth = 0;
    int mResultBase = 0;
};
