#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CursorFixtures.h"
#include "PlatClock.h"
#include "PlatCloseRequest.h"
#include "PlatDebug.h"
#include "PlatFile.h"
#include "PlatHeadlessWindow.h"
#include "PlatInstanceLock.h"
#include "PlatKeyCodes.h"
#include "PlatPath.h"
#include "PlatPlacementCheck.h"
#include "PlatSdlWindow.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "programs/SystemCallFilter.h"

namespace {

// Sets an environment variable for the scope, restoring it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        const char* old = std::getenv(name);
        mHad = old != nullptr;
        if (old)
            mOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mHad)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

private:
    std::string mName, mOld;
    bool mHad = false;
};

TEST(KeyCodes, SdlScancodesTable)
{
    struct Row
    {
        int scancode;
        uint8_t key;
    };
    const Row rows[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02},       {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_U, 0x16},    {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_S, 0x1F},      {SDL_SCANCODE_H, 0x23},       {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_LALT, 0x38},    {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F3, 0x3D},     {SDL_SCANCODE_F4, 0x3E},      {SDL_SCANCODE_F5, 0x3F},
        {SDL_SCANCODE_F8, 0x42},     {SDL_SCANCODE_F10, 0x44},     {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_LCTRL, 0x1D},  {SDL_SCANCODE_UP, 0xC8},      {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_KP_0, 0x52},   {SDL_SCANCODE_UNKNOWN, 0},    {SDL_SCANCODE_MUTE, 0},
        {-1, 0},                     {SDL_NUM_SCANCODES, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(plat::KeyFromSdlScancode(r.scancode), r.key) << r.scancode;
    // Each key code comes from one scancode, except the two backslash keys.
    std::set<uint8_t> seen;
    int duplicates = 0;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        uint8_t k = plat::KeyFromSdlScancode(sc);
        if (k && !seen.insert(k).second)
            ++duplicates;
        if (k) {
            EXPECT_EQ(plat::KeyFromSdlScancode(plat::SdlScancodeFromKey(k)), k);
        }
    }
    EXPECT_EQ(duplicates, 1);
}

TEST(TextConversion, Utf8AndUtf16)
{
    struct Row
    {
        std::string utf8;
        std::u16string utf16;
    };
    const Row both[] = {
        {"", u""}, {"Loading...", u"Loading..."}, {"Caf\xC3\xA9", u"Caf\u00E9"}, {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xB2", u"\U0001F3B2"},
    };
    for (const Row& r : both) {
        EXPECT_EQ(plat::Utf8ToUtf16(r.utf8), r.utf16);
        EXPECT_EQ(plat::Utf16ToUtf8(r.utf16), r.utf8);
    }
    // Damaged input becomes U+FFFD, never reads past the end.
    EXPECT_EQ(plat::Utf8ToUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(plat::Utf8ToUtf16("\xF0\x9F"), u"\uFFFD\uFFFD");
    EXPECT_EQ(plat::Utf8ToUtf16("\xFF" "b"), u"\uFFFDb");
    EXPECT_EQ(plat::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD"); // an encoded surrogate
    EXPECT_EQ(plat::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// What else the user folder's file system refuses (a filter set in the
// copy's process): nothing, hard links, or hard links and a rename that
// replaces nothing (a FUSE FAT folder).
bool NoLinks()
{
    return syscall_filter::Refuse({{SYS_link, EPERM}, {SYS_linkat, EPERM}});
}
bool NoLinksNorNoReplace()
{
    return syscall_filter::Refuse({{SYS_link, EPERM}, {SYS_linkat, EPERM}, {SYS_renameat2, EINVAL}});
}
// A full disk for the lock file's making (a file of the copy's own, made
// exclusively, never through a link).
bool FullForTheLockFile()
{
    return syscall_filter::RefuseOpening(ENOSPC, O_CREAT | O_EXCL | O_NOFOLLOW);
}

// A copy of the program taking the one-copy lock of `folder` in a process of
// its own, where file locks fail with `lockError` (0: they work) and the
// file system refuses what `refuseMore` sets. Answers as "claimed: <why>" or
// "busy: <which copy>"; Kill ends it as a killed copy ends, holding what it
// held.
class LockingCopy
{
public:
    LockingCopy(const std::string& folder, int lockError, bool (*refuseMore)() = nullptr)
    {
        int ask[2], tell[2];
        if (::pipe(ask) != 0 || ::pipe(tell) != 0)
            return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ask[1]);
            ::close(tell[0]);
            bool filtered = lockError == 0 || syscall_filter::RefuseFileLocks(lockError);
            if (filtered && refuseMore)
                filtered = refuseMore();
            Serve(folder, filtered, ask[0], tell[1]);
        }
        ::close(ask[0]);
        ::close(tell[1]);
        mAsk = ask[1];
        mTell = tell[0];
        mFiltered = mPid > 0 && ReadLine() == "filtered";
    }
    ~LockingCopy()
    {
        Kill();
        ::close(mAsk);
        ::close(mTell);
    }
    LockingCopy(const LockingCopy&) = delete;
    LockingCopy& operator=(const LockingCopy&) = delete;

    bool Filtered() const { return mFiltered; }
    pid_t Pid() const { return mPid; }
    std::string Process() const { return "process " + std::to_string(mPid); }

    std::string Acquire()
    {
        Ask('a');
        return Receive();
    }
    // Acquire in two halves, for copies that start together.
    void Ask(char what) { (void)!::write(mAsk, &what, 1); }
    std::string Receive() { return ReadLine(); }
    void Release()
    {
        Ask('r');
        ReadLine();
    }
    void Kill()
    {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
            mPid = -1;
        }
    }

private:
    [[noreturn]] static void Serve(const std::string& folder, bool filtered, int in, int out)
    {
        auto say = [out](std::string line) {
            line += '\n';
            (void)!::write(out, line.data(), line.size());
        };
        say(filtered ? "filtered" : "not filtered");
        plat::InstanceLock lock;
        for (char what = 0; ::read(in, &what, 1) == 1;) {
            if (what == 'r') {
                lock.Release();
                say("released");
                continue;
            }
            const char* names[] = {"held", "held on the folder", "claimed", "held on this machine", "busy", "failed"};
            const std::string name = names[static_cast<int>(lock.Acquire(folder, "Game"))];
            say(lock.Error().empty() ? name : name + ": " + lock.Error());
        }
        ::_exit(0);
    }

    std::string ReadLine()
    {
        std::string line;
        for (char c = 0; ::read(mTell, &c, 1) == 1 && c != '\n';)
            line += c;
        return line;
    }

    pid_t mPid = -1;
    int mAsk = -1;
    int mTell = -1;
    bool mFiltered = false;
};

TEST(InstanceLock, OnePerUserFolderAndGoneWhenReleased)
{
    TempFolder user, other;
    const std::string folder = plat::ToEnginePath(user.Path());
    plat::InstanceLock a, b, otherName, otherFolder;
    EXPECT_EQ(a.Acquire(folder, "Game/Class"), plat::InstanceLock::Result::Held);
    EXPECT_EQ(a.Path(), user.Path() + "/Game_Class_applicationId.lock");
    EXPECT_EQ(b.Acquire(folder + "\\", "Game/Class"), plat::InstanceLock::Result::Busy);
    EXPECT_EQ(b.Error(), "");
    EXPECT_EQ(otherName.Acquire(folder, "Other"), plat::InstanceLock::Result::Held);
    EXPECT_EQ(otherFolder.Acquire(plat::ToEnginePath(other.Path()), "Game/Class"), plat::InstanceLock::Result::Held);
    a.Release();
    EXPECT_FALSE(std::filesystem::exists(a.Path()));
    EXPECT_EQ(b.Acquire(folder, "Game/Class"), plat::InstanceLock::Result::Held);
    // A copy that never held the lock leaves the holder's file alone.
    EXPECT_EQ(a.Acquire(folder, "Game/Class"), plat::InstanceLock::Result::Busy);
    a.Release();
    EXPECT_TRUE(std::filesystem::exists(b.Path()));
}

// A folder named relative to the current one is that folder for good: the
// current folder changes while the game runs, and the lock file removed at
// the end is the one that was made.
TEST(InstanceLock, RelativeFolderIsTakenFromTheCurrentFolder)
{
    TempFolder user, elsewhere;
    plat::InstanceLock lock;
    {
        ScopedCurrentFolder cwd(user.Path());
        EXPECT_EQ(lock.Acquire("sub", "Game"), plat::InstanceLock::Result::Held);
    }
    EXPECT_EQ(lock.Path(), user.Path() + "/sub/Game_applicationId.lock");
    ScopedCurrentFolder cwd(elsewhere.Path());
    lock.Release();
    EXPECT_FALSE(std::filesystem::exists(user.File("sub/Game_applicationId.lock")));
}

// What stands in the lock file's place decides: a file of any access
// locks; anything else cannot be used (it says why) and the user folder
// itself is locked instead, which a second copy meets, whether or not its
// file can be used.
TEST(InstanceLock, WhatCannotBeLockedSaysWhyAndTheFolderIsLocked)
{
    TempFolder user;
    const std::string folder = plat::ToEnginePath(user.Path());
    const std::string path = plat::InstanceLock::PathFor(folder, "Game");
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        plat::InstanceLock::Result result;
    };
    const Case cases[] = {
        {"a read-only file", [&] { user.Write("Game_applicationId.lock", ""); ::chmod(path.c_str(), 0400); },
         plat::InstanceLock::Result::Held},
        {"a folder", [&] { std::filesystem::create_directory(path); }, plat::InstanceLock::Result::HeldOnFolder},
        {"a pipe", [&] { ::mkfifo(path.c_str(), 0600); }, plat::InstanceLock::Result::HeldOnFolder},
        {"a link", [&] { std::filesystem::create_symlink(user.File("elsewhere"), path); },
         plat::InstanceLock::Result::HeldOnFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        plat::InstanceLock lock, second, otherProgram;
        EXPECT_EQ(lock.Acquire(folder, "Game"), c.result);
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_EQ(lock.Error().empty(), c.result == plat::InstanceLock::Result::Held) << lock.Error();
        EXPECT_EQ(lock.FolderPath(), user.Path());
        EXPECT_EQ(second.Acquire(folder, "Game"), plat::InstanceLock::Result::Busy);
        // Another program's lock file on the folder goes on beside a held
        // file, and meets a held folder.
        EXPECT_EQ(otherProgram.Acquire(folder, "Other"), c.result == plat::InstanceLock::Result::Held
                                                             ? plat::InstanceLock::Result::Held
                                                             : plat::InstanceLock::Result::Busy);
        otherProgram.Release();
        // A copy whose file can be used again meets the one on the folder.
        if (c.result == plat::InstanceLock::Result::HeldOnFolder) {
            std::filesystem::remove_all(path);
            EXPECT_EQ(second.Acquire(folder, "Game"), plat::InstanceLock::Result::Busy);
        }
        lock.Release();
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_EQ(second.Acquire(folder, "Game"), plat::InstanceLock::Result::Held);
        second.Release();
        std::filesystem::remove_all(path);
    }
    EXPECT_FALSE(std::filesystem::exists(user.File("elsewhere")));
    // A user folder not made yet is made, so the lock is there before the
    // saves.
    plat::InstanceLock lock;
    EXPECT_EQ(lock.Acquire(plat::ToEnginePath(user.File("missing/folder")), "Game"), plat::InstanceLock::Result::Held);
    EXPECT_TRUE(std::filesystem::is_directory(user.File("missing/folder")));
}

// Where file locks fail (the kernel answers them as NFS without its lock
// service does, or a file system without the call), the lock file itself is
// the lock: made for one copy alone (private to the user), naming its
// process. A second copy is refused and told which process holds it; the
// file of a copy that was killed is taken over; another machine's file, or
// one that does not name a copy, refuses the copy and is left as it is; an
// empty one, which names nobody (what releases before this one left behind
// where locks failed), is taken over. Release removes the copy's own file
// only. The same on a file system without hard links.
TEST(InstanceLock, WhereFileLocksFailTheFileIsTheLock)
{
    struct Case
    {
        int error;
        bool noLinks;
    };
    for (const Case c : {Case{ENOLCK, false}, Case{EOPNOTSUPP, false}, Case{ENOSYS, false}, Case{ENOLCK, true}}) {
        SCOPED_TRACE(std::string(std::strerror(c.error)) + (c.noLinks ? ", no hard links" : ""));
        TempFolder user;
        const std::string folder = plat::ToEnginePath(user.Path());
        const std::string path = plat::InstanceLock::PathFor(folder, "Game");
        const std::string file = "Game_applicationId.lock";
        const std::string claimed = std::string("claimed: ") + std::strerror(c.error);
        auto copy = [&] { return std::make_unique<LockingCopy>(folder, c.error, c.noLinks ? NoLinks : nullptr); };
        auto names = [&](const LockingCopy& holder) {
            return user.Read(file).find("\npid " + std::to_string(holder.Pid()) + "\n") != std::string::npos;
        };

        auto first = copy(), second = copy();
        if (!first->Filtered())
            GTEST_SKIP() << "no system call filter here";
        EXPECT_EQ(first->Acquire(), claimed);
        EXPECT_TRUE(names(*first)) << user.Read(file);
        struct stat st;
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(second->Acquire(), "busy: held by " + first->Process() + " on this machine");
        first->Release();
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(second->Acquire(), claimed);
        second->Kill();
        auto third = copy();
        EXPECT_EQ(third->Acquire(), claimed);
        EXPECT_TRUE(names(*third)) << user.Read(file);
        const pid_t gone = third->Pid();
        third->Kill();

        // What the file holds decides.
        const std::string left = user.Read(file);
        auto field = [](const std::string& record, const std::string& key) {
            const size_t at = record.find("\n" + key + " ") + key.size() + 2;
            return std::pair<size_t, size_t>(at, record.find('\n', at) - at);
        };
        auto with = [&](std::string record, const std::string& key, const std::string& value) {
            const auto [at, size] = field(record, key);
            return record.replace(at, size, value);
        };
        // This test's process as the file names it: its start in clock
        // ticks after the machine's, the stat file's 22nd field.
        std::string stat;
        std::getline(std::ifstream("/proc/self/stat"), stat);
        std::istringstream after(stat.substr(stat.rfind(')') + 2));
        std::string start;
        for (int f = 3; f <= 22; ++f)
            after >> start;
        const std::string thisProcess = with(with(left, "pid", std::to_string(::getpid())), "start", start);
        auto heldOn = [&](const std::string& host) {
            return "busy: held by process " + std::to_string(gone) + " on the machine '" + host +
                   "' (a copy on another machine is never taken over: remove the file if the game does not run "
                   "there)";
        };
        const std::string elsewhere = with(left, "host", "elsewhere");
        // A machine that started anew is told from another one of its name
        // by its id.
        const auto [hostAt, hostSize] = field(left, "host");
        const bool machineId = field(left, "machine").second > 0;
        struct Found
        {
            const char* what;
            std::string contents;
            std::string answer;
        };
        const Found found[] = {
            {"another machine's", elsewhere, heldOn("elsewhere")},
            {"a torn record", left.substr(0, left.size() / 2),
             "busy: a file that does not say which copy holds it (remove it if no copy of the game runs)"},
            {"an empty file", "", claimed},
            {"this test's process", thisProcess,
             "busy: held by process " + std::to_string(::getpid()) + " on this machine"},
            // This test's process runs, but it started at another time than
            // the one named, or it runs since the machine started anew.
            {"a process id given again", with(left, "pid", std::to_string(::getpid())), claimed},
            {"a process of an earlier start of the machine", with(thisProcess, "boot", "earlier"),
             machineId ? claimed : heldOn(left.substr(hostAt, hostSize))},
        };
        for (const Found& f : found) {
            SCOPED_TRACE(f.what);
            user.Write(file, f.contents);
            auto next = copy();
            EXPECT_EQ(next->Acquire(), f.answer);
            if (f.answer == claimed)
                EXPECT_TRUE(names(*next)) << user.Read(file);
            else
                EXPECT_EQ(user.Read(file), f.contents);
            next->Release();
            EXPECT_EQ(std::filesystem::exists(path), f.answer != claimed);
        }

        // Another copy's file put in its place is not removed.
        std::filesystem::remove(path);
        auto own = copy();
        EXPECT_EQ(own->Acquire(), claimed);
        user.Write("replacement", elsewhere);
        std::filesystem::rename(user.File("replacement"), path);
        own->Release();
        EXPECT_EQ(user.Read(file), elsewhere);
        // Nothing of a claim or a take-over is left beside it.
        const std::filesystem::directory_iterator entries(user.Path());
        EXPECT_EQ(std::distance(entries, std::filesystem::directory_iterator()), 1);
    }
}

// A copy whose file locks work names itself in the file, so that a copy
// whose locks fail on the same folder (another machine's mount, a lock
// service that came and went) meets it, and it meets that one's claim.
TEST(InstanceLock, CopiesWhoseFileLocksWorkAndFailMeet)
{
    TempFolder user;
    const std::string folder = plat::ToEnginePath(user.Path());
    LockingCopy locking(folder, 0), failing(folder, ENOLCK);
    if (!failing.Filtered())
        GTEST_SKIP() << "no system call filter here";
    EXPECT_EQ(locking.Acquire(), "held");
    EXPECT_EQ(failing.Acquire(), "busy: held by " + locking.Process() + " on this machine");
    locking.Release();
    EXPECT_EQ(failing.Acquire(), "claimed: No locks available");
    EXPECT_EQ(locking.Acquire(), "busy: held by " + failing.Process() + " on this machine");
    // Its claim ends with it.
    failing.Kill();
    EXPECT_EQ(locking.Acquire(), "held");
    LockingCopy later(folder, ENOLCK);
    EXPECT_EQ(later.Acquire(), "busy: held by " + locking.Process() + " on this machine");
}

// Where file locks fail and the lock file cannot be made either (the disk
// full, or neither hard links nor a rename that replaces nothing, as on a
// FUSE FAT folder), the machine's lock keeps a second copy of this machine
// off, however it names the folder (through a link), and names the holder;
// it dies with its process, so a killed copy leaves the next one free.
TEST(InstanceLock, WhereNoLockFileCanBeMadeTheMachinesLockHolds)
{
    struct Case
    {
        const char* what;
        bool (*refuse)();
        const char* why;
        bool secondThroughLink;
    };
    const Case cases[] = {
        {"a full disk", FullForTheLockFile, "No space left on device", false},
        {"a full disk, the second copy through a link", FullForTheLockFile, "No space left on device", true},
        {"no links, no rename that replaces nothing", NoLinksNorNoReplace, "Operation not permitted", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder user;
        std::filesystem::create_directory(user.File("saves"));
        std::filesystem::create_directory_symlink(user.File("saves"), user.File("link"));
        const std::string folder = plat::ToEnginePath(user.File("saves"));
        const std::string held = std::string("held on this machine: file locks fail here (No locks available) and "
                                             "the lock file cannot be made (") +
                                 c.why + ")";
        LockingCopy first(folder, ENOLCK, c.refuse);
        if (!first.Filtered())
            GTEST_SKIP() << "no system call filter here";
        EXPECT_EQ(first.Acquire(), held);
        LockingCopy second(c.secondThroughLink ? plat::ToEnginePath(user.File("link")) : folder, ENOLCK, c.refuse);
        EXPECT_EQ(second.Acquire(), "busy: held by " + first.Process() + " on this machine");
        first.Kill();
        EXPECT_EQ(second.Acquire(), held);
        second.Release();
        LockingCopy third(folder, ENOLCK, c.refuse);
        EXPECT_EQ(third.Acquire(), held);
    }
}

// The abstract socket names that process `pid` has bound, as the system
// lists them (a leading '@').
std::vector<std::string> BoundNames(pid_t pid)
{
    std::set<std::string> inodes;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& fd : std::filesystem::directory_iterator(fds)) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (target.rfind("socket:[", 0) == 0)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    std::vector<std::string> names;
    std::ifstream table("/proc/net/unix");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        // Num RefCount Protocol Flags Type St Inode Path
        std::istringstream fields(line);
        std::string field, inode;
        for (int f = 0; f < 7 && fields >> field; ++f)
            inode = field;
        std::string path;
        std::getline(fields >> std::ws, path);
        if (inodes.count(inode) && path.rfind('@', 0) == 0)
            names.push_back(path);
    }
    return names;
}

// A process of another user that has taken the machine's lock's name, as
// anyone may, keeps no copy of the game off: the lock file's answer stands.
TEST(InstanceLock, TheMachinesLockNameTakenByAnotherUserKeepsNoCopyOff)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's process needs root to start";
    for (const bool listens : {true, false}) {
        SCOPED_TRACE(listens ? "listening" : "bound alone");
        TempFolder user;
        const std::string folder = plat::ToEnginePath(user.Path());
        std::string name;
        {
            LockingCopy holder(folder, ENOLCK, FullForTheLockFile);
            if (!holder.Filtered())
                GTEST_SKIP() << "no system call filter here";
            ASSERT_EQ(holder.Acquire().rfind("held on this machine: ", 0), 0u);
            const std::vector<std::string> names = BoundNames(holder.Pid());
            ASSERT_EQ(names.size(), 1u);
            name = names[0].substr(1);
        }
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t other = ::fork();
        if (other == 0) {
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool bound = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                               ::bind(fd, reinterpret_cast<const sockaddr*>(&address),
                                      socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0 &&
                               (!listens || ::listen(fd, 1) == 0);
            (void)!::write(ready[1], bound ? "1" : "0", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char bound = 0;
        EXPECT_EQ(::read(ready[0], &bound, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(bound, '1');
        LockingCopy copy(folder, ENOLCK, FullForTheLockFile);
        EXPECT_EQ(copy.Acquire(),
                  "failed: file locks fail here (No locks available) and the lock file cannot be made (No space left "
                  "on device); the lock of this machine cannot be taken either (its name is taken by " +
                      (listens ? "process " + std::to_string(other) + " of another user"
                               : std::string("a process that does not answer")) +
                      ")");
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
    }
}

// Copies that start together where file locks fail: exactly one holds the
// lock, whether there was no file, an empty one or a killed copy's, and
// each other one is refused.
TEST(InstanceLock, WhereFileLocksFailOneOfCopiesStartingTogetherHoldsIt)
{
    enum class Start
    {
        NoFile,
        EmptyFile,
        KilledCopysFile,
    };
    const char* names[] = {"no file", "an empty file", "a killed copy's file"};
    for (const Start start : {Start::NoFile, Start::EmptyFile, Start::KilledCopysFile}) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(names[static_cast<int>(start)]) + ", round " + std::to_string(round));
            TempFolder user;
            const std::string folder = plat::ToEnginePath(user.Path());
            if (start == Start::EmptyFile)
                user.Write("Game_applicationId.lock", "");
            if (start == Start::KilledCopysFile) {
                LockingCopy killed(folder, ENOLCK);
                if (!killed.Filtered())
                    GTEST_SKIP() << "no system call filter here";
                ASSERT_EQ(killed.Acquire(), "claimed: No locks available");
            }
            std::vector<std::unique_ptr<LockingCopy>> copies;
            for (int i = 0; i < 6; ++i)
                copies.push_back(std::make_unique<LockingCopy>(folder, ENOLCK));
            if (!copies[0]->Filtered())
                GTEST_SKIP() << "no system call filter here";
            for (auto& c : copies)
                c->Ask('a');
            int holding = 0, refused = 0;
            std::string answers;
            for (auto& c : copies) {
                const std::string answer = c->Receive();
                holding += answer == "claimed: No locks available";
                refused += answer.rfind("busy: ", 0) == 0;
                answers += answer + "\n";
            }
            EXPECT_EQ(holding, 1) << answers;
            EXPECT_EQ(refused, 5) << answers;
        }
    }
}

TEST(FakeClock, AdvancesOnlyWhenTold)
{
    plat::FakeClock clock(1000);
    int64_t start = clock.Counter();
    EXPECT_EQ(clock.Counter(), start);
    clock.AdvanceSeconds(0.0125);
    EXPECT_EQ(clock.Counter() - start, 13);
    plat::Clock& real = plat::SystemClock();
    int64_t t0 = real.Counter();
    EXPECT_GE(real.Counter(), t0);
    EXPECT_EQ(real.Frequency(), 1000000000);
}

TEST(HeadlessWindow, EventsCursorsAndPlacement)
{
    plat::HeadlessWindow w;
    EXPECT_FALSE(w.PeekEvent());
    w.PushEvent(plat::EventType::Close);
    w.SetFocus(false);
    plat::Event e;
    ASSERT_TRUE(w.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::Close);
    ASSERT_TRUE(w.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::Deactivate);
    EXPECT_FALSE(w.PollEvent(e));
    int hooks = 0;
    w.SetWaitHook([&] { ++hooks, w.PushEvent(plat::EventType::Paint); });
    w.WaitEvent();
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(w.PeekEvent());

    ASSERT_TRUE(w.Create(u"Loading...", 0, 0, 100, 100));
    EXPECT_FALSE(w.IsVisible());
    w.Place(plat::WindowStyle::Windowed, plat::Rect{10, 20, 110, 220});
    EXPECT_TRUE(w.IsVisible());
    EXPECT_EQ(w.ClientRect(), (plat::Rect{13, 46, 107, 217}));

    std::string cur = MakeCurFile(2, 2, 1, 0, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    plat::CursorHandle c = w.LoadCursor(reinterpret_cast<const uint8_t*>(cur.data()), cur.size());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(plat::CursorPicture(c)->hotX, 1);
    EXPECT_EQ(w.LoadCursor(reinterpret_cast<const uint8_t*>("junk"), 4), nullptr);
    plat::CursorHandle arrow = w.ArrowCursor();
    w.SetCursor(c);
    w.DestroyCursor(c);
    EXPECT_EQ(w.CurrentCursor(), arrow);
    EXPECT_EQ(w.CursorCount(), 1u);
}

// A window that wants 1024 x 768, framed 1 + 1 wide and 20 + 1 high (as
// openbox frames it), 1026 x 789 in all, after the screen, its monitors or
// their work area changed (or after a move alone).
struct PlacementCase
{
    const char* name;
    plat::WindowStyle style;
    plat::Rect screen, work, client;
    bool movedOnly;
    plat::PlacementCheck::Due due;
};

TEST(PlacementCheck, WhatAChangeAsksOfTheWindow)
{
    using Due = plat::PlacementCheck::Due;
    constexpr auto kWindowed = plat::WindowStyle::Windowed;
    constexpr auto kFull = plat::WindowStyle::FullScreen;
    const plat::Rect monitor{0, 0, 1366, 768};
    const plat::Rect big{1024, 0, 2304, 960}; // a 1280 x 960 monitor right of a 1024 x 768 one
    const plat::Rect fitted{171, 22, 171 + 1024, 22 + 768}; // as placed on a 1280 x 800 screen
    const plat::Rect shrunk{51, 45, 51 + 921, 45 + 690};    // shrunk to fit a 1024 x 768 monitor
    const PlacementCase cases[] = {
        {"inside its work area", kWindowed, monitor, {0, 0, 1366, 800}, fitted, false, Due::Nothing},
        {"a panel started at the top covers the title bar", kWindowed, monitor, {0, 64, 1366, 800}, fitted, false,
         Due::Off},
        {"a panel at the bottom covers the frame's last row", kWindowed, monitor, {0, 0, 1366, 790}, fitted, false,
         Due::Off},
        {"a panel at the left", kWindowed, monitor, {172, 0, 1366, 800}, fitted, false, Due::Off},
        {"the frame touching a panel is inside", kWindowed, monitor, {170, 2, 1196, 791}, fitted, false,
         Due::Nothing},
        {"dragged across monitors: left where the player puts it", kWindowed, monitor, {0, 64, 1366, 800}, fitted,
         true, Due::Nothing},
        {"shrunk, its monitor still too small", kWindowed, {0, 0, 1024, 768}, {0, 0, 1024, 768}, shrunk, false,
         Due::Nothing},
        {"shrunk, a monitor with room under it", kWindowed, big, big, {1200, 60, 1200 + 921, 60 + 690}, false,
         Due::Room},
        {"shrunk, moved onto a monitor with room", kWindowed, big, big, {900, 60, 900 + 921, 60 + 690}, true,
         Due::Room},
        {"shrunk, room to the pixel, frame included", kWindowed, big, {0, 0, 1026, 789}, shrunk, false, Due::Room},
        {"shrunk, a row short", kWindowed, big, {0, 0, 1026, 788}, shrunk, false, Due::Nothing},
        {"shrunk and off: placed inside first", kWindowed, big, {0, 100, 1280, 960}, shrunk, false, Due::Off},
        {"full screen on the monitor it was placed on, a panel started", kFull, monitor, {0, 64, 1366, 768},
         monitor, false, Due::Nothing},
        {"full screen, its monitor changed", kFull, {0, 0, 1024, 768}, {0, 0, 1024, 768}, monitor, false,
         Due::Off},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::PlacementCheck check;
        check.Want(1024, 768);
        plat::PlacementCheck::Seen seen;
        seen.style = c.style;
        seen.placedScreen = monitor;
        seen.screen = c.screen;
        seen.work = c.work;
        seen.client = c.client;
        seen.frame = plat::FrameExtents{1, 20, 1, 1};
        EXPECT_EQ(check.Check(seen, c.movedOnly), c.due);
    }
}

TEST(PlacementCheck, AMonitorIsTakenAsFarAsItLiesOnTheScreen)
{
    struct Case
    {
        const char* name;
        plat::Rect monitor, screen, taken;
    };
    const Case cases[] = {
        {"inside", {0, 0, 1600, 900}, {0, 0, 1920, 1080}, {0, 0, 1600, 900}},
        {"the whole screen", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"the output run lower under a monitor made on it", {0, 0, 1600, 1440}, {0, 0, 1920, 1080},
         {0, 0, 1600, 1080}},
        {"lower still", {0, 0, 1600, 1440}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {"partly right of it", {1600, 0, 2560, 1440}, {0, 0, 1920, 1080}, {1600, 0, 1920, 1080}},
        {"a row of it on the screen", {0, 1079, 1920, 2159}, {0, 0, 1920, 1080}, {0, 1079, 1920, 1080}},
        {"left of and above it", {-200, -100, 800, 600}, {0, 0, 1024, 768}, {0, 0, 800, 600}},
        {"wholly right of it: the screen", {1600, 0, 2560, 1440}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {"touching its edge: the screen", {1280, 0, 2000, 720}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {"of no size: the screen", {100, 100, 100, 400}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
    };
    auto text = [](const plat::Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(plat::PlacementCheck::OnScreen(c.monitor, c.screen)), text(c.taken));
    }
}

TEST(PlacementCheck, RoomIsAskedOnceAWorkArea)
{
    using Due = plat::PlacementCheck::Due;
    plat::PlacementCheck check;
    plat::PlacementCheck::Seen seen;
    seen.frame = plat::FrameExtents{1, 20, 1, 1};
    seen.screen = seen.work = plat::Rect{0, 0, 1280, 960};
    seen.client = plat::Rect{100, 100, 100 + 921, 100 + 690};
    // No size wanted yet: a small window is the size it is.
    EXPECT_EQ(check.Check(seen, false), Due::Nothing);
    check.Want(1024, 768);
    EXPECT_EQ(check.Check(seen, false), Due::Room);
    // A window manager that keeps it small: not asked again at each move,
    // nor at the next change of the same work area.
    EXPECT_EQ(check.Check(seen, true), Due::Nothing);
    EXPECT_EQ(check.Check(seen, false), Due::Nothing);
    // Another work area with room: asked there.
    seen.work = plat::Rect{0, 40, 1280, 960};
    EXPECT_EQ(check.Check(seen, true), Due::Room);
    // Shrunk again later (another monitor came and went): asked again once
    // the window was seen at its size in between.
    seen.client = plat::Rect{100, 100, 100 + 1024, 100 + 768};
    EXPECT_EQ(check.Check(seen, false), Due::Nothing);
    seen.client = plat::Rect{100, 100, 100 + 921, 100 + 690};
    EXPECT_EQ(check.Check(seen, true), Due::Room);
    // ... or placed inside another work area in between.
    seen.work = plat::Rect{0, 0, 1024, 768};
    EXPECT_EQ(check.Check(seen, false), Due::Off);
    seen.work = plat::Rect{0, 40, 1280, 960};
    EXPECT_EQ(check.Check(seen, true), Due::Room);
    // The placement it asked for wants the same size: not asked again.
    check.Want(1024, 768);
    EXPECT_EQ(check.Check(seen, true), Due::Nothing);
    // Another wanted size is asked for afresh.
    check.Want(1024, 640);
    EXPECT_EQ(check.Check(seen, true), Due::Room);
}

TEST(WindowBackend, ChoiceFollowsDisplayAndRequest)
{
    {
        ScopedEnv headless("ENGINE_HEADLESS", "1");
        ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
        EXPECT_STREQ(plat::CreateWindowBackend()->BackendName(), "headless");
    }
    {
        ScopedEnv headless("ENGINE_HEADLESS", nullptr);
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_FALSE(plat::DisplayAvailable());
        EXPECT_STREQ(plat::CreateWindowBackend()->BackendName(), "headless");
    }
    {
        ScopedEnv headless("ENGINE_HEADLESS", "0");
        ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
        EXPECT_STREQ(plat::CreateWindowBackend()->BackendName(), "sdl");
    }
    EXPECT_STREQ(plat::CreateWindowBackend(plat::BackendChoice::Headless)->BackendName(), "headless");
}

// The automatic choice starts SDL's video and keeps it for the window: an X
// connection closed and opened again finds a server that resets once its
// last client has left, and refuses the second one for a moment.
TEST(WindowBackend, VideoStartedForTheChoiceIsKeptForTheWindow)
{
    ScopedEnv headless("ENGINE_HEADLESS", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string problem = "unchanged";
    std::unique_ptr<plat::Window> w = plat::CreateWindowBackend(plat::BackendChoice::Automatic, &problem);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(problem, "unchanged");
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_TRUE(w->Create(u"Loading...", 0, 0, 100, 100));
    w.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// SDL's dummy video driver: no display, but the backend's own paths run.
TEST(SdlWindow, DummyDriverWindow)
{
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    plat::SdlWindow w;
    ASSERT_TRUE(w.Create(u"Loading...", 0, 0, 100, 100));
    EXPECT_NE(w.SdlHandle(), nullptr);
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(w.Title(), u"Loading...");
    w.SetTitle(u"Caf\u00E9");
    EXPECT_STREQ(SDL_GetWindowTitle(w.SdlHandle()), "Caf\xC3\xA9");
    EXPECT_GT(w.ScreenRect().Width(), 0);
    w.Place(plat::WindowStyle::Windowed, plat::Rect{0, 0, 320, 200});
    EXPECT_TRUE(w.IsVisible());
    int32_t dw = 0, dh = 0;
    w.GetDrawableSize(dw, dh);
    EXPECT_EQ(dw, 320);
    EXPECT_EQ(dh, 200);

    std::string cur = MakeCurFile(2, 2, 0, 0, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    plat::CursorHandle c = w.LoadCursor(reinterpret_cast<const uint8_t*>(cur.data()), cur.size());
    EXPECT_NE(c, nullptr); // a token even where the driver has no cursors
    w.SetCursor(c);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    w.SetCursor(nullptr); // software cursor mode: none over the window
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    w.SetCursor(c);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    w.DestroyCursor(c);
    EXPECT_EQ(w.CurrentCursor(), w.ArrowCursor());

    // A close request and a key arrive through SDL's queue.
    plat::Event e;
    while (w.PollEvent(e)) {
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ASSERT_TRUE(w.PeekEvent());
    bool closed = false;
    while (w.PollEvent(e))
        closed |= e.type == plat::EventType::Close;
    EXPECT_TRUE(closed);
    w.Destroy();
    EXPECT_FALSE(w.IsCreated());
}

namespace TerminationSignalTests {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGXFSZ};

// Runs `body` in a child process that has caught the termination signals
// (every signal at its default before, `ignoredBefore` ignored); its exit
// status as waitpid gives it. The child writes a byte once ready, then
// waits for `go` before running the body.
struct Child
{
    pid_t pid = -1;
    int ready = -1, go = -1;

    Child(const std::function<int()>& body, int ignoredBefore = 0)
    {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            for (int sig : kSignals)
                ::signal(sig, sig == ignoredBefore ? SIG_IGN : SIG_DFL);
            plat::TakeCloseRequest();
            plat::CatchTerminationSignals();
            char c = 1;
            if (::write(up[1], &c, 1) != 1)
                ::_exit(120);
            while (::read(down[0], &c, 1) < 0) {
            }
            ::_exit(body());
        }
        ::close(up[1]);
        ::close(down[0]);
        ready = up[0];
        go = down[1];
        char c = 0;
        if (::read(ready, &c, 1) != 1)
            ADD_FAILURE() << "the child never got ready";
    }
    int Finish()
    {
        char c = 1;
        if (::write(go, &c, 1) != 1)
            ADD_FAILURE() << "the child is gone";
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(ready);
        ::close(go);
        return status;
    }
};

} // namespace TerminationSignalTests

// Whatever asks a desktop program to end politely (Ctrl+C, kill, a closed
// terminal or a logout, Ctrl+\, the user signals) becomes a close request,
// which ends the game through its shutdown and the exit save; a signal set
// to be ignored before the game started (nohup) stays ignored.
TEST(TerminationSignals, PoliteEndsBecomeACloseRequest)
{
    using TerminationSignalTests::Child;
    struct Case
    {
        int sig;
        bool ignoredBefore;
        int exitCode; // 0: a close request was seen; 2: none
    };
    const Case cases[] = {
        {SIGINT, false, 0},  {SIGTERM, false, 0}, {SIGHUP, false, 0}, {SIGQUIT, false, 0},
        {SIGUSR1, false, 0}, {SIGUSR2, false, 0}, {SIGHUP, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.sig) + std::string(c.ignoredBefore ? " (ignored before)" : ""));
        Child child([] { return plat::TakeCloseRequest() ? 0 : 2; }, c.ignoredBefore ? c.sig : 0);
        ASSERT_GT(child.pid, 0);
        // Pending before the child reads `go`, so it is handled by then.
        ::kill(child.pid, c.sig);
        const int status = child.Finish();
        EXPECT_TRUE(WIFEXITED(status)) << "ended by " << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "?");
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode);
    }
}

// A closed terminal or pipe (`game 2>&1 | head -1`) and a file-size limit
// below a save's size make writes fail with an error, never end the game.
TEST(TerminationSignals, WritesThatCannotBeDoneFailInstead)
{
    using TerminationSignalTests::Child;
    TempFolder dir;
    const std::string path = plat::ToEnginePath(dir.File("save.dat"));
    struct Case
    {
        const char* what;
        std::function<int()> body;
    };
    const Case cases[] = {
        {"standard error a pipe nobody reads",
         [] {
             int p[2];
             if (::pipe(p) != 0)
                 return 10;
             ::close(p[0]);
             ::dup2(p[1], STDERR_FILENO);
             plat::DebugOutput("Error: \nlost\n");
             return ::write(STDERR_FILENO, "x", 1) < 0 && errno == EPIPE ? 0 : 11;
         }},
        {"a file past the size limit",
         [&path] {
             rlimit limit{1024, 1024};
             if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                 return 10;
             plat::File file;
             if (!file.Open(path, plat::File::CreateAlways, plat::File::AccessWrite, 0))
                 return 11;
             const std::string bytes(4096, 's');
             uint32_t done = 0;
             return !file.Write(bytes.data(), uint32_t(bytes.size()), &done) && errno == EFBIG && done == 1024 ? 0
                                                                                                              : 12;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Child child(c.body);
        ASSERT_GT(child.pid, 0);
        const int status = child.Finish();
        EXPECT_TRUE(WIFEXITED(status)) << "ended by " << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "?");
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    }
}

// Ctrl+C and SIGTERM are the program's, not SDL's: they reach the window as
// a close without SDL's queue, and reach whatever polls for a close request
// (scripts) before any pump.
TEST(SdlWindow, TerminationSignalIsACloseRequestBeforeAnyPump)
{
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    plat::SdlWindow w;
    ASSERT_TRUE(w.Create(u"Signals", 0, 0, 100, 100));
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "SDL took SIGTERM";
    plat::CatchTerminationSignals();
    plat::Event e;
    while (w.PollEvent(e)) {
    }
    std::raise(SIGTERM);
    EXPECT_TRUE(plat::IsCloseRequested());
    ASSERT_TRUE(w.PeekEvent());
    bool closed = false;
    while (w.PollEvent(e))
        closed |= e.type == plat::EventType::Close;
    EXPECT_TRUE(closed);
    EXPECT_FALSE(plat::IsCloseRequested());

    // A request from another thread ends a wait for events.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        plat::RequestClose();
    });
    w.WaitEvent();
    closer.join();
    ASSERT_TRUE(w.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::Close);
    signal(SIGTERM, SIG_DFL);
    w.Destroy();
}

// A focused window of the dummy video driver for events pushed by the test.
struct TapWindow
{
    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    plat::SdlWindow window;
    Uint32 id = 0;

    bool Open()
    {
        if (!window.Create(u"tap", 0, 0, 100, 100))
            return false;
        window.Place(plat::WindowStyle::Windowed, plat::Rect{0, 0, 100, 100});
        plat::Event e;
        while (window.PollEvent(e)) {
        }
        id = SDL_GetWindowID(window.SdlHandle());
        PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
        return true;
    }

    void PushFocus(Uint8 event)
    {
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.windowID = id;
        focus.window.event = event;
        SDL_PushEvent(&focus);
    }

    void PushButton(Uint32 type, Uint8 button, int32_t x = 0, int32_t y = 0, Uint32 windowId = 0)
    {
        SDL_Event click{};
        click.type = type;
        click.button.windowID = windowId ? windowId : id;
        click.button.button = button;
        click.button.x = x;
        click.button.y = y;
        SDL_PushEvent(&click);
    }

    void PushMotion(int32_t x, int32_t y)
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = id;
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
    }

    void PushKey(Uint32 type, SDL_Scancode scancode, bool repeat = false)
    {
        SDL_Event k{};
        k.type = type;
        k.key.windowID = id;
        k.key.keysym.scancode = scancode;
        k.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&k);
    }

    void PushText(const char* utf8)
    {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = id;
        std::snprintf(t.text.text, sizeof t.text.text, "%s", utf8);
        SDL_PushEvent(&t);
    }

    // A key pressed and released, with what it types.
    void PushTap(SDL_Scancode scancode, const char* utf8 = nullptr)
    {
        PushKey(SDL_KEYDOWN, scancode);
        if (utf8)
            PushText(utf8);
        PushKey(SDL_KEYUP, scancode);
    }

    void Pump()
    {
        plat::Event e;
        while (window.PollEvent(e)) {
        }
    }

    // One input poll as the mouse device makes it: buttons, then pointer.
    std::string Poll()
    {
        window.BeginInputPoll();
        uint8_t buttons[4] = {};
        if (!window.ReadMouseButtons(buttons))
            return "unfocused";
        int32_t x = 0, y = 0;
        window.GetCursorPosition(x, y);
        std::string held;
        for (int i = 0; i < 4; ++i)
            held += buttons[i] ? char('0' + i) : '-';
        return held + " " + std::to_string(x) + "," + std::to_string(y);
    }

    // One input poll as the keyboard device makes it: the keys read down,
    // then "|" and what their presses typed.
    std::string KeyPoll()
    {
        window.BeginInputPoll();
        uint8_t state[256] = {};
        if (!window.ReadKeyboard(state))
            return "unfocused";
        std::string down;
        for (int k = 0; k < 256; ++k) {
            if (!state[k])
                continue;
            const std::pair<uint8_t, const char*> names[] = {
                {plat::key::A, "A"}, {plat::key::B, "B"}, {plat::key::N, "N"}, {plat::key::Back, "Back"}};
            std::string name = "#" + std::to_string(k);
            for (const auto& [key, n] : names)
                if (key == k)
                    name = n;
            down += (down.empty() ? "" : "+") + name;
        }
        return down + "|" + plat::Utf16ToUtf8(window.TakePressedText());
    }
};

// Presses and releases are read one per poll, in order, each with the
// pointer where it happened, however many arrive between two polls: a
// press and release between two polls (a touchpad tap, a quick click on a
// slow frame) reads as down once, then up. Motions between them are read
// together; a button change is read by the poll after the one that brought
// the pointer to its point. The pointer comes from the events, not from
// SDL's queried state (which pushed events never reach).
TEST(SdlWindow, MouseEventsBetweenPollsAreReadInOrder)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    auto push = [&](Uint32 type, Uint8 button, int32_t x, int32_t y) { tap.PushButton(type, button, x, y); };
    tap.PushMotion(5, 6);
    tap.PushMotion(10, 20);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
    tap.PushMotion(50, 60);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 80);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 71, 81);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 72, 82); // X2 has no byte: a place only
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 73, 83);
    tap.PushMotion(90, 95);
    tap.Pump();
    std::vector<std::string> polls;
    for (int i = 0; i < 10; ++i)
        polls.push_back(tap.Poll());
    EXPECT_EQ(polls, (std::vector<std::string>{"---- 30,40", "0--- 30,40", "0--- 70,80", "---- 70,80", "---- 71,81",
                                               "-1-- 71,81", "-1-- 73,83", "---- 73,83", "---- 90,95",
                                               "---- 90,95"}));

    // A button held when the focus goes reads as up: its release would be
    // seen by another window. Presses not read yet are forgotten.
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "---- 1,2");
    EXPECT_EQ(tap.Poll(), "0--- 1,2");
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4);
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "unfocused");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "---- 1,2");

    // Events of another window are not this one's.
    tap.PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9, tap.id + 100);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "---- 1,2");
    tap.window.Destroy();
}

// The button changes held back behind the polls can be dropped (the game
// does when another window takes the clicks): none is read afterwards but
// the release of the button read down, and the pointer still moves.
TEST(SdlWindow, HeldBackButtonChangesAreDroppedButARelease)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    auto push = [&](Uint32 type, Uint8 button, int32_t x, int32_t y) { tap.PushButton(type, button, x, y); };
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 12);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 12);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 12);
    tap.PushMotion(20, 30);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "---- 10,10");
    EXPECT_EQ(tap.Poll(), "0--- 10,10");
    tap.window.DropQueuedButtons();
    std::vector<std::string> polls;
    for (int i = 0; i < 4; ++i)
        polls.push_back(tap.Poll());
    EXPECT_EQ(polls, (std::vector<std::string>{"---- 10,10", "---- 20,30", "---- 20,30", "---- 20,30"}));
    // The press still down when they were dropped: its release is no change.
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "---- 20,30");
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "0--- 20,30");
    tap.window.Destroy();
}

// The pointer leaving the window and coming back is told, so that a drawn
// cursor is not left at the edge; another window's crossings are not ours.
TEST(SdlWindow, PointerLeavingAndEnteringTheWindowIsTold)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    tap.Pump();
    EXPECT_TRUE(tap.window.PointerInWindow());
    tap.PushFocus(SDL_WINDOWEVENT_LEAVE);
    tap.Pump();
    EXPECT_FALSE(tap.window.PointerInWindow());
    // Still away while the focus comes and goes.
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap.Pump();
    EXPECT_FALSE(tap.window.PointerInWindow());
    tap.PushFocus(SDL_WINDOWEVENT_ENTER);
    tap.Pump();
    EXPECT_TRUE(tap.window.PointerInWindow());
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    other.window.windowID = tap.id + 100;
    other.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&other);
    tap.Pump();
    EXPECT_TRUE(tap.window.PointerInWindow());
    tap.window.Destroy();
}

// The pointer rests on one thing (a slider that takes the mouse while the
// pointer is over it), then moves to another and clicks before the next
// poll (a slow frame, a warped pointer, a touchpad tap): the polls must
// show the pointer gone from the first thing before the press, or the
// first thing takes the click. With or without a motion before the press.
TEST(SdlWindow, PressIsReadAfterThePointerReachedItsPoint)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    struct Case
    {
        const char* name;
        bool motionFirst;
    };
    for (const Case& c : {Case{"moved, then clicked", true}, Case{"clicked at a new point", false}}) {
        SCOPED_TRACE(c.name);
        tap.PushMotion(20, 30);
        tap.Pump();
        EXPECT_EQ(tap.Poll(), "---- 20,30");
        EXPECT_EQ(tap.Poll(), "---- 20,30");
        if (c.motionFirst)
            tap.PushMotion(80, 90);
        tap.PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 80, 90);
        tap.PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 80, 90);
        tap.Pump();
        std::vector<std::string> polls;
        for (int i = 0; i < 4; ++i)
            polls.push_back(tap.Poll());
        EXPECT_EQ(polls, (std::vector<std::string>{"---- 80,90", "0--- 80,90", "---- 80,90", "---- 80,90"}));
    }
    tap.window.Destroy();
}

// Polls that stop while the events keep coming (a script that loops) keep
// the newest place and what the buttons did last.
TEST(SdlWindow, MouseEventsNotPolledDoNotPileUp)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    for (int i = 0; i < 500; ++i) {
        tap.PushButton(i % 2 ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, i, 1);
        tap.PushMotion(i, 2);
        tap.Pump();
    }
    int polls = 0;
    std::string last;
    for (std::string now = tap.Poll(); now != last && polls < 1000; now = tap.Poll(), ++polls)
        last = now;
    EXPECT_LE(polls, 100);
    EXPECT_EQ(last, "---- 499,2");
    tap.window.Destroy();
}

// Keys are read from the window's own events, as the mouse is: a key
// pressed and released between two polls (a quick tap on a slow frame)
// reads down with its text, then up; a key changes at most once a poll and
// at most one key goes down in a poll, so every press is seen, twenty fast
// Backspaces as twenty.
TEST(SdlWindow, KeyPressesBetweenPollsAreReadOneAPoll)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    const uint8_t a = plat::KeyFromSdlScancode(SDL_SCANCODE_A);
    ASSERT_EQ(a, plat::key::A);
    for (int i = 0; i < 20; ++i)
        tap.PushTap(SDL_SCANCODE_BACKSPACE);
    tap.Pump();
    std::vector<std::string> polls, want;
    for (int i = 0; i < 41; ++i)
        polls.push_back(tap.KeyPoll());
    for (int i = 0; i < 20; ++i)
        want.insert(want.end(), {"Back|", "|"});
    want.push_back("|");
    EXPECT_EQ(polls, want);

    // Two keys overlapping: the second press waits for the next poll, a
    // release goes with it. A key tapped twice reads down twice.
    struct Case
    {
        const char* name;
        std::function<void()> push;
        std::vector<std::string> polls;
    };
    const Case cases[] = {
        {"a and b overlapping",
         [&] {
             tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
             tap.PushText("a");
             tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_B);
             tap.PushText("b");
             tap.PushKey(SDL_KEYUP, SDL_SCANCODE_A);
             tap.PushKey(SDL_KEYUP, SDL_SCANCODE_B);
         },
         {"A|a", "B|b", "|", "|"}},
        {"n tapped twice",
         [&] {
             tap.PushTap(SDL_SCANCODE_N, "n");
             tap.PushTap(SDL_SCANCODE_N, "n");
         },
         {"N|n", "|", "N|n", "|"}},
        // The system's repeat of a held key is no press; text without a key
        // event at all (a character sent through a spare key code) is one.
        {"a held, then a character without a key",
         [&] {
             tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
             tap.PushText("a");
             tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);
             tap.PushText("a");
             tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);
             tap.PushText("a");
             tap.PushKey(SDL_KEYUP, SDL_SCANCODE_A);
             tap.PushText("\xC3\xBC");
         },
         {"A|a", "|\u00FC", "|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.push();
        tap.Pump();
        std::vector<std::string> got;
        for (size_t i = 0; i < c.polls.size(); ++i)
            got.push_back(tap.KeyPoll());
        EXPECT_EQ(got, c.polls);
    }

    // What a held key types is there while it reads down, with the text of
    // its repeats; a tap's while it reads down.
    tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
    tap.PushText("a");
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "A|a");
    EXPECT_EQ(tap.window.KeyText(a), u"a");
    tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);
    tap.PushText("A");
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "A|");
    EXPECT_EQ(tap.window.KeyText(a), u"A");
    tap.PushKey(SDL_KEYUP, SDL_SCANCODE_A);
    tap.PushTap(SDL_SCANCODE_A, "a");
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "|");
    EXPECT_EQ(tap.window.KeyText(a), u"");
    EXPECT_EQ(tap.KeyPoll(), "A|a");
    EXPECT_EQ(tap.window.KeyText(a), u"a");
    EXPECT_EQ(tap.KeyPoll(), "|");
    EXPECT_EQ(tap.window.KeyText(a), u"");

    // Losing the focus: a held key reads up once it is back, and what was
    // typed and not read is forgotten.
    tap.PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "A|");
    tap.PushTap(SDL_SCANCODE_B, "b");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "unfocused");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "|");
    EXPECT_EQ(tap.KeyPoll(), "|");
    tap.window.Destroy();
}

// Polls that stop while keys keep coming keep what was typed, in order.
TEST(SdlWindow, KeyEventsNotPolledDoNotPileUp)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    std::string typed;
    for (int i = 0; i < 100; ++i) {
        tap.PushTap(i % 2 ? SDL_SCANCODE_B : SDL_SCANCODE_A, i % 2 ? "b" : "a");
        typed += i % 2 ? "b" : "a";
        tap.Pump();
    }
    std::string read;
    int polls = 0;
    for (std::string now = tap.KeyPoll(); now != "|" || polls < 2; now = tap.KeyPoll(), ++polls)
        read += now.substr(now.find('|') + 1);
    EXPECT_LE(polls, 100);
    EXPECT_EQ(read, typed);
    tap.window.Destroy();
}

// A click that gives the window the focus may arrive before the focus
// does, and a poll may run between the two (the program, inactive, polls
// once for each event it waits for): the click waits for the focus and is
// read then, the pointer at its point. So does a key.
TEST(SdlWindow, InputArrivingBeforeTheFocusIsReadWithIt)
{
    TapWindow tap;
    ASSERT_TRUE(tap.Open());
    tap.PushMotion(20, 30);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "---- 20,30");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap.Pump();
    tap.PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 70);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "unfocused");
    EXPECT_EQ(tap.Poll(), "unfocused");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap.PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 70);
    tap.Pump();
    std::vector<std::string> polls;
    for (int i = 0; i < 3; ++i)
        polls.push_back(tap.Poll());
    EXPECT_EQ(polls, (std::vector<std::string>{"0--- 60,70", "---- 60,70", "---- 60,70"}));

    // The whole click before the focus (a window manager that gives it
    // once the button is up).
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap.Pump();
    tap.PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 70);
    tap.PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 70);
    tap.Pump();
    EXPECT_EQ(tap.Poll(), "unfocused");
    EXPECT_EQ(tap.Poll(), "unfocused");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap.Pump();
    polls.clear();
    for (int i = 0; i < 3; ++i)
        polls.push_back(tap.Poll());
    EXPECT_EQ(polls, (std::vector<std::string>{"0--- 60,70", "---- 60,70", "---- 60,70"}));

    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    tap.Pump();
    tap.PushTap(SDL_SCANCODE_N, "n");
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "unfocused");
    tap.PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap.Pump();
    EXPECT_EQ(tap.KeyPoll(), "N|n");
    EXPECT_EQ(tap.KeyPoll(), "|");
    tap.window.Destroy();
}

} // namespace
