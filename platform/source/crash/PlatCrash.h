#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The operating-system side of the crash reporter: fault signals on an
// alternate stack, the register context, modules, symbols, the stack walk,
// and the file and process calls a handler may make.
//
// Everything marked "handler-safe" may run inside the fault handler: it takes
// no lock, allocates nothing and calls only async-signal-safe system calls.
// The rest is called while the program runs normally.

namespace plat {

enum class CrashSignal : uint8_t
{
    Segv,  // invalid memory access
    Bus,   // bus error (misaligned, or a mapped file cut short)
    Ill,   // illegal instruction
    Fpe,   // arithmetic error
    Trap,  // breakpoint or trace trap
    Abort, // abort()
};

// What the system said about the cause.
enum class CrashDetail : uint8_t
{
    None,
    NotMapped,        // no memory at the address
    AccessDenied,     // memory there, but not with that access
    Misaligned,
    IllegalOpcode,
    PrivilegedOpcode,
    IntDivide,
    IntOverflow,
    FltDivide,
    FltOverflow,
    FltUnderflow,
    FltInexact,
    FltInvalid,
    FltSubscript,
    Breakpoint,
    Trace,
};

// x86-64 general registers as the fault left them.
struct CrashRegisters
{
    uint64_t rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
    uint64_t rip;
    uint32_t eflags;
    uint16_t cs, ds, es, fs, gs, ss;
    uint32_t mxcsr;
    bool hasFloat;
    uint8_t fxsave[512]; // FXSAVE layout, when hasFloat
};

struct CrashFrame
{
    uintptr_t pc;  // the faulting instruction, then return addresses
    uintptr_t cfa; // the caller's stack pointer before the call (0 unknown)
};

constexpr size_t kCrashMaxFrames = 256;

struct CrashInfo
{
    int signal = 0;            // the system's signal number
    CrashSignal kind = CrashSignal::Segv;
    CrashDetail detail = CrashDetail::None;
    bool stackOverflow = false;
    bool writeAccess = false;  // memory faults: the access was a write
    bool execAccess = false;   // memory faults: an instruction fetch
    uintptr_t dataAddress = 0; // memory faults: the address touched
    uint32_t threadId = 0;     // the system's thread id
    int code = 0;              // the system's sub-code of the signal
    CrashRegisters regs{};
    uintptr_t stackLow = 0, stackHigh = 0; // the faulting thread's stack mapping
    size_t frameCount = 0;     // walked from the faulting instruction
    CrashFrame frames[kCrashMaxFrames];
};

// Called on the faulting thread, on its alternate stack. The result is
// ignored; afterwards the process ends with the fault's signal, or, when the
// filter returns 0 and another handler was installed before ours, that one
// runs.
using CrashFilter = int (*)(const CrashInfo* info);

// Installs the handler for the six fault signals (first call stores the
// handlers that were there before) and gives the calling thread its
// alternate stack. Also loads what the handler will need later (unwinder,
// symbol reader, time zone). False when the system refused.
bool InstallCrashHandler(CrashFilter filter);
// Puts the stored handlers back.
void RemoveCrashHandler();
bool IsCrashHandlerInstalled();
// Seconds the handler may take before the watchdog ends the process with
// the fault's signal (default 20).
void SetCrashWatchdogSeconds(unsigned seconds);

// Gives the calling thread an alternate signal stack of its own for its
// lifetime, so that a stack overflow there can still be reported. A thread
// that has a big enough one already keeps it.
class SignalStackScope
{
public:
    SignalStackScope();
    ~SignalStackScope();
    SignalStackScope(const SignalStackScope&) = delete;
    SignalStackScope& operator=(const SignalStackScope&) = delete;

private:
    void* mStack = nullptr;
    size_t mSize = 0;
    void* mOldStack = nullptr;
    size_t mOldSize = 0;
    int mOldFlags = 0;
};

// --- Handler-safe memory and modules ---

// Copies memory that may be unreadable; false (nothing promised in out) when
// any byte cannot be read.
bool CrashReadMemory(uintptr_t address, void* out, size_t size);

struct CrashModule
{
    uintptr_t base = 0; // lowest mapping of the file
    uintptr_t end = 0;  // end of its highest mapping
    char path[512] = {};
    uint8_t buildId[40] = {};
    uint32_t buildIdSize = 0;
};

// Lists the ELF files mapped into the process, from the system's map of this
// process. False (count 0) when it cannot be read or holds more than
// capacity modules.
bool CrashListModules(CrashModule* out, size_t capacity, size_t& count);
struct CrashRange
{
    uintptr_t start = 0, end = 0;
};
// The writable memory of the listed modules: their data mappings and the
// zero-filled mapping that directly follows one. False when more than
// capacity ranges.
bool CrashListDataSegments(const CrashModule* modules, size_t moduleCount, CrashRange* out, size_t capacity,
                           size_t& count);
// The module holding the address, or null. Reads a copy made by the last
// CrashListModules call.
const CrashModule* CrashFindModule(const CrashModule* modules, size_t count, uintptr_t address);
// The raw text of the system's map of this process (for the dump); the
// length, cut to capacity.
size_t CrashReadMapsText(char* out, size_t capacity);
// True when the address lies in executable memory of this process.
bool IsCodeAddress(const void* address);

// --- Handler-safe symbols ---

struct CrashSymbol
{
    char name[512] = {};       // demangled when possible; empty: none found
    uintptr_t displacement = 0; // from the symbol's start
    char file[512] = {};       // empty: no line known
    int line = 0;
};

// Symbol and source line of an address. A return address is looked up one
// byte back so that the line is the call's, not the next statement's.
void CrashLookupSymbol(uintptr_t pc, bool isReturnAddress, CrashSymbol& out);

// --- Handler-safe files, folders, time and processes ---

struct CrashTime
{
    int year, month, day, hour, minute, second;
};
// Local time; the time zone offset is the one read at install.
void CrashLocalTime(CrashTime& out);
// Seconds since 1970 (UTC).
uint32_t CrashUnixTime();

// Engine paths (backslashes) for the handler's use. Stored in fixed buffers;
// readable from the handler at any time.
void SetCrashLogFolder(const std::string& folder);
void SetCrashUserDataFolder(const std::string& folder);
// Copies of the stored folders (engine paths, as given); false when empty.
bool GetCrashLogFolder(char* out, size_t capacity);
bool GetCrashUserDataFolder(char* out, size_t capacity);

// The running program's full path (native).
bool CrashProgramPath(char* out, size_t capacity);
bool CrashChangeFolder(const char* enginePath);
// Opens for writing (created, emptied); -1 on failure.
int CrashCreateFile(const char* enginePath);
// Writes every byte; memory that cannot be read is written as zeros.
bool CrashWriteFile(int file, const void* data, size_t size);
void CrashCloseFile(int file);
// Starts the program (engine path, relative to the current folder) with no
// arguments when it exists and may be run; does not wait.
bool CrashStartProgram(const char* enginePath);
// Standard error.
void CrashDebugOutput(const char* text);
// The system's name for a signal ("Segmentation fault", ...).
const char* CrashSignalText(int signal);
uint32_t CrashCurrentThreadId();
uint32_t CrashProcessId();

struct CrashSystem
{
    uint16_t processorLevel;   // cpu family
    uint16_t processorRevision; // model << 8 | stepping
    uint8_t processorCount;
    uint32_t vendor[3];
    uint32_t version, features, extendedFeatures;
    uint32_t kernelMajor, kernelMinor, kernelPatch;
    char description[256];     // "Linux <release> <version> <machine>"
};
void CrashSystemInfo(CrashSystem& out);

} // namespace plat
