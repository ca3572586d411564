/*
 * Tests how script function arguments convert from inside a Lua state. A registered reader reads
 * argument 1 as every kind and hands each reading back. A probe script calls it with one
 * expression at a time, and the test compares the results with a table of expected conversions. A
 * second test checks that a script call is allowed on the thread marked as the game thread, and
 * that on any other thread it is refused with one log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "LogCapture.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cScriptState.h"
#include "state/ScriptArgs.h"

namespace ScriptArgsTests {

namespace {

// A script function that reads argument 1 in every kind and returns what it
// read: bool, int, float, text, then the argument count.
struct Reader
{
    void Read(cScriptCall* call)
    {
        cScriptArgs args(call);
        bool b = args.Bool(1);
        int32_t i = args.Int(1);
        float f = args.Float(1);
        std::string t = args.Text(1);
        int count = args.Count();
        // The five returns come back in this order, so the probe's locals b, i, f, t and n take
        // them by position.
        args.ReturnBool(b);
        args.ReturnInt(i);
        args.ReturnFloat(f);
        args.ReturnText(t);
        args.ReturnInt(count);
    }
};

} // namespace

TEST(ScriptArgs, ConversionsThroughALuaState)
{
    Reader reader;
    RegisterScriptFunction(cScriptServer::Instance(), "args_read", MakeCallback(&reader, &Reader::Read));
    // Each row gives the readings that one argument expression should produce. The int column
    // rounds halves away from zero: "2.5" gives 3, "-2.5" gives -3 and "1.49" gives 1. "1e12" is
    // clamped to INT32_MAX.
    struct Case
    {
        const char* argument; // Lua expression
        double b;             // the boolean as the number it comes back as
        int32_t i;
        float f;
        const char* text;
    } cases[] = {
        {"0", 1, 0, 0.0f, "0"},
        {"false", 0, 0, 0.0f, ""},
        {"nil", 0, 0, 0.0f, ""},
        {"true", 1, 0, 0.0f, ""},
        {"2.5", 1, 3, 2.5f, "2.5"},
        {"-2.5", 1, -3, -2.5f, "-2.5"},
        {"1.49", 1, 1, 1.49f, "1.49"},
        {"'12'", 1, 12, 12.0f, "12"},
        {"' 7.6 '", 1, 8, 7.6f, " 7.6 "},
        {"'abc'", 1, 0, 0.0f, "abc"},
        {"''", 1, 0, 0.0f, ""},
        {"{}", 1, 0, 0.0f, ""},
        {"1e12", 1, INT32_MAX, 1e12f, "1000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // The probe returns type(b) ahead of the five read values, so one call yields six results.
        // The first of them checks the boolean's Lua type.
        std::string text = std::string("function probe() local b, i, f, t, n = args_read(") + c.argument +
                           ") return type(b), b, i, f, t, n end";
        cScriptState state(cName("args_probe"), cMemoryStream(text));
        state.Call("probe");
        // Anything other than six results means the reader's returns were not all passed through,
        // so the checks below would read the wrong slots.
        ASSERT_EQ(state.GetTop(), 6);
        EXPECT_EQ(state.GetString(1), "number"); // booleans come back as numbers
        EXPECT_EQ(state.GetFloat(2), c.b);
        EXPECT_EQ(state.GetInt(3), c.i);
        EXPECT_FLOAT_EQ(state.GetFloat(4), c.f);
        EXPECT_EQ(state.GetString(5), c.text);
        // Every case passes exactly one argument, so the count is always 1.
        EXPECT_EQ(state.GetInt(6), 1);
    }
    // A missing argument reads as nil; the count says what was given.
    cScriptState state(cName("args_none"), cMemoryStream("function probe() return args_read() end"));
    state.Call("probe");
    // With no argument, the probe returns args_read's results directly, with no type(b) in front.
    // That makes five results, and slot 5 is the count.
    ASSERT_EQ(state.GetTop(), 5);
    EXPECT_EQ(state.GetInt(1), 0);
    EXPECT_EQ(state.GetString(4), "");
    EXPECT_EQ(state.GetInt(5), 0);
}

TEST(ScriptArgs, CallsOffTheGameThreadAreRefusedWithAReport)
{
    LogCapture log;
    // Only the thread that calls MarkGameThread passes the check. The lambda below runs on a new
    // thread, so the same function name is refused there.
    MarkGameThread();
    EXPECT_TRUE(AllowScriptCallHere("game_movie"));
    bool allowed = true;
    std::thread other([&] { allowed = AllowScriptCallHere("game_movie"); });
    other.join();
    EXPECT_FALSE(allowed);
    // The count must be exactly 1, so the allowed call on the game thread logs nothing.
    EXPECT_EQ(log.Count("Script function 'game_movie' called off the game thread; refused"), 1);
}

} // namespace ScriptArgsTests
