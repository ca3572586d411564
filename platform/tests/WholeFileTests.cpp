#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "PlatPath.h"
#include "PlatWholeFile.h"
#include "TempFolder.h"
#include "programs/SystemCallFilter.h"

namespace fs = std::filesystem;

namespace {

std::string EnginePath(const TempFolder& dir, const std::string& name)
{
    return plat::ToEnginePath(dir.File(name));
}

// Runs the body in a child process and returns its exit status (-1 when it
// did not exit normally).
template <class F>
int InChild(F body)
{
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// From here on the kernel refuses every permission change of this process
// with `error`, as a FAT or exFAT mount refuses one with EPERM; false when
// the filter cannot be set.
bool RefuseModeChanges(int error)
{
    std::vector<syscall_filter::Refusal> refusals{{SYS_fchmod, error}, {SYS_fchmodat, error}};
#ifdef SYS_fchmodat2
    refusals.push_back({SYS_fchmodat2, error});
#endif
    return syscall_filter::Refuse(refusals);
}

} // namespace

TEST(PlatWholeFile, AppendEmptyAndRead)
{
    TempFolder dir;
    std::string path = EnginePath(dir, "log.txt");
    EXPECT_TRUE(plat::AppendToFile(path, "ab", 2));
    EXPECT_TRUE(plat::AppendToFile(path, "cd", 2));
    std::string bytes;
    ASSERT_TRUE(plat::ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "abcd");
    EXPECT_TRUE(plat::EmptyFile(path));
    EXPECT_EQ(dir.Read("log.txt"), "");
    EXPECT_FALSE(plat::ReadWholeFile(EnginePath(dir, "missing"), bytes));
    EXPECT_FALSE(plat::AppendToFile(EnginePath(dir, "no\\such.txt"), "x", 1));
}

TEST(PlatWholeFile, SafeWriteReplacesAndKeepsTheMode)
{
    TempFolder dir;
    dir.Write("save.dat", "old contents that are longer");
    ::chmod(dir.File("save.dat").c_str(), 0640);
    std::string path = EnginePath(dir, "save.dat");
    ASSERT_TRUE(plat::WriteWholeFileSafely(path, "new", 3));
    EXPECT_EQ(dir.Read("save.dat"), "new");
    struct stat st;
    ASSERT_EQ(::stat(dir.File("save.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(plat::WriteWholeFileSafely(EnginePath(dir, "empty.dat"), "", 0));
    EXPECT_TRUE(fs::exists(dir.File("empty.dat")));
    EXPECT_EQ(fs::file_size(dir.File("empty.dat")), 0u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(PlatWholeFile, FailedSafeWriteLeavesTheOldFile)
{
    TempFolder dir;
    dir.Write("save.dat", "old");
    dir.Write("folder/inner", "x");
    EXPECT_FALSE(plat::WriteWholeFileSafely(EnginePath(dir, "nofolder\\save.dat"), "x", 1));
    EXPECT_FALSE(plat::WriteWholeFileSafely(EnginePath(dir, "folder"), "x", 1));
    EXPECT_TRUE(fs::is_directory(dir.File("folder")));

    // A write that fails half-way (the file-size limit stands in for a full
    // disk).
    std::string path = EnginePath(dir, "save.dat");
    int rc = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string big(1 << 20, 'n');
        return plat::WriteWholeFileSafely(path, big.data(), big.size()) ? 1 : 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dir.Read("save.dat"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(PlatWholeFile, KilledWriterLeavesOldOrNewNeverShort)
{
    TempFolder dir;
    const size_t size = 2 << 20;
    std::string path = EnginePath(dir, "save.dat");
    std::string first(size, 'a');
    ASSERT_TRUE(plat::WriteWholeFileSafely(path, first.data(), first.size()));
    const std::string a(size, 'a'), b(size, 'b');
    for (int round = 0; round < 8; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i) {
                const std::string& s = (i % 2) ? a : b;
                plat::WriteWholeFileSafely(path, s.data(), s.size());
            }
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 7000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::string bytes = dir.Read("save.dat");
        ASSERT_EQ(bytes.size(), size) << "round " << round;
        EXPECT_TRUE(bytes == a || bytes == b) << "round " << round;
    }
}

TEST(PlatWholeFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    TempFolder dir;
    dir.Write("small", "0123456789");
    dir.Write("big", std::string(11, 'x'));
    fs::create_directories(dir.File("folder"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.File("zero"));
    fs::create_symlink(dir.File("small"), dir.File("linked"));
    fs::create_symlink(dir.File("loop"), dir.File("loop"));
    const std::string tooLong(300, 'n');
    struct Case
    {
        std::string name;
        plat::ReadResult result;
    };
    const Case cases[] = {
        {"small", plat::ReadResult::Read},     {"linked", plat::ReadResult::Read},
        {"missing", plat::ReadResult::Missing}, {"big", plat::ReadResult::Refused},
        {"folder", plat::ReadResult::Refused},  {"pipe", plat::ReadResult::Refused},
        {"zero", plat::ReadResult::Refused},
        // Nothing can lie under a file: the path is missing, not unreadable.
        {"small/inside", plat::ReadResult::Missing},
        // What may be there but cannot be read is not called damaged.
        {tooLong, plat::ReadResult::Unreadable},
        {"loop", plat::ReadResult::Unreadable},
    };
    for (const Case& c : cases) {
        std::string bytes = "untouched", why;
        EXPECT_EQ(plat::ReadRegularFile(EnginePath(dir, c.name), bytes, 10, &why), c.result) << c.name;
        EXPECT_EQ(bytes, c.result == plat::ReadResult::Read ? "0123456789" : "untouched") << c.name;
        EXPECT_EQ(why.empty(), c.result == plat::ReadResult::Read || c.result == plat::ReadResult::Missing)
            << c.name << ": " << why;
    }
    std::string bytes, why;
    EXPECT_EQ(plat::ReadRegularFile(EnginePath(dir, tooLong), bytes, 10, &why), plat::ReadResult::Unreadable);
    EXPECT_EQ(why, "File name too long");
    if (::geteuid() != 0) {
        ::chmod(dir.File("small").c_str(), 0);
        EXPECT_EQ(plat::ReadRegularFile(EnginePath(dir, "small"), bytes, 10, &why), plat::ReadResult::Unreadable);
        EXPECT_EQ(why, "Permission denied");
    }
}

TEST(PlatWholeFile, WritesNeverGoThroughALink)
{
    TempFolder dir;
    dir.Write("target", "precious");
    for (const char* name : {"log.txt", "config.xml"})
        fs::create_symlink(dir.File("target"), dir.File(name));
    EXPECT_FALSE(plat::AppendToFile(EnginePath(dir, "log.txt"), "x", 1));
    EXPECT_FALSE(plat::EmptyFile(EnginePath(dir, "log.txt")));
    // The safe write replaces the link itself.
    ASSERT_TRUE(plat::WriteWholeFileSafely(EnginePath(dir, "config.xml"), "new", 3));
    EXPECT_FALSE(fs::is_symlink(dir.File("config.xml")));
    EXPECT_EQ(dir.Read("config.xml"), "new");
    EXPECT_EQ(dir.Read("target"), "precious");
}

// A file system that holds no permissions refuses their change in its own
// words (EPERM on FAT and exFAT, EOPNOTSUPP on some network shares, ENOSYS
// from a FUSE file system without chmod, EINVAL or EACCES from others): a
// save is written whole all the same, new or over an old file.
TEST(PlatWholeFile, SafeWriteGoesOnWhereModesCannotChange)
{
    for (const int error : {EPERM, EOPNOTSUPP, ENOSYS, EINVAL, EACCES, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        TempFolder dir;
        dir.Write("old.dat", "old");
        const std::string fresh = EnginePath(dir, "new.dat"), over = EnginePath(dir, "old.dat");
        const std::string big(300000, 'b');
        const int rc = InChild([&] {
            if (!RefuseModeChanges(error))
                return 77;
            // The layer stands: the change is refused with that error.
            const int fd = ::open(dir.File("old.dat").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fchmod(fd, 0600) == 0 || errno != error)
                return 2;
            ::close(fd);
            const bool made = plat::WriteWholeFileSafely(fresh, "new", 3);
            const bool replaced = plat::WriteWholeFileSafely(over, big.data(), big.size());
            return made && replaced ? 0 : !made && !replaced ? 1 : 3;
        });
        if (rc == 77)
            GTEST_SKIP() << "no system call filter here";
        ASSERT_EQ(rc, 0);
        std::string bytes;
        ASSERT_TRUE(plat::ReadWholeFile(fresh, bytes));
        EXPECT_EQ(bytes, "new");
        ASSERT_TRUE(plat::ReadWholeFile(over, bytes));
        EXPECT_TRUE(bytes == big) << bytes.size() << " bytes";
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
    }
}

// A failed safe write says why, in the terms a player can act on: the
// failing call answered as a full disk, a read-only or forbidden folder or
// a failing disk answers it; the old file stays.
TEST(PlatWholeFile, FailedSafeWriteTellsTheCause)
{
    struct Case
    {
        const char* what;
        long call;
        int error;
        plat::WriteFailure failure;
    };
    const Case cases[] = {
        {"disk full", SYS_write, ENOSPC, plat::WriteFailure::DiskFull},
        {"quota used up", SYS_write, EDQUOT, plat::WriteFailure::DiskFull},
        {"flushed to a full disk", SYS_fsync, ENOSPC, plat::WriteFailure::DiskFull},
        {"read-only", SYS_openat, EROFS, plat::WriteFailure::ReadOnly},
        {"no permission", SYS_openat, EACCES, plat::WriteFailure::NoPermission},
        {"not permitted", SYS_openat, EPERM, plat::WriteFailure::NoPermission},
        {"failing disk", SYS_fsync, EIO, plat::WriteFailure::Other},
    };
    // The trial before leaving fails as the write would, and never touches
    // the file either.
    for (const auto write : {&plat::WriteWholeFileSafely, &plat::TryWritingWholeFile})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (write == &plat::TryWritingWholeFile ? ", trial" : ""));
            TempFolder dir;
            dir.Write("save.dat", "old");
            const std::string path = EnginePath(dir, "save.dat");
            const int rc = InChild([&] {
                if (!syscall_filter::Refuse({{c.call, c.error}}))
                    return 77;
                plat::WriteFailure failure = plat::WriteFailure::None;
                std::string why;
                if (write(path, "new", 3, &failure, &why))
                    return 1;
                return why == std::strerror(c.error) ? 10 + int(failure) : 2;
            });
            if (rc == 77)
                GTEST_SKIP() << "no system call filter here";
            EXPECT_EQ(rc, 10 + int(c.failure));
            EXPECT_EQ(dir.Read("save.dat"), "old");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
        }
}

// A trial that would succeed leaves the file and the folder as they were.
TEST(PlatWholeFile, TrialWriteTouchesNothing)
{
    TempFolder dir;
    dir.Write("save.dat", "old");
    plat::WriteFailure failure = plat::WriteFailure::Other;
    EXPECT_TRUE(plat::TryWritingWholeFile(EnginePath(dir, "save.dat"), "new", 3, &failure));
    EXPECT_EQ(failure, plat::WriteFailure::None);
    EXPECT_TRUE(plat::TryWritingWholeFile(EnginePath(dir, "fresh.dat"), "new", 3));
    EXPECT_EQ(dir.Read("save.dat"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}
