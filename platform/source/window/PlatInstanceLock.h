#pragma once
#include <string>

namespace plat {

// Keeps a second copy of the program off a user folder: an exclusive lock on
// a file named after the window class in that folder. Copies with other user
// folders share nothing and do not meet. The system drops the lock when the
// process ends, however it ends; Release also removes the file.
class InstanceLock
{
public:
    enum class Result
    {
        Held,
        Busy,   // another process holds it
        Failed, // the lock cannot be made; Error says why
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // `folder` is an engine path; empty means the current folder.
    Result Acquire(const std::string& folder, const std::string& name);
    void Release();
    bool IsHeld() const { return mFd >= 0; }
    // The lock file of the last Acquire, in the system's form.
    const std::string& Path() const { return mPath; }
    // Why the last Acquire failed, in the system's words.
    const std::string& Error() const { return mError; }

    static std::string PathFor(const std::string& folder, const std::string& name);

private:
    int mFd = -1;
    std::string mPath;
    std::string mError;
};

} // namespace plat
