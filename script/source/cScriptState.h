#pragma once
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cName.h"

struct lua_State;
class cMemoryStream;
class cScriptArg;
class cScriptObject;

// One Lua state, built for one script resource: opens the base (with
// coroutine), math, string, table and os libraries, defines "using", "log"
// and every registered script function, then runs the script's main chunk.
// Not thread-safe: one thread at a time.
//
// Script code never holds the program hostage: a close request
// (plat::RequestClose, SIGINT, SIGTERM) ends the script running when it comes
// with a script error, and a state's memory has a ceiling (an allocation
// past it is a script error, "not enough memory"). There is no time limit.
class cScriptState
{
public:
    using CFunction = int (*)(lua_State*);

    // Bytes a state's script code may hold.
    static constexpr size_t kMemoryCeiling = size_t(256) << 20;
    // Instructions between two looks for a close request.
    static constexpr int kCloseCheckInstructions = 10000;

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
    // The global functions written in the script language (the script's
    // own and those of the scripts it uses, never the native ones), sorted
    // by name. The stack is left as it was.
    std::vector<std::string> GetScriptFunctionNames();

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
    // LoadText of a script resource's text: its messages and tracebacks
    // name the script ("hall:12: ...").
    static int LoadScript(lua_State* L, const char* data, size_t size, const std::string& scriptName);

    // The state behind a closure's first upvalue (for trampolines).
    struct ClosureRecord
    {
        cScriptState* state;
        const void* data;
    };

    // Bytes the state holds now.
    size_t MemoryInUse() const { return mMemory.used; }
    // Native functions that scripts call run with the ceiling lifted: a
    // refusal there would unwind through their C++ frames. Returns the
    // previous setting.
    bool EnforceCeiling(bool enforce)
    {
        const bool was = mMemory.enforced;
        mMemory.enforced = enforce;
        return was;
    }

    // What the state's allocator counts and refuses.
    struct MemoryBudget
    {
        size_t used = 0;
        // Only script code is refused: the host's own pushes and the
        // libraries' set-up never fail for the ceiling (an error there would
        // be outside any protected call).
        bool enforced = false;
    };

private:
    bool EnsureStack(int extra);
    // lua_pcall with the ceiling enforced; afterwards the close check is
    // back to its usual pace.
    int ProtectedCall(int args, int results);

    cName mName;
    MemoryBudget mMemory;
    lua_State* mLua = nullptr;
    std::list<ClosureRecord> mClosures;
    int mClosureCount = 0;
    std::deque<std::unique_ptr<cScriptArg>> mArgs;
    int mCallDepth = 0;
    int mResultBase = 0;
};
