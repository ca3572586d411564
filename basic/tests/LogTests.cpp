/*
 * Tests of the error log: where ReportError writes at each report level, how report text is
 * escaped and cut, where the log file is placed and moved, and how the process ends on a fatal
 * report. The LogTest fixture runs each test in a fresh temporary current folder with a freshly
 * placed log and reads log.txt back from it. Standard error is captured to see what reaches the
 * terminal. SetReportContext sets the level, file and line for later reports of the calling
 * thread. The last test checks that threads writing at once neither mix their records nor share
 * this context.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

#include "ErrorReport.h"
#include "PlatPath.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "win32.h"

namespace {

// A fresh log placed in a temporary current folder.
class LogTest : public ::testing::Test
{
protected:
    // mCwd is declared after mDir, so the temporary folder exists before the current folder moves
    // into it. On destruction the old current folder is restored before the temporary one is
    // removed.
    LogTest() : mCwd(mDir.Path())
    {
        // Forgets any log placed by an earlier test, so PlaceLog opens log.txt in the new current
        // folder.
        ResetLog();
        PlaceLog();
    }
    ~LogTest() override { ResetLog(); }

    std::string LogBytes() const { return mDir.Read("log.txt"); }

    TempFolder mDir;
    ScopedCurrentFolder mCwd;
};

struct LevelCase
{
    // A REPORT_* value; the row with 4, which is none of them, must write nothing anywhere.
    uint32_t level;
    const char* file;
    int line;
    const char* text;
    // The exact bytes expected in log.txt, and below them on standard error, for one report.
    const char* log;
    const char* debug;
};

} // namespace

TEST_F(LogTest, EachLevelWritesItsExactText)
{
    const LevelCase cases[] = {
        // Plain and located reports stay in the log: the terminal shows errors.
        {REPORT_PLAIN, "F", 1, "abc", "abc", ""},
        {REPORT_LOCATED, "F", 7, "x", "F(7):x\n \n", ""},
        {REPORT_ERROR, "F", 12, "abc", "Error: \nF(12):Error!abc\n", "Error: \nF(12):Error!abc\n"},
        {REPORT_ERROR, "res\\cRes", 128, "File a.b have\n", "Error: \nres\\cRes(128):Error!File a.b have\n\n",
         "Error: \nres\\cRes(128):Error!File a.b have\n\n"},
        {4, "F", 1, "ignored", "", ""},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.log);
        // Each row starts from an empty log so it sees only its own report.
        EmptyLog();
        ::testing::internal::CaptureStderr();
        SetReportContext(c.level, c.file, c.line);
        ReportError("%s", c.text);
        std::string debug = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(LogBytes(), c.log);
        EXPECT_EQ(debug, c.debug);
    }
}

TEST_F(LogTest, ReportsAppendAndExpandArguments)
{
    SetReportContext(REPORT_PLAIN, "F", 1);
    ReportError("%i-%s;", 42, "x");
    ReportError("%f", 0.5);
    EXPECT_EQ(LogBytes(), "42-x;0.500000");
}

TEST_F(LogTest, LongReportIsWrittenWhole)
{
    std::string longText(5000, 'q');
    SetReportContext(REPORT_LOCATED, "F", 2);
    ReportError("%s", longText.c_str());
    EXPECT_EQ(LogBytes(), "F(2):" + longText + "\n \n");
}

TEST_F(LogTest, ControlCharactersAreEscapedAndHugeReportsCut)
{
    const struct
    {
        std::string text;
        std::string log;
    } cases[] = {
        {"a\x1b[2Jb\x07", "a\\x1b[2Jb\\x07"},
        {"line\n\ttab\r", "line\n\ttab\\x0d"},
        {"\x7f\xc2\x9b" "1m \xc3\xa9", "\\x7f\\u009b" "1m \xc3\xa9"}, // C1 escaped, other UTF-8 kept
    };
    // Reports keep newline and tab but escape other controls as a backslash, x and two hex digits,
    // so the carriage return becomes x0d. A C1 control encoded in UTF-8 is written in the u009b
    // form, while other UTF-8 letters pass through.
    for (const auto& c : cases) {
        EmptyLog();
        SetReportContext(REPORT_PLAIN, "F", 1);
        ReportError("%s", c.text.c_str());
        EXPECT_EQ(LogBytes(), c.log);
    }
    EmptyLog();
    // The cut keeps kReportTextLimit bytes and says how many were dropped, here exactly the 100
    // extra.
    const std::string huge(kReportTextLimit + 100, 'z');
    ReportError("%s", huge.c_str());
    EXPECT_EQ(LogBytes(), std::string(kReportTextLimit, 'z') + "... [100 more bytes not shown]");
}

TEST(LogText, EscapesEveryControlAndCutsOnACharacterBoundary)
{
    const struct
    {
        std::string text;
        size_t limit;
        std::string expected;
    } cases[] = {
        {"plain text", 512, "plain text"},
        {"two\nlines", 512, "two\\x0alines"},
        {"abcdef", 4, "abcd... [2 more bytes not shown]"},
        {"ab\xc3\xa9z", 3, "ab... [3 more bytes not shown]"}, // not inside the two-byte letter
        {std::string(50u << 20, 'x'), 512, std::string(512, 'x') + "... [52428288 more bytes not shown]"},
    };
    // Unlike ReportError, LogText escapes newline too. With limit 3 the third byte would split the
    // two-byte letter, so only ab is kept and its two bytes plus z are counted as 3 dropped. The
    // last row holds 50 << 20 = 52428800 bytes, of which 512 are kept and 52428288 reported.
    for (const auto& c : cases)
        EXPECT_EQ(LogText(c.text, c.limit), c.expected) << c.text.substr(0, 20);
}

TEST_F(LogTest, ContextStaysUntilChanged)
{
    SetReportContext(REPORT_LOCATED, "F", 3);
    ReportError("a");
    ReportError("b");
    // Both reports reuse the one context, and each writes the located form with its own newline
    // and space line.
    EXPECT_EQ(LogBytes(), "F(3):a\n \nF(3):b\n \n");
}

TEST_F(LogTest, Win32ErrorReportsTheSystemMessage)
{
    // Error code 0 writes nothing; ENOENT, which is 2, is shown in hex with its system message
    // before the caller's text.
    Win32Error(0, "nothing", "F", 9);
    EXPECT_EQ(LogBytes(), "");
    Win32Error(ENOENT, "open cfg", "F", 9);
    EXPECT_EQ(LogBytes(), "F(9):Win32Error( 0x2) No such file or directory open cfg\n\n \n");
}

TEST_F(LogTest, PlacedInTheCurrentFolderAndEmptied)
{
    // The log folder is the current folder in engine path form, with a trailing backslash.
    std::string folder = plat::ToEnginePath(std::filesystem::current_path().string()) + "\\";
    EXPECT_EQ(GetLogFolder(), folder);
    EXPECT_EQ(GetLogPath(), folder + "log.txt");
    EXPECT_FALSE(IsLogRelocated());

    mDir.Write("log.txt", "old run");
    // Forgetting the log and placing it again truncates the existing log.txt instead of appending
    // to it.
    ResetLog();
    ::testing::internal::CaptureStderr();
    PlaceLog();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), ""); // the terminal is no place for the path
    EXPECT_TRUE(std::filesystem::exists(mDir.File("log.txt")));
    EXPECT_EQ(LogBytes(), "");
}

TEST_F(LogTest, StartLogDeletesAndSetLogFolderMovesTheLog)
{
    SetReportContext(REPORT_PLAIN, "F", 1);
    ReportError("before");
    // StartLog deletes the log file in the current folder and marks the log as relocated; the
    // report made before it is lost with the file.
    StartLog();
    EXPECT_FALSE(std::filesystem::exists(mDir.File("log.txt")));
    EXPECT_TRUE(IsLogRelocated());

    // Until a folder is set, later reports still go to log.txt in the current folder and recreate
    // it.
    ReportError("early");
    EXPECT_EQ(LogBytes(), "early");

    TempFolder settings;
    settings.Write("log.txt", "stale");
    std::string folder = plat::ToEnginePath(settings.Path()) + "\\";
    // Once relocated, setting a folder moves the log there and empties any log.txt it already
    // held; the old file keeps what it had.
    SetLogFolder(folder);
    EXPECT_EQ(GetLogFolder(), folder);
    EXPECT_EQ(GetLogPath(), folder + "log.txt");
    EXPECT_EQ(settings.Read("log.txt"), "");
    ReportError("late");
    EXPECT_EQ(settings.Read("log.txt"), "late");
    EXPECT_EQ(LogBytes(), "early");
}

TEST_F(LogTest, SetLogFolderWithoutRelocationKeepsThePath)
{
    std::string path = GetLogPath();
    // Without relocation, only the folder changes, and reports keep going to the path chosen by
    // PlaceLog.
    SetLogFolder("\\elsewhere\\");
    EXPECT_EQ(GetLogFolder(), "\\elsewhere\\");
    EXPECT_EQ(GetLogPath(), path);
}

TEST(LogPlacement, UnwritableCurrentFolderUsesTheUserFolder)
{
    // A folder named log.txt cannot be opened as the log.
    TempFolder cwd;
    // PlaceLog then falls back to log.txt in the user data folder and reports itself as relocated.
    std::filesystem::create_directory(cwd.File("log.txt"));
    TempFolder user;
    ScopedCurrentFolder inCwd(cwd.Path());
    std::string previousUser = GetUserDataFolder();
    SetUserDataFolder(plat::ToEnginePath(user.Path()));
    ResetLog();
    PlaceLog();
    EXPECT_TRUE(IsLogRelocated());
    EXPECT_EQ(GetLogPath(), plat::ToEnginePath(user.Path()) + "\\log.txt");
    SetReportContext(REPORT_PLAIN, "F", 1);
    ReportError("here");
    EXPECT_EQ(user.Read("log.txt"), "here");
    // This test does not use the fixture, so it must undo its own log placement and user folder,
    // which are shared by all tests.
    ResetLog();
    SetUserDataFolder(previousUser);
}

TEST(LogPlacement, ReportsBeforePlacementGoOnlyToTheDebugger)
{
    // With no log placed, a report is written to standard error only.
    ResetLog();
    ::testing::internal::CaptureStderr();
    SetReportContext(REPORT_PLAIN, "F", 1);
    ReportError("nowhere");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nowhere");
}

TEST_F(LogTest, FatalReportEndsTheProcessAfterWriting)
{
    EXPECT_EXIT(
        {
            SetReportContext(REPORT_FATAL, "F", 3);
            ReportError("boom %i", 5);
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Fatal error: \nF\\(3\\):Fatal Error!boom 5\n");
    // The death test ran in a child process, but the child wrote log.txt before exiting, so the
    // parent can still read the fatal record. The same record went to standard error; the regex
    // above escapes its parentheses.
    EXPECT_EQ(LogBytes(), "Fatal error: \nF(3):Fatal Error!boom 5\n");
}

TEST_F(LogTest, FatalReportFromAWorkerThreadEndsTheProcess)
{
    // A fatal report on a thread other than the main one still ends the whole process with the
    // fatal code.
    EXPECT_EXIT(
        {
            std::thread t([] {
                SetReportContext(REPORT_FATAL, "W", 1);
                ReportError("worker");
            });
            t.join();
        },
        ::testing::ExitedWithCode(kFatalExitCode), "Fatal Error!worker");
}

TEST_F(LogTest, ThreadReportsNeverMixAndKeepTheirOwnContext)
{
    constexpr int kThreads = 8;
    constexpr int kReports = 200;
    static const char* const kFiles[kThreads] = {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7"};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kReports; ++i) {
                // Each thread sets its own line before every report and then yields, so a shared
                // context would show up as another thread's file or line.
                SetReportContext(REPORT_LOCATED, kFiles[t], i);
                std::this_thread::yield();
                ReportError("thread %i report %i %s", t, i, std::string(100, 'a' + t).c_str());
            }
        });
    }
    ::testing::internal::CaptureStderr();
    for (auto& th : threads)
        th.join();
    ::testing::internal::GetCapturedStderr();

    std::string log = LogBytes();
    // The groups are the thread digit from the file name, the line, the thread digit and report
    // number from the text, and the thread's run of letters.
    std::regex record(R"(T(\d)\((\d+)\):thread (\d) report (\d+) ([a-h]+)\n \n)");
    int count = 0;
    size_t pos = 0;
    std::smatch m;
    while (pos < log.size()) {
        std::string rest = log.substr(pos);
        // match_continuous makes every record start exactly where the last one ended, so any
        // interleaved or torn bytes stop the scan.
        ASSERT_TRUE(std::regex_search(rest, m, record, std::regex_constants::match_continuous))
            << "damaged report at byte " << pos;
        EXPECT_EQ(m[1], m[3]);
        EXPECT_EQ(m[2], m[4]);
        EXPECT_EQ(m[5].str(), std::string(100, 'a' + std::stoi(m[1])));
        pos += m.length(0);
        ++count;
    }
    // Every report of every thread must be present: 8 threads times 200 reports gives 1600
    // records.
    EXPECT_EQ(count, kThreads * kReports);
}
