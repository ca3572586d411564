#include "PlatInstanceLock.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "PlatDebug.h"
#include "PlatFolders.h"
#include "PlatPath.h"

namespace plat {

namespace {

// A lock file longer than this is no record of a copy.
constexpr size_t kMaxRecord = 4096;
constexpr const char* kRecordHead = "one-copy lock";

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

std::string ErrorText(int error)
{
    return SystemErrorText(static_cast<uint32_t>(error));
}

// What a lock call answers where the file system takes no locks at all,
// rather than that another process holds one: NFS without its lock service
// (ENOLCK), file systems without the call (EOPNOTSUPP, which is ENOTSUP
// here, ENOSYS, EINVAL), and NFS, which locks a file exclusively only when
// it is open for writing (EBADF).
bool NoLocksHere(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL || error == EBADF;
}

// What link() answers on a file system without hard links.
bool NoLinksHere(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

std::string FirstLine(const char* path)
{
    std::string line;
    if (FILE* f = std::fopen(path, "re")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof buffer, f))
            line = buffer;
        std::fclose(f);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The process's start, in clock ticks after the machine's: with the boot
// it tells a process from a later one given the same id. Empty when it
// cannot be read; `missing` then says whether the process is gone.
std::string ProcessStart(long long pid, bool* missing = nullptr)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (missing)
        *missing = fd < 0 && (errno == ENOENT || errno == ESRCH);
    if (fd < 0)
        return "";
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return "";
    const std::string stat(buffer, static_cast<size_t>(n));
    // The name, in parentheses, may hold spaces; the 22nd field is the start.
    size_t at = stat.rfind(')');
    for (int field = 2; at != std::string::npos && field < 22; ++field)
        at = stat.find(' ', at + 1);
    if (at == std::string::npos)
        return "";
    const size_t end = stat.find(' ', at + 1);
    return stat.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// Which process a lock file names.
struct Holder
{
    std::string kind; // "file": it held a file lock; "claim": the file was its lock
    std::string host;
    std::string machine;
    std::string boot;
    long long pid = 0;
    std::string start;
};

Holder ThisProcess(const char* kind)
{
    Holder self;
    self.kind = kind;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        self.host = host;
    for (char& c : self.host)
        if (c == '\n' || c == '\r')
            c = '?';
    self.machine = FirstLine("/etc/machine-id");
    if (self.machine.empty())
        self.machine = FirstLine("/var/lib/dbus/machine-id");
    self.boot = FirstLine("/proc/sys/kernel/random/boot_id");
    self.pid = ::getpid();
    self.start = ProcessStart(self.pid);
    return self;
}

std::string RecordOf(const Holder& h)
{
    return std::string(kRecordHead) + "\nkind " + h.kind + "\nhost " + h.host + "\nmachine " + h.machine + "\nboot " +
           h.boot + "\npid " + std::to_string(h.pid) + "\nstart " + h.start + "\n";
}

// The record as RecordOf writes it, every line once; false for anything else.
bool ParseRecord(const std::string& text, Holder& h)
{
    if (text.size() > kMaxRecord)
        return false;
    const char* keys[] = {"kind", "host", "machine", "boot", "pid", "start"};
    std::string values[6];
    bool seen[6] = {};
    size_t at = 0;
    bool head = true;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (head) {
            if (line != kRecordHead)
                return false;
            head = false;
            continue;
        }
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            return false;
        const std::string key = line.substr(0, space);
        size_t k = 0;
        while (k < 6 && key != keys[k])
            ++k;
        if (k == 6 || seen[k])
            return false;
        seen[k] = true;
        values[k] = line.substr(space + 1);
    }
    for (bool s : seen)
        if (!s)
            return false;
    h.kind = values[0];
    h.host = values[1];
    h.machine = values[2];
    h.boot = values[3];
    h.start = values[5];
    if (h.kind != "file" && h.kind != "claim")
        return false;
    const std::string& pid = values[4];
    if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    h.pid = std::atoll(pid.c_str());
    return h.pid > 0 && h.pid <= INT_MAX;
}

enum class Verdict
{
    Nobody,    // names no copy that could still hold it (empty, or a file lock's holder)
    Gone,      // its process has ended on this machine
    Alive,     // its process runs on this machine
    Elsewhere, // another machine's, whose processes this one cannot see
    Damaged,   // not a record
};

struct Judgement
{
    Verdict verdict;
    std::string who;
};

// `holdsFileLock`: the judge holds the file lock, so a copy that held it
// has ended; only a claim can still stand.
Judgement Judge(const std::string& text, const Holder& self, bool holdsFileLock)
{
    if (text.empty())
        return {Verdict::Nobody, ""};
    Holder h;
    if (!ParseRecord(text, h))
        return {Verdict::Damaged, ""};
    if (holdsFileLock && h.kind != "claim")
        return {Verdict::Nobody, ""};
    const std::string pid = "process " + std::to_string(h.pid);
    // Without a machine id a machine that started anew cannot be told from
    // another of the same name.
    if (h.host != self.host || h.machine != self.machine || (h.boot != self.boot && self.machine.empty()))
        return {Verdict::Elsewhere, pid + " on the machine '" + h.host + "'"};
    if (h.boot != self.boot)
        return {Verdict::Gone, ""};
    const std::string here = pid + " on this machine";
    if (!self.start.empty()) {
        bool missing = false;
        const std::string start = ProcessStart(h.pid, &missing);
        if (missing || (!start.empty() && !h.start.empty() && start != h.start))
            return {Verdict::Gone, ""};
        return {Verdict::Alive, here};
    }
    // No process table to read: whether a process of that id exists at all.
    const bool exists = ::kill(static_cast<pid_t>(h.pid), 0) == 0 || errno == EPERM;
    return {exists ? Verdict::Alive : Verdict::Gone, here};
}

// Up to kMaxRecord + 1 bytes from the file's start.
bool ReadRecord(int fd, std::string& text)
{
    char buffer[kMaxRecord + 1];
    size_t have = 0;
    while (have < sizeof buffer) {
        const ssize_t n = ::pread(fd, buffer + have, sizeof buffer - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
    }
    text.assign(buffer, have);
    return true;
}

bool WriteAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The lock file as it is now: false when it is gone (`problem` empty) or
// cannot be read.
struct Seen
{
    ino_t inode = 0;
    std::string text;
};

bool Look(const std::string& path, Seen& seen, std::string& problem)
{
    problem.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problem = ErrorText(errno);
        return false;
    }
    struct stat st = {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok)
        problem = "not a regular file";
    else if (!(ok = ReadRecord(fd, seen.text)))
        problem = ErrorText(errno);
    seen.inode = st.st_ino;
    ::close(fd);
    return ok;
}

enum class Placed
{
    Made,
    Exists,
    Failed,
};

// Makes the lock file with `record` in it, only where none is. The record is
// written whole into a file of its own first (made exclusively, for this
// copy alone), which then takes the lock file's name only if no file has it
// (a hard link, or a rename that replaces nothing where the file system has
// no links): no copy ever finds a claim half-written.
Placed Place(const std::string& path, const std::string& record, std::string& problem)
{
    std::random_device entropy;
    std::string own;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(entropy()));
        own = path + suffix;
        fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        problem = ErrorText(errno);
        return Placed::Failed;
    }
    bool written = WriteAll(fd, record);
    int error = errno;
    // A network file system may report a failed write only here.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(own.c_str());
        problem = ErrorText(error);
        return Placed::Failed;
    }
    Placed placed = Placed::Made;
    if (::link(own.c_str(), path.c_str()) != 0) {
        error = errno;
        struct stat st;
        if (::stat(own.c_str(), &st) == 0 && st.st_nlink >= 2) {
            // NFS may answer a request sent again "exists" for the link it made.
        } else if (NoLinksHere(error)) {
            if (::renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
                return Placed::Made;
            placed = errno == EEXIST ? Placed::Exists : Placed::Failed;
        } else {
            placed = error == EEXIST ? Placed::Exists : Placed::Failed;
        }
        if (placed == Placed::Failed)
            problem = ErrorText(error);
    }
    ::unlink(own.c_str());
    return placed;
}

enum class TakeOver
{
    Done,     // the file judged is gone (removed here or by its owner): claim again
    Underway, // another copy is taking it over
    Failed,
};

// Removes a lock file that names no live copy of this machine (`seen`), so
// that a claim can be made again. Several copies starting at once may judge
// the same file gone; one alone removes it, and never a claim made after
// it: the remover first makes a guard file named after the file's inode,
// exclusively, so only one copy gets it for that file. Under the guard it
// looks again: the lock file must still be that inode and still be free
// to take (an inode number freed by a take-over just done may come back
// with the next copy's claim, whose record names a live process). While the
// guard stands no other copy removes a file of that inode number (a live
// copy removes only its own file, and a live copy's file is never judged
// free), so the file removed is the file judged. The claim that follows is
// exclusive as ever: of copies that raced, the first claim wins and the
// others find it held.
TakeOver TakeOverFile(const std::string& path, const Seen& seen, const Holder& self, std::string& guard,
                      std::string& problem)
{
    guard = path + ".takeover-" + std::to_string(static_cast<unsigned long long>(seen.inode));
    const int fd = ::open(guard.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return TakeOver::Underway;
        problem = ErrorText(errno);
        return TakeOver::Failed;
    }
    ::close(fd);
    Seen now;
    std::string ignored;
    if (Look(path, now, ignored) && now.inode == seen.inode) {
        const Verdict verdict = Judge(now.text, self, false).verdict;
        if (verdict == Verdict::Nobody || verdict == Verdict::Gone)
            ::unlink(path.c_str());
    }
    ::unlink(guard.c_str());
    return TakeOver::Done;
}

// The name of this machine's lock: the user's, the user folder's (its
// device and inode, so that every path to the folder meets) and the lock
// file's, which names the program.
std::string MachineLockName(const struct stat& folder, const std::string& file)
{
    std::string name = "one-copy lock " + std::to_string(::geteuid()) + " " +
                       std::to_string(static_cast<unsigned long long>(folder.st_dev)) + ":" +
                       std::to_string(static_cast<unsigned long long>(folder.st_ino)) + " " + file;
    constexpr size_t room = sizeof(sockaddr_un::sun_path) - 1;
    if (name.size() > room) {
        uint64_t hash = 14695981039346656037ull;
        for (const unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ull;
        char tail[24];
        std::snprintf(tail, sizeof tail, " %016llx", static_cast<unsigned long long>(hash));
        name = name.substr(0, room - std::strlen(tail)) + tail;
    }
    return name;
}

enum class MachineLock
{
    Held,
    Busy,        // `problem` names the copy that holds it where it is known
    Unavailable, // `problem` says why
};

// This machine's lock: an abstract Unix socket bound to `name`, which needs
// no file system (nor room on one) and which the kernel frees as soon as
// its process ends, however it ends. A copy that finds the name bound asks
// the holder's process of the kernel by connecting to it (the holder never
// accepts: the connection only carries the listener's credentials). A name
// bound by another user's process is no copy of this user's game: the lock
// is then unavailable, not held, so that nobody else can keep the game
// from starting.
MachineLock TakeMachineLock(const std::string& name, int& held, std::string& problem)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const auto* at = reinterpret_cast<const sockaddr*>(&address);
    // A copy that has bound the name and does not listen yet refuses
    // connections for a moment; one that has just ended leaves it free.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            problem = ErrorText(errno);
            return MachineLock::Unavailable;
        }
        if (::bind(fd, at, size) == 0) {
            if (::listen(fd, SOMAXCONN) == 0) {
                held = fd;
                return MachineLock::Held;
            }
            problem = ErrorText(errno);
            ::close(fd);
            return MachineLock::Unavailable;
        }
        int error = errno;
        ::close(fd);
        if (error != EADDRINUSE) {
            problem = ErrorText(error);
            return MachineLock::Unavailable;
        }
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (probe < 0) {
            problem = ErrorText(errno);
            return MachineLock::Unavailable;
        }
        const bool connected = ::connect(probe, at, size) == 0;
        error = errno;
        ucred holder = {};
        socklen_t length = sizeof holder;
        const bool told = connected && ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &holder, &length) == 0;
        ::close(probe);
        // A process id of 0: it runs where its process cannot be seen from here.
        const std::string process = told && holder.pid > 0 ? "process " + std::to_string(holder.pid) : "";
        if (told && holder.uid != ::geteuid()) {
            problem = "its name is taken by " + (process.empty() ? "a process" : process) + " of another user";
            return MachineLock::Unavailable;
        }
        if (!process.empty()) {
            problem = "held by " + process + " on this machine";
            return MachineLock::Busy;
        }
        // Its queue of such questions is full, or its process is not seen.
        if (connected || error == EAGAIN) {
            problem = "held by another copy on this machine";
            return MachineLock::Busy;
        }
        if (error != ECONNREFUSED) {
            problem = ErrorText(error);
            return MachineLock::Unavailable;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            problem = "its name is taken by a process that does not answer";
            return MachineLock::Unavailable;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string FileName(const std::string& name)
{
    // The class name becomes one file name: no folder separators.
    std::string file;
    for (char c : name)
        file += (c == '/' || c == '\\') ? '_' : c;
    return file + "_applicationId.lock";
}

} // namespace

std::string InstanceLock::PathFor(const std::string& folder, const std::string& name)
{
    std::string native = AbsoluteNative(folder);
    if (!native.empty() && native.back() != '/')
        native += '/';
    return native + FileName(name);
}

InstanceLock::Result InstanceLock::Acquire(const std::string& folder, const std::string& name)
{
    Release();
    mPath = PathFor(folder, name);
    mFolderPath = NativeFolder(folder);
    mError.clear();
    mLocksFail = false;
    int dir = ::open(mFolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 && errno == ENOENT) {
        // The saves will make it: the lock is there before them.
        MakeFolders(mFolderPath);
        dir = ::open(mFolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    const std::string folderError = dir < 0 ? ErrorText(errno) : std::string();
    struct stat folderStat = {};
    const bool folderKnown =
        dir >= 0 ? ::fstat(dir, &folderStat) == 0 : ::stat(mFolderPath.c_str(), &folderStat) == 0;
    const std::string folderStatError = folderKnown ? std::string() : ErrorText(errno);

    Result result = LockFileOrFolder(dir, folderError);
    if (result == Result::Busy)
        return result;
    // Beside the file, which meets copies on other machines too, the lock of
    // this machine meets its copies whatever the folder's file system takes
    // or has room for.
    std::string problem = "the folder cannot be read (" + folderStatError + ")";
    int machine = -1;
    switch (folderKnown ? TakeMachineLock(MachineLockName(folderStat, FileName(name)), machine, problem)
                        : MachineLock::Unavailable) {
    case MachineLock::Held:
        mMachineFd = machine;
        if (result == Result::Failed)
            result = Result::HeldOnMachine;
        break;
    case MachineLock::Busy:
        Release();
        mError = problem;
        return Result::Busy;
    case MachineLock::Unavailable:
        if (result == Result::Failed)
            mError += "; the lock of this machine cannot be taken either (" + problem + ")";
        break;
    }
    return result;
}

InstanceLock::Result InstanceLock::LockFileOrFolder(int dir, const std::string& folderError)
{
    const Result file = LockFile();
    if (file == Result::Busy || file == Result::Claimed || (file == Result::Failed && mLocksFail)) {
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
        mError += "; the folder cannot be locked either (" + ErrorText(error) + ")";
        return Result::Failed;
    }
    mFolderFd = dir;
    return Result::HeldOnFolder;
}

InstanceLock::Result InstanceLock::LockFile()
{
    const Holder self = ThisProcess("file");
    const std::string record = RecordOf(self);
    // A copy that ends removes its file; one that opened the file just
    // before that may lock a file no longer there, and tries again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Written to name this copy; read access is enough for the lock and
        // works on a read-only file. Never waits on a pipe planted in its
        // place.
        const int flags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(mPath.c_str(), O_RDWR | flags, 0600);
        const bool writable = fd >= 0;
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
            fd = ::open(mPath.c_str(), O_RDONLY | flags, 0600);
        if (fd < 0) {
            mError = ErrorText(errno);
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
            mError = ErrorText(error);
            if (NoLocksHere(error))
                return Claim(mError);
            return Result::Failed;
        }
        // A copy on this file system whose locks fail may have claimed the
        // file meanwhile (NFS whose lock service came and went, or another
        // machine's mount without it).
        std::string text;
        if (!ReadRecord(fd, text))
            text.clear();
        const Judgement judged = Judge(text, self, true);
        if (judged.verdict == Verdict::Alive || judged.verdict == Verdict::Elsewhere) {
            ::close(fd);
            mError = "held by " + judged.who;
            return Result::Busy;
        }
        if (writable && WriteAll(fd, record))
            (void)!::ftruncate(fd, static_cast<off_t>(record.size()));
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

InstanceLock::Result InstanceLock::Claim(const std::string& lockError)
{
    const Holder self = ThisProcess("claim");
    const std::string record = RecordOf(self);
    mLocksFail = true;
    std::string problem;
    for (int attempt = 0; attempt < 16; ++attempt) {
        switch (Place(mPath, record, problem)) {
        case Placed::Made:
            mClaim = record;
            mError = lockError;
            return Result::Claimed;
        case Placed::Failed:
            mError = "file locks fail here (" + lockError + ") and the lock file cannot be made (" + problem + ")";
            return Result::Failed;
        case Placed::Exists:
            break;
        }
        Seen seen;
        if (!Look(mPath, seen, problem)) {
            if (problem.empty())
                continue; // its copy removed it meanwhile
            mError = "file locks fail here (" + lockError + ") and the lock file cannot be read (" + problem + ")";
            return Result::Failed;
        }
        const Judgement judged = Judge(seen.text, self, false);
        switch (judged.verdict) {
        case Verdict::Alive:
            mError = "held by " + judged.who;
            return Result::Busy;
        case Verdict::Elsewhere:
            mError = "held by " + judged.who + " (a copy on another machine is never taken over: remove the file "
                     "if the game does not run there)";
            return Result::Busy;
        case Verdict::Damaged:
            mError = "a file that does not say which copy holds it (remove it if no copy of the game runs)";
            return Result::Busy;
        case Verdict::Nobody:
        case Verdict::Gone:
            break;
        }
        std::string guard;
        switch (TakeOverFile(mPath, seen, self, guard, problem)) {
        case TakeOver::Done:
            break;
        case TakeOver::Underway:
            mError = "being taken over by another copy (remove '" + guard + "' if none is starting)";
            return Result::Busy;
        case TakeOver::Failed:
            mError = "file locks fail here (" + lockError + ") and the lock file cannot be taken over (" + problem +
                     ")";
            return Result::Failed;
        }
    }
    mError = "file locks fail here (" + lockError + ") and the lock file keeps being replaced";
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
    if (!mClaim.empty()) {
        // Only while it still names this copy: a file another copy made in
        // its place is that copy's.
        Seen seen;
        std::string problem;
        if (Look(mPath, seen, problem) && seen.text == mClaim)
            ::unlink(mPath.c_str());
        mClaim.clear();
    }
    if (mFolderFd >= 0) {
        ::close(mFolderFd);
        mFolderFd = -1;
    }
    if (mMachineFd >= 0) {
        ::close(mMachineFd);
        mMachineFd = -1;
    }
}

} // namespace plat
