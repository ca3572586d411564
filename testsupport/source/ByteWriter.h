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

// A grey progressive JPEG of `scans` scans (up to 126), each a pass over
// its blocks: its DC, then coefficient after coefficient sent in two steps
// (first bit 1, then bit 0), every step one end-of-band code. The frame
// declares width x height; the coded data is one block's, so a larger frame
// is a small file whose scans end early.
inline std::string ProgressiveJpegOfScans(int scans, int width = 8, int height = 8)
{
    std::string j = ByteString({0xFF, 0xD8}) // start
        + JpegSegment(0xDB, ByteString({0x00}) + std::string(64, '\x01')) // quantisation table 0: all ones
        + JpegSegment(0xC2, ByteString({8, height >> 8, height & 255, width >> 8, width & 255, 1, 1, 0x11, 0}))
        + JpegSegment(0xC4, ByteString({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, // DC: "0", no difference
                            0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00})); // AC: "0", end of band
    auto scan = [&](int first, int last, int ahAl) {
        j += JpegSegment(0xDA, ByteString({1, 1, 0x00, first, last, ahAl})) + ByteString({0x7F}); // one code, padded with ones
    };
    scan(0, 0, 0x00);
    for (int n = 1; n < scans; ++n)
        scan((n + 1) / 2, (n + 1) / 2, n % 2 ? 0x01 : 0x10);
    return j + ByteString({0xFF, 0xD9}); // end
}
