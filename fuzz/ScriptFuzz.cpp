// A script's text loaded as a resource from a pack: its main chunk runs,
// "using" brings in itself or a helper, and a few global functions are
// called. Each run is bounded by budgets of this target's own (the engine
// sets none): instructions, memory held, and memory handed out over the run
// (string work, which instructions do not measure), so endless or greedy
// scripts end as script errors.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <lua5.1/lua.hpp>

#include "cResourcesContainer.h"
#include "cScriptResource.h"
#include "cScriptServer.h"

namespace {

constexpr int kInstructionStep = 100;
constexpr int kInstructionSteps = 2000; // 200 000 instructions a run
// Checked by the hook, so the error is raised inside the script's call.
constexpr size_t kMemoryBudget = 16u << 20;
constexpr size_t kAllocationBudget = 64u << 20;
// Beyond this the allocator refuses large blocks (a huge string) at once;
// small ones always pass, so the engine's own allocations outside any
// script call never fail (Lua would end the process).
constexpr size_t kHardMemoryLimit = 32u << 20;
constexpr size_t kLargeBlock = 64u << 10;

struct Budget
{
    size_t bytes = 0;     // held now
    size_t allocated = 0; // handed out so far
    int steps = 0;
};

void* LimitedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<Budget*>(ud);
    if (newSize == 0) {
        std::free(ptr);
        budget->bytes -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > kLargeBlock && budget->bytes + (newSize - oldSize) > kHardMemoryLimit)
        return nullptr; // Lua raises "not enough memory"
    void* p = std::realloc(ptr, newSize);
    if (p) {
        budget->bytes = budget->bytes - oldSize + newSize;
        if (newSize > oldSize)
            budget->allocated += newSize;
    }
    return p;
}

void CountInstructions(lua_State* L, lua_Debug*)
{
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    auto* budget = static_cast<Budget*>(ud);
    if (++budget->steps > kInstructionSteps)
        luaL_error(L, "instruction budget spent");
    if (budget->bytes > kMemoryBudget || budget->allocated > kAllocationBudget)
        luaL_error(L, "memory budget spent");
}

int Panic(lua_State*)
{
    std::abort();
}

std::string U32(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// A pack of two "scripts" records: fz_main (the input) and fz_helper.
std::string Pack(const std::string& main)
{
    static const std::string helper = "helper_value = (helper_value or 0) + 1\nfunction helper(x) return x end\n";
    std::string head = "rpfe" + U32(3);
    for (const char* name : {"fz_main", "scripts", "fz_helper"})
        head += U32(uint32_t(std::string(name).size())) + name;
    head += U32(2);
    uint32_t offset = uint32_t(head.size() + 32);
    head += U32(offset) + U32(uint32_t(main.size())) + U32(1) + U32(0);
    head += U32(offset + uint32_t(main.size())) + U32(uint32_t(helper.size())) + U32(1) + U32(2);
    return head + main + helper;
}

} // namespace

// Every state the engine makes gets this target's budgets (linked with
// --wrap=luaL_newstate).
extern "C" lua_State* __wrap_luaL_newstate()
{
    auto* budget = new Budget;
    lua_State* L = lua_newstate(LimitedAlloc, budget);
    if (!L) {
        delete budget;
        return nullptr;
    }
    lua_atpanic(L, Panic);
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, kInstructionStep);
    return L;
}

// The budget goes with the state.
extern "C" void __real_lua_close(lua_State* L);
extern "C" void __wrap_lua_close(lua_State* L)
{
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    __real_lua_close(L);
    delete static_cast<Budget*>(ud);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 10))
        return 0;
    static bool ready = [] {
        cScriptServer::Instance(); // registers the type and the native functions
        return true;
    }();
    (void)ready;
    std::string pack = Pack(std::string(reinterpret_cast<const char*>(data), size));
    cResourcesContainer container;
    if (!container.OpenPack(new cMemoryStream(pack), "fuzz"))
        std::abort();
    {
        cResourcePtr<cScriptResource> script;
        SetScriptByName(script, "fz_main");
        if (!script)
            std::abort();
        if (cScriptState* state = script->GetState()) {
            for (const char* function : {"main", "OnEnter", "update"}) {
                state->QueueIntArg(1);
                state->QueueStringArg("fuzz");
                state->Call(function);
            }
        }
    }
    return 0;
}
