/*
 * Builds Remaining and CopyFrom from the virtual size, seek, read and write calls.
 */
#include "cStream.h"

#include <algorithm>
#include <memory>

uint64_t cStream::Remaining()
{
    int64_t pos = GetPosition();
    uint64_t size = GetSize();
    // A negative position or one past the end gives 0 instead of wrapping.
    return pos < 0 || static_cast<uint64_t>(pos) >= size ? 0 : size - static_cast<uint64_t>(pos);
}

void cStream::CopyFrom(cStream& source, uint64_t count)
{
    if (count == 0)
        return;
    uint64_t n;
    if (count == kAll) {
        n = source.GetSize();
        source.Seek(0, Begin);
    } else {
        n = std::min(count, source.Remaining());
    }
    if (n == 0)
        return;
    // 3000 bytes get a 3000-byte buffer, while 5 MiB reuse one 1 MiB buffer five times.
    const uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(n, 1u << 20));
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[chunk]);
    while (n > 0) {
        uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(n, chunk));
        uint32_t got = source.Read(buffer.get(), want);
        if (got == 0)
            break;
        Write(buffer.get(), got);
        n -= got;
    }
}
