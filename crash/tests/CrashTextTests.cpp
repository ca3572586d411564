// The report's text pieces and the dump layout, built from made-up faults
// in a running process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "CrashDescribe.h"
#include "TempFolder.h"
#include "cCrashReporter.h"
#include "cCrashText.h"
#include "cMinidumpWriter.h"

// Long enough that an address a few bytes in is still inside it.
__attribute__((noinline)) int MarkerFunction(int x)
{
    // Writing through a volatile keeps the loop from being folded away, so the function body stays
    // several bytes long and a pc a few bytes past its start still resolves to it.
    volatile int v = x;
    for (int i = 0; i < x; ++i)
        v = v * 3 + i;
    return v;
}

namespace {

// The handler's symbol reader is readied by installing; the handler itself
// is taken out again.
void ReadySymbols()
{
    cCrashReporter::Install();
    cCrashReporter::SetCallback(nullptr);
}

// Builds the smallest crash record the formatters accept: a segmentation fault at pc with one
// stack frame whose second field (cfa) is zero. Code segment 0x33 is what appears as the "0033:"
// prefix of every printed address.
plat::CrashInfo FaultAt(uintptr_t pc)
{
    plat::CrashInfo info;
    info.signal = SIGSEGV;
    info.kind = plat::CrashSignal::Segv;
    info.regs.rip = pc;
    info.regs.cs = 0x33;
    info.frames[0] = {pc, 0};
    info.frameCount = 1;
    return info;
}

// Checks the fixed-width formatting and the truncation rule of cCrashText.
TEST(CrashText, NumbersAreZeroPaddedAndTextIsCutAtTheBuffer)
{
    char buf[32];
    cCrashText t(buf, sizeof buf);
    // Each Add call returns the builder, so the calls chain; hex and decimal widths pad with
    // leading zeros ("0033", "0007"), and without a width a negative number prints as is.
    t.AddHex(0x33, 4).Add(":").AddHex(0xABCDEF, 8).Add(" ").AddDec(7, 4).Add(" ").AddDec(-12);
    EXPECT_STREQ(t.Text(), "0033:00ABCDEF 0007 -12");
    t.Clear();
    // 16 hex digits plus the 19-character string would need 35 bytes, but a 32-byte buffer keeps
    // 31 characters and a terminator, so only "0123456789ABCDE" of the string survives.
    t.AddHex(0xFFFFFFFFFFFFFFFFull, 16).Add("0123456789ABCDEFXYZ");
    EXPECT_EQ(t.Length(), sizeof buf - 1);
    EXPECT_STREQ(t.Text(), "FFFFFFFFFFFFFFFF0123456789ABCDE");
}

TEST(CrashText, ExceptionNamesAndCodes)
{
    EXPECT_STREQ(ExceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_STREQ(ExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_STREQ(ExceptionName(0x80000001), "EXCEPTION_GUARD_PAGE");
    // ExceptionCodeOf still yields this code for an abort, so a code can exist without a name.
    EXPECT_EQ(ExceptionName(0x40000015), nullptr);
    EXPECT_EQ(ExceptionName(0), nullptr);

    using K = plat::CrashSignal;
    using D = plat::CrashDetail;
    struct Row
    {
        K kind;
        D detail;
        bool overflow;
        uint32_t code;
    };
    // A stack overflow turns a plain segmentation fault into its own code, and a floating-point
    // fault with no detail still maps to a code of its own.
    const Row rows[] = {
        {K::Segv, D::NotMapped, false, 0xC0000005}, {K::Segv, D::NotMapped, true, 0xC00000FD},
        {K::Bus, D::Misaligned, false, 0x80000002}, {K::Bus, D::NotMapped, false, 0xC0000006},
        {K::Ill, D::IllegalOpcode, false, 0xC000001D}, {K::Ill, D::PrivilegedOpcode, false, 0xC0000096},
        {K::Fpe, D::IntDivide, false, 0xC0000094}, {K::Fpe, D::IntOverflow, false, 0xC0000095},
        {K::Fpe, D::FltDivide, false, 0xC000008E}, {K::Fpe, D::FltOverflow, false, 0xC0000091},
        {K::Fpe, D::FltUnderflow, false, 0xC0000093}, {K::Fpe, D::FltInexact, false, 0xC000008F},
        {K::Fpe, D::FltSubscript, false, 0xC000008C}, {K::Fpe, D::None, false, 0xC0000090},
        {K::Trap, D::Breakpoint, false, 0x80000003}, {K::Trap, D::Trace, false, 0x80000004},
        {K::Abort, D::None, false, 0x40000015},
    };
    for (const Row& r : rows) {
        plat::CrashInfo info;
        info.kind = r.kind;
        info.detail = r.detail;
        info.stackOverflow = r.overflow;
        // On failure the kind and detail are printed as numbers so the failing row can be found.
        EXPECT_EQ(ExceptionCodeOf(info), r.code) << static_cast<int>(r.kind) << "/" << static_cast<int>(r.detail);
    }
}

TEST(CrashText, FaultAtAFunctionStartNamesItAndItsLine)
{
    // The symbol reader must be ready before a name and source line can be looked up.
    ReadySymbols();
    const auto pc = reinterpret_cast<uintptr_t>(&MarkerFunction);
    const plat::CrashInfo info = FaultAt(pc);
    const std::string text = DescribeFault(&info);
    char hex[17];
    // Sixteen upper-case hex digits, the same width the description prints.
    std::snprintf(hex, sizeof hex, "%016lX", static_cast<unsigned long>(pc));
    // Displacement 0 keeps the blank after the name.
    EXPECT_EQ(text.rfind("crash_tests caused an EXCEPTION_ACCESS_VIOLATION in module crash_tests at 0033:" +
                             std::string(hex) + ", MarkerFunction , ",
                         0),
              0u)
        << text;
    // The source line is printed zero-padded; MarkerFunction sits early enough in this file that
    // its number begins with "00".
    EXPECT_NE(text.find("CrashTextTests.cpp, line 00"), std::string::npos) << text;
}

TEST(CrashText, FaultOutsideEveryModuleHasNoSymbol)
{
    const plat::CrashInfo info = FaultAt(0x10);
    // With no module and no symbol, the description stops right after the address.
    EXPECT_STREQ(DescribeFault(&info),
                 "crash_tests caused an EXCEPTION_ACCESS_VIOLATION in module <UNKNOWN> at 0033:0000000000000010");
    // The walk ends at a frame in no module.
    EXPECT_EQ(StackLineFirst(STACK_ALL, &info), nullptr);
}

TEST(CrashText, RegistersIn64BitLayout)
{
    plat::CrashInfo info;
    plat::CrashRegisters& r = info.regs;
    // The comma operator runs the assignments in order in one statement; each register gets a
    // distinct value so a swapped column would show.
    r.rax = 1, r.rbx = 2, r.rcx = 3, r.rdx = 4, r.rsi = 5, r.rdi = 6, r.rbp = 7, r.rsp = 8, r.rip = 0x1122334455667788;
    r.r8 = 9, r.r9 = 10, r.r10 = 11, r.r11 = 12, r.r12 = 13, r.r13 = 14, r.r14 = 15, r.r15 = 16;
    r.eflags = 0x246, r.cs = 0x33, r.ds = 0, r.ss = 0x2b, r.es = 0, r.fs = 0, r.gs = 0;
    // Columns have fixed widths, so the two-letter names R8 and R9 and the segment names CS and ES
    // carry extra blanks to keep the following fields aligned.
    EXPECT_STREQ(DescribeRegisters(&info),
                 "RAX=0000000000000001  RBX=0000000000000002  RCX=0000000000000003  RDX=0000000000000004  "
                 "RSI=0000000000000005\n"
                 "RDI=0000000000000006  RBP=0000000000000007  RSP=0000000000000008  RIP=1122334455667788  "
                 "FLG=00000246\n"
                 "R8=0000000000000009   R9=000000000000000A   R10=000000000000000B  R11=000000000000000C  "
                 "R12=000000000000000D\n"
                 "R13=000000000000000E  R14=000000000000000F  R15=0000000000000010\n"
                 "CS=0033   DS=0000  SS=002B  ES=0000   FS=0000  GS=0000");
}

TEST(CrashText, StackLinesCarryParametersModuleSymbolAndLine)
{
    ReadySymbols();
    // Four bytes into the function, so the line must show the displacement "+0004".
    const auto pc = reinterpret_cast<uintptr_t>(&MarkerFunction) + 4;
    const uint64_t params[4] = {0x10, 0x20, 0x30, 0x40};
    plat::CrashInfo info = FaultAt(pc);
    // The frame's cfa points at four 64-bit values, which the line prints as the frame's
    // parameters.
    info.frames[0].cfa = reinterpret_cast<uintptr_t>(params);
    info.frames[1] = {0x10, 0}; // no module: the walk ends here
    info.frameCount = 2;
    const std::string first = StackLineFirst(STACK_ALL, &info);
    EXPECT_NE(first.find(" (0x0000000000000010 0x0000000000000020 0x0000000000000030 0x0000000000000040) crash_tests, "
                         "MarkerFunction()+0004 byte(s), "),
              std::string::npos)
        << first;
    // The walk stops at frame 1 because that frame is in no module.
    EXPECT_EQ(StackLineNext(STACK_ALL, &info), nullptr);
    // Without detail flags only the address.
    const std::string bare = StackLineFirst(0, &info);
    // With flags 0 the line is only "0033:" and 16 hex digits, 21 characters.
    EXPECT_EQ(bare.size(), std::string("0033:").size() + 16);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// memcpy reads a value at any offset without an alignment requirement, in host byte order, which
// these x86-64 register tests share with the dump.
uint32_t U32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

uint64_t U64(const std::string& b, size_t at)
{
    uint64_t v = 0;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

// Writes a dump of a made-up fault to a file and checks the header, the stream directory and the
// fields of each stream at fixed offsets.
TEST(Minidump, LayoutOfEveryStream)
{
    // A made-up stack: the dump must carry it byte for byte.
    alignas(16) static uint8_t stack[8192];
    // Multiplying by 7 and truncating to a byte gives a pattern in which bytes copied from the
    // wrong offset fail the memcmp below.
    for (size_t i = 0; i < sizeof stack; ++i)
        stack[i] = static_cast<uint8_t>(i * 7);
    plat::CrashInfo info = FaultAt(reinterpret_cast<uintptr_t>(&MarkerFunction));
    info.threadId = 4242;
    info.code = 1;
    info.dataAddress = 0x18;
    info.regs.rsp = reinterpret_cast<uintptr_t>(stack) + 1024;
    info.stackLow = reinterpret_cast<uintptr_t>(stack);
    info.stackHigh = info.stackLow + sizeof stack;
    // The module list has to be refreshed before CrashModules returns it; count is filled in
    // through the reference.
    ASSERT_TRUE(RefreshCrashModules());
    size_t count = 0;
    const plat::CrashModule* modules = CrashModules(count);

    TempFolder folder;
    const std::string path = folder.File("t.dmp");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_TRUE(cMinidumpWriter::Write(fd, info, 0xC0000005, modules, count));
    ::close(fd);
    const std::string b = ReadAll(path);

    ASSERT_GT(b.size(), 32u);
    EXPECT_EQ(U32(b, 0), 0x504D444Du);          // "MDMP"
    EXPECT_EQ(U32(b, 4) & 0xffff, 0xA793u);     // version
    // The header holds the signature at 0, the version at 4, the stream count at 8 and the offset
    // of the directory at 12.
    const uint32_t streams = U32(b, 8), dir = U32(b, 12);
    EXPECT_EQ(streams, 7u);
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> at; // type -> {size, rva}
    // Each directory entry is 12 bytes: stream type, then size, then offset.
    for (uint32_t i = 0; i < streams; ++i)
        at[U32(b, dir + i * 12)] = {U32(b, dir + i * 12 + 4), U32(b, dir + i * 12 + 8)};
    // Checked up front because indexing the map later with a missing type would quietly insert a
    // zero entry.
    for (uint32_t type : {3u, 4u, 5u, 6u, 7u, 15u, 0x47670009u})
        ASSERT_TRUE(at.count(type)) << type;

    const uint32_t sys = at[7].second;
    EXPECT_EQ(b[sys] | b[sys + 1] << 8, 9);        // AMD64
    EXPECT_EQ(U32(b, sys + 20), 0x8201u);          // Linux
    EXPECT_EQ(U32(b, at[15].second + 8), static_cast<uint32_t>(::getpid()));

    const uint32_t ex = at[6].second;
    // The exception stream's fields follow in order: thread id, the signal, info.code as the
    // flags, the fault address, and at offset 40 the exception code passed to Write.
    EXPECT_EQ(U32(b, ex), 4242u);
    EXPECT_EQ(U32(b, ex + 8), static_cast<uint32_t>(SIGSEGV));
    EXPECT_EQ(U32(b, ex + 12), 1u);
    EXPECT_EQ(U64(b, ex + 24), 0x18u);
    EXPECT_EQ(U64(b, ex + 40), 0xC0000005u);
    const uint32_t ctx = U32(b, ex + 164);
    // The thread context's size sits at 160 and its offset at 164; the context's rip and rsp are
    // then read at 0xF8 and 0x98.
    EXPECT_EQ(U32(b, ex + 160), 1232u);
    EXPECT_EQ(U32(b, ctx + 0x30), 0x0010000Fu);
    EXPECT_EQ(U64(b, ctx + 0xF8), info.regs.rip);
    EXPECT_EQ(U64(b, ctx + 0x98), info.regs.rsp);

    const uint32_t threads = at[3].second;
    EXPECT_EQ(U32(b, threads), 1u);
    EXPECT_EQ(U32(b, threads + 4), 4242u);
    const uint64_t start = U64(b, threads + 4 + 24);
    const uint32_t size = U32(b, threads + 4 + 32), rva = U32(b, threads + 4 + 36);
    // The copied stack starts 128 bytes below rsp, the x86-64 red zone: rsp sits 1024 bytes into
    // the buffer, so the copy starts at byte 896 and runs 7296 bytes to stackHigh.
    EXPECT_EQ(start, info.regs.rsp - 128);
    EXPECT_EQ(size, info.stackHigh - start);
    ASSERT_LE(rva + size, b.size());
    // The copy must match the live static buffer byte for byte.
    EXPECT_EQ(std::memcmp(b.data() + rva, reinterpret_cast<const void*>(start), size), 0);
    // The thread entry points at the same context as the exception stream.
    EXPECT_EQ(U32(b, threads + 4 + 44), ctx);
    // The memory list repeats the stack.
    EXPECT_GE(U32(b, at[5].second), 1u);
    EXPECT_EQ(U64(b, at[5].second + 4), start);

    const uint32_t mods = at[4].second;
    EXPECT_EQ(U32(b, mods), static_cast<uint32_t>(count));
    EXPECT_EQ(U64(b, mods + 4), modules[0].base);
    EXPECT_EQ(at[0x47670009].first > 0, true);
    // The last stream holds at least the program's name, so it must be non-empty and contain that
    // text.
    EXPECT_NE(b.find("crash_tests", at[0x47670009].second), std::string::npos);
}

} // namespace
