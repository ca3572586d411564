#pragma once
// A small file system (a 4 MiB tmpfs) at a fresh folder, in a mount
// namespace of this process: seen by it, the threads it starts and the
// children it forks from now on alone. Filled for a full disk; its
// profiles folder bound read-only over itself for a read-only folder.
// Mounting needs CAP_SYS_ADMIN: Mounted() says whether it came, Why() why
// not.
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

class SmallDisk
{
public:
    SmallDisk()
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            mWhy = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        if (::mount("tmpfs", mRoot.Path().c_str(), "tmpfs", 0, "size=4m") != 0) {
            mWhy = std::string("no tmpfs: ") + std::strerror(errno);
            return;
        }
        mMounted = true;
    }
    ~SmallDisk()
    {
        SetReadOnly(false);
        if (mMounted)
            ::umount2(mRoot.Path().c_str(), MNT_DETACH);
    }

    bool Mounted() const { return mMounted; }
    const std::string& Why() const { return mWhy; }
    const std::string& Path() const { return mRoot.Path(); }

    // Every block taken by a file of its own.
    void Fill()
    {
        std::ofstream filler(Path() + "/filler", std::ios::binary);
        const std::vector<char> block(65536, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    void Free() { std::filesystem::remove(Path() + "/filler"); }

    // The folder bound read-only over itself: files open for writing there
    // stay as they were.
    bool SetReadOnly(bool readOnly)
    {
        if (!readOnly) {
            if (!mBound.empty())
                ::umount2(mBound.c_str(), MNT_DETACH);
            mBound.clear();
            return true;
        }
        mBound = Path() + "/velkorine/Ostrid_Morvance";
        return ::mount(mBound.c_str(), mBound.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, mBound.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

private:
    TempFolder mRoot;
    bool mMounted = false;
    std::string mWhy;
    std::string mBound;
};
