#include "PlatWholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatPath.h"

namespace plat {

namespace {

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

WriteFailure WriteFailureOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return WriteFailure::DiskFull;
    case EROFS:
        return WriteFailure::ReadOnly;
    case EACCES:
    case EPERM:
        return WriteFailure::NoPermission;
    default:
        return WriteFailure::Other;
    }
}

} // namespace

bool AppendToFile(const std::string& path, const void* data, size_t size)
{
    int fd = ::open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data, size);
    return ::close(fd) == 0 && ok;
}

bool EmptyFile(const std::string& path)
{
    int fd = ::open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::ftruncate(fd, 0) == 0 && ::fstat(fd, &st) == 0 && st.st_size == 0;
    ::close(fd);
    return ok;
}

ReadResult ReadRegularFile(const std::string& path, std::string& out, uint64_t maxBytes, std::string* why)
{
    auto refuse = [why](const std::string& reason, ReadResult result = ReadResult::Refused) {
        if (why)
            *why = reason;
        return result;
    };
    // Non-blocking, so a pipe in the file's place cannot stop the open.
    int fd = ::open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // ENOTDIR: a file stands where a folder on the way should be, so no
    // file can be at the path either.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing
                                                   : refuse(std::strerror(errno), ReadResult::Unreadable);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        std::string reason = std::strerror(errno);
        ::close(fd);
        return refuse(reason, ReadResult::Unreadable);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            std::string reason = std::strerror(errno);
            ::close(fd);
            return refuse(reason, ReadResult::Unreadable);
        }
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return refuse("larger than " + std::to_string(maxBytes) + " bytes");
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return ReadResult::Read;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    return ReadRegularFile(path, out, 0x7fffffffu, nullptr) == ReadResult::Read;
}

namespace {

bool WriteWhole(const std::string& path, const void* data, size_t size, bool replace, WriteFailure* failure,
                std::string* why)
{
    // The first failed call's errno is the cause: later steps (the unlink of
    // the temporary file) must not hide it.
    auto fail = [&](int error) {
        if (failure)
            *failure = WriteFailureOf(error);
        if (why)
            *why = std::strerror(error);
        return false;
    };
    if (failure)
        *failure = WriteFailure::None;
    std::string native = ToNativePath(path);
    size_t cut = native.find_last_of('/');
    std::string folder = cut == std::string::npos ? std::string(".") : (cut == 0 ? std::string("/") : native.substr(0, cut));
    std::string name = cut == std::string::npos ? native : native.substr(cut + 1);
    if (name.empty())
        return fail(EISDIR);

    // The name itself, not what a link there points at: the rename below
    // replaces a link.
    struct stat old;
    bool hadOld = ::lstat(native.c_str(), &old) == 0;
    if (hadOld && S_ISLNK(old.st_mode))
        hadOld = false;
    else if (hadOld && !S_ISREG(old.st_mode))
        return fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

    std::string temp = folder + "/." + name + ".tmpXXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    // mkstemp makes the file private; give it the old file's mode, else the
    // usual one for new files. The mode is a courtesy: a file system that
    // holds none (FAT, exFAT, network shares, FUSE without chmod) refuses
    // the change in its own words, and the file is written all the same.
    // The write, the flush and the rename decide.
    mode_t mode = hadOld ? (old.st_mode & 07777) : 0644;
    (void)::fchmod(fd, mode);
    int error = 0;
    if (!WriteAll(fd, data, size) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && replace && ::rename(temp.c_str(), native.c_str()) != 0)
        error = errno;
    if (error != 0 || !replace) {
        ::unlink(temp.c_str());
        return error == 0 || fail(error);
    }
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace

bool WriteWholeFileSafely(const std::string& path, const void* data, size_t size, WriteFailure* failure,
                          std::string* why)
{
    return WriteWhole(path, data, size, true, failure, why);
}

bool TryWritingWholeFile(const std::string& path, const void* data, size_t size, WriteFailure* failure,
                         std::string* why)
{
    return WriteWhole(path, data, size, false, failure, why);
}

} // namespace plat
