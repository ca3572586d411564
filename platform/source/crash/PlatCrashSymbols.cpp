// Symbols and source lines through GCC's libbacktrace, which allocates with
// mmap and may be used from a signal handler; names are demangled by
// libiberty's callback demangler, which allocates nothing.
#include "PlatCrash.h"
#include "PlatCrashInternal.h"

#include <backtrace.h>
#include <cstddef>
#include <cstring>

// From libiberty (its own header clashes with the C library's basename).
extern "C" int cplus_demangle_v3_callback(const char* mangled, int options,
                                          void (*callback)(const char*, size_t, void*), void* opaque);

namespace plat {

namespace {

backtrace_state* gState = nullptr;

void IgnoreError(void*, const char*, int) {}

void CopyCut(char* dst, size_t capacity, const char* src)
{
    size_t n = std::strlen(src);
    if (n >= capacity)
        n = capacity - 1;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

struct cDemangleOut
{
    char* text;
    size_t capacity;
    size_t length;
};

void AppendDemangled(const char* piece, size_t size, void* opaque)
{
    auto* out = static_cast<cDemangleOut*>(opaque);
    const size_t room = out->capacity - 1 - out->length;
    const size_t n = size < room ? size : room;
    std::memcpy(out->text + out->length, piece, n);
    out->length += n;
    out->text[out->length] = 0;
}

void SetName(CrashSymbol& sym, const char* raw)
{
    cDemangleOut out{sym.name, sizeof sym.name, 0};
    sym.name[0] = 0;
    // No parameter list: the report adds "()" itself.
    if (!cplus_demangle_v3_callback(raw, 0, AppendDemangled, &out) || out.length == 0)
        CopyCut(sym.name, sizeof sym.name, raw);
}

struct cLookup
{
    CrashSymbol* sym;
    uintptr_t pc;
};

void OnSymbol(void* data, uintptr_t, const char* symname, uintptr_t symval, uintptr_t)
{
    auto* l = static_cast<cLookup*>(data);
    if (!symname)
        return;
    SetName(*l->sym, symname);
    l->sym->displacement = l->pc - symval;
}

int OnLine(void* data, uintptr_t, const char* filename, int lineno, const char* function)
{
    auto* l = static_cast<cLookup*>(data);
    if (filename && l->sym->file[0] == 0) {
        CopyCut(l->sym->file, sizeof l->sym->file, filename);
        l->sym->line = lineno;
    }
    if (function && l->sym->name[0] == 0)
        SetName(*l->sym, function);
    return 1; // the innermost (inlined) place is the one that counts
}

} // namespace

void CrashPrepareSymbols()
{
    if (!gState)
        gState = backtrace_create_state(nullptr, 0, IgnoreError, nullptr);
}

void CrashLookupSymbol(uintptr_t pc, bool isReturnAddress, CrashSymbol& out)
{
    out = CrashSymbol();
    // Nothing is mapped in the lowest 64 KiB (the kernel's mmap_min_addr);
    // the debug information of a position-dependent program gives such
    // addresses to code the linker dropped.
    if (!gState || pc < 0x10000)
        return;
    const uintptr_t at = isReturnAddress ? pc - 1 : pc;
    cLookup l{&out, pc};
    backtrace_syminfo(gState, at, OnSymbol, IgnoreError, &l);
    const bool hadName = out.name[0] != 0;
    backtrace_pcinfo(gState, at, OnLine, IgnoreError, &l);
    if (!hadName)
        out.displacement = 0;
}

} // namespace plat
