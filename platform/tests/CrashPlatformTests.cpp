// The crash handler's system side, outside any crash.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "PlatCrash.h"

// Long enough that an address a few bytes in is still inside it.
__attribute__((noinline)) int PlatMarkerFunction(int x)
{
    // The volatile store and the loop keep the body from being folded away, so pc + 3 in
    // SymbolsAndLines still falls inside this function.
    volatile int v = x;
    for (int i = 0; i < x; ++i)
        v = v * 5 + i;
    return v;
}

namespace {

TEST(CrashPlatform, MemoryProbeNeverFaults)
{
    const char text[] = "readable";
    char out[sizeof text] = {};
    EXPECT_TRUE(plat::CrashReadMemory(reinterpret_cast<uintptr_t>(text), out, sizeof text));
    EXPECT_STREQ(out, text);
    // Address 0x10 is not expected to be readable; the probe must return false instead of
    // faulting.
    EXPECT_FALSE(plat::CrashReadMemory(0x10, out, 4));
    // A PROT_NONE page is mapped but unreadable, so only a probe that survives the fault can
    // report false for it.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    EXPECT_FALSE(plat::CrashReadMemory(reinterpret_cast<uintptr_t>(page), out, 4));
    ::munmap(page, 4096);
}

TEST(CrashPlatform, ModulesListTheProgramWithItsBuildId)
{
    // Static, so the 250 entries do not sit on the test's stack.
    static plat::CrashModule modules[250];
    size_t count = 0;
    ASSERT_TRUE(plat::CrashListModules(modules, 250, count));
    char exe[4096];
    ASSERT_TRUE(plat::CrashProgramPath(exe, sizeof exe));
    // The marker function lives in the test program itself, so the module holding it must carry
    // the program's own path.
    const plat::CrashModule* m =
        plat::CrashFindModule(modules, count, reinterpret_cast<uintptr_t>(&PlatMarkerFunction));
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->path, exe);
    EXPECT_EQ(m->buildIdSize, 20u); // GNU build id (SHA-1)
    EXPECT_EQ(plat::CrashFindModule(modules, count, 0x10), nullptr);
    // Capacity too small: the listing fails as a whole.
    EXPECT_FALSE(plat::CrashListModules(modules, 1, count));
    EXPECT_EQ(count, 0u);
}

TEST(CrashPlatform, CodeAddresses)
{
    int local = 0;
    // A function address counts as code; a stack slot and address 0x10 do not.
    EXPECT_TRUE(plat::IsCodeAddress(reinterpret_cast<const void*>(&PlatMarkerFunction)));
    EXPECT_FALSE(plat::IsCodeAddress(&local));
    EXPECT_FALSE(plat::IsCodeAddress(reinterpret_cast<const void*>(0x10)));
}

TEST(CrashPlatform, SymbolsAndLines)
{
    ASSERT_TRUE(plat::InstallCrashHandler(nullptr)); // readies the symbol reader
    // The lookups below rely on the symbol reader staying ready after the handler is removed.
    plat::RemoveCrashHandler();
    plat::CrashSymbol sym;
    const auto pc = reinterpret_cast<uintptr_t>(&PlatMarkerFunction);
    plat::CrashLookupSymbol(pc + 3, false, sym);
    EXPECT_STREQ(sym.name, "PlatMarkerFunction");
    EXPECT_EQ(sym.displacement, 3u);
    const std::string file = sym.file;
    // The file is matched as a substring, since the stored path may carry folders in front of the
    // name.
    EXPECT_NE(file.find("CrashPlatformTests.cpp"), std::string::npos) << file;
    EXPECT_GT(sym.line, 0);
    // An address outside any module still fills the symbol, with an empty name.
    plat::CrashLookupSymbol(0x10, false, sym);
    EXPECT_STREQ(sym.name, "");
}

TEST(CrashPlatform, EveryThreadGetsItsOwnAlternateStack)
{
    // A fresh thread is used so that the scope starts from whatever alternate stack a new thread
    // has, and the main thread's stack is left alone.
    std::thread worker([] {
        stack_t before{}, inside{}, after{};
        ::sigaltstack(nullptr, &before);
        {
            plat::SignalStackScope scope;
            ::sigaltstack(nullptr, &inside);
        }
        ::sigaltstack(nullptr, &after);
        EXPECT_FALSE(inside.ss_flags & SS_DISABLE);
        EXPECT_GE(inside.ss_size, 256u * 1024);
        // The thread's previous stack (a sanitizer's, or none) comes back.
        EXPECT_EQ(after.ss_sp, before.ss_sp);
        EXPECT_EQ(after.ss_size, before.ss_size);
        EXPECT_EQ(after.ss_flags & SS_DISABLE, before.ss_flags & SS_DISABLE);
    });
    worker.join();
}

TEST(CrashPlatform, PublishedFoldersAndLocalTime)
{
    char out[64];
    plat::SetCrashLogFolder("\\tmp\\logs\\");
    EXPECT_TRUE(plat::GetCrashLogFolder(out, sizeof out));
    EXPECT_STREQ(out, "\\tmp\\logs\\");
    // A 5-byte buffer holds 4 characters plus the terminator, and a cut result still returns true.
    EXPECT_TRUE(plat::GetCrashLogFolder(out, 5)); // cut, terminated
    EXPECT_STREQ(out, "\\tmp");
    // An empty folder counts as unset, so reading it fails.
    plat::SetCrashLogFolder("");
    EXPECT_FALSE(plat::GetCrashLogFolder(out, sizeof out));

    plat::CrashTime t;
    plat::CrashLocalTime(t);
    const time_t now = ::time(nullptr);
    struct tm local;
    ::localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0, while CrashTime holds the calendar year
    // and months 1 to 12.
    EXPECT_EQ(t.year, local.tm_year + 1900);
    EXPECT_EQ(t.month, local.tm_mon + 1);
    EXPECT_EQ(t.day, local.tm_mday);
    // The times are compared as seconds since midnight, with 2 s of slack because the two clocks
    // are read at different moments.
    const int a = t.hour * 3600 + t.minute * 60 + t.second;
    const int b = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    EXPECT_LE(std::abs(a - b), 2);
}

} // namespace
