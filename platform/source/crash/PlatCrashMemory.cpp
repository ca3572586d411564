// Memory probes and the process's map, read with plain system calls into
// fixed buffers so that the fault handler can use them.
#include "PlatCrash.h"
#include "PlatCrashInternal.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <mutex>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace plat {

namespace {

// Fallback probe for systems that refuse reading our own memory through the
// kernel: a pipe write fails with EFAULT instead of faulting.
std::atomic<int> gProbeRead{-1};
// Both ends stay -1 until CrashPrepareMemory makes the pipe; until then the fallback reports
// failure.
std::atomic<int> gProbeWrite{-1};

// The kernel copies from the source address into the pipe, so an unreadable byte fails the write
// with an error instead of raising a fault. Reading the pipe back then yields the bytes. Chunks of
// 4096 bytes are far below the pipe's buffer, so a write into the empty pipe does not block.
bool ReadThroughPipe(uintptr_t address, void* out, size_t size)
{
    int r = gProbeRead.load(), w = gProbeWrite.load();
    if (r < 0 || w < 0)
        return false;
    auto* dst = static_cast<uint8_t*>(out);
    while (size > 0) {
        const size_t chunk = size < 4096 ? size : 4096;
        const ssize_t n = ::syscall(SYS_write, w, reinterpret_cast<const void*>(address), chunk);
        // Any failed chunk ends the read with false; earlier chunks are already in out.
        if (n <= 0)
            return false;
        size_t got = 0;
        while (got < static_cast<size_t>(n)) {
            const ssize_t m = ::read(r, dst + got, static_cast<size_t>(n) - got);
            if (m <= 0)
                return false;
            got += static_cast<size_t>(m);
        }
        dst += n;
        address += static_cast<uintptr_t>(n);
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The system's map, read whole into a fixed buffer.
char gMaps[1 << 20];

size_t ReadMaps(char* out, size_t capacity)
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    size_t len = 0;
    // Reads until end of file or a full buffer; a cut map may end in a partial line.
    while (len < capacity) {
        const ssize_t n = ::read(fd, out + len, capacity - len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        len += static_cast<size_t>(n);
    }
    ::close(fd);
    return len;
}

struct cMapLine
{
    uintptr_t start, end, offset;
    // Four permission characters; the zero-initialised fifth byte terminates them.
    char perms[5];
    const char* path; // points into the buffer; not terminated
    size_t pathLen;
};

// Stops at the first non-hex character; too many digits wrap around.
const char* ParseHex(const char* p, const char* end, uintptr_t& value)
{
    value = 0;
    while (p < end) {
        const char c = *p;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<uintptr_t>(d);
        ++p;
    }
    return p;
}

const char* SkipSpaces(const char* p, const char* end)
{
    while (p < end && *p == ' ')
        ++p;
    return p;
}

const char* SkipField(const char* p, const char* end)
{
    while (p < end && *p != ' ' && *p != '\n')
        ++p;
    return SkipSpaces(p, end);
}

// One line from p; returns the start of the next line.
const char* NextMapLine(const char* p, const char* end, cMapLine& line, bool& ok)
{
    // A line looks like "7f12a000-7f12c000 r-xp 00001000 08:01 1234 /lib/x.so". The path is
    // everything after the inode, up to the end of the line, so it may be empty, bracketed like
    // "[stack]", or carry trailing text.
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol)
        eol = end;
    ok = false;
    line = {};
    const char* q = ParseHex(p, eol, line.start);
    if (q < eol && *q == '-') {
        q = ParseHex(q + 1, eol, line.end);
        q = SkipSpaces(q, eol);
        for (int i = 0; i < 4 && q < eol; ++i)
            line.perms[i] = *q++;
        q = SkipSpaces(q, eol);
        q = ParseHex(q, eol, line.offset);
        q = SkipSpaces(q, eol);
        q = SkipField(q, eol); // device
        q = SkipField(q, eol); // inode
        line.path = q;
        line.pathLen = static_cast<size_t>(eol - q);
        // A line counts only when it has the dash and a nonempty range.
        ok = line.end > line.start;
    }
    return eol < end ? eol + 1 : end;
}

void ReadBuildId(CrashModule& m)
{
    Elf64_Ehdr eh;
    // Only 64-bit ELF with the standard header entry size and at most 64 headers, which fit the
    // fixed array.
    if (!CrashReadMemory(m.base, &eh, sizeof eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_phentsize != sizeof(Elf64_Phdr) || eh.e_phnum > 64)
        return;
    Elf64_Phdr ph[64];
    if (!CrashReadMemory(m.base + eh.e_phoff, ph, eh.e_phnum * sizeof(Elf64_Phdr)))
        return;
    // Where the file's first loaded segment wanted to be.
    uintptr_t firstVaddr = 0;
    for (int i = 0; i < eh.e_phnum; ++i) {
        if (ph[i].p_type == PT_LOAD) {
            // The address that file offset 0 would have. With a first load at vaddr 0x400000 and
            // offset 0 mapped at base 0x400000, the bias is 0. A shared object with vaddr 0 mapped
            // at 0x7f0000000000 has that as its bias.
            firstVaddr = ph[i].p_vaddr - ph[i].p_offset;
            break;
        }
    }
    const uintptr_t bias = m.base - firstVaddr;
    for (int i = 0; i < eh.e_phnum; ++i) {
        // Note segments over 4096 bytes are skipped, since they would not fit the stack buffer.
        if (ph[i].p_type != PT_NOTE || ph[i].p_memsz > 4096)
            continue;
        uint8_t notes[4096];
        if (!CrashReadMemory(bias + ph[i].p_vaddr, notes, ph[i].p_memsz))
            continue;
        size_t pos = 0;
        while (pos + sizeof(Elf64_Nhdr) <= ph[i].p_memsz) {
            Elf64_Nhdr nh;
            std::memcpy(&nh, notes + pos, sizeof nh);
            const size_t nameAt = pos + sizeof nh;
            // Name and descriptor are each padded to 4 bytes. With namesz 4 and descsz 20, nameAt
            // is pos + 12, descAt is pos + 16 and next is pos + 36.
            const size_t descAt = nameAt + ((nh.n_namesz + 3) & ~3u);
            const size_t next = descAt + ((nh.n_descsz + 3) & ~3u);
            // A note running past the segment ends that segment's scan.
            if (next > ph[i].p_memsz)
                break;
            // A build id over 40 bytes is passed over, and the scan continues.
            if (nh.n_type == NT_GNU_BUILD_ID && nh.n_namesz == 4 && std::memcmp(notes + nameAt, "GNU", 4) == 0 &&
                nh.n_descsz <= sizeof m.buildId) {
                std::memcpy(m.buildId, notes + descAt, nh.n_descsz);
                m.buildIdSize = nh.n_descsz;
                return;
            }
            pos = next;
        }
    }
}

} // namespace

void CrashPrepareMemory()
{
    // Runs once; if pipe2 fails, the fallback stays unavailable.
    if (gProbeRead.load() >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        gProbeRead = fds[0];
        gProbeWrite = fds[1];
    }
}

bool CrashReadMemory(uintptr_t address, void* out, size_t size)
{
    if (size == 0)
        return true;
    // Address 0 is refused before any system call.
    if (address == 0)
        return false;
    iovec local{out, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    // The kernel copies from this process and fails with an error on unreadable memory instead of
    // faulting. A short count is treated as failure.
    const ssize_t n = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
    if (n == static_cast<ssize_t>(size))
        return true;
    // Only a missing or refused call falls back to the pipe; other errors, such as an unreadable
    // address, give false.
    if (n < 0 && (errno == ENOSYS || errno == EPERM))
        return ReadThroughPipe(address, out, size);
    return false;
}

bool CrashListModules(CrashModule* out, size_t capacity, size_t& count)
{
    count = 0;
    const size_t len = ReadMaps(gMaps, sizeof gMaps);
    if (len == 0)
        return false;
    const char* p = gMaps;
    const char* end = gMaps + len;
    while (p < end) {
        cMapLine line;
        bool ok;
        p = NextMapLine(p, end, line, ok);
        // Only lines with an absolute path; anonymous and bracketed mappings are skipped.
        if (!ok || line.pathLen == 0 || line.path[0] != '/')
            continue;
        CrashModule* last = count > 0 ? &out[count - 1] : nullptr;
        // A mapping of the path just added only extends that module's end. A later mapping of the
        // same file after another file fails the offset-0 check below and is dropped.
        if (last && std::strlen(last->path) == line.pathLen && std::memcmp(last->path, line.path, line.pathLen) == 0) {
            if (line.end > last->end)
                last->end = line.end;
            continue;
        }
        char magic[4];
        // A new module needs offset 0, read permission, ELF magic at its start and a path of at
        // most 511 characters.
        if (line.offset != 0 || line.perms[0] != 'r' || !CrashReadMemory(line.start, magic, 4) ||
            std::memcmp(magic, ELFMAG, SELFMAG) != 0 || line.pathLen >= sizeof out[0].path)
            continue;
        if (count == capacity) {
            count = 0;
            return false;
        }
        CrashModule& m = out[count++];
        // Clears what an earlier call left in the slot.
        m = CrashModule();
        m.base = line.start;
        m.end = line.end;
        std::memcpy(m.path, line.path, line.pathLen);
        m.path[line.pathLen] = 0;
        ReadBuildId(m);
    }
    // Also false when the map holds no module at all.
    return count > 0;
}

bool CrashListDataSegments(const CrashModule* modules, size_t moduleCount, CrashRange* out, size_t capacity,
                           size_t& count)
{
    count = 0;
    // An unreadable map yields no ranges and still true.
    const size_t len = ReadMaps(gMaps, sizeof gMaps);
    const char* p = gMaps;
    const char* end = gMaps + len;
    // End of the file-backed data mapping listed just before, or 0. It lets only the anonymous
    // mapping that starts exactly there be taken as that file's zero-filled data.
    uintptr_t lastDataEnd = 0;
    while (p < end) {
        cMapLine line;
        bool ok;
        p = NextMapLine(p, end, line, ok);
        if (!ok || line.perms[0] != 'r' || line.perms[1] != 'w') {
            lastDataEnd = 0;
            continue;
        }
        bool data = false;
        if (line.pathLen == 0) {
            // For example, a module's rw mapping 0x1000–0x2000 followed by anonymous rw
            // 0x2000–0x5000 is listed; one starting at 0x2100 is not.
            data = lastDataEnd != 0 && line.start == lastDataEnd; // zero-filled part
        } else {
            for (size_t i = 0; i < moduleCount && !data; ++i)
                data = std::strlen(modules[i].path) == line.pathLen &&
                       std::memcmp(modules[i].path, line.path, line.pathLen) == 0;
        }
        if (!data) {
            lastDataEnd = 0;
            continue;
        }
        // On overflow, count keeps the ranges already stored.
        if (count == capacity)
            return false;
        out[count++] = {line.start, line.end};
        // An anonymous range resets this, so at most one follows each file mapping.
        lastDataEnd = line.pathLen ? line.end : 0;
    }
    return true;
}

const CrashModule* CrashFindModule(const CrashModule* modules, size_t count, uintptr_t address)
{
    // Linear scan: the first module whose range holds the address wins.
    for (size_t i = 0; i < count; ++i)
        if (address >= modules[i].base && address < modules[i].end)
            return &modules[i];
    return nullptr;
}

size_t CrashReadMapsText(char* out, size_t capacity)
{
    return ReadMaps(out, capacity);
}

bool CrashFindStack(uintptr_t sp, uintptr_t& low, uintptr_t& high)
{
    low = high = 0;
    const size_t len = ReadMaps(gMaps, sizeof gMaps);
    const char* p = gMaps;
    const char* end = gMaps + len;
    uintptr_t bestAbove = 0, bestAboveEnd = 0;
    while (p < end) {
        cMapLine line;
        bool ok;
        p = NextMapLine(p, end, line, ok);
        if (!ok || line.perms[0] != 'r' || line.perms[1] != 'w')
            continue;
        if (sp >= line.start && sp < line.end) {
            low = line.start;
            high = line.end;
            return true;
        }
        // An sp below any mapping, within 64 KiB of the nearest one above, picks that mapping. For
        // example, sp 0x7000F000 picks a mapping starting at 0x70010000.
        if (line.start > sp && line.start - sp <= 64 * 1024 && (bestAbove == 0 || line.start < bestAbove)) {
            bestAbove = line.start;
            bestAboveEnd = line.end;
        }
    }
    low = bestAbove;
    high = bestAboveEnd;
    return bestAbove != 0;
}

bool IsCodeAddress(const void* address)
{
    // Not for the handler: its own buffer, one caller at a time.
    static std::mutex lock;
    static char maps[1 << 20];
    std::lock_guard<std::mutex> guard(lock);
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    const size_t len = ReadMaps(maps, sizeof maps);
    const char* p = maps;
    const char* end = maps + len;
    while (p < end) {
        cMapLine line;
        bool ok;
        p = NextMapLine(p, end, line, ok);
        // The first mapping that holds the address decides; an address in no mapping gives false.
        if (ok && a >= line.start && a < line.end)
            return line.perms[2] == 'x';
    }
    return false;
}

} // namespace plat
