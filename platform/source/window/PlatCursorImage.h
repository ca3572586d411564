#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One cursor picture: straight RGBA, rows top-down, and the hot spot.
struct CursorImage
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    std::vector<uint8_t> rgba;
};

// Cursors and icons larger than this are refused.
constexpr int32_t kMaxCursorSize = 256;

// Decodes a cursor file held in memory: a .cur (or .ico) file, its first
// picture, or the first frame of an animated .ani cursor. False with a
// reason for anything damaged or of a kind it does not read.
bool DecodeCursor(const uint8_t* data, size_t size, CursorImage& out, std::string* why = nullptr);

} // namespace plat
