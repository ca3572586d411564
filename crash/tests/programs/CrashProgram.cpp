// Faults on purpose, one kind per run, with the crash reporter installed by
// static initialisation.
//   crash_program <kind> <log folder or "-"> <user-data folder>
// Kinds: segv bus ill fpe trap abort overflow wild smashed worker hang refault none.
// The log folder "-" keeps the log in the current folder. The user-data
// folder "xdg" is the one the game finds (XDG_DATA_HOME), with the log in
// its folder "logs".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "cCrashReporter.h"
#include "cThread.h"
#include "win32.h"

volatile int gZero = 0;
// Changed at run time: the dump's copy of the data segment shows 777.
volatile int gMarker = 0x5eed;
volatile int* volatile gNull = nullptr;

__attribute__((noinline)) void FaultSegv()
{
    *gNull = 42;
}

__attribute__((noinline)) void FaultBus()
{
    // A mapped file with no bytes behind the page.
    const int fd = ::memfd_create("empty", 0);
    auto* p = static_cast<volatile char*>(::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    std::printf("%d\n", p[0]);
}

// A call through a pointer to an address no module holds.
__attribute__((noinline)) void FaultWild()
{
    auto target = reinterpret_cast<void (*)()>(static_cast<uintptr_t>(0x10 + gZero));
    target();
}

// Faults with the stack and frame pointers aimed at unreadable memory: the
// unwinder faults too when it follows them.
__attribute__((noinline)) void FaultSmashed()
{
    asm volatile("mov $0x10, %%rbp\n\tmov $0x10, %%rsp\n\tmovl $42, (%0)" : : "r"(gNull) : "memory");
}

__attribute__((noinline)) void FaultIll()
{
    __builtin_trap();
}

__attribute__((noinline)) void FaultFpe()
{
    std::printf("%d\n", 7 / gZero);
}

__attribute__((noinline)) void FaultTrap()
{
    asm volatile("int3");
}

__attribute__((noinline)) void FaultAbort()
{
    std::abort();
}

__attribute__((noinline)) int Recurse(int depth)
{
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    if (depth < 0) // never: the stack runs out first
        return 0;
    return Recurse(depth + 1) + pad[0];
}

__attribute__((noinline)) void FaultOverflow()
{
    std::printf("%d\n", Recurse(0));
}

__attribute__((noinline)) void RunFault(const std::string& kind)
{
    if (kind == "segv" || kind == "worker" || kind == "hang" || kind == "refault")
        FaultSegv();
    else if (kind == "bus")
        FaultBus();
    else if (kind == "ill")
        FaultIll();
    else if (kind == "fpe")
        FaultFpe();
    else if (kind == "trap")
        FaultTrap();
    else if (kind == "abort")
        FaultAbort();
    else if (kind == "overflow")
        FaultOverflow();
    else if (kind == "wild")
        FaultWild();
    else if (kind == "smashed")
        FaultSmashed();
}

class cFaultThread : public cThread
{
public:
    bool Step() override
    {
        RunFault("worker");
        return false;
    }
};

int HangingCallback(const plat::CrashInfo*)
{
    for (;;)
        ::pause();
}

int FaultingCallback(const plat::CrashInfo*)
{
    FaultFpe();
    return 1;
}

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string kind = argv[1];
    gMarker = 777;
    PlaceLog();
    // "xdg": the user-data folder as the game finds it, the log in its
    // folder "logs".
    const bool found = std::strcmp(argv[3], "xdg") == 0;
    const std::string user = found ? AppendBackslash(FindUserDataFolder()) : std::string(argv[3]);
    if (std::strcmp(argv[2], "-") != 0) {
        StartLog();
        SetLogFolder(found ? user + "logs\\" : std::string(argv[2]));
    }
    SetUserDataFolder(user);
    if (const char* seconds = std::getenv("CRASH_WATCHDOG"))
        cCrashReporter::SetWatchdogSeconds(static_cast<unsigned>(std::atoi(seconds)));
    if (kind == "hang")
        cCrashReporter::SetCallback(&HangingCallback);
    if (kind == "refault")
        cCrashReporter::SetCallback(&FaultingCallback);
    if (kind == "worker") {
        cFaultThread thread;
        thread.Start();
        for (;;)
            ::pause();
    }
    RunFault(kind);
    std::printf("no fault\n");
    return 0;
}
