/*
 * Tests for cScriptState, which runs script text as its main chunk when it is built and then calls
 * named global functions. Arguments are queued before a call, and the results are read back by
 * stack index. Native functions registered on the script server are reached by name. The results
 * of one call stay on the stack until the next call.
 */
#include <gtest/gtest.h>

#include "cMemoryStream.h"
#include "cScriptObject.h"
#include "cScriptServer.h"
#include "cScriptState.h"

namespace {

// The text is wrapped in a memory stream. Building the state already runs the main chunk: the
// "main" record in RegisteredFunctionsAreCalledByName is seen before any Call.
std::unique_ptr<cScriptState> MakeState(const char* name, std::string_view text)
{
    return std::make_unique<cScriptState>(cName(name), cMemoryStream(text));
}

// Native functions offered to the test scripts.
struct Natives
{
    // Every argument of every Record call, read as a string, kept in call order across all states
    // that reach this object.
    std::vector<std::string> seen;
    void Record(cScriptCall* call)
    {
        // A native's arguments sit at stack indices 1 to GetTop, so a call like Record("main", 1)
        // appends "main" and "1".
        for (int i = 1; i <= call->state->GetTop(); ++i)
            seen.push_back(call->state->GetString(i));
    }
    void Pair(cScriptCall* call)
    {
        // Pushing values is not enough on its own: call->results must be raised by the number
        // pushed. For example, Pair(21) gives the script 42 and "two".
        call->state->PushInt(call->state->GetInt(1) * 2);
        call->state->PushString("two");
        call->results += 2;
    }
    void Truth(cScriptCall* call)
    {
        call->state->PushBool(call->state->GetBool(1));
        call->results += 1;
    }
    void Liar(cScriptCall* call) { call->results = 50; } // claims results it never pushed
    void Replaced(cScriptCall* call)
    {
        call->state->PushString("new");
        call->results = 1;
    }
};

} // namespace

// coroutine, math, string and table must be tables. os, io, debug, package and require must all be
// nil.
TEST(ScriptState, OnlyTheNamedLibrariesAreOpen)
{
    auto s = MakeState("ScriptState.libs", R"(
        function probe()
          return type(coroutine), type(math), type(string), type(table), type(os), type(io), type(debug), type(package), type(require)
        end)");
    s->Call("probe");
    ASSERT_EQ(s->GetTop(), 9);
    const char* expect[] = {"table", "table", "table", "table", "table", "nil", "nil", "nil", "nil"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s->GetString(i + 1), expect[i]) << i;
}

// Queued arguments arrive in queue order. The fourth parameter gets nil, and the queue is empty
// once the call is made.
TEST(ScriptState, QueuedArgumentsArriveInOrder)
{
    auto s = MakeState("ScriptState.args", R"(
        function join(a, b, c, d) return a .. "," .. b .. "," .. c .. "," .. type(d) end)");
    s->QueueIntArg(7);
    s->QueueStringArg("x");
    s->QueueIntArg(-2);
    s->Call("join");
    ASSERT_EQ(s->GetTop(), 1);
    EXPECT_EQ(s->GetString(1), "7,x,-2,nil");
    EXPECT_EQ(s->QueuedArgs(), 0u);
}

// Calling an undefined name pushes nothing and discards the queued arguments, so the next call,
// count, receives zero arguments.
TEST(ScriptState, MissingFunctionDropsTheQueue)
{
    auto s = MakeState("ScriptState.missing", "function count(...) return select('#', ...) end");
    s->QueueIntArg(1);
    s->QueueStringArg("a");
    s->Call("nope");
    EXPECT_EQ(s->GetTop(), 0);
    EXPECT_EQ(s->QueuedArgs(), 0u);
    s->Call("count");
    EXPECT_EQ(s->GetInt(1), 0);
}

// Traced: ScriptState_truth(0) reads 0 as true and pushes the number 1, which is not equal to
// true, so the first result is false. ScriptState_truth(nil) pushes 0.
TEST(ScriptState, GettersAndBoolsAreNumbers)
{
    Natives n;
    RegisterScriptFunction(cScriptServer::Instance(), "ScriptState_truth", MakeCallback(&n, &Natives::Truth));
    auto s = MakeState("ScriptState.values", R"(
        function truth() return ScriptState_truth(0) == true, ScriptState_truth(0), ScriptState_truth(nil) end
        function values() return 0, nil, 2.75, "12", {} end)");
    s->Call("truth"); // 0 reads as true; a pushed bool is the number 1, never equal to true
    ASSERT_EQ(s->GetTop(), 3);
    EXPECT_FALSE(s->GetBool(1));
    EXPECT_EQ(s->GetString(2), "1");
    EXPECT_EQ(s->GetString(3), "0");
    s->Call("values");
    ASSERT_EQ(s->GetTop(), 5);
    EXPECT_TRUE(s->GetBool(1)); // 0 is true in Lua
    EXPECT_FALSE(s->GetBool(2));
    EXPECT_FLOAT_EQ(s->GetFloat(3), 2.75f);
    EXPECT_EQ(s->GetInt(3), 3); // nearest
    EXPECT_EQ(s->GetInt(4), 12);
    EXPECT_EQ(s->GetString(3), "2.75");
    EXPECT_EQ(s->GetString(5), "");
    EXPECT_EQ(s->GetInt(5), 0);
}

// go traced: pair(21) gives 42 and "two". liar pushes nothing, so select('#') counts 0 despite its
// claimed 50. The final pair(1) returns 2 and "two".
TEST(ScriptState, RegisteredFunctionsAreCalledByName)
{
    Natives n;
    cScriptServer* server = cScriptServer::Instance();
    RegisterScriptFunction(server, "ScriptState_record", MakeCallback(&n, &Natives::Record));
    RegisterScriptFunction(server, "ScriptState_pair", MakeCallback(&n, &Natives::Pair));
    RegisterScriptFunction(server, "ScriptState_liar", MakeCallback(&n, &Natives::Liar));
    auto s = MakeState("ScriptState.natives", R"(
        ScriptState_record("main", 1)
        function go()
          local a, b = ScriptState_pair(21)
          ScriptState_record(a, b, select('#', ScriptState_liar()))
          return ScriptState_pair(1)
        end)");
    EXPECT_EQ(n.seen, (std::vector<std::string>{"main", "1"}));
    s->Call("go");
    EXPECT_EQ(n.seen, (std::vector<std::string>{"main", "1", "42", "two", "0"}));
    ASSERT_EQ(s->GetTop(), 2);
    EXPECT_EQ(s->GetInt(1), 2);

    // Re-registering a name reaches old and new states alike.
    RegisterScriptFunction(server, "ScriptState_pair", MakeCallback(&n, &Natives::Replaced));
    s->Call("go");
    EXPECT_EQ(s->GetString(1), "new");
    // A name registered after the state was built is not defined in it.
    RegisterScriptFunction(server, "ScriptState_late", MakeCallback(&n, &Natives::Record));
    // probe is built after ScriptState_late was registered, so the name is defined in it. stale is
    // built before ScriptState_late2 exists and still sees nil afterwards.
    auto probe = MakeState("ScriptState.late", "function has() return type(ScriptState_late) end");
    probe->Call("has");
    EXPECT_EQ(probe->GetString(1), "function");
    auto stale = MakeState("ScriptState.stale", "function has() return type(ScriptState_late2) end");
    RegisterScriptFunction(server, "ScriptState_late2", MakeCallback(&n, &Natives::Record));
    stale->Call("has");
    EXPECT_EQ(stale->GetString(1), "nil");
}

// A syntax error still yields a state, and calls on it push nothing. A runtime error in the main
// chunk keeps the functions defined before it. An error inside a called function leaves its
// message on top of the stack.
TEST(ScriptState, BrokenScriptsStillGiveAState)
{
    auto syntax = MakeState("ScriptState.syntax", "function broken( return end");
    syntax->Call("broken");
    EXPECT_EQ(syntax->GetTop(), 0);
    auto runtime = MakeState("ScriptState.runtime", "function ok() return 1 end\nerror('boom')");
    runtime->Call("ok"); // defined before the failure
    EXPECT_EQ(runtime->GetInt(1), 1);
    auto failing = MakeState("ScriptState.failing", "function f() error('bad') end");
    failing->Call("f");
    EXPECT_NE(failing->GetString(-1).find("bad"), std::string::npos);
}

// What "-script" may call: the functions the script wrote, not the native
// ones (the libraries', "using", the registered ones) nor other values.
TEST(ScriptState, ScriptFunctionNamesAreTheScriptsOwnSorted)
{
    // Of these globals, only study, alias (the same function under a second name) and attic
    // qualify. The local function, the table, the number, the integer key and the registered
    // native are all excluded.
    Natives n;
    RegisterScriptFunction(cScriptServer::Instance(), "ScriptState_native", MakeCallback(&n, &Natives::Record));
    auto s = MakeState("ScriptState.names", R"(
        function study() return 1, 2 end
        local function hidden() end
        alias = study
        attic = function() hidden() end
        crate = {}
        lamp = 3
        _G[1] = function() end)");
    s->Call("study");
    EXPECT_EQ(s->GetScriptFunctionNames(), (std::vector<std::string>{"alias", "attic", "study"}));
    // Listing the names does not touch the stack.
    EXPECT_EQ(s->GetTop(), 2) << "the last call's results stay";
    EXPECT_TRUE(MakeState("ScriptState.none", "function broken( end")->GetScriptFunctionNames().empty());
}

// 100000 calls, each with a queued argument. The stack never holds more than the last call's two
// results, because every call first drops the previous ones.
TEST(ScriptState, RepeatedCallsKeepTheStackBounded)
{
    auto s = MakeState("ScriptState.bounded", "function two() return 1, 2 end function one() return 3 end");
    s->Call("two");
    EXPECT_EQ(s->GetTop(), 2);
    s->Call("one"); // earlier results are dropped at the next call
    EXPECT_EQ(s->GetTop(), 1);
    EXPECT_EQ(s->GetInt(-1), 3);
    for (int i = 0; i < 100000; ++i) {
        s->QueueIntArg(i);
        s->Call("two");
        ASSERT_LE(s->GetTop(), 2);
    }
}

// An object is passed as the number its GetScriptHandle returned when it was queued. A null object
// is passed as 0.
TEST(ScriptState, ObjectArgumentsArriveAsTheirHandleAtQueueTime)
{
    struct Object : cScriptObject
    {
        int32_t handle = 0;
        int32_t GetScriptHandle() const override { return handle; }
    } object;
    object.handle = 12345;
    auto s = MakeState("ScriptState.objects", "function f(a, b) return type(a), a, b end");
    s->QueueObjectArg(&object);
    object.handle = 7; // the value queued is the one of queue time
    s->QueueObjectArg(nullptr);
    s->Call("f");
    ASSERT_EQ(s->GetTop(), 3);
    EXPECT_EQ(s->GetString(1), "number");
    EXPECT_EQ(s->GetInt(2), 12345);
    EXPECT_EQ(s->GetInt(3), 0);
}

// Conversions traced: halves round away from zero (2.5 gives 3, -2.5 gives -3). Strings are
// parsed, including padded hex (" 0x10 " gives 16). ±1e300 clamp to the int32 limits. NaN, a
// non-numeric string and a boolean all give 0.
TEST(ScriptState, IntegersAreTheNearestClampedAndNeverUndefined)
{
    auto s = MakeState("ScriptState.ints", R"(
        function values() return 2.5, -2.5, 2.49, "7.6", " 0x10 ", 1e300, -1e300, 0/0, "x", true end)");
    s->Call("values");
    const int32_t expect[] = {3, -3, 2, 8, 16, INT32_MAX, INT32_MIN, 0, 0, 0};
    ASSERT_EQ(s->GetTop(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s->GetInt(i + 1), expect[i]) << i + 1;
}
