#pragma once
#include <string>

namespace plat {

// Keeps a second copy of the program off a user folder: an exclusive lock on
// a file named after the window class in that folder, with a shared lock on
// the folder itself. Both belong to the folder the name leads to (links on
// the way followed), so copies that name one folder differently meet. When
// the file cannot be used (a link, another user's file, a folder in its
// place), the lock on the folder is taken exclusive instead, so the check
// holds wherever the folder can be opened: a copy with the file meets a
// copy without it on the folder. Copies with other user folders share
// nothing and do not meet. The system drops the locks
// when the process ends, however it ends; Release also removes the file.
// A missing user folder is made (with its parents) first.
//
// Where the file system takes no locks (NFS without its lock service, some
// FUSE file systems), the file itself is the lock: it is made for one copy
// alone and names it (machine, process and the process's start), and a copy
// that finds it takes it over only when the process it names is gone from
// this machine. A copy holding the lock names itself in the file too, so
// that a copy on such a file system meets it.
//
// Beside these, copies on one machine meet on a lock of the machine that
// depends on no file system: an abstract Unix socket named after the user,
// the user folder's device and inode and the lock file's name, which the
// system frees when its process ends. A copy refused by it is told which
// process holds it; where the file and the folder cannot be locked or made
// (a full disk where file locks fail, a file system without links), it
// still keeps a second copy of this machine off.
class InstanceLock
{
public:
    enum class Result
    {
        Held,
        HeldOnFolder,  // the file cannot be used (Error says why); the folder is locked
        Claimed,       // file locks fail here (Error says why); the file made for this copy is the lock
        HeldOnMachine, // neither the file nor the folder can be locked or made (Error says why); only
                       // the machine's lock holds, which copies on other machines do not meet
        Busy,          // another process holds it (Error says which, where the file or the machine's lock tells)
        Failed,        // no lock can be made; Error says why
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // `folder` is an engine path; empty means the current folder, and a
    // relative one is taken from it.
    Result Acquire(const std::string& folder, const std::string& name);
    // Removes the lock file only while it is still this copy's.
    void Release();
    bool IsHeld() const { return mFd >= 0 || mFolderFd >= 0 || !mClaim.empty() || mMachineFd >= 0; }
    // The lock file of the last Acquire, in the system's form.
    const std::string& Path() const { return mPath; }
    // The folder whose lock stands in for the file's, in the system's form.
    const std::string& FolderPath() const { return mFolderPath; }
    // Why the lock file of the last Acquire could not be used or locked, or
    // which copy holds it, in the system's words.
    const std::string& Error() const { return mError; }

    static std::string PathFor(const std::string& folder, const std::string& name);

private:
    Result LockFileOrFolder(int dir, const std::string& folderError);
    Result LockFile();
    Result Claim(const std::string& lockError);

    int mFd = -1;
    int mFolderFd = -1;
    int mMachineFd = -1;
    // The record this copy's claim wrote, while it holds one.
    std::string mClaim;
    // The last Acquire found that file locks fail here.
    bool mLocksFail = false;
    std::string mPath;
    std::string mFolderPath;
    std::string mError;
};

} // namespace plat
