#pragma once
#include <cstddef>
#include <cstdint>

#include "PlatCrash.h"

// Writes a minidump of a crashed process in the standard format that
// debuggers read (lldb: "lldb -c file.dmp"), the way dumps of Linux
// processes are written: processor architecture AMD64, platform Linux, the
// exception code is the signal number and the flags its sub-code.
//
// Streams: system information, the exception (signal, address, the
// engine's exception code as the first parameter), a thread list with the
// crashing thread only (its registers and stack memory), the module list
// (file names and ELF build ids, so the debugger finds the files and their
// symbols), a memory list (the stack, the bytes around the faulting
// instruction and the modules' data segments, so globals can be read), the
// process id and the system's map of the process as text.
//
// Everything is laid out in memory reserved beforehand and written with plain
// writes; stack memory goes from the stack straight to the file. Safe in the
// fault handler.
class cMinidumpWriter
{
public:
    // Bytes of stack kept: from just below the stack pointer upwards.
    static constexpr size_t kStackBytes = 256 * 1024;
    // Data segments beyond this total are left out.
    static constexpr size_t kDataBytes = 64 * 1024 * 1024;
    static constexpr size_t kMaxDataRanges = 1024;

    static bool Write(int file, const plat::CrashInfo& info, uint32_t exceptionCode,
                      const plat::CrashModule* modules, size_t moduleCount);
};
