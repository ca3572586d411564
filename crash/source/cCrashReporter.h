#pragma once
#include <cstdint>

#include "PlatCrash.h"

// Turns a fault into a text report beside the log, a minidump, and a start
// of the external report program. Installed by static initialisation before
// the program's entry (link the crash_startup objects) and active for the
// whole run.
//
// Report "<program>_crash.txt": the date, the loaded modules, a one-line fault
// description with symbol and source line, the registers (64-bit layout:
// RAX..RSI / RDI..RIP and flags / R8..R12 / R13..R15 / segments) and the
// stack walked from the faulting instruction. Dump
// "<program>_crush<YYYYMMDD>-<hhmmss>.dmp". Both in the log's folder; when
// that cannot be written, in the user-data folder.
class cCrashReporter
{
public:
    using tCallback = int (*)(const plat::CrashInfo* info);

    // The program started after a report, relative to the log's folder.
    static constexpr const char* kReportProgram = "bin\\mb.dll";

    // Callback := OnCrash, handler installed; the symbol path is set.
    static bool Install();
    // A callback that is not code is refused (false). The first callback
    // installs the fault handler; none removes it and puts back what was there.
    static bool SetCallback(tCallback callback);
    static tCallback GetCallback();
    // Runs the callback for a fault; 0 when there is none ("not handled").
    static int Filter(const plat::CrashInfo* info);
    // Writes the report and the dump, starts the report program; 1.
    static int OnCrash(const plat::CrashInfo* info);
    // The last step at process exit: the previous handlers come back.
    static void RestoreAtExit();
    // The folder current at install + "\..\pdb\". Symbols are read from the
    // modules themselves (and the system's debug folders) on this platform.
    static const char* GetSymbolPath();
    // How long the report may take before the process is ended anyway.
    static void SetWatchdogSeconds(unsigned seconds);
};
