/*
 * Builds a minidump of the crashed thread in a static 1 MiB buffer and writes it to a file
 * descriptor, followed by raw memory read straight from the process. cLayout hands out zeroed,
 * 4-byte-aligned offsets in gBuffer. Once a reservation would overrun, it sets a flag that turns
 * every later Put into a no-op, and Write then returns false before writing anything. Write
 * reserves the header and stream directory first, then each stream's record, and adds a directory
 * entry after each one. The stack, the bytes around rip and the data segments are never copied
 * into gBuffer: their offsets are computed to follow the laid-out part, and they are written after
 * it in the same order. Each call reuses gBuffer, gMaps and gData.
 */
#include "cMinidumpWriter.h"

#include <cstring>

namespace {

// Record sizes and codes of the minidump format.
constexpr uint32_t kSignature = 0x504D444D; // "MDMP"
constexpr uint32_t kVersion = 0xA793;
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMiscInfoStream = 15;
constexpr uint32_t kLinuxMapsStream = 0x47670009;
// Must equal the number of addStream calls in Write: system info, misc info, exception, modules,
// threads, memory list and maps make 7. The directory is sized from this value before any stream
// is added.
constexpr uint32_t kStreamCount = 7;
// Write fills only the first three 32-bit fields (size, flags, process id); Reserve leaves the
// rest zero.
constexpr uint32_t kMiscInfoSize = 24;
constexpr uint32_t kMiscProcessId = 1;
constexpr uint16_t kArchAmd64 = 9;
constexpr uint32_t kPlatformLinux = 0x8201;
constexpr uint32_t kContextAmd64 = 0x00100000;
constexpr uint32_t kContextAll = kContextAmd64 | 0x1 | 0x2 | 0x4 | 0x8; // control, integer, segments, float
// Record sizes passed to Reserve; the tests expect an exception stream of 168 bytes and a thread
// list of 4 + 48 = 52 bytes.
constexpr uint32_t kContextSize = 1232;
constexpr uint32_t kModuleSize = 108;
constexpr uint32_t kThreadSize = 48;
constexpr uint32_t kExceptionSize = 168;
constexpr uint32_t kSystemInfoSize = 56;
constexpr uint32_t kCvElfBuildId = 0x4270454C; // "BpEL"
// Bytes kept around the instruction pointer: 128 before rip and 128 from it on.
constexpr size_t kIpBytes = 256;
// Stored in the header's flags at offset 24.
constexpr uint64_t kWithDataSegs = 0x1;

// Reserved before any crash; the handler only fills it.
uint8_t gBuffer[1 << 20];
// Holds the process map text read during Write; text beyond 512 KiB does not fit.
char gMaps[512 * 1024];
// Filled by CrashListDataSegments; Write reads the ranges back both to lay out their descriptors
// and to write their bytes.
plat::CrashRange gData[cMinidumpWriter::kMaxDataRanges];

// Bump allocator over gBuffer: mSize is the end of the laid-out part, and every offset it returns
// is an offset into the finished file.
class cLayout
{
public:
    uint32_t Size() const { return mSize; }
    bool Overflowed() const { return mOverflow; }

    // Reserves bytes (zeroed) and returns their offset.
    uint32_t Reserve(size_t size)
    {
        Align4();
        // On overrun the flag is set and offset 0 is returned; from then on Put and Append write
        // nothing, so the header at 0 is never overwritten.
        if (mSize + size > sizeof gBuffer) {
            mOverflow = true;
            return 0;
        }
        const uint32_t at = mSize;
        // Zeroing means that any field Write does not set reads as zero in the file.
        std::memset(gBuffer + at, 0, size);
        mSize += static_cast<uint32_t>(size);
        return at;
    }
    uint32_t Append(const void* data, size_t size)
    {
        const uint32_t at = Reserve(size);
        if (!mOverflow)
            std::memcpy(gBuffer + at, data, size);
        return at;
    }

    void Put16(uint32_t at, uint16_t v) { Put(at, &v, 2); }
    void Put32(uint32_t at, uint32_t v) { Put(at, &v, 4); }
    void Put64(uint32_t at, uint64_t v) { Put(at, &v, 8); }
    void Put(uint32_t at, const void* data, size_t size)
    {
        // Writes only inside bytes already reserved, so a stale offset from before an overflow
        // cannot write past mSize.
        if (!mOverflow && at + size <= mSize)
            std::memcpy(gBuffer + at, data, size); // little-endian host
    }

    // A length-prefixed UTF-16 string with its terminator.
    uint32_t String(const char* text)
    {
        // The loop runs only while n + 2 < 1024, which always leaves room for a surrogate pair, so
        // longer text is cut at about 1022 units.
        uint16_t units[1024];
        size_t n = 0;
        const auto* p = reinterpret_cast<const uint8_t*>(text);
        while (*p && n + 2 < sizeof units / sizeof units[0]) {
            uint32_t c = *p++;
            // The lead byte gives the count of continuation bytes. For example, E2 82 AC gives
            // extra = 2, and c = 0xE2 & 0x0F = 0x2, then 0x82, then 0x20AC.
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            if (extra) {
                c &= 0x3Fu >> extra;
                // Stops at the first byte that is not 10xxxxxx; that byte is then read as the
                // start of the next character.
                for (; extra > 0 && (*p & 0xC0) == 0x80; --extra)
                    c = c << 6 | (*p++ & 0x3F);
            }
            // Code points above the 16-bit range become a pair. For example, 0x1F600 - 0x10000 =
            // 0xF600 gives high 0xD83D and low 0xDE00.
            if (c >= 0x10000) {
                c -= 0x10000;
                units[n++] = static_cast<uint16_t>(0xD800 | c >> 10);
                units[n++] = static_cast<uint16_t>(0xDC00 | (c & 0x3FF));
            } else {
                units[n++] = static_cast<uint16_t>(c);
            }
        }
        // Layout is a 4-byte byte length, then the units, then 2 terminator bytes left zero by
        // Reserve. The stored length excludes the terminator.
        const uint32_t at = Reserve(4 + n * 2 + 2);
        Put32(at, static_cast<uint32_t>(n * 2));
        Put(at + 4, units, n * 2);
        return at;
    }

private:
    void Align4()
    {
        // Pads with zero bytes up to the next multiple of 4, so every record starts 4-aligned.
        while (mSize % 4 && mSize < sizeof gBuffer)
            gBuffer[mSize++] = 0;
    }

    uint32_t mSize = 0;
    bool mOverflow = false;
};

// The register record of an AMD64 thread.
void PutContext(cLayout& d, uint32_t at, const plat::CrashRegisters& r)
{
    // Offsets within the 1232-byte context. The general registers start at 0x78 in the order rax
    // through r15 and then rip, so rsp is at 0x78 + 4*8 = 0x98 and rip at 0x78 + 16*8 = 0xF8,
    // which is where the tests read them.
    d.Put32(at + 0x30, kContextAll);
    d.Put32(at + 0x34, r.mxcsr);
    d.Put16(at + 0x38, r.cs);
    d.Put16(at + 0x3A, r.ds);
    d.Put16(at + 0x3C, r.es);
    d.Put16(at + 0x3E, r.fs);
    d.Put16(at + 0x40, r.gs);
    d.Put16(at + 0x42, r.ss);
    d.Put32(at + 0x44, r.eflags);
    const uint64_t regs[] = {r.rax, r.rcx, r.rdx, r.rbx, r.rsp, r.rbp, r.rsi, r.rdi,
                             r.r8,  r.r9,  r.r10, r.r11, r.r12, r.r13, r.r14, r.r15, r.rip};
    for (size_t i = 0; i < sizeof regs / sizeof regs[0]; ++i)
        d.Put64(at + 0x78 + static_cast<uint32_t>(i) * 8, regs[i]);
    // Without float state the fxsave area stays zeroed.
    if (r.hasFloat)
        d.Put(at + 0x100, r.fxsave, sizeof r.fxsave);
}

void PutLocation(cLayout& d, uint32_t at, uint32_t size, uint32_t rva)
{
    d.Put32(at, size);
    d.Put32(at + 4, rva);
}

// A 16-byte memory descriptor: an 8-byte start address, then the size and offset. Memory list
// entries are spaced by this size.
void PutMemory(cLayout& d, uint32_t at, uint64_t start, uint32_t size, uint32_t rva)
{
    d.Put64(at, start);
    PutLocation(d, at + 8, size, rva);
}

} // namespace

// Returns false for a negative descriptor, when the layout overflows, or when any write fails. On
// overflow nothing at all is written to the file.
bool cMinidumpWriter::Write(int file, const plat::CrashInfo& info, uint32_t exceptionCode,
                            const plat::CrashModule* modules, size_t moduleCount)
{
    if (file < 0)
        return false;
    cLayout d;
    // Reserved first, so the header sits at offset 0 and the directory right after it; both are
    // filled once their contents are known.
    const uint32_t header = d.Reserve(32);
    const uint32_t directory = d.Reserve(kStreamCount * 12);
    uint32_t entry = directory;
    // Each call fills the next 12-byte entry (type, size, offset), so the order of the calls is
    // the directory's order.
    auto addStream = [&](uint32_t type, uint32_t size, uint32_t rva) {
        d.Put32(entry, type);
        PutLocation(d, entry + 4, size, rva);
        entry += 12;
    };

    // System information.
    plat::CrashSystem sys;
    plat::CrashSystemInfo(sys);
    const uint32_t sysInfo = d.Reserve(kSystemInfoSize);
    d.Put16(sysInfo, kArchAmd64);
    d.Put16(sysInfo + 2, sys.processorLevel);
    d.Put16(sysInfo + 4, sys.processorRevision);
    // Only one byte of the processor count is stored.
    d.Put(sysInfo + 6, &sys.processorCount, 1);
    d.Put32(sysInfo + 8, sys.kernelMajor);
    d.Put32(sysInfo + 12, sys.kernelMinor);
    d.Put32(sysInfo + 16, sys.kernelPatch);
    d.Put32(sysInfo + 20, kPlatformLinux);
    d.Put(sysInfo + 32, sys.vendor, 12);
    d.Put32(sysInfo + 44, sys.version);
    d.Put32(sysInfo + 48, sys.features);
    d.Put32(sysInfo + 52, sys.extendedFeatures);
    // The description string is reserved after the record, and its offset goes into the record at
    // +24.
    d.Put32(sysInfo + 24, d.String(sys.description));
    addStream(kSystemInfoStream, kSystemInfoSize, sysInfo);

    const uint32_t misc = d.Reserve(kMiscInfoSize);
    d.Put32(misc, kMiscInfoSize);
    d.Put32(misc + 4, kMiscProcessId);
    d.Put32(misc + 8, plat::CrashProcessId());
    addStream(kMiscInfoStream, kMiscInfoSize, misc);

    // The crashing thread's registers.
    const uint32_t context = d.Reserve(kContextSize);
    PutContext(d, context, info.regs);

    // Exception.
    const uint32_t exception = d.Reserve(kExceptionSize);
    d.Put32(exception, info.threadId);
    d.Put32(exception + 8, static_cast<uint32_t>(info.signal));
    d.Put32(exception + 12, static_cast<uint32_t>(info.code));
    // Fault address: the signal's data address when it is nonzero, otherwise the faulting
    // instruction.
    d.Put64(exception + 24, info.dataAddress ? info.dataAddress : info.regs.rip);
    // One exception parameter, the caller's exceptionCode at +40, which is where the tests read
    // it.
    d.Put32(exception + 32, 1);
    d.Put64(exception + 40, exceptionCode);
    // The context location sits at +160, size first, so the tests read the context offset at +164.
    PutLocation(d, exception + 160, kContextSize, context);
    addStream(kExceptionStream, kExceptionSize, exception);

    // Modules.
    const uint32_t moduleList = d.Reserve(4 + moduleCount * kModuleSize);
    d.Put32(moduleList, static_cast<uint32_t>(moduleCount));
    for (size_t i = 0; i < moduleCount; ++i) {
        const plat::CrashModule& m = modules[i];
        const uint32_t at = moduleList + 4 + static_cast<uint32_t>(i) * kModuleSize;
        d.Put64(at, m.base);
        // The module size is cut to 32 bits.
        d.Put32(at + 8, static_cast<uint32_t>(m.end - m.base));
        d.Put32(at + 20, d.String(m.path));
        if (m.buildIdSize > 0) {
            // A record of the signature followed by the raw build id bytes; its location is stored
            // at +76 in the module record.
            const uint32_t cv = d.Reserve(4 + m.buildIdSize);
            d.Put32(cv, kCvElfBuildId);
            d.Put(cv + 4, m.buildId, m.buildIdSize);
            PutLocation(d, at + 76, 4 + m.buildIdSize, cv);
        }
    }
    addStream(kModuleListStream, 4 + static_cast<uint32_t>(moduleCount) * kModuleSize, moduleList);

    // Stack: from below the red zone (or the stack's bottom, after an
    // overflow) upwards.
    uint64_t stackStart = info.regs.rsp > 128 ? info.regs.rsp - 128 : 0;
    if (stackStart < info.stackLow || stackStart >= info.stackHigh)
        stackStart = info.stackLow;
    uint64_t stackEnd = info.stackHigh;
    if (stackEnd - stackStart > kStackBytes)
        stackEnd = stackStart + kStackBytes;
    const uint32_t stackSize = static_cast<uint32_t>(stackEnd - stackStart);

    uint8_t probe;
    const uint64_t ipStart = info.regs.rip - kIpBytes / 2;
    // Only the first and last bytes of the window are probed; the window is kept only when both
    // are readable.
    const bool haveIp = plat::CrashReadMemory(ipStart, &probe, 1) &&
                        plat::CrashReadMemory(ipStart + kIpBytes - 1, &probe, 1);

    // A single thread record; its stack descriptor at +24 is filled later, once the stack's offset
    // is known.
    const uint32_t threadList = d.Reserve(4 + kThreadSize);
    d.Put32(threadList, 1);
    const uint32_t thread = threadList + 4;
    d.Put32(thread, info.threadId);
    PutLocation(d, thread + 40, kContextSize, context);
    addStream(kThreadListStream, 4 + kThreadSize, threadList);

    size_t dataCount = 0;
    // A false return is taken as the array having filled, so all kMaxDataRanges entries are used.
    if (!plat::CrashListDataSegments(modules, moduleCount, gData, kMaxDataRanges, dataCount))
        dataCount = kMaxDataRanges;
    uint64_t dataBytes = 0;
    size_t dataKept = 0;
    // Keeps ranges in order until the running total would pass kDataBytes; the first range that
    // does not fit ends the list, even if later ones are smaller.
    for (; dataKept < dataCount; ++dataKept) {
        const uint64_t size = gData[dataKept].end - gData[dataKept].start;
        if (dataBytes + size > kDataBytes)
            break;
        dataBytes += size;
    }
    // For example, stack, ip window and 3 data ranges give 5 entries and a stream of 4 + 5*16 = 84
    // bytes.
    const uint32_t ranges = (stackSize ? 1 : 0) + (haveIp ? 1 : 0) + static_cast<uint32_t>(dataKept);
    const uint32_t memoryList = d.Reserve(4 + ranges * 16);
    d.Put32(memoryList, ranges);
    addStream(kMemoryListStream, 4 + ranges * 16, memoryList);

    const size_t mapsLength = plat::CrashReadMapsText(gMaps, sizeof gMaps);
    // Raw text without a terminator; the stream size is the text length.
    const uint32_t maps = d.Append(gMaps, mapsLength);
    addStream(kLinuxMapsStream, static_cast<uint32_t>(mapsLength), maps);

    // Memory written straight from the process after the laid-out part.
    const uint32_t stackRva = (d.Size() + 15u) & ~15u;
    const uint32_t ipRva = stackRva + stackSize;
    // The thread's stack descriptor repeats the memory list's stack entry, even when stackSize is
    // 0.
    PutMemory(d, thread + 24, stackStart, stackSize, stackRva);
    uint32_t range = memoryList + 4;
    if (stackSize) {
        PutMemory(d, range, stackStart, stackSize, stackRva);
        range += 16;
    }
    if (haveIp) {
        PutMemory(d, range, ipStart, kIpBytes, ipRva);
        range += 16;
    }
    // Kept in 64 bits while summing and cut to 32 bits when stored.
    uint64_t dataRva = ipRva + (haveIp ? kIpBytes : 0);
    for (size_t i = 0; i < dataKept; ++i) {
        const uint32_t size = static_cast<uint32_t>(gData[i].end - gData[i].start);
        PutMemory(d, range, gData[i].start, size, static_cast<uint32_t>(dataRva));
        range += 16;
        dataRva += size;
    }

    // Filled last, when the directory's offset is final; the time goes at +20.
    d.Put32(header, kSignature);
    d.Put32(header + 4, kVersion);
    d.Put32(header + 8, kStreamCount);
    d.Put32(header + 12, directory);
    d.Put32(header + 20, plat::CrashUnixTime());
    d.Put64(header + 24, kWithDataSegs);
    if (d.Overflowed())
        return false;

    static const uint8_t pad[16] = {};
    // Writes must follow the offsets computed above: the buffer, the pad, the stack, the ip
    // window, then the data ranges in list order.
    bool ok = plat::CrashWriteFile(file, gBuffer, d.Size());
    ok = ok && plat::CrashWriteFile(file, pad, stackRva - d.Size());
    // The bytes are written straight from the process's own addresses, without being copied first.
    ok = ok && plat::CrashWriteFile(file, reinterpret_cast<const void*>(stackStart), stackSize);
    if (haveIp)
        ok = ok && plat::CrashWriteFile(file, reinterpret_cast<const void*>(ipStart), kIpBytes);
    for (size_t i = 0; i < dataKept; ++i)
        ok = ok && plat::CrashWriteFile(file, reinterpret_cast<const void*>(gData[i].start),
                                        gData[i].end - gData[i].start);
    return ok;
}
