/*
 * Checks a PNG's chunk layout in one pass, then, only when zero-length IDAT chunks were seen,
 * copies the file without them in a second pass. The caller's pointer and size are moved to that
 * copy.
 */
#include "PlatPngCheck.h"

#include <cstring>

namespace plat {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t kChunkOverhead = 12; // length, type, CRC

uint32_t LoadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool Refuse(const char** why, const char* text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool IsPng(const uint8_t* data, size_t size)
{
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool CheckPngChunks(const uint8_t*& data, size_t& size, std::vector<uint8_t>& scratch, const char** why)
{
    if (!IsPng(data, size))
        return Refuse(why, "not a PNG picture");
    size_t pos = sizeof kSignature;
    size_t emptyData = 0;
    bool first = true;
    for (;;) {
        // The first pass keeps pos at or below size, so this subtraction cannot wrap; a chunk
        // needs at least 12 bytes.
        if (size - pos < kChunkOverhead)
            return Refuse(why, "PNG chunk cut short");
        const uint32_t length = LoadBE32(data + pos);
        // Comparing against the room left, not pos + length, avoids overflow: a 13-byte IHDR needs
        // 25 bytes from pos.
        if (length > 0x7FFFFFFFu || length > size - pos - kChunkOverhead)
            return Refuse(why, "PNG chunk longer than the file");
        const uint8_t* type = data + pos + 4;
        if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != 13))
            return Refuse(why, "PNG without a header chunk");
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0 && length == 0)
            ++emptyData;
        // Steps over length, type, data and CRC to the next chunk.
        pos += kChunkOverhead + length;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
    }
    // Without empty IDATs, data, size and scratch are left untouched.
    if (emptyData == 0)
        return true;
    // The same file without its empty data chunks (bytes after IEND kept).
    scratch.clear();
    scratch.reserve(size);
    scratch.insert(scratch.end(), data, data + sizeof kSignature);
    // The first pass already checked every length and found IEND, so reads here stay within the
    // file.
    for (size_t p = sizeof kSignature; p < size;) {
        const uint32_t length = LoadBE32(data + p);
        const bool end = std::memcmp(data + p + 4, "IEND", 4) == 0;
        if (!(length == 0 && std::memcmp(data + p + 4, "IDAT", 4) == 0))
            scratch.insert(scratch.end(), data + p, data + p + kChunkOverhead + length);
        p += kChunkOverhead + length;
        if (end) {
            // Whatever follows IEND is kept as it is.
            scratch.insert(scratch.end(), data + p, data + size);
            break;
        }
    }
    // From here the caller's data points into scratch and stays valid only while scratch is not
    // changed or freed.
    data = scratch.data();
    size = scratch.size();
    return true;
}

} // namespace plat
