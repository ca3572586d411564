#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "PlatFile.h"
#include "PlatPath.h"
#include "TempFolder.h"

namespace FileTests {

// Content files are opened only when they are regular files, and opening
// never waits: a pipe in a movie's place (which would wait for a writer
// forever) is refused at once, as a device or a folder is.
TEST(PlatFile, OnlyRegularFilesOpenAndNoneWaits)
{
    TempFolder dir;
    dir.Write("movie.ogv", "theora");
    std::filesystem::create_directory(dir.File("folder.ogv"));
    ASSERT_EQ(::mkfifo(dir.File("pipe.ogv").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("device.ogv"));
    std::filesystem::create_symlink(dir.File("movie.ogv"), dir.File("linked.ogv"));
    struct Case
    {
        const char* name;
        uint32_t mode, access;
        bool opens;
    };
    const uint32_t read = plat::File::AccessRead, both = plat::File::AccessRead | plat::File::AccessWrite;
    const Case cases[] = {
        {"movie.ogv", plat::File::OpenExisting, read, true},
        {"linked.ogv", plat::File::OpenExisting, read, true},
        {"missing.ogv", plat::File::OpenExisting, read, false},
        {"folder.ogv", plat::File::OpenExisting, read, false},
        {"pipe.ogv", plat::File::OpenExisting, read, false},
        {"pipe.ogv", plat::File::OpenAlways, both, false},
        {"pipe.ogv", plat::File::CreateAlways, plat::File::AccessWrite, false},
        {"device.ogv", plat::File::OpenExisting, read, false},
        {"device.ogv", plat::File::OpenAlways, both, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
        plat::File file;
        const std::string path = plat::ToEnginePath(dir.File(c.name));
        auto opened = std::async(std::launch::async, [&] { return file.Open(path, c.mode, c.access, 0); });
        if (opened.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the open waits";
            // Releases it: the other end of the pipe it waits on.
            int other = ::open(dir.File(c.name).c_str(), O_RDWR | O_NONBLOCK);
            opened.wait();
            if (other >= 0)
                ::close(other);
            continue;
        }
        EXPECT_EQ(opened.get(), c.opens);
        EXPECT_EQ(file.IsOpen(), c.opens);
        if (c.opens) {
            char bytes[8] = {};
            uint32_t done = 0;
            EXPECT_TRUE(file.Read(bytes, sizeof bytes, &done));
            EXPECT_EQ(std::string(bytes, done), "theora");
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("pipe.ogv")));
}

} // namespace FileTests
