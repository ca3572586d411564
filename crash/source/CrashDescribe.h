#pragma once
#include <cstddef>
#include <cstdint>

#include "PlatCrash.h"

// The text pieces of a crash report. Every function may run in the fault
// handler; the texts live in one shared buffer of 1024 characters, valid
// until the next call (the process ends after its first report).

// Exception codes a fault maps to.
constexpr uint32_t kExceptionAccessViolation = 0xC0000005;
constexpr uint32_t kExceptionStackOverflow = 0xC00000FD;
// abort(): the code a fatal application exit carries; it has no name.
constexpr uint32_t kExceptionFatalAppExit = 0x40000015;

// The exception code of a fault.
uint32_t ExceptionCodeOf(const plat::CrashInfo& info);
// "EXCEPTION_..." for the codes that have a name, else null.
const char* ExceptionName(uint32_t code);

// Stack line detail flags.
enum : uint32_t
{
    STACK_PARAMS = 1,
    STACK_MODULE = 2,
    STACK_SYMBOL = 4,
    STACK_LINE = 8,
    STACK_ALL = 15,
};

// Reads the loaded modules once per report (up to 250); later look-ups use
// that list. False when they could not be listed.
bool RefreshCrashModules();
const plat::CrashModule* CrashModules(size_t& count);
// The file name part of a path.
const char* BaseNameOf(const char* path);
// The running program's file name without folder and extension.
const char* ProgramName();

// One line: program, exception, module, address, symbol and source line.
const char* DescribeFault(const plat::CrashInfo* info);
// The register text (64-bit layout).
const char* DescribeRegisters(const plat::CrashInfo* info);
// Stack frames from the faulting instruction outwards, one per call; null
// at the end of the walk or at a frame in no known module.
const char* StackLineFirst(uint32_t flags, const plat::CrashInfo* info);
const char* StackLineNext(uint32_t flags, const plat::CrashInfo* info);
// The modules section of the report, written to the open file.
void ListLoadedModules(int file);
