/*
 * Length-prefixed string, string-list and name encoding over cStream, with the u32 counts written
 * and read through WriteValue and ReadValue. Reads check each count against the bytes left before
 * resizing. The per-element minimum is 1 byte for a string's own bytes and 4 for each list entry's
 * length prefix. Names are written as their text and rebuilt with Assign.
 */
#include "StreamUtils.h"

#include "cNameTable.h"

namespace {

// A count read from the stream is plausible only when each element needs at
// least `minBytes` of the bytes left.
bool CountFits(cStream& stream, uint32_t count, uint64_t minBytes)
{
    // The product is done in 64 bits so a count near 2^32 cannot wrap; 10 entries at 4 bytes need
    // 40 bytes left.
    return static_cast<uint64_t>(count) * minBytes <= stream.Remaining();
}

} // namespace

bool WriteString(cStream& stream, const std::string& text)
{
    uint32_t n = static_cast<uint32_t>(text.size());
    if (!WriteValue(stream, n))
        return false;
    // An empty string writes only its prefix.
    return n == 0 || stream.Write(text.data(), n) == n;
}

bool ReadString(cStream& stream, std::string& text)
{
    uint32_t n = 0;
    if (!ReadValue(stream, n) || !CountFits(stream, n, 1))
        return false;
    // The size check above bounds this allocation by the bytes actually left.
    text.resize(n);
    return n == 0 || stream.Read(text.data(), n) == n;
}

bool WriteStringVector(cStream& stream, const std::vector<std::string>& list)
{
    if (!WriteValue(stream, static_cast<uint32_t>(list.size())))
        return false;
    for (const auto& s : list)
        if (!WriteString(stream, s))
            return false;
    return true;
}

bool ReadStringVector(cStream& stream, std::vector<std::string>& list)
{
    uint32_t n = 0;
    if (!ReadValue(stream, n) || !CountFits(stream, n, 4))
        return false;
    // A failure part way returns false with the list at full size and later entries unread.
    list.resize(n);
    for (auto& s : list)
        if (!ReadString(stream, s))
            return false;
    return true;
}

bool WriteName(cStream& stream, const cName& name)
{
    return WriteString(stream, name.GetString());
}

bool ReadName(cStream& stream, cName& name)
{
    std::string text;
    if (!ReadString(stream, text))
        return false;
    name.Assign(text);
    return true;
}

bool ReadNameVector(cStream& stream, std::vector<cName>& names)
{
    uint32_t n = 0;
    if (!ReadValue(stream, n) || !CountFits(stream, n, 4))
        return false;
    names.resize(n);
    for (auto& name : names)
        if (!ReadName(stream, name))
            return false;
    return true;
}

uint64_t StreamByteSum(cMemoryStream& stream)
{
    uint64_t sum = 0;
    // Sums straight from the buffer, so the stream's position is never moved.
    int64_t pos = stream.GetPosition();
    const uint8_t* data = stream.GetData();
    for (uint64_t i = static_cast<uint64_t>(pos); i < stream.GetSize(); ++i)
        sum += data[i];
    return sum;
}
