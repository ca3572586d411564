// Files, folders, time and processes for the fault handler: plain system
// calls on fixed buffers, nothing that locks or allocates.
#include "PlatCrash.h"
#include "PlatCrashInternal.h"

#include <atomic>
#include <cerrno>
#include <cpuid.h>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

// Size of every path buffer here; published texts are cut to one byte less.
constexpr size_t kPathMax = 4096;

// A folder text that the handler reads while the program may be changing it:
// the sequence is odd while a writer is busy.
struct cPublishedPath
{
    // Each Publish bumps this twice under the lock, so it is odd only mid-write. A reader accepts
    // a copy only when the value was even and unchanged across it.
    std::atomic<unsigned> sequence{0};
    char text[kPathMax] = {};
};

cPublishedPath gLogFolder;
cPublishedPath gUserFolder;
// The user-data folder in its engine and its own spelling (KeepUserFolder).
cPublishedPath gKeptEngine;
cPublishedPath gKeptNative;
// Serialises writers only, so two publishers never interleave their bumps; readers never take it.
std::mutex gPublishLock;
// Seconds east of UTC from tm_gmtoff, kept for CrashLocalTime, which adds it without calling into
// the time library.
std::atomic<long> gUtcOffset{0};
// Stays 1 until CrashPrepareHandlerState reads the real count.
std::atomic<int> gProcessorCount{1};

void RefreshTimeZone()
{
    const time_t now = ::time(nullptr);
    struct tm local;
    // On failure the previous offset is kept.
    if (::localtime_r(&now, &local))
        gUtcOffset = local.tm_gmtoff;
}

void Publish(cPublishedPath& p, const std::string& text)
{
    std::lock_guard<std::mutex> guard(gPublishLock);
    p.sequence.fetch_add(1, std::memory_order_acq_rel);
    // A 5000-character text is stored as its first 4095 characters plus the terminator.
    const size_t n = text.size() < kPathMax - 1 ? text.size() : kPathMax - 1;
    std::memcpy(p.text, text.data(), n);
    p.text[n] = 0;
    p.sequence.fetch_add(1, std::memory_order_acq_rel);
    // Publishing happens outside the handler, so it is also a moment to re-read the zone offset
    // with localtime_r.
    RefreshTimeZone();
}

bool ReadPublished(const cPublishedPath& p, char* out, size_t capacity)
{
    if (capacity == 0)
        return false;
    // Bounded: a writer that stays busy through 1000 tries gives an empty result and false. An odd
    // sequence also uses up a try.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const unsigned before = p.sequence.load(std::memory_order_acquire);
        if (before & 1)
            continue;
        size_t n = 0;
        // Stops at the terminator, at capacity - 1 or at kPathMax, so a small out gets a cut copy.
        while (n + 1 < capacity && n < kPathMax && p.text[n])
            ++n;
        std::memcpy(out, p.text, n);
        out[n] = 0;
        // Keeps the copy's reads ordered before the second sequence load, so a write that
        // overlapped the copy is seen as a changed sequence.
        std::atomic_thread_fence(std::memory_order_acquire);
        // A whole copy of an empty text still returns false.
        if (p.sequence.load(std::memory_order_acquire) == before)
            return n > 0;
    }
    out[0] = 0;
    return false;
}

// Engine path to native, into a fixed buffer.
bool ToNative(const char* enginePath, char* out, size_t capacity)
{
    size_t n = std::strlen(enginePath);
    if (n == 0 || n >= capacity)
        return false;
    // Below the kept user folder its own spelling comes first.
    size_t from = 0, to = 0;
    char kept[kPathMax], own[kPathMax];
    // The kept mapping applies only when both spellings are published and nonempty.
    if (ReadPublished(gKeptEngine, kept, sizeof kept) && ReadPublished(gKeptNative, own, sizeof own)) {
        const size_t k = std::strlen(kept), o = std::strlen(own);
        // A name ending in a backslash lends it to the path as its separator.
        const bool lends = k > 0 && kept[k - 1] == '\\';
        // Prefix match on a whole name. With kept "User\Data" and own "/home/u/d",
        // "User\Data\a.txt" copies "/home/u/d" and continues at the backslash, giving
        // "/home/u/d/a.txt". "User\DataX" does not match, because 'X' is neither a backslash nor
        // lent.
        if (n >= k && std::memcmp(enginePath, kept, k) == 0 && (n == k || enginePath[k] == '\\' || lends) &&
            o + 1 < capacity) {
            std::memcpy(out, own, o);
            from = k;
            to = o;
            // With kept "Save\" and own "/s", "Save\a" resumes at 'a', so a slash is inserted
            // first: "/s/a".
            if (lends && n > k && enginePath[k] != '\\')
                out[to++] = '/';
        }
    }
    // Without a kept prefix, from and to are both 0, and this repeats the length check above.
    if (to + (n - from) >= capacity)
        return false;
    for (; from < n; ++from, ++to)
        out[to] = enginePath[from] == '\\' ? '/' : enginePath[from];
    out[to] = 0;
    return true;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long days, int& y, int& m, int& d)
{
    // Counts from a year that begins in March, so February's leap day falls at its end, in
    // 400-year eras of 146097 days. Trace for days 0: days 719468, era 4, doe 135080, yoe 369, doy
    // 306, mp 10, giving day 1, month 1, year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Floor division, so negative day counts land in the earlier era.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// Advances p past the digits; with no digit it returns 0 and leaves p where it was.
uint32_t ParseNumber(const char*& p)
{
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10 + static_cast<uint32_t>(*p++ - '0');
    return v;
}

} // namespace

void CrashPrepareHandlerState()
{
    CrashPrepareMemory();
    CrashPrepareSymbols();
    RefreshTimeZone();
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; the count then stays 1.
    gProcessorCount = n > 0 ? static_cast<int>(n) : 1;
}

void CrashLocalTime(CrashTime& out)
{
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // Uses the offset stored outside the handler. For example, ts 90000 with offset -7200 gives t
    // 82800: day 0, 23:00:00.
    const long long t = static_cast<long long>(ts.tv_sec) + gUtcOffset.load();
    long days = static_cast<long>(t / 86400);
    long secs = static_cast<long>(t % 86400);
    // C++ division truncates toward zero, so t = -3600 gives days 0 and secs -3600. This step
    // turns that into days -1 and secs 82800, which is 1969-12-31 23:00.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    CivilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
}

uint32_t CrashUnixTime()
{
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The seconds are cut to 32 bits.
    return static_cast<uint32_t>(ts.tv_sec);
}

void SetCrashLogFolder(const std::string& folder)
{
    Publish(gLogFolder, folder);
}

void SetCrashUserDataFolder(const std::string& folder)
{
    Publish(gUserFolder, folder);
}

void CrashKeepUserFolder(const std::string& engine, const std::string& native)
{
    // Native first. On the first call the engine spelling is still empty until the native one is
    // in place, and ToNative ignores the pair while the engine spelling is empty.
    Publish(gKeptNative, native);
    Publish(gKeptEngine, engine);
}

bool GetCrashLogFolder(char* out, size_t capacity)
{
    return ReadPublished(gLogFolder, out, capacity);
}

bool GetCrashUserDataFolder(char* out, size_t capacity)
{
    return ReadPublished(gUserFolder, out, capacity);
}

bool CrashProgramPath(char* out, size_t capacity)
{
    // readlink writes no terminator, so one byte is held back for it.
    const ssize_t n = ::readlink("/proc/self/exe", out, capacity - 1);
    if (n <= 0)
        return false;
    out[n] = 0;
    return true;
}

bool CrashChangeFolder(const char* enginePath)
{
    char native[kPathMax];
    return ToNative(enginePath, native, sizeof native) && ::chdir(native) == 0;
}

int CrashCreateFile(const char* enginePath)
{
    char native[kPathMax];
    if (!ToNative(enginePath, native, sizeof native))
        return -1;
    // A link planted in place of the report must not redirect it.
    return ::open(native, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
}

bool CrashWriteFile(int file, const void* data, size_t size)
{
    static const uint8_t zeros[4096] = {};
    auto* p = static_cast<const uint8_t*>(data);
    bool ok = true;
    while (size > 0) {
        // Chunks no larger than the zero buffer, so an unreadable chunk can be replaced by exactly
        // as many zeros.
        const size_t chunk = size < sizeof zeros ? size : sizeof zeros;
        // The raw call: a sanitizer's check of the bytes would object to the
        // poisoned parts of a stack.
        const ssize_t n = ::syscall(SYS_write, file, p, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // The whole chunk is replaced, even its readable part. A 10000-byte write whose middle
        // chunk cannot be read still yields 10000 bytes, with zeros at offsets 4096–8191.
        if (n < 0 && errno == EFAULT) {
            // Unreadable memory: keep the file's layout, write zeros.
            if (::write(file, zeros, chunk) != static_cast<ssize_t>(chunk))
                return false;
            p += chunk;
            size -= chunk;
            continue;
        }
        // A zero-byte write counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return ok;
}

void CrashCloseFile(int file)
{
    if (file >= 0)
        ::close(file);
}

bool CrashStartProgram(const char* enginePath)
{
    char native[kPathMax];
    // The executable check runs before the fork, so a missing program fails in the caller and not
    // in a child.
    if (!ToNative(enginePath, native, sizeof native) || ::access(native, X_OK) != 0)
        return false;
    // A raw fork: no fork handlers of the libraries run in a crashed process.
    const long pid = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (pid < 0)
        return false;
    if (pid == 0) {
        sigset_t none;
        // The child inherits the mask in force in the handler; it is cleared so the started
        // program receives signals normally.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Ignored by the game, not by what it starts.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        char* const argv[] = {native, nullptr};
        ::execve(native, argv, environ);
        ::syscall(SYS_exit_group, 127);
    }
    // The child is not waited for or reaped here.
    return true;
}

void CrashDebugOutput(const char* text)
{
    size_t left = std::strlen(text);
    // Loops over partial writes; an interrupted write is retried, and any other failure drops the
    // rest.
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

const char* CrashSignalText(int signal)
{
    switch (signal) {
    case SIGSEGV: return "Segmentation fault";
    case SIGBUS: return "Bus error";
    case SIGILL: return "Illegal instruction";
    case SIGFPE: return "Floating point exception";
    case SIGTRAP: return "Trace/breakpoint trap";
    case SIGABRT: return "Aborted";
    // Fixed literals; any other signal number gets this generic text.
    default: return "Unknown signal";
    }
}

void CrashSystemInfo(CrashSystem& out)
{
    std::memset(&out, 0, sizeof out);
    const int n = gProcessorCount.load();
    // Clamped to fit the 8-bit field: 300 processors are reported as 255.
    out.processorCount = static_cast<uint8_t>(n > 255 ? 255 : n);
#if defined(__x86_64__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d)) {
        // Leaf 0 gives the vendor text in EBX, EDX, ECX order.
        out.vendor[0] = b;
        out.vendor[1] = d;
        out.vendor[2] = c;
    }
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        out.version = a;
        out.features = d;
        // Signature decoding. For a = 0x306C3: stepping 3, model 0xC, family 6. Family 6 takes the
        // extended model 3, so the model is 0x3C and the revision is 0x3C03. The extended family
        // is added only when the base family is 0xF.
        unsigned family = (a >> 8) & 0xf;
        unsigned model = (a >> 4) & 0xf;
        if (family == 0xf)
            family += (a >> 20) & 0xff;
        if (family >= 6)
            model |= ((a >> 16) & 0xf) << 4;
        out.processorLevel = static_cast<uint16_t>(family);
        out.processorRevision = static_cast<uint16_t>(model << 8 | (a & 0xf));
    }
    // Extended leaf: its EDX holds the extended feature bits.
    if (__get_cpuid(0x80000001, &a, &b, &c, &d))
        out.extendedFeatures = d;
#endif
    struct utsname u;
    if (::uname(&u) == 0) {
        const char* p = u.release;
        // The numbers are read up to the first non-digit, so a release "3.10.2-x" gives 3, 10 and
        // 2.
        out.kernelMajor = ParseNumber(p);
        if (*p == '.')
            ++p;
        out.kernelMinor = ParseNumber(p);
        if (*p == '.')
            ++p;
        out.kernelPatch = ParseNumber(p);
        const char* parts[] = {"Linux ", u.release, " ", u.version, " ", u.machine};
        size_t len = 0;
        // The parts are joined and cut at 255 characters plus the terminator.
        for (const char* s : parts) {
            for (; *s && len + 1 < sizeof out.description; ++s)
                out.description[len++] = *s;
        }
        out.description[len] = 0;
    }
}

} // namespace plat
