// What a script read from a data file may reach of the host system.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "cMemoryStream.h"
#include "cScriptState.h"

namespace {

TEST(ScriptSandbox, NoCommandsFilesEnvironmentOrExit)
{
    LogCapture log;
    cScriptState state(cName("sandbox"), cMemoryStream(std::string_view(
        "kinds = {}\n"
        "for _, n in ipairs({'execute', 'exit', 'getenv', 'remove', 'rename', 'tmpname', 'setlocale',\n"
        "                    'time', 'clock', 'date', 'difftime'}) do kinds[#kinds + 1] = n .. '=' .. type(os[n]) end\n"
        "kinds[#kinds + 1] = 'dofile=' .. type(dofile)\n"
        "kinds[#kinds + 1] = 'loadfile=' .. type(loadfile)\n"
        "kinds[#kinds + 1] = 'loadstring=' .. type(loadstring)\n"
        "function get() return table.concat(kinds, ' ') end\n")));
    state.Call("get");
    EXPECT_EQ(state.GetString(-1), "execute=nil exit=nil getenv=nil remove=nil rename=nil tmpname=nil setlocale=nil "
                                   "time=function clock=function date=function difftime=function dofile=nil "
                                   "loadfile=nil loadstring=function");
    EXPECT_EQ(log.Text(), "");
}

} // namespace
