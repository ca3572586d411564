/*
 * Serializes a list of UTF-16 strings to a stream and back. Each code unit is written as two
 * bytes, low byte first, so the byte order does not depend on the machine.
 */
#include "WideStringVector.h"

#include "StreamUtils.h"

bool WriteWideStringVector(cStream& stream, const std::vector<std::u16string>& list)
{
    if (!WriteValue(stream, static_cast<uint32_t>(list.size())))
        return false;
    std::string bytes;
    for (const std::u16string& text : list) {
        if (!WriteValue(stream, static_cast<uint32_t>(text.size())))
            return false;
        bytes.resize(text.size() * 2);
        for (size_t i = 0; i < text.size(); ++i) {
            // For example, unit 0x1234 becomes byte 0x34 followed by byte 0x12.
            bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
        }
        // An empty text writes only its length.
        if (!bytes.empty() && stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size())
            return false;
    }
    return true;
}

bool ReadWideStringVector(cStream& stream, std::vector<std::u16string>& list)
{
    uint32_t count = 0;
    // Every text needs at least its 4-byte length, so a count of 1000 requires 4000 bytes left.
    // This check bounds the allocation below.
    if (!ReadValue(stream, count) || static_cast<uint64_t>(count) * 4 > stream.Remaining())
        return false;
    list.assign(count, std::u16string());
    std::string bytes;
    for (std::u16string& text : list) {
        uint32_t length = 0;
        // The product is computed in 64 bits so a huge length cannot wrap, and each unit takes two
        // bytes.
        if (!ReadValue(stream, length) || static_cast<uint64_t>(length) * 2 > stream.Remaining())
            return false;
        bytes.resize(static_cast<size_t>(length) * 2);
        if (length && stream.Read(bytes.data(), length * 2) != length * 2)
            return false;
        text.resize(length);
        for (uint32_t i = 0; i < length; ++i)
            text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                            static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return true;
}
