#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Cursor files built in memory for the tests.

// A .cur file (type 2) with one picture of `bits` 32 (alpha kept), 24 or 1
// (two-colour palette black/white, colour from the pixel's green > 127).
// Pixels are 0xAARRGGBB, rows top-down; a pixel with alpha 0 sets its mask
// bit (transparent).
std::string MakeCurFile(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                        const std::vector<uint32_t>& pixels, int bits = 32);

// A .cur file whose one picture is a PNG of the given pixels.
std::string MakePngCurFile(int32_t width, int32_t height, int32_t hotX, int32_t hotY,
                           const std::vector<uint32_t>& pixels);

// An animated cursor (RIFF "ACON") whose "fram" list holds the given .cur
// files as its "icon" chunks, after an "anih" header chunk.
std::string MakeAniFile(const std::vector<std::string>& frames);
