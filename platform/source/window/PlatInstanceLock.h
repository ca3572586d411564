#pragma once
#include <string>

namespace plat {

// Keeps a second copy of the program from running: an exclusive lock on a
// file named after the window class. The system drops the lock when the
// process ends, however it ends.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock (or the file cannot be made).
    bool Acquire(const std::string& name);
    void Release();
    bool IsHeld() const { return mFd >= 0; }
    const std::string& Path() const { return mPath; }

    // $XDG_RUNTIME_DIR, else the user's home folder, else /tmp.
    static std::string Folder();
    static std::string PathFor(const std::string& name);

private:
    int mFd = -1;
    std::string mPath;
};

} // namespace plat
