#pragma once
#include <cstdint>
#include <cstring>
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
