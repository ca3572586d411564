#include "PlatInstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatDebug.h"
#include "PlatFolders.h"
#include "PlatPath.h"

namespace plat {

namespace {

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Absolute, since the current folder changes while the game runs.
std::string AbsoluteNative(const std::string& folder)
{
    std::string native = ToNativePath(folder.empty() ? GetCurrentFolder() : folder);
    if (native.empty() || native[0] != '/')
        native = ToNativePath(GetCurrentFolder()) + "/" + native;
    return native;
}

std::string NativeFolder(const std::string& folder)
{
    std::string native = AbsoluteNative(folder);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

// A missing folder with its parents, private to the user as a data folder
// is made.
void MakeFolders(const std::string& native)
{
    for (size_t at = native.find('/', 1);; at = native.find('/', at + 1)) {
        ::mkdir(native.substr(0, at).c_str(), 0700);
        if (at == std::string::npos)
            break;
    }
}

} // namespace

std::string InstanceLock::PathFor(const std::string& folder, const std::string& name)
{
    // The class name becomes one file name: no folder separators.
    std::string file;
    for (char c : name)
        file += (c == '/' || c == '\\') ? '_' : c;
    file += "_applicationId.lock";
    std::string native = AbsoluteNative(folder);
    if (!native.empty() && native.back() != '/')
        native += '/';
    return native + file;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& folder, const std::string& name)
{
    Release();
    mPath = PathFor(folder, name);
    mFolderPath = NativeFolder(folder);
    mError.clear();
    int dir = ::open(mFolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 && errno == ENOENT) {
        // The saves will make it: the lock is there before them.
        MakeFolders(mFolderPath);
        dir = ::open(mFolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    const std::string folderError = dir < 0 ? SystemErrorText(static_cast<uint32_t>(errno)) : std::string();

    const Result file = LockFile();
    if (file == Result::Busy) {
        if (dir >= 0)
            ::close(dir);
        return file;
    }
    if (file == Result::Held) {
        // Shared: the programs of other lock files on the folder go on side
        // by side; a copy that could lock only the folder is met here.
        if (dir >= 0) {
            if (::flock(dir, LOCK_SH | LOCK_NB) == 0) {
                mFolderFd = dir;
            } else {
                const int error = errno;
                ::close(dir);
                if (error == EWOULDBLOCK) {
                    Release();
                    return Result::Busy;
                }
            }
        }
        return file;
    }
    if (dir < 0) {
        mError += "; the folder cannot be opened either (" + folderError + ")";
        return Result::Failed;
    }
    if (::flock(dir, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(dir);
        if (error == EWOULDBLOCK) {
            mError.clear();
            return Result::Busy;
        }
        mError += "; the folder cannot be locked either (" + SystemErrorText(static_cast<uint32_t>(error)) + ")";
        return Result::Failed;
    }
    mFolderFd = dir;
    return Result::HeldOnFolder;
}

InstanceLock::Result InstanceLock::LockFile()
{
    // A copy that ends removes its file; one that opened the file just
    // before that may lock a file no longer there, and tries again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Read access is enough for the lock and works on a read-only file;
        // never waits on a pipe planted in its place.
        int fd = ::open(mPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            mError = SystemErrorText(static_cast<uint32_t>(errno));
            return Result::Failed;
        }
        struct stat held;
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            mError = "not a regular file";
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Result::Busy;
            mError = SystemErrorText(static_cast<uint32_t>(error));
            return Result::Failed;
        }
        struct stat there;
        if (::lstat(mPath.c_str(), &there) == 0 && SameFile(held, there)) {
            mFd = fd;
            return Result::Held;
        }
        ::close(fd);
    }
    mError = "the lock file keeps being replaced";
    return Result::Failed;
}

void InstanceLock::Release()
{
    if (mFd >= 0) {
        // Removed while still locked, so a copy starting now makes a new one.
        struct stat held, there;
        if (::fstat(mFd, &held) == 0 && ::lstat(mPath.c_str(), &there) == 0 && SameFile(held, there))
            ::unlink(mPath.c_str());
        ::close(mFd);
        mFd = -1;
    }
    if (mFolderFd >= 0) {
        ::close(mFolderFd);
        mFolderFd = -1;
    }
}

} // namespace plat
