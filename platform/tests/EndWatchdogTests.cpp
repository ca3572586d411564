#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "PlatEndWatchdog.h"
#include "PlatServerRelease.h"
#include "PlatWindow.h"

namespace EndWatchdogTests {

struct Ended
{
    int raw = 0;
    std::string errors; // what the child wrote to standard error
    double seconds = 0; // from the fork to its end
};

// Runs `body` in a child whose standard error is a pipe to this process;
// the child ends with what `body` returns, through exit(), or not at all.
// The watchdog is armed in children only: armed here it would end the tests.
Ended RunChild(const std::function<int()>& body)
{
    Ended out;
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return out;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        std::signal(SIGTERM, SIG_DFL);
        plat::CatchTerminationSignals();
        std::exit(body());
    }
    close(ends[1]);
    char buffer[512];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            out.errors.append(buffer, size_t(n));
    close(ends[0]);
    waitpid(pid, &out.raw, 0);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return out;
}

[[noreturn]] void Hang()
{
    for (;;)
        pause();
}

} // namespace EndWatchdogTests

// An end that waits for ever is cut at the bound, and a termination signal
// during it cuts it at once, with the status the end would have had; an
// end in time runs exit's handlers and keeps its own status, unseen.
TEST(EndWatchdog, EndsAWaitingEndWithItsStatus)
{
    struct Case
    {
        const char* what;
        int status;
        uint32_t bound;
        bool hangs;
        bool signalled;
        const char* says; // on standard error; null: nothing
    };
    const Case cases[] = {
        {"an end that waits", 7, 300, true, false, "The end still waited after 300 ms"},
        {"a signal during a waiting end", 5, 20000, true, true, "Asked again to end"},
        {"an end in time", 4, 20000, false, false, nullptr},
        {"status 0 when the wait is cut", 0, 300, true, false, "status 0"},
    };
    for (const Case& c : cases) {
        const EndWatchdogTests::Ended e = EndWatchdogTests::RunChild([&c]() -> int {
            std::atexit([] { (void)!write(STDERR_FILENO, "exit handlers ran\n", 18); });
            if (!plat::ArmEndWatchdog(c.status, c.bound) || plat::ArmEndWatchdog(c.status + 1, c.bound))
                return 99; // armed once, and only once
            if (c.signalled)
                std::raise(SIGTERM);
            if (c.hangs)
                EndWatchdogTests::Hang();
            return c.status;
        });
        ASSERT_TRUE(WIFEXITED(e.raw)) << c.what;
        EXPECT_EQ(WEXITSTATUS(e.raw), c.status) << c.what << ": " << e.errors;
        EXPECT_EQ(e.errors.find("exit handlers ran") != std::string::npos, !c.hangs) << c.what << ": " << e.errors;
        if (c.says) {
            EXPECT_NE(e.errors.find(c.says), std::string::npos) << c.what << ": " << e.errors;
        } else {
            EXPECT_EQ(e.errors, "exit handlers ran\n") << c.what;
        }
        if (c.hangs && !c.signalled) {
            EXPECT_GE(e.seconds, c.bound / 1000.0) << c.what;
        }
    }
}

namespace EndWatchdogTests {

void ExitOne()
{
    std::exit(1);
}

} // namespace EndWatchdogTests

// Once the end is armed, exit() called with another status (by a library:
// Xlib on a broken connection, inside a destructor or at once) ends the
// process with the armed one, after the rest of exit's handlers; unarmed,
// the library's status stands.
TEST(EndWatchdog, ALibrarysExitKeepsTheArmedStatus)
{
    struct Case
    {
        const char* what;
        bool armed;
        bool inHandler; // exit(1) inside one of exit's handlers, else at once
        int status;
    };
    const Case cases[] = {
        {"exit(1) inside a destructor of the end", true, true, 3},
        {"exit(1) after the end was armed", true, false, 3},
        {"exit(1) inside a destructor, unarmed", false, true, 1},
        {"exit(1), unarmed", false, false, 1},
    };
    for (const Case& c : cases) {
        const EndWatchdogTests::Ended e = EndWatchdogTests::RunChild([&c]() -> int {
            std::atexit([] { (void)!write(STDERR_FILENO, "earlier handlers ran\n", 21); });
            if (c.inHandler)
                std::atexit(&EndWatchdogTests::ExitOne);
            if (c.armed && !plat::ArmEndWatchdog(3, 20000))
                return 99;
            if (!c.inHandler)
                EndWatchdogTests::ExitOne();
            return 3;
        });
        ASSERT_TRUE(WIFEXITED(e.raw)) << c.what;
        EXPECT_EQ(WEXITSTATUS(e.raw), c.status) << c.what << ": " << e.errors;
        EXPECT_EQ(e.errors, "earlier handlers ran\n") << c.what;
    }
}

// Unarmed, a termination signal stays a close request only.
TEST(EndWatchdog, UnarmedASignalOnlyAsksToClose)
{
    const EndWatchdogTests::Ended e = EndWatchdogTests::RunChild([] {
        plat::HurryEndWatchdog();
        std::raise(SIGTERM);
        return plat::TakeTerminationRequest() ? 3 : 1;
    });
    ASSERT_TRUE(WIFEXITED(e.raw));
    EXPECT_EQ(WEXITSTATUS(e.raw), 3);
    EXPECT_EQ(e.errors, "");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define END_WATCHDOG_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(END_WATCHDOG_LEAK_CHECKED)
#define END_WATCHDOG_LEAK_CHECKED 1
#endif

namespace EndWatchdogTests {

// A block no pointer reaches: made on a thread that has ended, so that no
// register or stack slot of the checking thread still holds it.
void LeakABlock()
{
    std::thread([] {
        char* volatile block = static_cast<char*>(std::malloc(4242));
        block[0] = 1;
    }).join();
}

} // namespace EndWatchdogTests

// A leak-checked build's end cut by the bound (a loaded machine, a server
// that does not answer) still reports its leaks whole, and fails.
TEST(EndWatchdog, ALeakIsReportedWholeWhenTheEndIsCut)
{
#ifndef END_WATCHDOG_LEAK_CHECKED
    GTEST_SKIP() << "no leak checker in this build";
#else
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options && std::string(options).find("detect_leaks=0") != std::string::npos)
        GTEST_SKIP() << "leak checks are off";
    const EndWatchdogTests::Ended e = EndWatchdogTests::RunChild([]() -> int {
        EndWatchdogTests::LeakABlock();
        if (!plat::ArmEndWatchdog(0, 300))
            return 99;
        EndWatchdogTests::Hang();
    });
    ASSERT_TRUE(WIFEXITED(e.raw)) << e.errors;
    EXPECT_EQ(WEXITSTATUS(e.raw), plat::kLeakStatus) << e.errors;
    EXPECT_NE(e.errors.find("Direct leak of 4242 byte(s) in 1 object(s)"), std::string::npos) << e.errors;
    const size_t summary = e.errors.find("SUMMARY: AddressSanitizer:");
    const size_t cut = e.errors.find("The end still waited after 300 ms: the program ends now, status 23.");
    EXPECT_NE(summary, std::string::npos) << e.errors;
    EXPECT_NE(cut, std::string::npos) << e.errors;
    EXPECT_LT(summary, cut) << "the report came after the cut";
#endif
}

namespace EndWatchdogTests {

void SayReleased()
{
    (void)!write(STDERR_FILENO, "released\n", 9);
}

} // namespace EndWatchdogTests

// A termination signal whose exit save has not come within the bound runs
// the registered releases once, on the watch's thread, whatever the main
// thread waits on; a save made in time, or no signal, runs none.
TEST(ServerRelease, RunsOnceWhenTheSaveDoesNotComeInTime)
{
    struct Case
    {
        const char* what;
        int signals;
        bool savedFirst; // the exit save made before the signal
        bool released;
    };
    const Case cases[] = {
        {"a signal, the main thread held", 1, false, true},
        {"three signals", 3, false, true},
        {"a signal after the save", 1, true, false},
        {"no signal", 0, false, false},
    };
    for (const Case& c : cases) {
        const EndWatchdogTests::Ended e = EndWatchdogTests::RunChild([&c]() -> int {
            plat::AddServerRelease(&EndWatchdogTests::SayReleased);
            plat::AddServerRelease(&EndWatchdogTests::SayReleased);
            plat::WatchCloseSignals(200);
            plat::MarkExitSaved(c.savedFirst);
            for (int i = 0; i < c.signals; ++i)
                std::raise(SIGTERM);
            // The main thread held (as inside a call to a server that does
            // not answer) until the release, or long past the bound.
            for (int i = 0; i < (c.released ? 3000 : 100) && !plat::ServersReleased(); ++i)
                usleep(10 * 1000);
            usleep(300 * 1000); // a second release would come by now
            return plat::ServersReleased() ? 1 : 0;
        });
        ASSERT_TRUE(WIFEXITED(e.raw)) << c.what;
        EXPECT_EQ(WEXITSTATUS(e.raw), c.released ? 1 : 0) << c.what;
        EXPECT_EQ(e.errors, c.released ? "released\n" : "") << c.what;
        if (c.released) {
            EXPECT_GE(e.seconds, 0.2) << c.what << ": before the bound";
        }
    }
}
