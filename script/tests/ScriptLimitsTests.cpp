// Script code that never returns on its own: a close request ends it, and a
// state's memory has a ceiling. Either way the script fails with a reported
// error and the state stays usable.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "PlatCloseRequest.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cScriptState.h"
#include "cThread.h"

namespace {

// One way a script can keep running for ever; ok() lets the test prove afterwards that the same
// state still runs code.
struct cEndlessCase
{
    const char* name;
    const char* script; // each defines ok(), returning 7
    const char* call;   // the function that never returns; null: the main chunk
};

// Each case is a different place a close error might be swallowed or outrun: pcall and xpcall
// catch errors, an xpcall handler loops too, a coroutine runs on its own Lua thread, and the
// recursion case catches stack overflows in a loop. Every one must still end with exactly one
// report.
const cEndlessCase kEndless[] = {
    {"main_chunk", "function ok() return 7 end\nwhile true do end\n", nullptr},
    {"function", "function ok() return 7 end\nfunction run() while true do end end\n", "run"},
    {"pcall_catches", "function ok() return 7 end\n"
                      "function run() while true do pcall(function() while true do end end) end end\n",
     "run"},
    {"xpcall_handler_loops", "function ok() return 7 end\n"
                             "function run()\n"
                             "  while true do xpcall(function() while true do end end, function() while true do end end) end\n"
                             "end\n",
     "run"},
    {"coroutine", "function ok() return 7 end\n"
                  "function run()\n"
                  "  local co = coroutine.create(function() while true do end end)\n"
                  "  while true do coroutine.resume(co) end\n"
                  "end\n",
     "run"},
    {"recursion_caught", "function ok() return 7 end\n"
                         "function deep(n) return deep(n + 1) + 1 end\n"
                         "function run() while true do pcall(deep, 0) end end\n",
     "run"},
};

// Lets gtest print a failing parameter by its case name rather than as a dump of the struct's
// bytes.
void PrintTo(const cEndlessCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptEndless : public ::testing::TestWithParam<cEndlessCase>
{
protected:
    // Takes any request left by an earlier test, so each case starts with none waiting; TearDown
    // takes this case's own.
    void SetUp() override { plat::TakeCloseRequest(); }
    void TearDown() override { plat::TakeCloseRequest(); }
};

TEST_P(ScriptEndless, CloseRequestFromAnotherThreadEndsIt)
{
    const cEndlessCase& c = GetParam();
    LogCapture log;
    const std::string name = std::string("limits.") + c.name;
    // The request comes about 100 ms later from another thread, while the script is already
    // spinning in the constructor or in Call.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        plat::RequestClose();
    });
    // With a null call the main chunk's loop runs here, inside the constructor, and the close
    // request ends it there.
    auto state = std::make_unique<cScriptState>(cName(name), cMemoryStream(std::string_view(c.script)));
    if (c.call) {
        // Call returns 0 whether the function returns or fails, so this only checks that control
        // came back.
        EXPECT_EQ(state->Call(c.call), 0);
    }
    closer.join();
    // Exactly one report: a catching pcall, a looping handler or a coroutine must neither let the
    // script carry on past the close nor have it reported twice.
    EXPECT_EQ(log.Count("Script['" + name + "'] error: "), 1) << log.Text();
    EXPECT_EQ(log.Count("stopped: the program is closing"), 1) << log.Text();

    // The window takes the request; then the state runs scripts as before.
    EXPECT_TRUE(plat::TakeCloseRequest());
    // The request has been taken, so ok() runs to its end, returns 7 and adds no report: the count
    // of "Script['" stays at 1.
    state->Call("ok");
    EXPECT_EQ(state->GetInt(-1), 7);
    EXPECT_EQ(log.Count("Script['"), 1) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Loops, ScriptEndless, ::testing::ValuesIn(kEndless),
                         [](const ::testing::TestParamInfo<cEndlessCase>& p) { return std::string(p.param.name); });

TEST(ScriptCloseCheck, ScriptsShorterThanTheCheckRunDespiteAWaitingRequest)
{
    // A request waits only until the window takes it; short scripts (the
    // ones the close itself runs) are not cut.
    plat::TakeCloseRequest();
    LogCapture log;
    // sum's 1000 additions end before kCloseCheckInstructions pass, so no close check is made
    // before it returns 1 + ... + 1000 = 1000 * 1001 / 2 = 500500.
    cScriptState state(cName("limits.short"), cMemoryStream(std::string_view(
        "function sum() local s = 0 for i = 1, 1000 do s = s + i end return s end\n")));
    plat::RequestClose();
    state.Call("sum");
    EXPECT_EQ(state.GetInt(-1), 500500);
    // An empty log: a waiting request by itself is no error for code that ends before the check.
    EXPECT_EQ(log.Text(), "");
    // A plain TEST has no TearDown, so the request made above is taken here.
    plat::TakeCloseRequest();
}

// The window takes a close request on the main thread, then waits for the
// workers; a worker's script that had not yet seen the request must still
// end. The worker stops at a gate until the request is made and taken.
struct cWorkerCase
{
    const char* name;
    bool gateBeforeState; // the gate before the state is made, else the script calls it
    const char* script;
    const char* call; // called after the main chunk; null: none
};

// The request comes before the worker's state exists, while its main chunk runs, or inside a later
// Call; in the last two the script itself reaches the gate through limits_gate, registered by the
// test.
const cWorkerCase kWorker[] = {
    {"before_the_script_starts", true, "while true do end\n", nullptr},
    {"while_its_state_is_made", false, "limits_gate()\nwhile true do end\n", nullptr},
    {"during_its_run", false, "function run() limits_gate() while true do end end\n", "run"},
};

void PrintTo(const cWorkerCase& c, std::ostream* os)
{
    *os << c.name;
}

// A one-shot meeting point: the worker says it has arrived and blocks until the test opens the
// gate. Both flags only go from false to true.
class cGate
{
public:
    // Marks the gate reached and wakes WaitReached, then blocks until Open; the predicate wait
    // copes with spurious wakeups and with Open coming first.
    void Pass()
    {
        std::unique_lock<std::mutex> guard(mLock);
        mReached = true;
        mChanged.notify_all();
        mChanged.wait(guard, [this] { return mOpen; });
    }
    // Returns once Pass has been entered, so the worker is parked and has not yet run the loop
    // behind the gate.
    void WaitReached()
    {
        std::unique_lock<std::mutex> guard(mLock);
        mChanged.wait(guard, [this] { return mReached; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mOpen = true;
        mChanged.notify_all();
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mReached = false;
    bool mOpen = false;
};

// Runs one case's script on a thread of its own; the constructor starts the thread and the
// destructor stops it.
class cScriptWorker : public cThread
{
public:
    cScriptWorker(const cWorkerCase& c, cGate& gate) : mCase(c), mGate(gate) { Start(); }
    ~cScriptWorker() override { Stop(); }
    bool Step() override
    {
        // Only the first case is held here, before any state exists; the others reach the gate
        // from their script.
        if (mCase.gateBeforeState)
            mGate.Pass();
        // The state lives only for this step, so it is made, run and destroyed on the worker's
        // thread.
        cScriptState state(cName(std::string("worker.") + mCase.name), cMemoryStream(std::string_view(mCase.script)));
        if (mCase.call)
            state.Call(mCase.call);
        return false;
    }

private:
    const cWorkerCase& mCase;
    // The gate is declared before the worker in the test, so it outlives the worker that refers to
    // it.
    cGate& mGate;
};

class ScriptOnWorker : public ::testing::TestWithParam<cWorkerCase>
{
protected:
    void SetUp() override { plat::TakeCloseRequest(); }
    void TearDown() override { plat::TakeCloseRequest(); }
};

TEST_P(ScriptOnWorker, CloseTakenBeforeTheWorkerSawItStillEndsItsScript)
{
    const cWorkerCase& c = GetParam();
    LogCapture log;
    cGate gate;
    // The closure holds the test's gate by reference, so a script calling limits_gate blocks in
    // native code until the test opens it.
    RegisterScriptFunction(cScriptServer::Instance(), "limits_gate",
                           MakeFunctionCallback<void(cScriptCall*)>([&gate](cScriptCall*) { gate.Pass(); }));
    cScriptWorker worker(c, gate);
    // The worker is parked at the gate and has not run the loop, so it cannot have seen the
    // request made next.
    gate.WaitReached();
    plat::RequestClose();
    ASSERT_TRUE(plat::TakeCloseRequest()); // the window has it; the worker never saw it
    gate.Open();

    // StopAllThreads runs on another thread so that a script that never ends shows up as a timeout
    // instead of a hung test run.
    auto stopped = std::async(std::launch::async, [] { StopAllThreads(); });
    if (stopped.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // The worker's script would hold the program for ever.
        std::fprintf(stderr, "StopAllThreads still waits for the worker's script\n");
        // _Exit skips destructors, which would wait again on the same hung worker.
        std::_Exit(1);
    }
    EXPECT_EQ(log.Count("Script['worker." + std::string(c.name) + "'] error: "), 1) << log.Text();
    EXPECT_EQ(log.Count("stopped: the program is closing"), 1) << log.Text();
    // After the stop neither the close request nor the stopping-all flag is left set for later
    // tests.
    EXPECT_FALSE(plat::IsCloseRequested());
    EXPECT_FALSE(IsStoppingAllThreads());
}

INSTANTIATE_TEST_SUITE_P(Orders, ScriptOnWorker, ::testing::ValuesIn(kWorker),
                         [](const ::testing::TestParamInfo<cWorkerCase>& p) { return std::string(p.param.name); });

struct cGreedyCase
{
    const char* name;
    const char* script; // grow() allocates without end; ok() returns 7
};

// 1 MiB strings (1048576 bytes) kept in a local table; 8192 pieces of 65536 bytes joined into one,
// 8192 * 65536 = 512 MiB, twice the 256 MiB ceiling; a string doubled without end; and a global
// that keeps its memory after the error.
const cGreedyCase kGreedy[] = {
    {"strings_in_a_local_table", "function ok() return 7 end\n"
                                 "function grow() local t = {} local i = 0 local mb = string.rep('x', 1048576)\n"
                                 "  while true do i = i + 1 t[i] = mb .. i end\n"
                                 "end\n"},
    {"one_huge_string", "function ok() return 7 end\n"
                        "function grow() local t = {} for i = 1, 8192 do t[i] = string.rep('x', 65536) end\n"
                        "  return table.concat(t) end\n"},
    {"doubling", "function ok() return 7 end\nfunction grow() local s = 'x' while true do s = s .. s end end\n"},
    // The memory stays held: later calls still work beside it.
    {"kept_in_a_global", "function ok() return 7 end\n"
                         "kept = {}\n"
                         "mb = string.rep('y', 1048576)\n"
                         "function grow() while true do kept[#kept + 1] = mb .. #kept end end\n"},
};

void PrintTo(const cGreedyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptMemory : public ::testing::TestWithParam<cGreedyCase>
{
};

TEST_P(ScriptMemory, AllocationLoopStopsAtTheCeiling)
{
    const cGreedyCase& c = GetParam();
    LogCapture log;
    const std::string name = std::string("memory.") + c.name;
    cScriptState state(cName(name), cMemoryStream(std::string_view(c.script)));
    // grow fails with the "not enough memory" script error, reported once.
    state.Call("grow");
    EXPECT_EQ(log.Count("Script['" + name + "'] error: not enough memory"), 1) << log.Text();
    // The count never passes the ceiling, even right after the refusal.
    EXPECT_LE(state.MemoryInUse(), cScriptState::kMemoryCeiling);
    // ok needs little memory, so it still returns 7, even where kept_in_a_global holds memory
    // close to the ceiling.
    state.Call("ok");
    EXPECT_EQ(state.GetInt(-1), 7);
    EXPECT_EQ(log.Count("Script['"), 1) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Loops, ScriptMemory, ::testing::ValuesIn(kGreedy),
                         [](const ::testing::TestParamInfo<cGreedyCase>& p) { return std::string(p.param.name); });

// make must raise the count by at least 4194304 bytes (4 MiB); after drop and eight collections it
// must fall back to within 65536 bytes of where it began.
TEST(ScriptMemoryCount, StateMemoryIsCounted)
{
    cScriptState state(cName("memory.counted"), cMemoryStream(std::string_view("function make() big = string.rep('z', 4194304) end\n"
                                                                              "function drop() big = nil for i = 1, 8 do collectgarbage() end end\n")));
    const size_t before = state.MemoryInUse();
    // Even a fresh state holds its libraries and globals, so the count is above zero.
    EXPECT_GT(before, 0u);
    state.Call("make");
    EXPECT_GE(state.MemoryInUse(), before + 4194304);
    state.Call("drop");
    EXPECT_LT(state.MemoryInUse(), before + 65536);
}

} // namespace

namespace {

// xpcall must give Lua's own results: true and the values on success, false and the handler's
// value on an error, and false with "error in error handling" when the handler itself fails; none
// of these is a host report.
TEST(ScriptXpcall, ResultsAsLuasOwn)
{
    LogCapture log;
    cScriptState state(cName("xpcall"), cMemoryStream(std::string_view(
        "function passes() return xpcall(function() return 1, 2 end, error) end\n"
        "function handled() return xpcall(function() error('boom', 0) end, function(m) return 'handled ' .. m end) end\n"
        "function handlerFails() return xpcall(function() error('x') end, function() error('y') end) end\n"
        "function joined(f) local r = {f()} for i = 1, #r do r[i] = tostring(r[i]) end return table.concat(r, ' ') end\n"
        "function all() return joined(passes) .. '|' .. joined(handled) .. '|' .. joined(handlerFails) end\n")));
    // joined turns each xpcall's results into text with tostring, so the booleans show as true and
    // false.
    state.Call("all");
    EXPECT_EQ(state.GetString(-1), "true 1 2|false handled boom|false error in error handling");
    EXPECT_EQ(log.Text(), "");
}

} // namespace
