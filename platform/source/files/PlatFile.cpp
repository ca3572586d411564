/*
 * Wraps one POSIX file descriptor behind the engine's open, read, write, seek and size calls,
 * mapping its mode and access numbers onto open flags. Open closes any earlier descriptor first,
 * so one File object can be reopened. The transfer, seek, size and flush methods report failure
 * while mFd is -1. Read and Write loop until the whole count has moved, retrying calls a signal
 * interrupted.
 */
#include "PlatFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatPath.h"

namespace plat {

bool File::Open(std::string_view path, uint32_t mode, uint32_t access, uint32_t share)
{
    // Closing first means a failed open leaves the object closed, not holding the earlier file.
    Close();
    int flags = O_CLOEXEC;
    bool read = access & AccessRead, write = access & AccessWrite;
    // Access with neither the read nor the write bit, such as execute alone (1), opens read-only.
    flags |= (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    switch (mode) {
    case CreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case CreateNew: flags |= O_CREAT | O_EXCL; break;
    case OpenAlways: flags |= O_CREAT; break;
    // OpenExisting and any unknown mode add no O_CREAT, so a missing file makes the open fail.
    default: break;
    }
    std::string native = ToNativePath(path);
    // Regular files only: a pipe, device or folder in a file's place is
    // refused like a missing file. Opened without waiting (a pipe would
    // wait for its other end) and checked before anything is read.
    int fd;
    // A signal arriving during the open gives EINTR; the open is simply repeated.
    do
        fd = ::open(native.c_str(), flags | O_NONBLOCK, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st;
    const int status = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared only after the regular-file check, so later reads and writes wait as
    // usual.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    mFd = fd;
    return true;
}

bool File::Read(void* buffer, uint32_t count, uint32_t* done)
{
    uint32_t total = 0;
    bool ok = mFd >= 0;
    while (ok && total < count) {
        ssize_t n = ::read(mFd, static_cast<char*>(buffer) + total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            total += static_cast<uint32_t>(n);
    }
    if (done)
        *done = total;
    return ok;
}

bool File::Write(const void* buffer, uint32_t count, uint32_t* done)
{
    uint32_t total = 0;
    bool ok = mFd >= 0;
    while (ok && total < count) {
        ssize_t n = ::write(mFd, static_cast<const char*>(buffer) + total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure, so the loop cannot spin without progress.
        if (n <= 0)
            ok = false;
        else
            total += static_cast<uint32_t>(n);
    }
    if (done)
        *done = total;
    return ok;
}

int64_t File::Seek(int64_t offset, int origin)
{
    if (mFd < 0)
        return -1;
    // Any origin other than 0 or 1 becomes SEEK_END.
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(mFd, static_cast<off_t>(offset), whence);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

bool File::SetSize(uint64_t size)
{
    if (mFd < 0 || ::ftruncate(mFd, static_cast<off_t>(size)) != 0)
        return false;
    // ftruncate leaves the position where it was; this seek puts it at the new end.
    return ::lseek(mFd, static_cast<off_t>(size), SEEK_SET) >= 0;
}

uint64_t File::GetSize() const
{
    struct stat st;
    // Zero means either an empty file or a failure, including a closed file.
    if (mFd < 0 || fstat(mFd, &st) != 0)
        return 0;
    return static_cast<uint64_t>(st.st_size);
}

bool File::Flush()
{
    // fsync waits until the data reaches storage, not merely until a buffer is emptied.
    return mFd >= 0 && ::fsync(mFd) == 0;
}

void File::Close()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
}

} // namespace plat
