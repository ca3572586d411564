#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

// The one writer of the fixture files: little-endian values appended to a
// byte string, whatever the host's byte order (the reading side is
// cByteReader).
inline void Put8(std::string& out, uint32_t v)
{
    out.push_back(char(v & 0xFF));
}

inline void Put16(std::string& out, uint32_t v)
{
    Put8(out, v);
    Put8(out, v >> 8);
}

inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void PutF32(std::string& out, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}

// Bytes given as numbers, for fixtures laid out byte by byte.
inline std::string ByteString(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out += char(b);
    return out;
}

// A JPEG marker segment: the marker, its big-endian length (counting the
// length itself), then the body.
inline std::string JpegSegment(int marker, const std::string& body)
{
    const size_t length = body.size() + 2;
    return ByteString({0xFF, marker, int(length >> 8), int(length & 255)}) + body;
}
