#include "GfxJpegScanCounter.h"

#include <cstring>

namespace plat {

namespace {

constexpr uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA, kTem = 0x01;

bool IsRestart(uint8_t marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// From the first byte after a scan's header to the 0xFF that begins the
// next marker (or the end). 0xFF bytes may repeat before the byte after
// them, as libjpeg reads them.
size_t SkipEntropyData(const uint8_t* data, size_t size, size_t pos)
{
    while (pos < size) {
        const void* found = std::memchr(data + pos, 0xFF, size - pos);
        if (!found)
            return size;
        const size_t mark = size_t(static_cast<const uint8_t*>(found) - data);
        size_t next = mark + 1;
        while (next < size && data[next] == 0xFF)
            ++next;
        if (next >= size)
            return size;
        if (data[next] != 0x00 && !IsRestart(data[next]))
            return mark;
        pos = next + 1;
    }
    return size;
}

} // namespace

uint32_t GfxJpegScanCounter::Count(const uint8_t* data, size_t size)
{
    if (!data || size < 2 || data[0] != 0xFF || data[1] != kStartOfImage)
        return 0;
    uint32_t scans = 0;
    size_t pos = 2;
    while (pos < size && data[pos] == 0xFF) {
        while (pos < size && data[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= size)
            break;
        const uint8_t marker = data[pos++];
        if (marker == kEndOfImage || marker == 0x00)
            break;
        if (marker == kTem || marker == kStartOfImage || IsRestart(marker))
            continue; // no length field
        if (size - pos < 2)
            break;
        const size_t length = (size_t(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || length > size - pos)
            break;
        pos += length;
        if (marker == kStartOfScan) {
            ++scans;
            pos = SkipEntropyData(data, size, pos);
        }
    }
    return scans;
}

} // namespace plat
