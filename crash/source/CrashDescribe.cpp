/*
 * Builds the text lines of a crash report into one fixed 1024-character buffer, using static
 * arrays and no heap. The module list is read into a table of 250 entries, either lazily by the
 * first address look-up or explicitly through RefreshCrashModules, and all module look-ups here go
 * through it. ExceptionCodeOf maps a platform signal to a code and ExceptionName turns that code
 * into text via kNames. StackLineFirst resets the frame cursor that StackLineNext advances, so a
 * walk starts with First, and each returned line must be used before the next call overwrites the
 * buffer.
 */
#include "CrashDescribe.h"

#include <cstring>

#include "cCrashText.h"

namespace {

constexpr size_t kMaxModules = 250;

// Shared by DescribeFault, DescribeRegisters, the stack lines and ListLoadedModules; each call
// overwrites it.
char gText[1024];
plat::CrashModule gModules[kMaxModules];
size_t gModuleCount = 0;
// Set before the listing runs, so a failed listing is not retried by ModuleAt.
bool gModulesRead = false;
size_t gNextFrame = 0;
char gProgramName[512];
// Symbol result shared by the fault line and the stack lines, filled by CrashLookupSymbol.
plat::CrashSymbol gSymbol;

struct cCodeName
{
    uint32_t code;
    const char* name;
};

const cCodeName kNames[] = {
    {0x80000001, "EXCEPTION_GUARD_PAGE"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
};

const plat::CrashModule* ModuleAt(uintptr_t address)
{
    // The first look-up of a report reads the module list; later ones reuse it.
    if (!gModulesRead)
        RefreshCrashModules();
    return plat::CrashFindModule(gModules, gModuleCount, address);
}

// ", name()+0012 byte(s)" or ", name"; false when the name had to be cut
// (the text ends there). `space` is the blank the fault line keeps after a
// name at displacement 0.
bool AddSymbol(cCrashText& t, const plat::CrashSymbol& sym, size_t limit, bool space)
{
    t.Add(", ");
    const size_t len = std::strlen(sym.name);
    // Room is measured after the ", " was added; for example length 700 and limit 718 leave 18, so
    // a 30-character name is cut to 18 and false tells the caller to stop.
    const size_t room = limit > t.Length() ? limit - t.Length() : 0;
    if (len > room) {
        t.AddCut(sym.name, room);
        return false;
    }
    t.Add(sym.name);
    // Displacement 12 prints as "()+0012 byte(s)", padded to four digits.
    if (sym.displacement != 0)
        t.Add("()+").AddDec(static_cast<int64_t>(sym.displacement), 4).Add(" byte(s)");
    else if (space)
        t.Add(" ");
    return true;
}

void AddLine(cCrashText& t, const plat::CrashSymbol& sym, size_t limit)
{
    t.Add(", ");
    const size_t len = std::strlen(sym.file);
    const size_t room = limit > t.Length() ? limit - t.Length() : 0;
    if (len > room) {
        t.AddCut(sym.file, room);
        return;
    }
    t.Add(sym.file).Add(", line ").AddDec(sym.line, 4);
}

} // namespace

uint32_t ExceptionCodeOf(const plat::CrashInfo& info)
{
    using plat::CrashDetail;
    // Every code returned here except kExceptionFatalAppExit appears in kNames, so only an abort
    // falls back to the signal text in DescribeFault.
    switch (info.kind) {
    case plat::CrashSignal::Segv:
        return info.stackOverflow ? kExceptionStackOverflow : kExceptionAccessViolation;
    case plat::CrashSignal::Bus:
        return info.detail == CrashDetail::Misaligned ? 0x80000002 : 0xC0000006;
    case plat::CrashSignal::Ill:
        return info.detail == CrashDetail::PrivilegedOpcode ? 0xC0000096 : 0xC000001D;
    case plat::CrashSignal::Fpe:
        switch (info.detail) {
        case CrashDetail::IntDivide: return 0xC0000094;
        case CrashDetail::IntOverflow: return 0xC0000095;
        case CrashDetail::FltDivide: return 0xC000008E;
        case CrashDetail::FltOverflow: return 0xC0000091;
        case CrashDetail::FltUnderflow: return 0xC0000093;
        case CrashDetail::FltInexact: return 0xC000008F;
        case CrashDetail::FltSubscript: return 0xC000008C;
        default: return 0xC0000090;
        }
    case plat::CrashSignal::Trap:
        return info.detail == CrashDetail::Trace ? 0x80000004 : 0x80000003;
    case plat::CrashSignal::Abort:
        return kExceptionFatalAppExit;
    }
    return kExceptionAccessViolation;
}

const char* ExceptionName(uint32_t code)
{
    for (const cCodeName& n : kNames)
        if (n.code == code)
            return n.name;
    return nullptr;
}

bool RefreshCrashModules()
{
    gModulesRead = true;
    return plat::CrashListModules(gModules, kMaxModules, gModuleCount);
}

const plat::CrashModule* CrashModules(size_t& count)
{
    count = gModuleCount;
    return gModules;
}

const char* BaseNameOf(const char* path)
{
    const char* base = path;
    // Both slash kinds count as separators; "C:\game\run.exe" gives "run.exe" and a path ending in
    // a separator gives an empty name.
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

const char* ProgramName()
{
    char path[4096];
    // When the path cannot be read, the literal "program" comes back instead of gProgramName.
    if (!plat::CrashProgramPath(path, sizeof path))
        return "program";
    cCrashText t(gProgramName, sizeof gProgramName);
    const char* base = BaseNameOf(path);
    const char* dot = std::strrchr(base, '.');
    // Cuts at the last dot of the base name: "run.exe" gives "run", "a.b.exe" gives "a.b", and a
    // name without a dot is kept whole.
    t.AddCut(base, dot ? static_cast<size_t>(dot - base) : SIZE_MAX);
    return gProgramName;
}

const char* DescribeFault(const plat::CrashInfo* info)
{
    if (!info)
        return nullptr;
    cCrashText t(gText, sizeof gText);
    char path[4096];
    t.Add(plat::CrashProgramPath(path, sizeof path) ? BaseNameOf(path) : "program").Add(" caused an ");
    const uint32_t code = ExceptionCodeOf(*info);
    const char* name = ExceptionName(code);
    t.Add(name ? name : plat::CrashSignalText(info->signal));
    const uintptr_t pc = info->regs.rip;
    const plat::CrashModule* module = ModuleAt(pc);
    t.Add(" in module ").Add(module ? BaseNameOf(module->path) : "<UNKNOWN>");
    t.Add(" at ").AddHex(info->regs.cs, 4).Add(":").AddHex(pc, 16);
    // Without a known module the line ends after the address and no symbol is looked up.
    if (!module)
        return gText;
    plat::CrashLookupSymbol(pc, false, gSymbol);
    // A name cut at the limit ends the line, so no file part follows it.
    if (gSymbol.name[0] && !AddSymbol(t, gSymbol, 718, true))
        return gText;
    if (gSymbol.file[0])
        AddLine(t, gSymbol, 714);
    return gText;
}

const char* DescribeRegisters(const plat::CrashInfo* info)
{
    if (!info)
        return nullptr;
    const plat::CrashRegisters& r = info->regs;
    cCrashText t(gText, sizeof gText);
    t.Add("RAX=").AddHex(r.rax, 16).Add("  RBX=").AddHex(r.rbx, 16).Add("  RCX=").AddHex(r.rcx, 16);
    t.Add("  RDX=").AddHex(r.rdx, 16).Add("  RSI=").AddHex(r.rsi, 16).Add("\n");
    t.Add("RDI=").AddHex(r.rdi, 16).Add("  RBP=").AddHex(r.rbp, 16).Add("  RSP=").AddHex(r.rsp, 16);
    t.Add("  RIP=").AddHex(r.rip, 16).Add("  FLG=").AddHex(r.eflags, 8).Add("\n");
    t.Add("R8=").AddHex(r.r8, 16).Add("   R9=").AddHex(r.r9, 16).Add("   R10=").AddHex(r.r10, 16);
    t.Add("  R11=").AddHex(r.r11, 16).Add("  R12=").AddHex(r.r12, 16).Add("\n");
    t.Add("R13=").AddHex(r.r13, 16).Add("  R14=").AddHex(r.r14, 16).Add("  R15=").AddHex(r.r15, 16).Add("\n");
    t.Add("CS=").AddHex(r.cs, 4).Add("   DS=").AddHex(r.ds, 4).Add("  SS=").AddHex(r.ss, 4);
    t.Add("  ES=").AddHex(r.es, 4).Add("   FS=").AddHex(r.fs, 4).Add("  GS=").AddHex(r.gs, 4);
    return gText;
}

const char* StackLineFirst(uint32_t flags, const plat::CrashInfo* info)
{
    gNextFrame = 0;
    return StackLineNext(flags, info);
}

const char* StackLineNext(uint32_t flags, const plat::CrashInfo* info)
{
    if (!info || gNextFrame >= info->frameCount)
        return nullptr;
    // The index advances before the module check, so a frame outside every module returns null and
    // ends the caller's loop.
    const size_t index = gNextFrame++;
    const plat::CrashFrame& frame = info->frames[index];
    const plat::CrashModule* module = ModuleAt(frame.pc);
    if (!module)
        return nullptr;
    cCrashText t(gText, sizeof gText);
    t.AddHex(info->regs.cs, 4).Add(":").AddHex(frame.pc, 16);
    if (flags & STACK_PARAMS) {
        uint64_t params[4] = {};
        // Four 64-bit words are read from the frame's cfa; a zero cfa or a failed read prints all
        // four as zero.
        if (frame.cfa == 0 || !plat::CrashReadMemory(frame.cfa, params, sizeof params))
            std::memset(params, 0, sizeof params);
        t.Add(" (");
        for (int i = 0; i < 4; ++i)
            t.Add(i ? " 0x" : "0x").AddHex(params[i], 16);
        t.Add(")");
    }
    if (flags & STACK_MODULE)
        t.Add(" ").Add(BaseNameOf(module->path));
    if (flags & (STACK_SYMBOL | STACK_LINE))
        plat::CrashLookupSymbol(frame.pc, index > 0, gSymbol);
    if ((flags & STACK_SYMBOL) && gSymbol.name[0] && !AddSymbol(t, gSymbol, 718, false))
        return gText;
    if ((flags & STACK_LINE) && gSymbol.file[0])
        AddLine(t, gSymbol, 714);
    return gText;
}

void ListLoadedModules(int file)
{
    // Reads the module list again, so this section and later address look-ups use the same fresh
    // list.
    if (!RefreshCrashModules()) {
        static const char failed[] = "Failed getting loaded modules for this process!\n";
        plat::CrashWriteFile(file, failed, sizeof failed - 1);
    } else {
        for (size_t i = 0; i < gModuleCount; ++i) {
            cCrashText t(gText, sizeof gText);
            t.Add("   0x").AddHex(gModules[i].base, 16).Add(" - ").Add(gModules[i].path).Add("\n");
            plat::CrashWriteFile(file, t.Text(), t.Length());
        }
    }
    plat::CrashWriteFile(file, "\n", 1);
}
