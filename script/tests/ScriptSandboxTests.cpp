// What a script read from a data file may reach of the host system.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "cMemoryStream.h"
#include "cScriptState.h"

namespace {

// The main chunk records the type Lua reports for each os function and each loading or dumping
// function; nil means the state does not offer it. Of these, only the os time functions and
// loadstring remain.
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
        "kinds[#kinds + 1] = 'load=' .. type(load)\n"
        "kinds[#kinds + 1] = 'dump=' .. type(string.dump)\n"
        "kinds[#kinds + 1] = 'newproxy=' .. type(newproxy)\n"
        "function get() return table.concat(kinds, ' ') end\n")));
    state.Call("get");
    EXPECT_EQ(state.GetString(-1), "execute=nil exit=nil getenv=nil remove=nil rename=nil tmpname=nil setlocale=nil "
                                   "time=function clock=function date=function difftime=function dofile=nil "
                                   "loadfile=nil loadstring=function load=nil dump=nil newproxy=nil");
    EXPECT_EQ(log.Text(), "");
}

// Precompiled input is refused both as a script's main chunk and through loadstring, which still
// compiles text.
TEST(ScriptSandbox, PrecompiledChunksAreRefused)
{
    LogCapture log;
    // A binary main chunk: refused and reported, the state stays usable.
    cScriptState binary(cName("binary"), cMemoryStream(std::string_view("\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00", 12)));
    EXPECT_NE(log.Text().find("precompiled chunks are not accepted"), std::string::npos) << log.Text();

    cScriptState text(cName("text"), cMemoryStream(std::string_view(
        "function get()\n"
        "  local f, message = loadstring('\\27Lua\\81\\0junk')\n"
        "  local g = loadstring('return 6 * 7')\n"
        "  return tostring(f) .. ' ' .. tostring(message) .. ' ' .. g()\n"
        "end\n")));
    text.Call("get");
    // The refused loadstring gives nil and a message ending in the refusal, and the text chunk
    // 'return 6 * 7' gives 42.
    EXPECT_EQ(text.GetString(-1), "nil \x1bLua\x51: precompiled chunks are not accepted 42");
}

} // namespace
