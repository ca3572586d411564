#include "PlatInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {

std::string InstanceLock::Folder()
{
    for (const char* var : {"XDG_RUNTIME_DIR", "HOME"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return "/tmp";
}

std::string InstanceLock::PathFor(const std::string& name)
{
    // The class name becomes one file name: no folder separators.
    std::string file;
    for (char c : name)
        file += (c == '/' || c == '\\') ? '_' : c;
    return Folder() + "/" + file + "_applicationId.lock";
}

bool InstanceLock::Acquire(const std::string& name)
{
    Release();
    std::string path = PathFor(name);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    mFd = fd;
    mPath = path;
    return true;
}

void InstanceLock::Release()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
}

} // namespace plat
