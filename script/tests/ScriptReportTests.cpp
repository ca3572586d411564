#include <gtest/gtest.h>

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
        const char* where;
    } cases[] = {
        {"function broken( return end", nullptr, "script\\source\\cScriptState(55):Error!\nScript['ScriptReports.s'] error: "},
        {"x = nil + 1", nullptr, "script\\source\\cScriptState(61):Error!\nScript['ScriptReports.s'] error: "},
        {"function f() error('bad') end", "f", "script\\source\\cScriptState(161):Error!\nScript['ScriptReports.s'] error: "},
    };
    for (const auto& c : cases) {
        log.Clear();
        cScriptState s(cName("ScriptReports.s"), cMemoryStream(std::string_view(c.script)));
        if (c.call)
            s.Call(c.call);
        EXPECT_EQ(log.Count("Error: \n"), 1) << c.script << "\n" << log.Text();
        EXPECT_EQ(log.Count(c.where), 1) << c.script << "\n" << log.Text();
    }
    log.Clear();
    cScriptState quiet(cName("ScriptReports.quiet"), cMemoryStream(std::string_view("function g() end")));
    quiet.Call("not_there");
    quiet.Call("g");
    EXPECT_EQ(log.Text(), "");
}

TEST(ScriptReports, LogWritesOneLinePerArgument)
{
    LogCapture log;
    cScriptState s(cName("ScriptReports.log"), cMemoryStream(std::string_view("function f() return select('#', log(1, nil, 'text')) end")));
    s.Call("f");
    EXPECT_EQ(log.Text(), "1\n\ntext\n");
    EXPECT_EQ(s.GetInt(-1), 0); // "log" returns nothing
}
