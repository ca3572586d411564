#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "cMemoryStream.h"
#include "cName.h"
#include "cStream.h"

// Length-prefixed texts (u32 little-endian byte count, the bytes, no
// terminator), lists of them (u32 count, the texts) and little-endian values:
// the one encoding of every binary format. Reads refuse a length larger than
// the bytes left, so damaged data cannot force a huge allocation; a failed
// read returns false.

bool WriteString(cStream& stream, const std::string& text);
bool ReadString(cStream& stream, std::string& text);
bool WriteStringVector(cStream& stream, const std::vector<std::string>& list);
bool ReadStringVector(cStream& stream, std::vector<std::string>& list);
bool WriteName(cStream& stream, const cName& name);
bool ReadName(cStream& stream, cName& name);
bool ReadNameVector(cStream& stream, std::vector<cName>& names);

// Sum of the byte values from the position to the end; the position stays.
uint64_t StreamByteSum(cMemoryStream& stream);

// Little-endian integers and floats.
template <class T>
    requires std::is_arithmetic_v<T>
bool WriteValue(cStream& stream, T value)
{
    uint8_t bytes[sizeof(T)];
    std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                            std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>, T>>
        bits;
    static_assert(sizeof(bits) == sizeof(T));
    __builtin_memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return stream.Write(bytes, sizeof(T)) == sizeof(T);
}

template <class T>
    requires std::is_arithmetic_v<T>
bool ReadValue(cStream& stream, T& value)
{
    uint8_t bytes[sizeof(T)];
    if (stream.Read(bytes, sizeof(T)) != sizeof(T))
        return false;
    std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                            std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>, T>>
        bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<decltype(bits)>(bytes[i]) << (8 * i);
    __builtin_memcpy(&value, &bits, sizeof(T));
    return true;
}
