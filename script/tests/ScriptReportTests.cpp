/*
 * Checks how script failures reach the log. A syntax error, a runtime error in the main chunk and
 * one in a called function each give one report naming the script and the line, while calling a
 * function that isn't there stays silent. Native functions that throw C++ exceptions become script
 * errors at the calling line, which a script may also catch with pcall, and the state keeps
 * working. An error raised outside every protected call ends the process with a fatal report.
 */
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>
#include <stdexcept>

#include "ErrorReport.h"
#include "LogCapture.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cScriptState.h"

TEST(ScriptReports, EachFailureIsReportedOnceWithItsPlace)
{
    LogCapture log;
    struct Case
    {
        const char* script;
        const char* call;
        const char* where; // Lua's message names the script and the line
    } cases[] = {
        {"function broken( return end", nullptr, "script\\source\\cScriptState(55):Error!\nScript['ScriptReports.s'] error: ScriptReports.s:1: "},
        {"x = nil + 1", nullptr, "script\\source\\cScriptState(61):Error!\nScript['ScriptReports.s'] error: ScriptReports.s:1: "},
        {"function f() error('bad') end", "f", "script\\source\\cScriptState(161):Error!\nScript['ScriptReports.s'] error: ScriptReports.s:1: "},
    };
    for (const auto& c : cases) {
        log.Clear();
        // A fresh state per case; main chunk errors are reported from within the constructor
        // itself.
        cScriptState s(cName("ScriptReports.s"), cMemoryStream(std::string_view(c.script)));
        if (c.call)
            s.Call(c.call);
        // "Error: \n" begins each report, so a count of one means no failure is reported twice.
        EXPECT_EQ(log.Count("Error: \n"), 1) << c.script << "\n" << log.Text();
        EXPECT_EQ(log.Count(c.where), 1) << c.script << "\n" << log.Text();
    }
    log.Clear();
    cScriptState quiet(cName("ScriptReports.quiet"), cMemoryStream(std::string_view("function g() end")));
    // A missing global function is no error and logs nothing.
    quiet.Call("not_there");
    quiet.Call("g");
    EXPECT_EQ(log.Text(), "");
}

TEST(ScriptReports, LogWritesOneLinePerArgument)
{
    LogCapture log;
    // select('#', ...) counts log's results; the nil argument is written as an empty line.
    cScriptState s(cName("ScriptReports.log"), cMemoryStream(std::string_view("function f() return select('#', log(1, nil, 'text')) end")));
    s.Call("f");
    EXPECT_EQ(log.Text(), "1\n\ntext\n");
    EXPECT_EQ(s.GetInt(-1), 0); // "log" returns nothing
}

namespace {

// Native callbacks that throw: Std a standard exception after pushing a value, Other an int.
struct Thrower
{
    void Std(cScriptCall* call)
    {
        std::string held(100, 'x'); // a C++ local that must be destroyed normally
        call->state->PushString(held);
        throw std::runtime_error("no such item");
    }
    void Other(cScriptCall*) { throw 7; }
};

} // namespace

// A C++ exception never crosses Lua's frames: it becomes a script error at
// the calling line, reported once where the script was run, and the state
// goes on working.
TEST(ScriptReports, ThrowingFunctionGivesAScriptReportAndTheStateStaysUsable)
{
    Thrower t;
    // Registered with the shared script server, so states made after this see them as global
    // functions.
    RegisterScriptFunction(cScriptServer::Instance(), "ScriptReports_throw", MakeCallback(&t, &Thrower::Std));
    RegisterScriptFunction(cScriptServer::Instance(), "ScriptReports_other", MakeCallback(&t, &Thrower::Other));
    struct Case
    {
        const char* script;
        const char* call;
        const char* where;
        const char* what;
    } cases[] = {
        {"function f() ScriptReports_throw() end\nfunction g() return 5 end", "f",
         "script\\source\\cScriptState(161):Error!\nScript['ScriptReports.t'] error: ",
         ":1: ScriptReports_throw: no such item\n"},
        {"function g() return 5 end\nScriptReports_other()", nullptr,
         "script\\source\\cScriptState(61):Error!\nScript['ScriptReports.t'] error: ",
         ":2: ScriptReports_other: unknown exception\n"},
        {"function g() return 5 end\nfunction f() return pcall(ScriptReports_throw) end", "f", nullptr,
         nullptr}, // the script catches it itself
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        log.Clear();
        cScriptState s(cName("ScriptReports.t"), cMemoryStream(std::string_view(c.script)));
        if (c.call)
            s.Call(c.call);
        if (c.where) {
            EXPECT_EQ(log.Count(c.where), 1) << log.Text();
            EXPECT_EQ(log.Count(c.what), 1) << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "");
            // pcall's results sit at the bottom of the stack: false reads as 0 through GetInt, and
            // index 2 holds the message.
            EXPECT_EQ(s.GetInt(1), 0); // pcall's false
            EXPECT_NE(s.GetString(2).find("no such item"), std::string::npos);
        }
        // The next outermost Call clears the earlier results, so g's 5 is alone on the stack
        // whatever the case left.
        s.Call("g");
        EXPECT_EQ(s.GetTop(), 1);
        EXPECT_EQ(s.GetInt(1), 5);
    }
}

// An error outside every protected call ends the process with a fatal
// report naming the script, instead of ending it silently.
TEST(ScriptReports, PanicIsAFatalReport)
{
    // lua_call outside any lua_pcall sends the error to the state's panic path, which must exit
    // with kFatalExitCode and name the script.
    EXPECT_EXIT(
        {
            const std::string_view script = "function f() error('lost') end";
            cScriptState s(cName("ScriptReports.panic"), cMemoryStream(script));
            lua_State* L = s.GetLua();
            lua_getfield(L, LUA_GLOBALSINDEX, "f");
            lua_call(L, 0, 0);
        },
        ::testing::ExitedWithCode(kFatalExitCode),
        "Fatal error: \nscript\\\\source\\\\cScriptState\\(20\\):Fatal Error!\n"
        "Script\\['ScriptReports.panic'\\] error: unprotected error: .*lost");
}
