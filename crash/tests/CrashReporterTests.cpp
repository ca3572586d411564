// Death tests: crash_program faults in one way per run with the reporter
// installed by static initialisation; the tests read what it left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TempFolder.h"

namespace {

// The outcome of one crash_program run: the waitpid status, the child pid, whether it was killed
// for taking too long, its standard error, and the elapsed time.
struct cRun
{
    int status = -1;
    pid_t pid = 0;
    bool timedOut = false;
    std::string err;
    double seconds = 0;
};

// A file that cannot be opened yields an empty string; the tests rely on this when they poll for a
// file or check a report.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs crash_program with its standard error in a file; no core files.
cRun RunCrash(const std::string& kind, const std::string& cwd, const std::string& logFolder,
              const std::string& userFolder, const char* watchdog = nullptr, int timeoutSeconds = 120)
{
    cRun r;
    // In "xdg" mode the user-folder argument is not a path, so standard error is written into cwd
    // instead.
    const std::string errPath = (userFolder == "xdg" ? cwd : userFolder) + "/stderr.txt";
    const auto start = std::chrono::steady_clock::now();
    // The child sends fd 2 to the file, sets the core limit to zero, and changes into cwd before
    // exec. Exit 126 means chdir failed and 127 means exec failed.
    r.pid = ::fork();
    if (r.pid == 0) {
        const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (watchdog)
            ::setenv("CRASH_WATCHDOG", watchdog, 1);
        ::execl(CRASH_PROGRAM, CRASH_PROGRAM, kind.c_str(), logFolder.c_str(), userFolder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls every 20 ms without blocking. At the timeout the child is killed and reaped so that
    // its status is still set.
    while (true) {
        const pid_t done = ::waitpid(r.pid, &r.status, WNOHANG);
        if (done == r.pid)
            break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(timeoutSeconds)) {
            ::kill(r.pid, SIGKILL);
            ::waitpid(r.pid, &r.status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.err = ReadFile(errPath);
    return r;
}

// Returns bare file names, not paths, of the entries whose names end in suffix.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(name);
        }
        ::closedir(d);
    }
    return out;
}

// getline drops the newlines; empty lines are kept as "", and the report checks use them as
// section breaks.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line))
        lines.push_back(line);
    return lines;
}

// --- Minidump reading ---

struct cDump
{
    std::string bytes;
    bool ok = false;
    // Reads past the end return 0 instead of failing, so a short dump fails the expectations
    // rather than reading out of bounds.
    uint32_t U32(size_t at) const
    {
        uint32_t v = 0;
        if (at + 4 <= bytes.size())
            std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    uint64_t U64(size_t at) const
    {
        uint64_t v = 0;
        if (at + 8 <= bytes.size())
            std::memcpy(&v, bytes.data() + at, 8);
        return v;
    }
    // Offset and size of a stream, or {0, 0}.
    std::pair<uint32_t, uint32_t> Stream(uint32_t type) const
    {
        const uint32_t count = U32(8), dir = U32(12);
        for (uint32_t i = 0; i < count; ++i)
            if (U32(dir + i * 12) == type)
                return {U32(dir + i * 12 + 8), U32(dir + i * 12 + 4)};
        return {0, 0};
    }
    // Keeps only the low byte of each UTF-16 unit, so comparisons hold only for ASCII text such as
    // the program's path.
    std::string String(uint32_t rva) const
    {
        std::string s;
        const uint32_t len = U32(rva);
        for (uint32_t i = 0; i < len / 2 && rva + 4 + i * 2 + 2 <= bytes.size(); ++i)
            s += static_cast<char>(bytes[rva + 4 + i * 2]);
        return s;
    }
};

cDump LoadDump(const std::string& path)
{
    cDump d;
    d.bytes = ReadFile(path);
    // Requires more than a bare header, the signature, and the low 16 bits of the version field.
    d.ok = d.bytes.size() > 32 && d.U32(0) == 0x504D444D && (d.U32(4) & 0xffff) == 0xA793;
    return d;
}

bool HaveLldb()
{
    // The shell's command -v exits 0 only when lldb is found.
    return std::system("command -v lldb >/dev/null 2>&1") == 0;
}

std::string RunLldb(const std::string& dump)
{
    // Runs in batch mode with a backtrace and a print of gMarker; stderr is merged so that
    // failures show in the message.
    const std::string cmd = "lldb -b -c '" + dump + "' -o bt -o 'target variable gMarker' 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

struct cFaultCase
{
    const char* kind;
    int signal;
    const char* cause;     // the text after "caused an "
    uint32_t code;         // the exception code the dump carries
    const char* faulting;  // the function at the fault (in the fault line)
    const char* caller;    // a function further down the stack
    const char* lldbFrame; // a function lldb shows in the dump's backtrace
    const char* lldbStop;  // lldb's stop reason
};

// One test instance per row. abort has no faulting function because the fault lies in the C
// library, and overflow expects Recurse both at the fault and further down.
const cFaultCase kCases[] = {
    {"segv", SIGSEGV, "EXCEPTION_ACCESS_VIOLATION", 0xC0000005, "FaultSegv", "RunFault", "FaultSegv", "SIGSEGV"},
    {"bus", SIGBUS, "EXCEPTION_IN_PAGE_ERROR", 0xC0000006, "FaultBus", "RunFault", "FaultBus", "SIGBUS"},
    {"ill", SIGILL, "EXCEPTION_ILLEGAL_INSTRUCTION", 0xC000001D, "FaultIll", "RunFault", "FaultIll", "SIGILL"},
    {"fpe", SIGFPE, "EXCEPTION_INT_DIVIDE_BY_ZERO", 0xC0000094, "FaultFpe", "RunFault", "FaultFpe", "SIGFPE"},
    {"trap", SIGTRAP, "EXCEPTION_BREAKPOINT", 0x80000003, "FaultTrap", "RunFault", "FaultTrap", "SIGTRAP"},
    // abort() ends inside the C library; our frames follow.
    {"abort", SIGABRT, "Aborted", 0x40000015, nullptr, "FaultAbort", "FaultAbort", "SIGABRT"},
    {"overflow", SIGSEGV, "EXCEPTION_STACK_OVERFLOW", 0xC00000FD, "Recurse", "Recurse", "Recurse", "SIGSEGV"},
    {"worker", SIGSEGV, "EXCEPTION_ACCESS_VIOLATION", 0xC0000005, "FaultSegv", "cFaultThread::Step", "FaultSegv",
     "SIGSEGV"},
};

// gtest uses this to print a parameter as its kind only.
void PrintTo(const cFaultCase& c, std::ostream* os)
{
    *os << c.kind;
}

class CrashKinds : public ::testing::TestWithParam<cFaultCase>
{
};

TEST_P(CrashKinds, ReportDumpAndExitStatus)
{
    const cFaultCase& c = GetParam();
    TempFolder log, user;
    // The log folder is also the working folder, and the report and dump are looked for there.
    const cRun run = RunCrash(c.kind, log.Path(), "-", user.Path());
    ASSERT_FALSE(run.timedOut);
    // The shell sees the fault's own signal.
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "status " << run.status << "\n" << run.err;
    EXPECT_EQ(WTERMSIG(run.status), c.signal);

    // The report, beside the log.
    const std::string report = ReadFile(log.File("crash_program_crash.txt"));
    ASSERT_FALSE(report.empty()) << run.err;
    const std::vector<std::string> lines = Lines(report);
    ASSERT_GT(lines.size(), 12u);
    std::smatch date;
    // The three two-digit date groups are later compared with the dump's name: group 3 with the
    // name's four-digit group modulo 100, and groups 1 and 2 with the next two.
    ASSERT_TRUE(std::regex_match(lines[0], date, std::regex(R"(Date: (\d\d)-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d))")))
        << lines[0];
    EXPECT_EQ(lines[1], "");
    const std::regex moduleLine(R"(   0x[0-9A-F]{16} - /.+)");
    size_t i = 2;
    bool programListed = false;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], moduleLine)) << lines[i];
        programListed = programListed || lines[i].find(" - " CRASH_PROGRAM) != std::string::npos;
    }
    EXPECT_TRUE(programListed);
    // The fault line, the register block, the blank lines and the first stack frame need 11 lines
    // after the module list's end.
    ASSERT_LT(i + 10, lines.size());
    const std::string& fault = lines[i + 1];
    EXPECT_EQ(fault.rfind(std::string("crash_program caused an ") + c.cause + " in module ", 0), 0u) << fault;
    if (c.faulting) {
        EXPECT_TRUE(std::regex_search(fault, std::regex(std::string(R"( in module crash_program at 0033:[0-9A-F]{16}, )") +
                                                        c.faulting + R"(\(\)\+\d{4} byte\(s\), .*CrashProgram\.cpp, line \d{4}$)")))
            << fault;
    }
    EXPECT_EQ(lines[i + 2], "");
    EXPECT_EQ(lines[i + 3].rfind("RAX=", 0), 0u);
    EXPECT_EQ(lines[i + 4].rfind("RDI=", 0), 0u);
    EXPECT_EQ(lines[i + 5].rfind("R8=", 0), 0u);
    EXPECT_EQ(lines[i + 6].rfind("R13=", 0), 0u);
    EXPECT_EQ(lines[i + 7], "CS=0033   DS=0000  SS=002B  ES=0000   FS=0000  GS=0000");
    std::smatch rip;
    // RIP is on the second register line; the value is checked against the first stack frame and
    // the dump's context.
    ASSERT_TRUE(std::regex_search(lines[i + 4], rip, std::regex("RIP=([0-9A-F]{16})")));
    EXPECT_EQ(lines[i + 8], "");
    EXPECT_EQ(lines[i + 9], "Stack trace (libbacktrace):");
    // The walk starts at the faulting instruction.
    EXPECT_EQ(lines[i + 10].rfind("0033:" + rip[1].str() + " (0x", 0), 0u) << lines[i + 10];
    // The caller must appear after the faulting frame, or, when there is none, after the trace's
    // heading.
    size_t at = report.find("Stack trace");
    if (c.faulting) {
        at = report.find(std::string(", ") + c.faulting + "()+", at);
        EXPECT_NE(at, std::string::npos);
    }
    EXPECT_NE(report.find(std::string(", ") + c.caller + "()+", at + 1), std::string::npos) << report;

    // The dump: named by the second time reading, close to the first.
    const std::vector<std::string> dumps = FilesIn(log.Path(), ".dmp");
    ASSERT_EQ(dumps.size(), 1u);
    std::smatch name;
    ASSERT_TRUE(std::regex_match(dumps[0], name,
                                 std::regex(R"(crash_program_crush(\d{4})(\d\d)(\d\d)-(\d\d)(\d\d)(\d\d)\.dmp)")));
    EXPECT_EQ(std::stoi(name[1]) % 100, std::stoi(date[3]));
    EXPECT_EQ(name[2], date[1]);
    EXPECT_EQ(name[3], date[2]);
    // Seconds of the day from each time; the dump's name may be 0 to 2 seconds later than the
    // report's date.
    const int t1 = std::stoi(date[4]) * 3600 + std::stoi(date[5]) * 60 + std::stoi(date[6]);
    const int t2 = std::stoi(name[4]) * 3600 + std::stoi(name[5]) * 60 + std::stoi(name[6]);
    EXPECT_LE(t2 - t1, 2);
    EXPECT_GE(t2 - t1, 0);

    const cDump dump = LoadDump(log.File(dumps[0]));
    ASSERT_TRUE(dump.ok);
    const auto [exception, exceptionSize] = dump.Stream(6);
    ASSERT_EQ(exceptionSize, 168u);
    const uint32_t threadId = dump.U32(exception);
    // The main thread's id equals the process id, so the worker case expects a different id.
    if (std::string(c.kind) == "worker") {
        EXPECT_NE(threadId, static_cast<uint32_t>(run.pid));
    } else {
        EXPECT_EQ(threadId, static_cast<uint32_t>(run.pid));
    }
    EXPECT_EQ(dump.U32(exception + 8), static_cast<uint32_t>(c.signal));
    EXPECT_EQ(dump.U64(exception + 40), c.code);
    // The context location sits at +160 as size then offset, so the offset is read at +164.
    const uint32_t context = dump.U32(exception + 164);
    // rip is the 17th register from 0x78: 0x78 + 16*8 = 0xF8.
    EXPECT_EQ(dump.U64(context + 0xF8), std::stoull(rip[1].str(), nullptr, 16));
    const auto [threads, threadsSize] = dump.Stream(3);
    ASSERT_EQ(threadsSize, 52u);
    EXPECT_EQ(dump.U32(threads + 4), threadId);
    // The stack descriptor starts at +24 of the thread record: the start is at +24, the size at
    // +32 and the offset at +36.
    const uint64_t stackStart = dump.U64(threads + 4 + 24);
    const uint32_t stackSize = dump.U32(threads + 4 + 32), stackRva = dump.U32(threads + 4 + 36);
    EXPECT_GT(stackSize, 0u);
    EXPECT_LE(stackRva + stackSize, dump.bytes.size());
    // rsp is the 5th register, at 0x98. The overflow case is left out because the writer then
    // starts the stack at its low end, not near rsp.
    const uint64_t rsp = dump.U64(context + 0x78 + 4 * 8);
    if (std::string(c.kind) != "overflow") {
        EXPECT_TRUE(rsp >= stackStart && rsp < stackStart + stackSize);
    }
    const auto [modules, modulesSize] = dump.Stream(4);
    ASSERT_GT(modulesSize, 4u);
    bool programModule = false;
    // Module records are 108 bytes, with the name's offset at +20 and the build id location at
    // +76, so its offset is read at +80.
    for (uint32_t m = 0; m < dump.U32(modules); ++m) {
        const uint32_t rec = modules + 4 + m * 108;
        if (dump.String(dump.U32(rec + 20)) == CRASH_PROGRAM) {
            programModule = true;
            EXPECT_EQ(dump.U32(dump.U32(rec + 80)), 0x4270454Cu); // build id record
        }
    }
    EXPECT_TRUE(programModule);

    // The overflow notice on stderr is framed by lines of 33 '!' characters.
    if (std::string(c.kind) == "overflow") {
        const std::string bang(33, '!');
        EXPECT_NE(run.err.find(bang + "\nEXCEPTION_STACK_OVERFLOW occurred\n" + bang + "\n"), std::string::npos)
            << run.err;
    }

    // Everything below needs lldb; without it the test is skipped after the file checks have
    // passed.
    if (!HaveLldb())
        GTEST_SKIP() << "lldb is not installed: the dump was not opened in a debugger";
    const std::string bt = RunLldb(log.File(dumps[0]));
    EXPECT_NE(bt.find(std::string("stop reason = signal ") + c.lldbStop), std::string::npos) << bt;
    EXPECT_NE(bt.find(std::string("crash_program`") + c.lldbFrame), std::string::npos) << bt;
    if (c.faulting) {
        EXPECT_TRUE(std::regex_search(bt, std::regex(std::string(R"(frame #0: 0x[0-9a-f]+ crash_program`)") + c.faulting)))
            << bt;
    }
    // Globals come from the dump's data segments, not from the file.
    EXPECT_NE(bt.find("gMarker = 777"), std::string::npos) << bt;
}

// Names each instance after its kind, for example CrashKinds.ReportDumpAndExitStatus/segv.
INSTANTIATE_TEST_SUITE_P(Signals, CrashKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<cFaultCase>& p) { return std::string(p.param.kind); });

// A call through a pointer to an address no module holds: the unwinder must
// not be let loose on the address (a second fault there would end the
// process before the report).
TEST(CrashReporter, WildJumpIsReportedInNoModule)
{
    TempFolder log, user;
    const cRun run = RunCrash("wild", log.Path(), "-", user.Path());
    ASSERT_FALSE(run.timedOut);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "status " << run.status << "\n" << run.err;
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);

    const std::vector<std::string> lines = Lines(ReadFile(log.File("crash_program_crash.txt")));
    size_t i = 2;
    while (i < lines.size() && !lines[i].empty())
        ++i;
    ASSERT_LT(i + 9, lines.size()) << run.err;
    // No module, so no symbol part.
    EXPECT_EQ(lines[i + 1],
              "crash_program caused an EXCEPTION_ACCESS_VIOLATION in module <UNKNOWN> at 0033:0000000000000010");
    // The register block still shows the jump target as RIP.
    EXPECT_NE(lines[i + 4].find("RIP=0000000000000010"), std::string::npos) << lines[i + 4];
    EXPECT_EQ(lines[i + 9], "Stack trace (libbacktrace):");

    const std::vector<std::string> dumps = FilesIn(log.Path(), ".dmp");
    ASSERT_EQ(dumps.size(), 1u);
    const cDump dump = LoadDump(log.File(dumps[0]));
    ASSERT_TRUE(dump.ok);
    const auto [exception, exceptionSize] = dump.Stream(6);
    ASSERT_EQ(exceptionSize, 168u);
    EXPECT_EQ(dump.U64(exception + 40), 0xC0000005u);
    // The dump's context holds the same rip of 0x10, at offset 0xF8.
    EXPECT_EQ(dump.U64(dump.U32(exception + 164) + 0xF8), 0x10u);
    const auto [threads, threadsSize] = dump.Stream(3);
    ASSERT_EQ(threadsSize, 52u);
    EXPECT_GT(dump.U32(threads + 4 + 32), 0u); // the stack's bytes
}

// The unwinder itself faults on the smashed stack: the walk gives up on it,
// and the report and the dump are still written.
TEST(CrashReporter, FaultInsideTheStackWalkStillWritesTheReport)
{
    TempFolder log, user;
    const cRun run = RunCrash("smashed", log.Path(), "-", user.Path());
    ASSERT_FALSE(run.timedOut);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "status " << run.status << "\n" << run.err;
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    const std::string report = ReadFile(log.File("crash_program_crash.txt"));
    EXPECT_NE(report.find(" in module crash_program at 0033:"), std::string::npos) << report;
    const size_t stack = report.find("Stack trace (libbacktrace):\n");
    ASSERT_NE(stack, std::string::npos) << report;
    // The frame of the smashing function is still listed even though the walk stops early.
    EXPECT_NE(report.find(", FaultSmashed()+", stack), std::string::npos) << report;
    EXPECT_EQ(FilesIn(log.Path(), ".dmp").size(), 1u);
}

TEST(CrashReporter, StartsTheReportProgramWithoutArguments)
{
    TempFolder log, user;
    // The script records its ignored-signal mask, its argument count and its working folder, which
    // shows the report program was started.
    log.Write("bin/mb.dll",
              "#!/bin/sh\ngrep SigIgn /proc/$$/status > signals.txt\necho \"$# $(pwd)\" > started.txt\n");
    ASSERT_EQ(::chmod(log.File("bin/mb.dll").c_str(), 0755), 0);
    // As in the game, which ignores these for itself only.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    const cRun run = RunCrash("segv", log.Path(), "-", user.Path());
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    ASSERT_TRUE(WIFSIGNALED(run.status));
    std::string started;
    // Waits up to 500 × 20 ms = 10 s, since the script may finish after crash_program has ended.
    for (int i = 0; i < 500 && started.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        started = ReadFile(log.File("started.txt"));
    }
    // No arguments; the log's folder (holding report and dump) is current.
    char real[PATH_MAX];
    ASSERT_TRUE(::realpath(log.Path().c_str(), real));
    // Compared with the resolved log path, since the script's pwd may differ from the temporary
    // folder's name.
    EXPECT_EQ(started, "0 " + std::string(real) + "\n");
    const std::string signals = ReadFile(log.File("signals.txt"));
    ASSERT_EQ(signals.rfind("SigIgn:", 0), 0u) << signals;
    // SigIgn is a hex mask with bit signal-1 for each signal; for example, SIGPIPE (13) is bit 12.
    // Neither signal may stay ignored in the started program.
    const unsigned long long ignored = std::stoull(signals.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & ((1ull << (SIGPIPE - 1)) | (1ull << (SIGXFSZ - 1))), 0u) << signals;
}

TEST(CrashReporter, UnwritableLogFolderFallsBackToTheUserDataFolder)
{
    // Nobody, not even root, may create files in /proc.
    TempFolder cwd, user;
    // The backslashed log folder argument must lead to a folder where nothing can be created, so
    // the files go to the user folder instead.
    const cRun run = RunCrash("segv", cwd.Path(), "\\proc", user.Path());
    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    EXPECT_EQ(FilesIn(user.Path(), ".dmp").size(), 1u);
    EXPECT_EQ(ReadFile(user.File("crash_program_crash.txt")).rfind("Date: ", 0), 0u);
    EXPECT_TRUE(FilesIn(cwd.Path(), ".dmp").empty());
}

// A user folder whose name holds a backslash (XDG_DATA_HOME) gets the
// report and the dump beside its log in it, not in a folder of the
// converted name.
TEST(CrashReporter, UserFolderWithABackslashGetsTheReport)
{
    // One name ends in a backslash; home.Write creates the logs folder inside each name.
    for (const char* name : {"data\\x", "a\\b\\"}) {
        SCOPED_TRACE(name);
        TempFolder cwd, home;
        const std::string data = home.Path() + "/" + name;
        home.Write(std::string(name) + "/logs/log.txt", "");
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        const cRun run = RunCrash("segv", cwd.Path(), "user", "xdg");
        ::unsetenv("XDG_DATA_HOME");
        ASSERT_TRUE(WIFSIGNALED(run.status));
        EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
        EXPECT_EQ(FilesIn(data + "/logs", ".dmp").size(), 1u);
        EXPECT_EQ(ReadFile(data + "/logs/crash_program_crash.txt").rfind("Date: ", 0), 0u);
        EXPECT_TRUE(FilesIn(cwd.Path(), ".dmp").empty());
        EXPECT_NE(::access(home.File(std::string(name, 1)).c_str(), F_OK), 0) << "the folder a conversion would name";
    }
}

TEST(CrashReporter, WatchdogEndsAHangingHandlerWithTheFaultsSignal)
{
    TempFolder log, user;
    // Watchdog of 1 second; the handler hangs, yet the process must end with the fault's signal
    // and the watchdog's message.
    const cRun run = RunCrash("hang", log.Path(), "-", user.Path(), "1", 60);
    ASSERT_FALSE(run.timedOut);
    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    EXPECT_NE(run.err.find("took too long"), std::string::npos) << run.err;
}

TEST(CrashReporter, SecondFaultInsideTheHandlerStillEndsTheProcess)
{
    TempFolder log, user;
    // With a 30-second watchdog, an end under 25 seconds shows the process did not wait for it.
    const cRun run = RunCrash("refault", log.Path(), "-", user.Path(), "30", 60);
    ASSERT_FALSE(run.timedOut);
    ASSERT_TRUE(WIFSIGNALED(run.status));
    // The kernel ends a process whose fault handler faults, at once.
    EXPECT_LT(run.seconds, 25.0);
}

TEST(CrashReporter, ProgramWithoutFaultWritesNothing)
{
    TempFolder log, user;
    const cRun run = RunCrash("none", log.Path(), "-", user.Path());
    // A run without a fault must exit with status 0 and leave no dump or report.
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_TRUE(FilesIn(log.Path(), ".dmp").empty());
    EXPECT_TRUE(FilesIn(log.Path(), "_crash.txt").empty());
}

} // namespace
